/*
 * Checks that the fields a component lists in its Fields method are what Instantiate copies, and
 * that VisitFields walks a base's list before the derived one. PanelTemplate builds a template
 * whose handles and listeners point partly inside it and partly at a counter outside. The tests
 * then instantiate it and look at which object each handle reaches and whose counter goes up when
 * Done raises the event. Handles into the template must lead into the copy, and handles out of it
 * must stay as they are.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/World.h"

namespace Engine {
namespace {

// A receiver of bound listeners, counting its calls.
class Counter : public ComponentOf<Counter> {
public:
    void Count() { ++count; }
    int count = 0;
};

// A record with a Fields method of its own, so a visitor can reach the handle inside each element
// of a vector of records.
struct Slot {
    int number = 0;
    Handle<Counter> counter;

    template <class V>
    void Fields(V& v) {
        v.Field("number", number);
        v.Field("counter", counter);
    }
};

// One field of every kind, plus run-time state that is not a field.
class Panel : public ComponentOf<Panel> {
public:
    float speed = 1.0f;
    std::string title;
    Handle<SceneObject> target;
    std::vector<Handle<Counter>> counters;
    std::vector<Slot> slots;
    Event<Panel> onDone;
    // Left out of Fields on purpose: the template sets it to 7, and a copy must still start with
    // the initial 0.
    int notAField = 0;

    template <class V>
    void Fields(V& v) {
        v.Field("speed", speed);
        v.Field("title", title);
        v.Field("target", target);
        v.Field("counters", counters);
        v.Field("slots", slots);
        v.Field("onDone", onDone);
    }

    void Done() { onDone.Raise(); }
};

// Adds fields to a component that has its own: both lists are walked, the base's first, without
// the derived one naming its base.
class TitledPanel : public ComponentOf<TitledPanel, Panel> {
public:
    std::string subtitle;

    template <class V>
    void Fields(V& v) {
        v.Field("subtitle", subtitle);
    }
};

// Adds no field: its base's list is its list.
class PlainPanel : public ComponentOf<PlainPanel, Panel> {};

// A visitor that keeps only the names, in the order visited. It takes a member of any type, so it
// works on any Fields list.
struct NameRecorder {
    std::vector<std::string> names;
    template <class T>
    void Field(const char* name, T& /*member*/) {
        names.emplace_back(name);
    }
};

class FieldsTest : public ::testing::Test {
protected:
    // A template: a panel on the root, two counters below it, and one counter outside.
    template <class PanelType>
    SceneObject& PanelTemplate(const char* key) {
        // The builder fills in the root it is given. Tests that need different panel types pass
        // different keys.
        return world.Template(key, [&](SceneObject& root) {
            Counter& first = world.CreateObject("first", &root).AddComponent<Counter>();
            Counter& second = world.CreateObject("second", &root).AddComponent<Counter>();
            auto& panel = root.AddComponent<PanelType>();
            panel.speed = 2.5f;
            panel.title = "Round";
            panel.target = first.Owner().Self();
            // Two handles into the template and one out of it, so one vector shows both rules: the
            // first two are re-pointed and the last is kept.
            panel.counters = {Handle<Counter>(first), Handle<Counter>(second), outside};
            panel.slots = {{1, Handle<Counter>(second)}, {2, outside}};
            panel.notAField = 7;
            // Bind makes a listener that is copied with the field, while Subscribe below makes one
            // that stays with this object. The word "template" is needed because the panel's type
            // depends on PanelType.
            panel.onDone.template Bind<&Counter::Count>(first);
            panel.onDone.template Bind<&Counter::Count>(*outside);
            panel.onDone.Subscribe([this] { ++runTimeCalls; });
        });
    }

    static Counter& CounterAt(SceneObject& root, const char* name) {
        // Neither the child nor its component is checked, so the name must be that of a counter
        // below the root.
        return *root.Find(name)->GetComponent<Counter>();
    }

    World world;
    // Declared after world, since its initializer creates the object there. It belongs to no
    // template, so every copy shares this one counter.
    Handle<Counter> outside{world.CreateObject("outside").AddComponent<Counter>()};
    int runTimeCalls = 0;
};

TEST_F(FieldsTest, InstantiateCopiesEveryFieldAndPointsInnerHandlesAtTheCopy) {
    SceneObject& original = PanelTemplate<Panel>("panel");
    SceneObject& copy = world.Instantiate(original, nullptr);
    Panel& panel = *copy.GetComponent<Panel>();
    Counter& first = CounterAt(copy, "first");
    Counter& second = CounterAt(copy, "second");

    EXPECT_EQ(panel.speed, 2.5f);
    EXPECT_EQ(panel.title, "Round");
    // The template's target was its own "first"; the copy's must be the "first" below the copy.
    EXPECT_EQ(panel.target.Get(), &first.Owner());
    EXPECT_EQ(panel.counters, (std::vector<Handle<Counter>>{Handle<Counter>(first),
                                                            Handle<Counter>(second), outside}));
    ASSERT_EQ(panel.slots.size(), 2u);
    EXPECT_EQ(panel.slots[0].number, 1);
    EXPECT_EQ(panel.slots[0].counter.Get(), &second) << "a handle inside a record is re-pointed";
    EXPECT_EQ(panel.slots[1].number, 2);
    EXPECT_EQ(panel.slots[1].counter, outside) << "a handle out of the template stays";
    EXPECT_EQ(panel.notAField, 0) << "run-time state starts afresh";

    // The template itself is untouched.
    const Panel& templatePanel = *original.GetComponent<Panel>();
    // Re-pointing must change the copy's handles only, so the template's still reach its own
    // children.
    EXPECT_EQ(templatePanel.target.Get(), original.Find("first"));
    EXPECT_EQ(templatePanel.slots[0].counter.Get(), &CounterAt(original, "second"));
}

TEST_F(FieldsTest, BoundListenersSurviveTheCopyPointedAtTheCopy) {
    SceneObject& original = PanelTemplate<Panel>("panel");
    SceneObject& copy = world.Instantiate(original, nullptr);
    Panel& panel = *copy.GetComponent<Panel>();
    // The two Bind calls are counted; the lambda added with Subscribe is not.
    EXPECT_EQ(panel.onDone.BoundListenerCount(), 2u);

    panel.Done();
    EXPECT_EQ(CounterAt(copy, "first").count, 1);
    EXPECT_EQ(CounterAt(original, "first").count, 0) << "not the template's counter";
    EXPECT_EQ(outside->count, 1) << "a receiver outside the template is kept";
    EXPECT_EQ(runTimeCalls, 0) << "subscriptions made at run time stay with the template";

    // Each copy calls its own.
    SceneObject& another = world.Instantiate(original, nullptr);
    another.GetComponent<Panel>()->Done();
    EXPECT_EQ(CounterAt(another, "first").count, 1);
    EXPECT_EQ(CounterAt(copy, "first").count, 1);
    // Both copies are bound to the same outside counter, so it has one call from each Done, while
    // each inner "first" has only its own.
    EXPECT_EQ(outside->count, 2);
}

TEST_F(FieldsTest, ABoundListenerWhoseReceiverIsGoneIsSkipped) {
    SceneObject& copy = world.Instantiate(PanelTemplate<Panel>("panel"), nullptr);
    // "first" is bound ahead of outside, so the count of 1 below shows that a missing receiver
    // does not stop the listeners after it.
    world.DestroyImmediate(*copy.Find("first"));
    copy.GetComponent<Panel>()->Done();
    EXPECT_EQ(outside->count, 1);
}

TEST_F(FieldsTest, ADerivedComponentCopiesItsBasesFieldsWithItsOwn) {
    SceneObject& original = PanelTemplate<TitledPanel>("titled");
    // Set on the template after it is built but before the copy is made, so the copy must read the
    // value from the template.
    original.GetComponent<TitledPanel>()->subtitle = "final";
    TitledPanel& copy = *world.Instantiate(original, nullptr).GetComponent<TitledPanel>();
    EXPECT_EQ(copy.subtitle, "final");
    EXPECT_EQ(copy.title, "Round");
    // The handle is listed by the base Panel, and is re-pointed just as in a plain Panel.
    EXPECT_EQ(copy.target.Get(), copy.Owner().Find("first"));

    PlainPanel& plain =
        *world.Instantiate(PanelTemplate<PlainPanel>("plain"), nullptr).GetComponent<PlainPanel>();
    EXPECT_EQ(plain.speed, 2.5f);
    EXPECT_EQ(plain.target.Get(), plain.Owner().Find("first"));
}

TEST_F(FieldsTest, TheListOfADerivedComponentStartsWithItsBases) {
    TitledPanel& panel = world.CreateObject("p").AddComponent<TitledPanel>();
    NameRecorder recorder;
    // Panel's six names come first, then "subtitle", though TitledPanel's own Fields does not
    // mention its base.
    VisitFields(panel, recorder);
    EXPECT_EQ(recorder.names, (std::vector<std::string>{"speed", "title", "target", "counters",
                                                        "slots", "onDone", "subtitle"}));
}

TEST_F(FieldsTest, ADisabledComponentIsCopiedDisabled) {
    SceneObject& original = PanelTemplate<Panel>("panel");
    // The enabled state is in no Fields list, so the copy has to take it from the component
    // itself.
    original.GetComponent<Panel>()->SetEnabled(false);
    EXPECT_FALSE(world.Instantiate(original, nullptr).GetComponent<Panel>()->Enabled());
}

}  // namespace
}  // namespace Engine
