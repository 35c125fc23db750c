#include "capture/CaptureMessageReceiver.h"
#include "capture/CaptureMessages.h"

#include <QCoreApplication>
#include <QThread>
#include <gtest/gtest.h>
#include <thread>

namespace {

int g_liveRecords = 0;

struct CountedRecord
{
    CountedRecord() { ++g_liveRecords; }
    ~CountedRecord() { --g_liveRecords; }
    int value = 7;
};

// A window that takes the record out of every message when told to.
class Window : public QObject
{
public:
    bool take = false;
    std::unique_ptr<CountedRecord> taken;
    QList<UINT> messages;

protected:
    bool event(QEvent* event) override
    {
        auto* message = dynamic_cast<CRecordMessageEvent<CountedRecord>*>(event);
        if (!message)
            return QObject::event(event);
        messages.append(message->Message());
        EXPECT_EQ(reinterpret_cast<CountedRecord*>(message->LParam()), message->GetRecord());
        if (take)
            taken = message->TakeRecord();
        return true;
    }
};

bool PostCounted(UINT message)
{
    auto event =
        std::make_unique<CRecordMessageEvent<CountedRecord>>(message, 0, std::make_unique<CountedRecord>());
    return PostCaptureMessage(CaptureMessageReceiver::MainFrame(), std::move(event));
}

} // namespace

TEST(CaptureMessageReceiver, RecordsGoToTheWindowThatTakesThemAndAreFreedOtherwise)
{
    CaptureMessageReceiver* receiver = CaptureMessageReceiver::MainFrame();
    ASSERT_EQ(receiver->thread(), QCoreApplication::instance()->thread());
    {
        Window window;
        receiver->SetTarget(&window);
        EXPECT_TRUE(IsCaptureWindow(receiver));

        // Posted from a worker, delivered on the user-interface thread.
        bool posted = false;
        std::thread([&] { posted = PostCounted(WM_KIRESULT); }).join();
        EXPECT_TRUE(posted);
        EXPECT_EQ(g_liveRecords, 1);
        window.take = true;
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(window.messages, QList<UINT>{WM_KIRESULT});
        ASSERT_TRUE(window.taken);
        EXPECT_EQ(window.taken->value, 7);
        window.taken.reset();

        // A window that leaves the record: it goes with the event.
        window.take = false;
        EXPECT_TRUE(PostCounted(WM_OCRFINISHED));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(window.messages.size(), 2);
        EXPECT_EQ(g_liveRecords, 0);

        // Closed between posting and delivery: nobody gets it, the record is freed.
        EXPECT_TRUE(PostCounted(WM_KIRESULT));
    }
    EXPECT_FALSE(IsCaptureWindow(receiver));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(g_liveRecords, 0);

    // No window at all: nothing is posted, the record is freed at once.
    EXPECT_FALSE(PostCounted(WM_KIRESULT));
    EXPECT_EQ(g_liveRecords, 0);
    EXPECT_FALSE(IsCaptureWindow(nullptr));
    receiver->SetTarget(nullptr);
}
