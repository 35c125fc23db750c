# Helpers shared by every folder's CMakeLists.txt.

# Warnings are errors with the compiler CI builds with (GCC 12, Debian 12's); a newer compiler finds new
# warnings, which must not stop a user's build. -DVELK_WERROR=ON/OFF overrides the choice.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  set(velk_werror_default ON)
else()
  set(velk_werror_default OFF)
endif()
option(VELK_WERROR "Treat warnings on our own code as errors" ${velk_werror_default})

# Address and undefined-behaviour sanitizers on every program, library and test of this build. The
# instrumented code makes the compiler's flow warnings (-Wmaybe-uninitialized in the standard library's
# headers) report what cannot happen, so there warnings are shown but never errors: the plain build is
# the one that keeps the code free of warnings.
option(VELK_SANITIZE "Build with -fsanitize=address,undefined" OFF)
if(VELK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# Warnings on our own code, never on what we include from elsewhere.
function(velk_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(VELK_WERROR AND NOT VELK_SANITIZE)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# velk_library(<folder> [DEPENDS <targets>...])
# One shared library per folder, named velk_<folder>, built from every source in the folder.
# Shared, so that the self tests that register themselves at load time are never dropped by the linker.
function(velk_library folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
    ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  set(target velk_${folder})
  list(FILTER sources INCLUDE REGEX "\\.(cpp|qrc)$")
  if(NOT sources)
    # A folder whose first code has not arrived yet: others may already link it.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPENDS})
    return()
  endif()
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} SHARED ${sources} ${headers})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS})
  velk_warnings(${target})
  install(TARGETS ${target} LIBRARY DESTINATION lib/velk)
endfunction()

# velk_tests(<folder> [DEPENDS <targets>...] [WEB_ENGINE <units>...])
# One test program per file tests/<folder>/<Unit>Test.cpp, so that a unit's tests build and run on their own.
# WEB_ENGINE names the units whose tests show pages in the embedded web engine.
function(velk_tests folder)
  cmake_parse_arguments(ARG "" "" "DEPENDS;WEB_ENGINE" ${ARGN})
  file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*Test.cpp)
  file(GLOB helper_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(REMOVE_ITEM helper_sources ${test_sources})
  foreach(test_source ${test_sources})
    get_filename_component(unit ${test_source} NAME_WE)
    set(target test_${folder}_${unit})
    add_executable(${target} ${test_source} ${helper_sources})
    target_link_libraries(${target} PRIVATE velk_testsupport ${ARG_DEPENDS})
    velk_warnings(${target})
    set(sanitizer_environment "")
    if(VELK_SANITIZE AND unit IN_LIST ARG_WEB_ENGINE)
      # The web engine's library frees some of its own objects through a base of another size; the
      # address sanitizer's check of new/delete sizes is off for these programs only, as that check
      # cannot be told to pass over one library. Every other check stays on.
      set(sanitizer_environment ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=string_append::new_delete_type_mismatch=0")
    endif()
    # Each run of the program works in a fresh folder of its own below <build>/test-work/<target> (the
    # test main makes it, named after the run: "whole" or the test's name), so that files a test writes by
    # a relative path never land in the checkout and no run finds what an earlier one left. The fixtures
    # are found by their absolute path (TestEnvironment::DataFolder).
    set(work_folder ${CMAKE_BINARY_DIR}/test-work/${target})
    file(MAKE_DIRECTORY ${work_folder})
    add_custom_command(TARGET ${target} POST_BUILD COMMAND ${CMAKE_COMMAND} -E make_directory ${work_folder})
    gtest_discover_tests(${target}
      WORKING_DIRECTORY ${work_folder}
      PROPERTIES ENVIRONMENT "VELK_TEST_WORK=${work_folder}" LABELS case ${sanitizer_environment}
      DISCOVERY_TIMEOUT 60)
    # The program also runs once with all its tests in one process, as the program itself runs one
    # operation after another: state that one test leaves for the next fails this run.
    add_test(NAME ${target} COMMAND ${target} WORKING_DIRECTORY ${work_folder})
    set_tests_properties(${target} PROPERTIES
      ENVIRONMENT "VELK_TEST_WORK=${work_folder}" LABELS whole ${sanitizer_environment})
  endforeach()
endfunction()
