#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiScene.h"
#include "platform/ui/DrawOrder.h"

namespace Engine::UI::Testing {
namespace {

// Canvases named by their objects, in the order they are drawn (the last is on top).
std::vector<std::string> Drawn(World& world) {
    std::vector<std::string> names;
    for (const Handle<Canvas>& canvas : CanvasesInDrawOrder(world)) {
        names.push_back(canvas->Owner().Name());
    }
    return names;
}

struct OrderCase {
    std::string name;
    // Changes made to the scene: "first", "second" and "third" are root canvases made in that
    // order under "holder", all at sorting order 0; "Canvas" is the fixture's own, before them.
    std::function<void(World&, SceneObject& holder)> change;
    std::vector<std::string> drawn;
};

class DrawOrderTest : public UiScene, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DrawOrderTest, CanvasesGoBySortingOrderThenByTheirPlaceInTheScenes) {
    SceneObject& holder = world.CreateObject("holder");
    for (const char* name : {"first", "second", "third"}) {
        SceneObject& object = world.CreateObject(name, &holder);
        RectTransform::Of(object);
        object.AddComponent<Canvas>();
    }
    GetParam().change(world, holder);
    EXPECT_EQ(Drawn(world), GetParam().drawn);
}

Canvas& CanvasOf(SceneObject& holder, const char* name) {
    return *holder.Find(name)->GetComponent<Canvas>();
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DrawOrderTest,
    ::testing::Values(
        OrderCase{"AsMade", [](World&, SceneObject&) {}, {"Canvas", "first", "second", "third"}},
        // Switched off and on again, a canvas keeps its place in the scene.
        OrderCase{"ReenabledKeepsItsPlace",
                  [](World&, SceneObject& holder) {
                      CanvasOf(holder, "first").SetEnabled(false);
                      CanvasOf(holder, "first").SetEnabled(true);
                      holder.Find("second")->SetActive(false);
                      holder.Find("second")->SetActive(true);
                  },
                  {"Canvas", "first", "second", "third"}},
        OrderCase{"OffIsLeftOut",
                  [](World&, SceneObject& holder) {
                      CanvasOf(holder, "second").SetEnabled(false);
                      holder.Find("third")->SetActive(false);
                  },
                  {"Canvas", "first"}},
        OrderCase{"SortingOrderFirst",
                  [](World&, SceneObject& holder) {
                      CanvasOf(holder, "first").SetSortingOrder(2);
                      CanvasOf(holder, "third").SetSortingOrder(-1);
                  },
                  {"third", "Canvas", "second", "first"}},
        // A nested canvas is drawn as part of the one above it.
        OrderCase{"NestedIsNotARoot",
                  [](World&, SceneObject& holder) {
                      holder.Find("third")->SetParent(holder.Find("first"));
                  },
                  {"Canvas", "first", "second"}},
        OrderCase{"MovedToTheEndGoesLast",
                  [](World&, SceneObject& holder) { holder.Find("first")->SetParent(nullptr); },
                  {"Canvas", "second", "third", "first"}},
        // The scene kept across loads comes after the loaded one.
        OrderCase{"KeptAliveComesAfter",
                  [](World& w, SceneObject& holder) {
                      SceneObject& kept = w.CreateObject("kept");
                      RectTransform::Of(kept);
                      kept.AddComponent<Canvas>();
                      w.DontDestroyOnLoad(kept);
                      holder.SetParent(nullptr);
                  },
                  {"Canvas", "first", "second", "third", "kept"}}),
    [](const ::testing::TestParamInfo<OrderCase>& change) { return change.param.name; });

}  // namespace
}  // namespace Engine::UI::Testing
