/*
 * Plays pointer input into a world and checks which elements hear about it, and in what order.
 * Input goes in through a PointerScript, through Click or straight into the world's Input, and the
 * events come out when the world steps a frame. Buttons push their names into "clicks", while
 * recorder components write "tag.event" lines into "log", so each test compares a whole sequence
 * and an extra event fails it as surely as a lost one. Elements made later are drawn over earlier
 * ones, so the order of creation is part of each scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerHandlers.h"

namespace Engine::UI {
namespace {

using Testing::FrameTime;

// Writes the pointer events it gets into a shared log as "tag.event".
class PressRecorder : public ComponentOf<PressRecorder>,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler {
public:
    PressRecorder() = default;
    // Keeps a pointer to the caller's log, not a copy, so several recorders can write into one
    // sequence; the log must still exist whenever an event arrives.
    PressRecorder(std::vector<std::string>& log, std::string tag)
        : _log(&log), _tag(std::move(tag)) {}

    void OnPointerDown(PointerEventData&) override { Write("down"); }
    void OnPointerUp(PointerEventData&) override { Write("up"); }
    void OnPointerClick(PointerEventData&) override { Write("click"); }

protected:
    // Needs the log given to the two-argument constructor.
    void Write(const char* what) { _log->push_back(_tag + "." + what); }

private:
    std::vector<std::string>* _log = nullptr;
    std::string _tag;
};

// Adds the drag events to the press events of its base, in the same log, so a test can see how the
// two kinds interleave.
class DragRecorder : public ComponentOf<DragRecorder, PressRecorder>,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    using ComponentOf::ComponentOf;

    void OnBeginDrag(PointerEventData&) override { Write("beginDrag"); }
    void OnDrag(PointerEventData& data) override {
        Write("drag");
        // The log holds names alone, so the distances are kept beside it, one entry for each
        // "drag" line.
        dragDeltas.push_back(data.delta);
    }
    void OnEndDrag(PointerEventData&) override { Write("endDrag"); }

    std::vector<Vector2> dragDeltas;
};

using Log = std::vector<std::string>;

class EventSystemTest : public Testing::UiScene {
protected:
    Button& AddButton(const std::string& name, Vector2 min, Vector2 size) {
        Button& button = AddImage(name, min, size).AddComponent<Button>();
        // The name is captured by copy because the handler runs long after the reference passed in
        // has gone.
        button.onClick.Subscribe([this, name] { clicks.push_back(name); });
        return button;
    }

    std::vector<std::string> clicks;
    Log log;
};

TEST_F(EventSystemTest, TopmostElementTakesTheClick) {
    AddButton("below", {100, 100}, {200, 200});
    AddButton("above", {200, 200}, {200, 200});  // later sibling: drawn over "below"

    // "below" spans 100 to 300 on both axes and "above" 200 to 400, so 250 lies in both and 150 in
    // the first alone.
    Click({250, 250});  // where both overlap
    Click({150, 150});  // "below" alone
    Click({700, 700});  // nothing there

    // Two entries for three clicks: the one on empty space adds nothing.
    EXPECT_EQ(clicks, (std::vector<std::string>{"above", "below"}));
}

// The two orders are set against each other: the second canvas is later in the scene, but its
// sorting order of 1 is below the fixture canvas's 5.
TEST_F(EventSystemTest, CanvasSortingOrderComesBeforeSceneOrder) {
    canvas->SetSortingOrder(5);
    AddButton("early canvas", {100, 100}, {200, 200});
    SceneObject& laterCanvas = world.CreateObject("later canvas");
    RectTransform::Of(laterCanvas);
    laterCanvas.AddComponent<Canvas>().SetSortingOrder(1);
    Button& late =
        AddImage("late canvas", laterCanvas, {100, 100}, {200, 200}).AddComponent<Button>();
    // Subscribed by hand, since AddButton gives no way to choose a canvas.
    late.onClick.Subscribe([this] { clicks.push_back("late canvas"); });

    Click({150, 150});

    EXPECT_EQ(clicks, (std::vector<std::string>{"early canvas"}));
}

TEST_F(EventSystemTest, WhatCoversAButtonDecidesWhetherItIsReached) {
    struct Case {
        const char* name;
        void (*prepare)(SceneObject& cover);
        std::vector<std::string> clicks;
    };
    // The cover has the same rectangle as the button and is made after it, so the click meets the
    // cover first. Each case changes one thing about the cover and lists the clicks that should
    // follow.
    const Case cases[] = {
        {"an image that catches hits blocks", [](SceneObject&) {}, {}},
        {"an image that does not catch hits lets through",
         [](SceneObject& cover) { cover.GetComponent<Image>()->SetRaycastTarget(false); },
         {"button"}},
        {"an inactive cover lets through",
         [](SceneObject& cover) { cover.SetActive(false); },
         {"button"}},
        {"a disabled image lets through",
         [](SceneObject& cover) { cover.GetComponent<Image>()->SetEnabled(false); },
         {"button"}},
        {"a button that is not interactable blocks and does not click",
         [](SceneObject& cover) { cover.AddComponent<Button>().SetInteractable(false); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks.clear();
        AddButton("button", {100, 100}, {200, 200});
        SceneObject& cover = AddImage("cover", {100, 100}, {200, 200});
        c.prepare(cover);
        // A cover that became a button reports its own clicks too, so the empty list of the last
        // case proves that neither button fired.
        if (Handle<Button> coverButton = cover.GetComponent<Button>()) {
            coverButton->onClick.Subscribe([this] { clicks.push_back("cover"); });
        }

        Click({150, 150});

        EXPECT_EQ(clicks, c.clicks);
        // Both elements go at once, so the next case starts with an empty canvas and
        // Find("button") cannot meet a leftover of the same name.
        world.DestroyImmediate(cover);
        world.DestroyImmediate(*canvasObject->Find("button"));
    }
}

TEST_F(EventSystemTest, InactiveOrNotInteractableButtonIsNotClicked) {
    Button& button = AddButton("button", {100, 100}, {200, 200});

    button.SetInteractable(false);
    Click({150, 150});
    button.SetInteractable(true);
    // Interaction is switched back on first, so this second click is stopped by the inactive
    // object alone. The third click, with both restored, gives the single entry expected.
    button.Owner().SetActive(false);
    Click({150, 150});
    button.Owner().SetActive(true);
    Click({150, 150});

    EXPECT_EQ(clicks, (std::vector<std::string>{"button"}));
}

TEST_F(EventSystemTest, ClickNeedsDownAndUpOnTheSameElementInSeparateFrames) {
    AddImage("a", {100, 100}, {200, 200}).AddComponent<PressRecorder>(log, "a");
    AddImage("b", {400, 100}, {200, 200}).AddComponent<PressRecorder>(log, "b");

    PointerScript script;
    script.Press({150, 150});
    // Feeds one frame of the script by hand, so the log can be checked between the press and the
    // release; Run then plays what is left.
    script.FeedFrame(world.GetInput());
    world.Step(FrameTime);
    EXPECT_EQ(log, (Log{"a.down"}));  // a press alone is not a click yet

    // b spans 400 to 600 across, so 450 is well inside it, yet b gets no event because the press
    // belonged to a.
    script.Release({450, 150});  // released over b
    script.Run(world, FrameTime);
    // The up goes to what was pressed; neither element saw a whole click.
    EXPECT_EQ(log, (Log{"a.down", "a.up"}));

    log.clear();
    script.Press({150, 150});
    // Leaving the element in between does not matter: the click depends on where the pointer went
    // down and where it came up.
    script.MoveTo({450, 150});  // wander off and come back: still a's click
    script.MoveTo({160, 160});
    script.Release({160, 160});
    script.Run(world, FrameTime);
    EXPECT_EQ(log, (Log{"a.down", "a.up", "a.click"}));
}

// The panel has a recorder as well, so an event that climbed past the row would show up as a
// "panel" entry.
TEST_F(EventSystemTest, NearestAncestorWithAHandlerTakesTheEvent) {
    SceneObject& panel = AddImage("panel", {0, 0}, {800, 800});
    panel.AddComponent<PressRecorder>(log, "panel");
    SceneObject& row = AddImage("row", panel, {100, 100}, {400, 200});
    row.AddComponent<PressRecorder>(log, "row");
    AddImage("icon", row, {120, 120}, {50, 50});  // no handler of its own

    Click({130, 130});

    EXPECT_EQ(log, (Log{"row.down", "row.up", "row.click"}));
}

TEST_F(EventSystemTest, DragBeginsPastTheThresholdAndCancelsTheClick) {
    DragRecorder& recorder =
        AddImage("view", {0, 0}, {1000, 1000}).AddComponent<DragRecorder>(log, "view");

    PointerScript script;
    // 200 pixels in 4 steps. The first step already passes the threshold, so "beginDrag" and the
    // first "drag" come from the same move and there are four drags, not three. On release "up"
    // comes before "endDrag", and no click follows.
    script.Drag({500, 500}, {300, 500}, 4);  // 50 pixels a frame
    script.Run(world, FrameTime);

    EXPECT_EQ(log, (Log{"view.down", "view.beginDrag", "view.drag", "view.drag", "view.drag",
                        "view.drag", "view.up", "view.endDrag"}));
    ASSERT_EQ(recorder.dragDeltas.size(), 4u);
    // The first delta is the whole 50-pixel step; the distance used up in passing the threshold is
    // not taken off.
    EXPECT_EQ(recorder.dragDeltas.front(), (Vector2{-50, 0}));

    log.clear();
    // 5 pixels in all stays under the threshold, so no drag starts and the click survives.
    script.Drag({500, 500}, {505, 500}, 2);  // a shaky finger is still a click
    script.Run(world, FrameTime);
    EXPECT_EQ(log, (Log{"view.down", "view.up", "view.click"}));
}

TEST_F(EventSystemTest, TouchesAreSeparatePointers) {
    AddButton("left", {100, 100}, {200, 200});
    AddButton("right", {600, 100}, {200, 200});
    Input& input = world.GetInput();

    // The ids 3 and 7 tell the fingers apart. A held touch is added again before each step, with
    // its current phase.
    input.AddTouch({3, {150, 150}, TouchPhase::Began});
    input.AddTouch({7, {650, 150}, TouchPhase::Began});
    world.Step(FrameTime);
    input.AddTouch({3, {150, 150}, TouchPhase::Stationary});
    // A cancelled touch ends without a click, even though it is still over the button it pressed.
    input.AddTouch({7, {650, 150}, TouchPhase::Canceled});  // taken over by the system
    world.Step(FrameTime);
    EXPECT_TRUE(clicks.empty());
    // The finger has slid 5 pixels but is still inside "left", so lifting it clicks, whatever
    // happened to the other touch.
    input.AddTouch({3, {155, 150}, TouchPhase::Ended});
    world.Step(FrameTime);

    EXPECT_EQ(clicks, (std::vector<std::string>{"left"}));

    // A new finger on "right" shows that the cancelled touch did not leave that button stuck.
    PointerScript finger(PointerDevice::Touch, 2);
    finger.Click({650, 150});
    finger.Run(world, FrameTime);
    EXPECT_EQ(clicks, (std::vector<std::string>{"left", "right"}));
}

// No frame is stepped here: the queries answer from the input as it stands when they are asked.
TEST_F(EventSystemTest, PointerOverElementReportsWhatCatchesHits) {
    SceneObject& panel = AddImage("panel", {0, 0}, {400, 400});
    SceneObject& label = AddImage("label", panel, {50, 50}, {100, 100});
    AddImage("decoration", {600, 600}, {100, 100}).GetComponent<Image>()->SetRaycastTarget(false);
    EventSystem& events = *EventSystem::Current(world);

    world.GetInput().SetMousePosition({60, 60});
    EXPECT_TRUE(events.IsPointerOverGameObject());
    // The label lies on top at this point, yet the panel counts as well, because a hit on a child
    // is also a hit on its ancestors.
    EXPECT_TRUE(events.IsPointerOverElement({60, 60}, panel));
    EXPECT_TRUE(events.IsPointerOverElement({60, 60}, label));
    EXPECT_FALSE(events.IsPointerOverElement({300, 300}, label));
    // This is inside the decoration, which does not catch hits, so the pointer is over nothing.
    world.GetInput().SetMousePosition({650, 650});
    EXPECT_FALSE(events.IsPointerOverGameObject());

    world.GetInput().AddTouch({4, {300, 300}, TouchPhase::Began});
    EXPECT_TRUE(events.IsPointerOverGameObject(4));
    // An id with no touch behind it is over nothing.
    EXPECT_FALSE(events.IsPointerOverGameObject(5));
}

// A close control that takes its window away at once, from inside the click.
class CloseAtOnce : public ComponentOf<CloseAtOnce>, public IPointerClickHandler {
public:
    CloseAtOnce() = default;
    explicit CloseAtOnce(SceneObject& window) : _window(window.Self()) {}
    void OnPointerClick(PointerEventData&) override {
        if (_window) {
            // The close element is inside the window, so this component goes down with it while
            // the click is still being sent. Use no member after this call.
            GetWorld().DestroyImmediate(*_window);
        }
    }

private:
    // A handle can be tested before it is used, which a plain reference would not allow.
    Handle<SceneObject> _window;
};

TEST_F(EventSystemTest, HandlerThatDestroysItsWindowEndsThePointerCleanly) {
    SceneObject& window = AddImage("window", {0, 0}, {1000, 1000});
    SceneObject& close = AddImage("close", window, {100, 100}, {100, 100});
    close.AddComponent<CloseAtOnce>(window);
    // Both components sit on one element and hear the same click in the order they were added.
    // Once the first has destroyed the element, the second must not be called, so the log ends at
    // "close.up".
    close.AddComponent<PressRecorder>(log, "close");  // its click would come after the close

    PointerScript script;
    script.Click({150, 150});
    script.Click({150, 150});  // nothing left there
    script.Run(world, FrameTime);

    EXPECT_EQ(canvasObject->ChildCount(), 0u);
    EXPECT_EQ(log, (Log{"close.down", "close.up"}));
}

TEST_F(EventSystemTest, SwitchingTheSystemOffLetsGoOfAHeldPointerWithoutAClick) {
    AddImage("view", {0, 0}, {1000, 1000}).AddComponent<DragRecorder>(log, "view");
    PointerScript script;
    script.Press({500, 500});
    script.MoveTo({400, 500});
    // The script has no release yet, so the pointer is still down and dragging when the run ends.
    script.Run(world, FrameTime);

    EventSystem::Current(world)->SetEnabled(false);
    // The real release comes after the switch-off. The log then holds a single "up" and a single
    // "endDrag", so the pointer is not let go twice.
    script.Release({400, 500});
    script.Run(world, FrameTime);

    EXPECT_EQ(log, (Log{"view.down", "view.beginDrag", "view.drag", "view.up", "view.endDrag"}));
}

TEST_F(EventSystemTest, OnlyOneEventSystemSendsEvents) {
    // The fixture already has a working event system. If this one sent events too, the button
    // would be listed twice.
    world.CreateObject("second").AddComponent<EventSystem>();
    AddButton("button", {100, 100}, {200, 200});

    Click({150, 150});

    EXPECT_EQ(clicks, (std::vector<std::string>{"button"}));
}

}  // namespace
}  // namespace Engine::UI
