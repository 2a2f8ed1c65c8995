/*
 * Checks how an Event delivers a raise: in subscription order, with removal by receiver and member
 * function or by token, and with a receiver or the event's own owner destroyed part way. The
 * fixture shares one vector of strings; a Listener appends its tag and the raised number to it, so
 * a test compares the whole order of calls at once. Listeners are components in the World, while
 * the Announcer is a plain member of the fixture. The last test uses an event that itself sits
 * inside a component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/World.h"

namespace Engine {
namespace {

class Announcer {
public:
    Event<Announcer, int> onNumber;
    void Announce(int value) { onNumber.Raise(value); }
};

class Listener : public ComponentOf<Listener> {
public:
    // Both pointers lead into the fixture and are set by MakeListener. OnNumber follows them
    // unchecked, so they must be set before the first raise.
    std::vector<std::string>* calls = nullptr;
    Announcer* announcer = nullptr;
    std::string tag;
    bool leaveOnCall = false;

    void OnNumber(int value) {
        calls->push_back(tag + std::to_string(value));
        // The call is recorded before leaving, so the raise in which the listener leaves still
        // shows up.
        if (leaveOnCall) {
            announcer->onNumber.Unsubscribe<&Listener::OnNumber>(this);
        }
    }
    void OnOther(int value) { calls->push_back(tag + "other" + std::to_string(value)); }
};

class EventTest : public ::testing::Test {
protected:
    Listener& MakeListener(std::string tag) {
        Listener& listener = world.CreateObject(tag).AddComponent<Listener>();
        listener.calls = &calls;
        listener.announcer = &announcer;
        // Moved last, because CreateObject above still reads the text.
        listener.tag = std::move(tag);
        return listener;
    }

    World world;
    Announcer announcer;
    std::vector<std::string> calls;
};

TEST_F(EventTest, RaisesInSubscriptionOrderAndNothingWithoutSubscribers) {
    announcer.Announce(1);
    Listener& a = MakeListener("a");
    Listener& b = MakeListener("b");
    // b subscribes first though a was created first, so "b2", "a2" can only come from the order of
    // subscription.
    announcer.onNumber.Subscribe<&Listener::OnNumber>(&b);
    announcer.onNumber.Subscribe<&Listener::OnNumber>(&a);
    announcer.Announce(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b2", "a2"}));
}

TEST_F(EventTest, UnsubscribeRemovesOneEqualCallbackByReceiverAndOperation) {
    Listener& a = MakeListener("a");
    announcer.onNumber.Subscribe<&Listener::OnNumber>(&a);
    announcer.onNumber.Subscribe<&Listener::OnOther>(&a);
    announcer.onNumber.Subscribe<&Listener::OnNumber>(&a);
    // Of the two equal entries the earlier one goes: OnOther and the second OnNumber remain,
    // giving "aother3", "a3". Dropping the later one would give the reverse order.
    announcer.onNumber.Unsubscribe<&Listener::OnNumber>(&a);
    announcer.Announce(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"aother3", "a3"}));
}

TEST_F(EventTest, SubscriberMayUnsubscribeWhileCalled) {
    Listener& a = MakeListener("a");
    Listener& b = MakeListener("b");
    a.leaveOnCall = true;
    announcer.onNumber.Subscribe<&Listener::OnNumber>(&a);
    announcer.onNumber.Subscribe<&Listener::OnNumber>(&b);
    announcer.Announce(1);
    announcer.Announce(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
}

// A raise reads its list once: one subscriber taking another off, or adding one, changes the
// next raise, not this one; a receiver destroyed on the way is still skipped.
TEST_F(EventTest, ARaiseCallsTheListAsItStoodWhenItBegan) {
    Listener& b = MakeListener("b");
    Listener& c = MakeListener("c");
    Listener& late = MakeListener("late");
    announcer.onNumber.Subscribe([&](int v) {
        calls.push_back("a" + std::to_string(v));
        if (v == 1) {
            announcer.onNumber.Unsubscribe<&Listener::OnNumber>(&b);
            announcer.onNumber.Subscribe<&Listener::OnNumber>(&late);
            world.DestroyImmediate(c.Owner());
        }
    });
    // Subscribed after the lambda, so that b and c are still waiting for their turn when it
    // changes the list.
    announcer.onNumber.Subscribe<&Listener::OnNumber>(&b);
    announcer.onNumber.Subscribe<&Listener::OnNumber>(&c);
    announcer.Announce(1);
    announcer.Announce(2);
    // In raise 1, b is still called although already taken off, c is skipped because it is
    // destroyed, and late waits. Raise 2 finds only the lambda and late.
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2", "late2"}));
}

TEST_F(EventTest, DestroyedReceiverIsSkippedAndLambdasUnsubscribeByToken) {
    Listener& a = MakeListener("a");
    announcer.onNumber.Subscribe<&Listener::OnNumber>(&a);
    const EventToken token =
        announcer.onNumber.Subscribe([&](int v) { calls.push_back("l" + std::to_string(v)); });
    world.DestroyImmediate(a.Owner());
    announcer.Announce(4);
    announcer.onNumber.Unsubscribe(token);
    announcer.Announce(5);
    EXPECT_EQ(calls, (std::vector<std::string>{"l4"}));
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

class OwnedAnnouncer : public ComponentOf<OwnedAnnouncer> {
public:
    Event<OwnedAnnouncer> onFire;
    void Fire() { onFire.Raise(); }
};

TEST(EventOwnerTest, ASubscriberMayDestroyTheEventsOwnerWhileItIsRaised) {
    World world;
    OwnedAnnouncer& announcer = world.CreateObject("announcer").AddComponent<OwnedAnnouncer>();
    int calls = 0;
    announcer.onFire.Subscribe([&] {
        ++calls;
        // This destroys the component that holds onFire while its Raise is still running, so the
        // second subscriber must not be reached: calls stays 1, not 2.
        world.DestroyImmediate(announcer.Owner());
    });
    announcer.onFire.Subscribe([&] { ++calls; });
    announcer.Fire();
    EXPECT_EQ(calls, 1) << "nothing after the owner is gone";
}

}  // namespace
}  // namespace Engine
