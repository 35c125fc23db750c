// Asynchronous thread cancellation is served as deferred cancellation in this program.
//
// The code in the process that asks for it is SANE's reader thread: a backend built with threads
// (Debian's are, the test device among them) starts one per scan, makes it cancellable at any
// instruction, and cancels it when the scan ends or is stopped, even while it allocates memory (its
// picture buffer right after the start, its free after the last write). Stopped inside malloc or free it
// leaves the allocator's lock taken, and the next allocation there hangs (the backend's own cancel waits
// for the thread, which waits for that lock at its end), or leaves the thread's allocation cache half
// written, and the process aborts when a thread ends. Deferred, the cancel takes effect at the reader's
// next write or sleep, where it holds no lock, and the thread still ends at once.
//
// This definition stands before the C library's in the order in which symbols are looked up (the
// program and every test program link this library before the C library), so the backends' call comes
// here; the C library's own function does the rest.

#include <cerrno>
#include <dlfcn.h>
#include <pthread.h>

extern "C" int pthread_setcanceltype(int type, int* oldType)
{
    using Function = int (*)(int, int*);
    static const auto next = reinterpret_cast<Function>(dlsym(RTLD_NEXT, "pthread_setcanceltype"));
    if (!next)
        return ENOSYS;
    return next(type == PTHREAD_CANCEL_ASYNCHRONOUS ? PTHREAD_CANCEL_DEFERRED : type, oldType);
}
