/*
 * Exercises the window stack: opening by id, covering, queueing of pop-ups, closing, the back key
 * and scene reloads. The fixture builds window templates, loads a scene whose manager receives
 * them, and the tests then drive that manager and its windows. Windows report into two file-wide
 * lists, which the tests compare with the expected order of calls. A closed window leaves the
 * stack at once but its object lives until the next world step, so tests step the world before
 * they expect its handle to be empty.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "base/windows/UnknownWindowError.h"
#include "base/windows/Window.h"
#include "base/windows/WindowsManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"

#include "support/CaseName.h"

namespace BaseModule::Windows {
namespace {

using Engine::Handle;
using Engine::SceneObject;

// What the windows were asked to do, in order. It is file-wide because the windows that write to
// it are copies made by the manager, which a test cannot hand a reference to; SetUp empties it for
// each test.
std::vector<std::string> journal;
// The ids of the windows the manager has set active, in order.
std::vector<std::int32_t> activated;

// Records what the manager asks of it; a parameter, if given, is an int.
class TestWindow : public Engine::ComponentOf<TestWindow, Window> {
public:
    // The flag is set on the template, while Show runs on a copy, so it is listed here among the
    // fields to be carried along.
    template <class V>
    void Fields(V& v) {
        v.Field("destroysItselfInShow", destroysItselfInShow);
    }

    void Show(const std::any& parameters) override {
        std::string line = "Show " + std::to_string(id);
        // The pointer form of any_cast gives null for an empty parameter or another type, so such
        // a window writes just "Show 1", while an int 5 gives "Show 1 5".
        if (const int* value = std::any_cast<int>(&parameters)) {
            line += " " + std::to_string(*value);
        }
        // The expected lines never contain this suffix, so a Show that ran before the window knew
        // its manager fails the comparison.
        if (!windowsManager) {
            line += " without manager";
        }
        journal.push_back(line);
        // Must stay the last step: it destroys the object that owns this component, so no member
        // may be touched afterwards.
        if (destroysItselfInShow) {
            GetWorld().DestroyImmediate(Owner());
        }
    }

    void OnBackButtonPressed() override {
        journal.push_back("Back " + std::to_string(id));
        // The base version does the closing. The journal line comes first, so it is written while
        // the window is still open.
        Window::OnBackButtonPressed();
    }

    void SetActive(bool active) override {
        // Hiding is left out on purpose: the list answers whether a covered window came back, even
        // for a moment, which a look at Active() afterwards would miss.
        if (active) {
            activated.push_back(id);
        }
        Window::SetActive(active);
    }

    bool destroysItselfInShow = false;
};

// The numbers appear literally in the expected journal lines and error texts, so changing one
// means changing those too. Zero stays unused because the bad-template test takes it to mean an
// empty entry, and Missing must never get a template.
enum Id : std::int32_t {
    Main = 1,       // full window with a back button
    Other = 2,      // full window without one
    Transient = 3,  // full window that is closed, not hidden, when covered
    Popup = 10,
    SecondPopup = 11,
    ThirdPopup = 12,
    SelfDestroying = 20,       // full window whose Show destroys its own object
    SelfDestroyingPopup = 21,  // the same as a pop-up
    Missing = 7,
};

class WindowsManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal.clear();
        activated.clear();
        // Runs on each LoadScene(0) and reads canExit and templates at that moment, so a test sets
        // both before it loads. The manager's fields are filled after AddComponent returns; its
        // set-up therefore has to happen after this callback, or it would see an empty list.
        world.RegisterScene(0, [this](Engine::World& w) {
            SceneObject& object = w.CreateObject("Managers");
            WindowsManager& built = object.AddComponent<WindowsManager>();
            built.canExit = canExit;
            built.windows = templates;
            ++scenesBuilt;
        });
    }

    // Builds the templates and the scene with the manager in it.
    void Load(bool exitOnLastBack = false) {
        canExit = exitOnLastBack;
        // The flags are, in order: pop-up, stays in the stack when covered, has a back button,
        // destroys itself in Show. Transient differs from Other in the second one alone.
        templates = {MakeTemplate(Main, false, true, true),
                     MakeTemplate(Other, false, true, false),
                     MakeTemplate(Transient, false, false, false),
                     MakeTemplate(Popup, true, true, false),
                     MakeTemplate(SecondPopup, true, true, false),
                     MakeTemplate(ThirdPopup, true, true, false),
                     MakeTemplate(SelfDestroying, false, true, false, true),
                     MakeTemplate(SelfDestroyingPopup, true, true, false, true)};
        world.LoadScene(0);
        manager = WindowsManager::Instance();
        // A fatal assertion leaves just this function, not the test that called it.
        ASSERT_TRUE(manager);
    }

    Handle<SceneObject> MakeTemplate(std::int32_t id, bool isPopup, bool stayInStack,
                                     bool withBackButton, bool destroysItselfInShow = false) {
        return world
            .Template("window " + std::to_string(id),
                      [&](SceneObject& root) {
                          TestWindow& window = root.AddComponent<TestWindow>();
                          window.id = id;
                          window.isPopup = isPopup;
                          window.stayInStack = stayInStack;
                          window.destroysItselfInShow = destroysItselfInShow;
                          if (withBackButton) {
                              // The button is a child of the template's root, so each opened copy
                              // brings a button of its own.
                              SceneObject& back = world.CreateObject("back", &root);
                              window.SetBackButton(back.AddComponent<Engine::UI::Button>());
                          }
                      })
            .Self();
    }

    Handle<Window> Open(std::int32_t id, const std::any& parameters = {}) {
        return manager->OpenWindow(id, parameters);
    }

    // The press takes effect in the step that follows. That same step also destroys windows closed
    // by it, so their handles are empty on return.
    void PressBackKey() {
        world.GetInput().PressKey(Engine::Key::Escape);
        world.Step(1.0f / 60);
    }

    // Counts objects under the manager, not stack entries. A request waiting in the queue has no
    // object yet and adds nothing.
    std::size_t OpenObjects() const { return manager->Owner().ChildCount(); }

    Engine::World world;
    // Handles turn false once their object is destroyed, which is how the tests see destruction
    // without touching freed memory.
    Handle<WindowsManager> manager;
    std::vector<Handle<SceneObject>> templates;
    bool canExit = false;
    int scenesBuilt = 0;
};

TEST_F(WindowsManagerTest, OpensACopyUnderTheManagerAfterItsCreationStep) {
    Load();
    const Handle<Window> window = Open(Main, 5);
    ASSERT_TRUE(window);
    EXPECT_EQ(journal, (std::vector<std::string>{"Show 1 5"}))
        << "Show comes after the creation step found the manager, with the opener's parameters";
    EXPECT_EQ(window->Owner().ParentObject(), &manager->Owner());
    EXPECT_TRUE(window->Active());
    EXPECT_EQ(manager->GetOpennedWindow(Main), window);
    EXPECT_FALSE(manager->GetOpennedWindow(Other));
}

// With the pop-up 10 on top, requests 11 and 12 wait and give back empty handles. Closing 10 opens
// 11, closing 11 opens 12, each with the parameter it was requested with: 2 and 3.
TEST_F(WindowsManagerTest, PopupsOverAPopupWaitAndOpenOldestFirst) {
    Load();
    const Handle<Window> main = Open(Main);
    const Handle<Window> first = Open(Popup);
    ASSERT_TRUE(first);
    EXPECT_TRUE(main->Active()) << "a pop-up leaves the window beneath active";

    EXPECT_FALSE(Open(SecondPopup, 2)) << "queued behind the pop-up on top";
    EXPECT_FALSE(Open(ThirdPopup, 3));
    EXPECT_FALSE(manager->GetOpennedWindow(SecondPopup));
    EXPECT_EQ(OpenObjects(), 2u);

    manager->CloseWindow(Popup);
    const Handle<Window> second = manager->GetOpennedWindow(SecondPopup);
    ASSERT_TRUE(second);
    EXPECT_FALSE(manager->GetOpennedWindow(ThirdPopup)) << "one close opens one request";
    EXPECT_TRUE(main->Active());

    // Closing through the window itself must advance the queue just as closing by id does.
    second->Close();
    ASSERT_TRUE(manager->GetOpennedWindow(ThirdPopup));
    manager->CloseWindow(ThirdPopup);
    EXPECT_TRUE(main->Active());
    EXPECT_EQ(journal, (std::vector<std::string>{"Show 1", "Show 10", "Show 11 2", "Show 12 3"}));

    world.Step(1.0f / 60);
    EXPECT_FALSE(first) << "closed windows are destroyed";
    EXPECT_FALSE(second);
    EXPECT_EQ(OpenObjects(), 1u);
}

// Being covered is not being closed: the window keeps its place in the stack and can still be
// found by id, and its onClosed stays silent both when it is hidden and when it returns.
TEST_F(WindowsManagerTest, CoveredWindowThatStaysInStackIsHiddenAndComesBack) {
    Load();
    const Handle<Window> main = Open(Main);
    int closedEvents = 0;
    main->onClosed.Subscribe([&] { ++closedEvents; });

    const Handle<Window> other = Open(Other);
    EXPECT_FALSE(main->Active());
    EXPECT_EQ(manager->GetOpennedWindow(Main), main);

    other->Close();
    EXPECT_TRUE(main->Active());
    EXPECT_EQ(closedEvents, 0);
}

// Stack trace: [3] becomes [2], because a window with stayInStack off is removed as soon as a full
// window covers it. Its object remains until the step, so the event count is checked while the
// handle is still valid.
TEST_F(WindowsManagerTest, CoveredWindowThatDoesNotStayIsClosedWithoutItsEvent) {
    Load();
    const Handle<Window> transient = Open(Transient);
    int closedEvents = 0;
    transient->onClosed.Subscribe([&] { ++closedEvents; });

    const Handle<Window> other = Open(Other);
    EXPECT_FALSE(manager->GetOpennedWindow(Transient));
    EXPECT_EQ(manager->GetOpennedWindow(Other), other);
    EXPECT_EQ(closedEvents, 0);
    world.Step(1.0f / 60);
    EXPECT_FALSE(transient);
}

// Stack trace: [1], then [1, 3], then [1, 2]. Closing 3 would normally bring back 1, but here 3
// goes only because 2 takes its place, so 1 must wait until 2 is closed.
TEST_F(WindowsManagerTest, ReplacedWindowLeavesTheOneBeneathHidden) {
    Load();
    const Handle<Window> main = Open(Main);
    Open(Transient);
    ASSERT_FALSE(main->Active());

    Open(Other);
    EXPECT_FALSE(main->Active()) << "the new window covers it; showing it would put two on screen";
    manager->CloseWindow(Other);
    EXPECT_TRUE(main->Active());
}

// The stack is [3, 10, 3] when 2 is opened, and must become [3, 10, 2]. A search by id finds the
// lowest match, so the replaced top has to be removed as that very window and not looked up by its
// id.
TEST_F(WindowsManagerTest, ReplacingTheTopClosesItAndNotAnOlderWindowWithItsId) {
    Load();
    const Handle<Window> older = Open(Transient);
    Open(Popup);
    const Handle<Window> newer = Open(Transient);
    ASSERT_TRUE(newer);

    Open(Other);
    EXPECT_EQ(manager->GetOpennedWindow(Transient), older);
    world.Step(1.0f / 60);
    EXPECT_FALSE(newer);
    EXPECT_TRUE(older);
}

TEST_F(WindowsManagerTest, ClosingAWindowBelowTheTopKeepsTheTop) {
    Load();
    const Handle<Window> main = Open(Main);
    const Handle<Window> other = Open(Other);

    // Main is hidden at this point, so its removal changes nothing on screen. Closing Other
    // afterwards shows that the entry for the top survived the removal beneath it.
    manager->CloseWindow(Main);
    EXPECT_FALSE(manager->GetOpennedWindow(Main));
    EXPECT_TRUE(other->Active());
    other->Close();
    EXPECT_FALSE(manager->GetOpennedWindow(Other)) << "the top was still the top";
    world.Step(1.0f / 60);
    EXPECT_FALSE(main);
}

// Stack trace: [1, 2, 10] becomes [1, 10]. A pop-up does not hide what lies under it, so removing
// the full window directly beneath must reveal the next one although the top has not changed.
TEST_F(WindowsManagerTest, ClosingTheWindowUnderAPopupShowsTheNextFullWindow) {
    Load();
    const Handle<Window> main = Open(Main);
    Open(Other);
    const Handle<Window> popup = Open(Popup);
    ASSERT_FALSE(main->Active());

    manager->CloseWindow(Other);
    EXPECT_TRUE(main->Active()) << "it is now the window beneath the pop-up";
    EXPECT_TRUE(popup->Active());
    EXPECT_EQ(manager->GetOpennedWindow(Popup), popup);
}

// Stack trace: [1, 2, 2, 10] becomes [1, 2, 10]. The search for a window to show must stop at the
// first full window under the pop-up; going on to the bottom would put Main on screen as well.
TEST_F(WindowsManagerTest, UnderAPopupTheTopmostRemainingFullWindowComesBack) {
    Load();
    const Handle<Window> main = Open(Main);
    Open(Other);
    const Handle<Window> upper = Open(Other);
    Open(Popup);
    ASSERT_FALSE(main->Active());

    manager->CloseWindow(Other);  // the lower of the two
    EXPECT_TRUE(upper->Active());
    EXPECT_FALSE(main->Active()) << "the bottom window stays covered";
    EXPECT_EQ(manager->OpenWindowIds(), (std::vector<std::int32_t>{Main, Other, Popup}));
}

TEST_F(WindowsManagerTest, AWindowDestroyedBehindTheManagersBackIsNotClosedByProxy) {
    Load();
    const Handle<Window> first = Open(Main);
    Open(Other);
    const Handle<Window> second = Open(Main);
    // Bypasses the manager, so the stack still holds the entry with id 1 but no living window
    // behind it. A search for id 1 stops at that lowest entry, both in CloseWindow and in a Close
    // called on the other copy, and the living copy is left alone.
    world.DestroyImmediate(first->Owner());

    EXPECT_FALSE(manager->GetOpennedWindow(Main)) << "the one nearest the bottom is gone";
    manager->CloseWindow(Main);
    second->Close();
    EXPECT_TRUE(second);
    EXPECT_TRUE(second->Active());
    EXPECT_EQ(manager->OpenWindowIds(), (std::vector<std::int32_t>{Main, Other, Main}))
        << "nothing changes";
}

TEST_F(WindowsManagerTest, AWindowThatDestroysItselfInShowReachesNeitherStackNorSubscribers) {
    Load();
    const Handle<Window> main = Open(Main);
    int opened = 0;
    manager->onWindowOpened.Subscribe([&](Window&) { ++opened; });
    // The full window hides Main before its Show runs, so the manager has to undo that; the pop-up
    // never hides it. In both cases the caller gets an empty handle and no opened event is raised.
    for (const std::int32_t id : {SelfDestroying, SelfDestroyingPopup}) {
        EXPECT_FALSE(Open(id)) << id;
        EXPECT_EQ(manager->OpenWindowIds(), (std::vector<std::int32_t>{Main})) << id;
        EXPECT_TRUE(main->Active()) << id << ": what it would have covered is back";
    }
    EXPECT_EQ(opened, 0);
    // An ordinary window afterwards raises the event, which proves that the zero above is not due
    // to a dead subscription.
    EXPECT_TRUE(Open(Other));
    EXPECT_EQ(opened, 1);
}

TEST_F(WindowsManagerTest, ClosingAllShowsNothingBeneathAndAnnouncesEachTopFirst) {
    Load();
    const Handle<Window> main = Open(Main);
    const Handle<Window> other = Open(Other);
    const Handle<Window> popup = Open(Popup);
    std::vector<std::string> closed;
    // The size is read inside the callback to pin the order: a window is already off the stack
    // when its closing is announced. Three open windows thus report 2, 1 and 0 remaining.
    manager->onWindowClosed.Subscribe([&](Window& window) {
        closed.push_back(std::to_string(window.id) + " leaves " +
                         std::to_string(manager->OpenWindowIds().size()));
    });
    // Drops the entries made while opening, so that whatever is in the list later was shown during
    // the closing.
    activated.clear();

    manager->CloseAllWindows();
    EXPECT_EQ(closed, (std::vector<std::string>{"10 leaves 2", "2 leaves 1", "1 leaves 0"}));
    EXPECT_TRUE(activated.empty()) << "nothing beneath came back on the way";
    EXPECT_FALSE(main->Active());
    EXPECT_FALSE(other->Active());
    EXPECT_FALSE(popup->Active());
    EXPECT_TRUE(manager->OpenWindowIds().empty());
    world.Step(1.0f / 60);
    EXPECT_EQ(OpenObjects(), 0u);
    // The back key on the emptied stack must add no "Back" line to the journal.
    PressBackKey();
    EXPECT_EQ(journal, (std::vector<std::string>{"Show 1", "Show 2", "Show 10"}));
}

TEST_F(WindowsManagerTest, UnknownIdThrowsAndChangesNothing) {
    Load();
    const Handle<Window> main = Open(Main);
    Open(Popup);
    Open(SecondPopup);  // queued
    journal.clear();

    try {
        Open(Missing);
        FAIL() << "no error";
    } catch (const UnknownWindowError& error) {
        EXPECT_STREQ(error.what(), "Window with id 7 not assign in windows manager");
        EXPECT_EQ(error.WindowId(), Missing);
    }
    // Opening an unknown id throws, while closing one is simply ignored.
    manager->CloseWindow(Missing);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(OpenObjects(), 2u);
    EXPECT_TRUE(main->Active());

    // Closing the pop-up releases the waiting request, so the failed open neither lost nor
    // replaced it. It was made without a parameter, hence the plain "Show 11".
    manager->CloseWindow(Popup);
    EXPECT_EQ(journal, (std::vector<std::string>{"Show 11"})) << "the queue kept its request";
}

class BackKeyWithOneWindow : public WindowsManagerTest,
                             public ::testing::WithParamInterface<bool> {};

// The last window is special: the manager decides by canExit alone, so no "Back 1" reaches the
// journal in either case.
TEST_P(BackKeyWithOneWindow, QuitsOnlyWhenAllowed) {
    const bool canExitOnBack = GetParam();
    Load(canExitOnBack);
    const Handle<Window> main = Open(Main);
    PressBackKey();
    EXPECT_EQ(world.QuitRequested(), canExitOnBack);
    EXPECT_EQ(manager->GetOpennedWindow(Main), main) << "the last window stays open";
    EXPECT_EQ(journal, (std::vector<std::string>{"Show 1"})) << "the window is not asked";
}

INSTANTIATE_TEST_SUITE_P(CanExit, BackKeyWithOneWindow, ::testing::Bool(), [](const auto& row) {
    return std::string(row.param ? "CanExit" : "CannotExit");
});

TEST_F(WindowsManagerTest, BackKeyActsOnTheTopWindowOnly) {
    // Exit is allowed here, so a wrong decision to quit would show, with no window open as well as
    // with two.
    Load(true);
    PressBackKey();
    EXPECT_FALSE(world.QuitRequested()) << "no window open: nothing happens";

    const Handle<Window> main = Open(Main);
    const Handle<Window> other = Open(Other);
    journal.clear();
    PressBackKey();
    EXPECT_EQ(journal, (std::vector<std::string>{"Back 2"}));
    EXPECT_FALSE(manager->GetOpennedWindow(Other));
    EXPECT_TRUE(main->Active());
    EXPECT_FALSE(world.QuitRequested());
    EXPECT_FALSE(other) << "destroyed at the end of that frame";
}

TEST_F(WindowsManagerTest, OnScreenBackButtonOfEachCopyClosesThatCopy) {
    Load();
    const Handle<Window> main = Open(Main);
    int closedEvents = 0;
    main->onClosed.Subscribe([&] { ++closedEvents; });
    const Handle<Engine::UI::Button> button = main->BackButton();
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->Owner().IsDescendantOf(main->Owner()))
        << "the copy's own, not the template's";
    journal.clear();

    // The press goes through the overridden handler to the base one, which closes the window and
    // raises onClosed once, unlike hiding or replacement, which leave the event silent.
    button->Press();
    EXPECT_EQ(journal, (std::vector<std::string>{"Back 1"})) << "the override runs";
    EXPECT_EQ(closedEvents, 1);
    EXPECT_FALSE(manager->GetOpennedWindow(Main));
}

// A window's own set-up and tear-down wrap the subclass's: the manager is known and the back
// button hooked before the subclass's creation step runs, and the subclass's tear-down comes
// before the button is let go, whatever the subclass writes.
class HookedWindow : public Engine::ComponentOf<HookedWindow, Window> {
protected:
    void OnWindowAwake() override {
        journal.push_back(windowsManager ? "Created with manager" : "Created without manager");
    }
    void OnWindowDestroy() override { journal.push_back("Torn down"); }
};

TEST_F(WindowsManagerTest, SubclassStepsRunInsideTheWindowsOwn) {
    // Load is not used because it would overwrite this list. The list must be in place before
    // LoadScene, since the scene callback reads it.
    templates = {world
                     .Template("hooked",
                               [&](SceneObject& root) {
                                   HookedWindow& window = root.AddComponent<HookedWindow>();
                                   window.id = Main;
                                   SceneObject& back = world.CreateObject("back", &root);
                                   window.SetBackButton(back.AddComponent<Engine::UI::Button>());
                               })
                     .Self()};
    world.LoadScene(0);
    manager = WindowsManager::Instance();
    ASSERT_TRUE(manager);
    const Handle<Window> window = Open(Main);
    ASSERT_TRUE(window);
    const Handle<Engine::UI::Button> button = window->BackButton();
    ASSERT_TRUE(button);
    button->Press();
    EXPECT_FALSE(manager->GetOpennedWindow(Main)) << "the back button was hooked";
    // Tear-down belongs to the destruction of the object, not to the closing, so it is recorded in
    // this step. This class does not override Show, so no "Show" line appears.
    world.Step(1.0f / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"Created with manager", "Torn down"}));
}

TEST_F(WindowsManagerTest, WindowWithoutBackButtonOpensAndCloses) {
    Load();
    const Handle<Window> other = Open(Other);
    EXPECT_FALSE(other->BackButton());
    other->Close();
    world.Step(1.0f / 60);
    EXPECT_FALSE(other);
    EXPECT_EQ(OpenObjects(), 0u);
}

TEST_F(WindowsManagerTest, WithTwoWindowsOfOneIdTheOlderCloses) {
    enum class Closer { ById, TopItself, BottomItself };
    Load();
    // The rounds share one manager. Each opens two windows and closes two, so the next round
    // starts from an empty stack.
    for (const Closer closer : {Closer::ById, Closer::TopItself, Closer::BottomItself}) {
        const Handle<Window> bottom = Open(Main);
        const Handle<Window> top = Open(Main);
        switch (closer) {
            case Closer::ById:
                manager->CloseWindow(Main);
                break;
            case Closer::TopItself:
                top->Close();
                break;
            case Closer::BottomItself:
                bottom->Close();
                break;
        }
        // All three ways end alike: a window's own Close also goes by id and takes the lowest
        // match, so even top->Close() closes the bottom copy and leaves the top one open.
        EXPECT_EQ(manager->GetOpennedWindow(Main), top) << static_cast<int>(closer);
        manager->CloseWindow(Main);
        world.Step(1.0f / 60);
        EXPECT_FALSE(bottom);
    }
}

TEST_F(WindowsManagerTest, LaterManagerRemovesItselfAndTheFirstSurvivesReloads) {
    Load();
    const Handle<Window> main = Open(Main);
    EXPECT_EQ(manager->Owner().GetScene(), &world.KeepAliveScene());

    // The first manager was moved to the keep-alive scene with its windows beneath it, so loading
    // again does not remove it. The callback builds a second manager, which is the root at index 0
    // of the new scene until the next step destroys it.
    world.LoadScene(0);
    ASSERT_EQ(scenesBuilt, 2);
    const Handle<WindowsManager> duplicate =
        world.ActiveScene().RootAt(0).GetComponent<WindowsManager>();
    ASSERT_TRUE(duplicate);
    EXPECT_NE(duplicate, manager);
    EXPECT_EQ(WindowsManager::Instance(), manager);
    EXPECT_THROW(duplicate->OpenWindow(Main), UnknownWindowError) << "it set nothing up";

    world.Step(1.0f / 60);
    EXPECT_FALSE(duplicate);
    EXPECT_EQ(world.ActiveScene().RootCount(), 0u);
    EXPECT_EQ(manager->GetOpennedWindow(Main), main);
    // The survivor must still be able to open windows, not just keep the ones it had.
    EXPECT_TRUE(Open(Other));
}

TEST_F(WindowsManagerTest, BadTemplateListLeavesNothingToOpen) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> ids;  // 0: an empty entry
        const char* logged;
    };
    const Case cases[] = {
        {"same id twice", {Main, Other, Main}, "windows[2] repeats the window id 1"},
        {"empty entry", {Main, 0}, "windows[1] is empty or carries no Window"},
    };
    for (const Case& c : cases) {
        // A manager outlives scene loads, so the one from the previous round would turn the next
        // into a duplicate that sets nothing up. In the first round the handle is still empty.
        if (manager) {
            world.DestroyImmediate(manager->Owner());
        }
        templates.clear();
        for (const std::int32_t id : c.ids) {
            templates.push_back(id == 0 ? Handle<SceneObject>()
                                        : MakeTemplate(id, false, true, false));
        }
        // Starts after the templates are made and right before the load, so the single expected
        // line is the one that reading the list produces.
        Engine::LogCapture log;
        world.LoadScene(0);
        manager = WindowsManager::Instance();
        ASSERT_TRUE(manager) << c.name;
        ASSERT_EQ(log.Lines().size(), 1u) << c.name;
        EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Error) << c.name;
        EXPECT_NE(log.Lines()[0].text.find(c.logged), std::string::npos) << log.Lines()[0].text;
        // In the first case Other is listed correctly at index 1 and still cannot be opened: one
        // bad entry discards the whole list, not just itself.
        EXPECT_THROW(Open(Other), UnknownWindowError) << c.name;
    }
}

}  // namespace
}  // namespace BaseModule::Windows
