#pragma once
// Deeply nested reads run on a thread of their own with the stack a program's main thread gets by default
// (8 MB), so that a test shows what the program survives whatever the test runner's own stack is. The
// address sanitizer makes every frame several times larger; its builds give the thread a larger stack.

#include <pthread.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <stdexcept>

#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kProgramStackBytes = 64u << 20;
#else
constexpr size_t kProgramStackBytes = 8u << 20;
#endif

// Runs the function on a thread with that stack; an exception it raises is raised here again.
inline void RunWithProgramStack(const std::function<void()>& function)
{
    struct Call
    {
        const std::function<void()>* function;
        std::exception_ptr error;
    } call{&function, nullptr};
    auto run = [](void* argument) -> void* {
        auto* call = static_cast<Call*>(argument);
        try {
            (*call->function)();
        } catch (...) {
            call->error = std::current_exception();
        }
        return nullptr;
    };
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kProgramStackBytes);
    pthread_t thread;
    const int started = pthread_create(&thread, &attributes, run, &call);
    pthread_attr_destroy(&attributes);
    if (started != 0)
        throw std::runtime_error("no thread for the deep read");
    pthread_join(thread, nullptr);
    if (call.error)
        std::rethrow_exception(call.error);
}
