# The installed layout: the program, the bridge program, the libraries and the files the program opens
# from its own folder all live in <prefix>/lib/velk, so that the program finds them beside itself as it
# does in the build folder; <prefix>/bin/velk is a link to it. The desktop entry, the icon and the MIME
# package go where the desktop looks for them.
set(VELK_INSTALL_FOLDER lib/velk)

install(TARGETS velk VelkTwain32 RUNTIME DESTINATION ${VELK_INSTALL_FOLDER})
install(FILES
    ${PROJECT_SOURCE_DIR}/options/std_config.json
    ${PROJECT_SOURCE_DIR}/app/shipped/index.html
    ${PROJECT_SOURCE_DIR}/app/shipped/empty.pdf
    ${PROJECT_SOURCE_DIR}/app/shipped/empty.htm
  DESTINATION ${VELK_INSTALL_FOLDER})
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(CREATE_LINK ../${VELK_INSTALL_FOLDER}/velk \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/velk\" SYMBOLIC)
")
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/velk.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/velk.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/app/desktop/velk-mime.xml DESTINATION share/mime/packages RENAME velk.xml)

# velk_<version>_<arch>.deb with the run-time packages only; what builds and tests Velk stays in
# scripts/setup.sh.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velk")
set(CPACK_PACKAGE_CONTACT "Velk <velk@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Dokumentenverwaltung für gescannte Seiten, PDF- und Office-Dateien")
set(CPACK_PACKAGE_DESCRIPTION
    "Velk ordnet gescannte Seiten, PDF-, Office- und Textdateien in Projekten aus Ordnern, erkennt ihren Text, durchsucht, druckt und exportiert sie.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(velk_runtime_packages
    libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6network6 libqt6printsupport6 libqt6svg6
    libqt6pdf6 libqt6pdfwidgets6 libqt6dbus6 qt6-qpa-plugins qt6-image-formats-plugins qt6-translations-l10n
    libtinyxml2.6.2v5 zlib1g libtiff6 libcurl4 libsane1 sane-utils tesseract-ocr tesseract-ocr-deu xdg-utils libisal2)
if(TARGET Qt6::WebEngineWidgets)
  list(APPEND velk_runtime_packages libqt6webenginewidgets6)
endif()
string(JOIN ", " CPACK_DEBIAN_PACKAGE_DEPENDS ${velk_runtime_packages})
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "libreoffice-writer-nogui | libreoffice-writer, libreoffice-calc-nogui | libreoffice-calc, qt6-wayland, qt6-gtk-platformtheme | qt6-xdgdesktopportal-platformtheme")
include(CPack)
