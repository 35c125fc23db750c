/*
 * The tests connect slots to signals and check which slots a handler is called for and in what
 * order. Signal and slot each keep a list of the other side, and both lists must stay correct when
 * either side is destroyed or disconnected. Receiver logs the calls in order and can run an action
 * from inside an emission, which is how changes to the list during Emit are tested. The last test
 * covers the interface base and its ids.
 */
#include "ui/CInterface.h"
#include "ui/CSignal.h"
#include "ui/CSignalParameter.h"
#include "ui/CSlot.h"
#include "ui/ISignalHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct TextParameter : CSignalParameter
{
    int value = 0;
};

// A receiver as the program's forms have them: slots as members and one nested handler.
class Receiver
{
public:
    class I_SignalHandler : public ISignalHandler
    {
    public:
        explicit I_SignalHandler(Receiver* owner) : m_Owner(owner) {}
        // The comma expression changes the counter but returns a constant 1, so a caller cannot
        // read the reference count from the result.
        int AddRef() override { return ++m_References, 1; }
        int Release() override { return --m_References, 1; }
        void OnSignal(CSlot* slot, CSignalParameter* parameter) override
        {
            m_Owner->Received(slot, parameter);
        }
        int m_References = 0;

    private:
        Receiver* m_Owner;
    };

    // The call is logged before the action runs, so calls.size() seen inside onSignal already
    // includes the current call.
    void Received(CSlot* slot, CSignalParameter* parameter)
    {
        calls.push_back(slot);
        if (onSignal)
            onSignal(slot, parameter);
    }

    // The handler keeps a pointer to this receiver. A copied receiver would have a handler that
    // still reports to the original.
    I_SignalHandler handler{this};
    CSlot first;
    CSlot second;
    std::vector<CSlot*> calls;
    std::function<void(CSlot*, CSignalParameter*)> onSignal;
};

// The two lists differ on purpose in this check: the signal refuses the duplicate, while the slot
// notes the signal again. Emission follows the signal's list, so the handler runs once.
TEST(SignalTest, ConnectingTwiceDeliversOnceButListsTheSignalTwiceInTheSlot)
{
    Receiver receiver;
    CSignal signal;
    CSlot::Connect(&receiver.first, &receiver.handler, &signal);
    CSlot::Connect(&receiver.first, &receiver.handler, &signal);
    EXPECT_EQ(signal.Slots().size(), 1);
    EXPECT_EQ(receiver.first.Signals().size(), 2);

    TextParameter parameter;
    parameter.value = 7;
    int seen = 0;
    receiver.onSignal = [&](CSlot*, CSignalParameter* p) { seen = static_cast<TextParameter*>(p)->value; };
    signal.Emit(&parameter);
    EXPECT_EQ(receiver.calls.size(), 1u);
    EXPECT_EQ(seen, 7);
}

TEST(SignalTest, DisconnectingAnUnconnectedSlotChangesNothing)
{
    Receiver receiver;
    CSignal signal;
    CSlot::Connect(&receiver.first, &receiver.handler, &signal);
    signal.Disconnect(&receiver.second);
    EXPECT_EQ(signal.Slots().size(), 1);
}

// In the first half the signal dies first, and both entries of the doubly connected slot must go.
// In the second half a slot dies first and must leave the signal's list, or Emit would reach a
// destroyed object.
TEST(SignalTest, EitherSideMayBeDestroyedFirst)
{
    Receiver receiver;
    {
        CSignal signal;
        CSlot::Connect(&receiver.first, &receiver.handler, &signal);
        CSlot::Connect(&receiver.first, &receiver.handler, &signal);
    }
    EXPECT_TRUE(receiver.first.Signals().isEmpty());

    CSignal signal;
    {
        CSlot slot;
        CSlot::Connect(&slot, &receiver.handler, &signal);
        CSlot::Connect(&receiver.second, &receiver.handler, &signal);
    }
    ASSERT_EQ(signal.Slots().size(), 1);
    EXPECT_EQ(signal.Slots().first(), &receiver.second);
    signal.Emit(nullptr);
    EXPECT_EQ(receiver.calls.size(), 1u);
}

// Emission walks the list by position. When the first slot removes itself at position 0, the
// second moves to 0 and the third to 1, so the step to position 1 lands on the third.
TEST(SignalTest, SlotThatDisconnectsItselfLetsTheNextSlotMoveIntoItsPlace)
{
    Receiver receiver;
    CSlot third;
    CSignal signal;
    CSlot::Connect(&receiver.first, &receiver.handler, &signal);
    CSlot::Connect(&receiver.second, &receiver.handler, &signal);
    CSlot::Connect(&third, &receiver.handler, &signal);
    receiver.onSignal = [&](CSlot* slot, CSignalParameter*) {
        if (slot == &receiver.first)
            signal.Disconnect(slot);
    };

    signal.Emit(nullptr);
    // The second slot moved into the first position and is not called in this emission.
    EXPECT_EQ(receiver.calls, (std::vector<CSlot*>{&receiver.first, &third}));

    // The first slot is gone for good, so the second emission reaches both remaining slots,
    // including the one passed over before.
    receiver.calls.clear();
    signal.Emit(nullptr);
    EXPECT_EQ(receiver.calls, (std::vector<CSlot*>{&receiver.second, &third}));
}

// A slot appended during the emission is still reached by the same emission. The check on the
// number of calls makes the handler connect it just once.
TEST(SignalTest, HandlerMayConnectAnotherSlotDuringEmission)
{
    Receiver receiver;
    CSignal signal;
    CSlot::Connect(&receiver.first, &receiver.handler, &signal);
    receiver.onSignal = [&](CSlot* slot, CSignalParameter*) {
        if (slot == &receiver.first && receiver.calls.size() == 1)
            CSlot::Connect(&receiver.second, &receiver.handler, &signal);
    };
    signal.Emit(nullptr);
    EXPECT_EQ(receiver.calls, (std::vector<CSlot*>{&receiver.first, &receiver.second}));
}

// An id is one more than the number stored in the variable: if the first id is n, firstClass holds
// n - 1, and the next id n + 1 leaves n in secondClass. Just the differences are compared, because
// the starting number is not fixed here.
TEST(SignalTest, InterfacesAnswerTheirNameAndConsecutiveIds)
{
    Receiver receiver;
    EXPECT_EQ(receiver.handler.GetInterfaceName(), "Interface");
    EXPECT_EQ(receiver.handler.QueryInterface(), nullptr);
    EXPECT_EQ(receiver.handler.AddRef(), 1);
    EXPECT_EQ(receiver.handler.Release(), 1);
    EXPECT_EQ(receiver.handler.m_References, 0);

    int firstClass = 0;
    int secondClass = 0;
    const int firstId = NextInterfaceId(&firstClass);
    const int secondId = NextInterfaceId(&secondClass);
    EXPECT_EQ(secondId, firstId + 1);
    EXPECT_EQ(firstClass, firstId - 1);
    EXPECT_EQ(secondClass, firstId);
}

} // namespace
