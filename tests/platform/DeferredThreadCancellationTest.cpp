// A thread that asks to be cancellable at any instruction (as SANE's reader threads do) is cancelled at
// its next cancellation point instead, and a cancel still ends it there.

#include <gtest/gtest.h>
#include <pthread.h>
#include <unistd.h>

#include <utility>

namespace {

struct BlockedReader
{
    int ready[2] = {-1, -1};
    int never[2] = {-1, -1};
    int typeAfterAsking = -1;
};

void* AskForAsynchronousCancellationAndRead(void* argument)
{
    auto* reader = static_cast<BlockedReader*>(argument);
    int old = 0;
    pthread_setcanceltype(PTHREAD_CANCEL_ASYNCHRONOUS, &old);
    pthread_setcanceltype(PTHREAD_CANCEL_ASYNCHRONOUS, &reader->typeAfterAsking);
    const char byte = 1;
    if (write(reader->ready[1], &byte, 1) != 1)
        return nullptr;
    // Nothing is ever written here: only the cancel ends the read.
    char got = 0;
    while (read(reader->never[0], &got, 1) != 0) {
    }
    return nullptr;
}

} // namespace

TEST(DeferredThreadCancellation, AnAsynchronousRequestIsDeferredAndACancelStillEndsABlockedRead)
{
    BlockedReader reader;
    ASSERT_EQ(pipe(reader.ready), 0);
    ASSERT_EQ(pipe(reader.never), 0);
    pthread_t thread;
    ASSERT_EQ(pthread_create(&thread, nullptr, &AskForAsynchronousCancellationAndRead, &reader), 0);
    char byte = 0;
    ASSERT_EQ(read(reader.ready[0], &byte, 1), 1);
    EXPECT_EQ(reader.typeAfterAsking, PTHREAD_CANCEL_DEFERRED);
    void* result = nullptr;
#if defined(__SANITIZE_ADDRESS__)
    // GCC 12's address sanitizer cannot end a cancelled thread (its sigaltstack interceptor writes below
    // the dying thread's stack): there the read ends by its pipe's closing, and the cancel itself is
    // checked by the plain build.
    close(std::exchange(reader.never[1], -1));
    ASSERT_EQ(pthread_join(thread, &result), 0);
    EXPECT_EQ(result, nullptr);
#else
    ASSERT_EQ(pthread_cancel(thread), 0);
    ASSERT_EQ(pthread_join(thread, &result), 0);
    EXPECT_EQ(result, PTHREAD_CANCELED);
#endif
    for (int fd : {reader.ready[0], reader.ready[1], reader.never[0], reader.never[1]})
        if (fd >= 0)
            close(fd);
}
