/*
 * Checks how a LocalizedText fills the TextLabel on its object from a JSON table chosen by the
 * device language. The usual path is to write the table, start the manager, then instantiate a
 * template: the copy looks its key up as it is created and keeps its scene text if the key is
 * missing. Texts made before the manager has loaded keep theirs too, so the order of these steps
 * decides the result.
 */
#include <gtest/gtest.h>

#include <string>

#include "LocalizationFixture.h"
#include "base/localization/LocalizedText.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace BaseModule::Localization {
namespace {

using Engine::UI::TextLabel;

class LocalizedTextTest : public Testing::LocalizationFixture {
protected:
    // A window-like template: a label with scene text "scene" and a LocalizedText for `key`.
    Engine::SceneObject& LabelTemplate(const std::string& key, bool upperCase = false) {
        // The name carries the key and the case flag, as in "Label start upper", so that the
        // variants within a test have different names.
        return world.Template("Label " + key + (upperCase ? " upper" : ""),
                              [&](Engine::SceneObject& root) {
                                  root.AddComponent<TextLabel>().SetText("scene");
                                  root.AddComponent<LocalizedText>(key, upperCase);
                              });
    }

    TextLabel& Copy(Engine::SceneObject& labelTemplate) {
        // The label is read right after instantiating, with no step between, so the text must be
        // set while the copy is being created.
        return *world.Instantiate(labelTemplate, nullptr).GetComponent<TextLabel>();
    }
};

TEST_F(LocalizedTextTest, ALabelShowsTheTableOnceTheManagerHasLoaded) {
    WriteTable("localizedText_en", R"({"items":[{"key":"play","value":"Play"}]})");
    // Created with the scene, before the manager's first frame: it keeps its scene text.
    Engine::SceneObject& early = world.CreateObject("Early");
    early.AddComponent<TextLabel>().SetText("scene");
    early.AddComponent<LocalizedText>("play");
    Engine::SceneObject& playTemplate = LabelTemplate("play");
    Engine::SceneObject& missingTemplate = LabelTemplate("missing");
    StartManager();

    EXPECT_EQ(early.GetComponent<TextLabel>()->Text(), "scene");
    EXPECT_EQ(Copy(playTemplate).Text(), "Play");
    EXPECT_EQ(playTemplate.GetComponent<TextLabel>()->Text(), "scene");
    EXPECT_EQ(Copy(missingTemplate).Text(), "scene");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalizedTextTest, UpperCaseAppliesToTheTextAndNotToWhatIsAppended) {
    SetDeviceLanguage("ru");
    WriteTable("localizedText_ru", R"({"items":[
        {"key":"start","value":"Start"},
        {"key":"round","value":"Раунд"}]})");
    StartManager();

    TextLabel& start = Copy(LabelTemplate("start", true));
    EXPECT_EQ(start.Text(), "START");
    // The second argument is the separator. Append builds the line from the looked-up text
    // "START", then " ", then "3 fights", whose lower case stays.
    start.GetComponent<LocalizedText>()->Append("3 fights", " ");
    EXPECT_EQ(start.Text(), "START 3 fights");

    // Upper case has to work on Cyrillic letters as well, not only on ASCII.
    TextLabel& round = Copy(LabelTemplate("round", true));
    EXPECT_EQ(round.Text(), "РАУНД");
    round.GetComponent<LocalizedText>()->Append("второй", ": ");
    EXPECT_EQ(round.Text(), "РАУНД: второй");

    // SetText shows another key but Append keeps to the configured one.
    round.GetComponent<LocalizedText>()->SetText("start");
    EXPECT_EQ(round.Text(), "START");
    round.GetComponent<LocalizedText>()->Append("1", " ");
    EXPECT_EQ(round.Text(), "РАУНД 1");
}

TEST_F(LocalizedTextTest, AppendOfAMissingKeyShowsTheFallbackText) {
    WriteTable("localizedText_en", R"({"items":[]})");
    StartManager();
    TextLabel& label = Copy(LabelTemplate("missing"));
    EXPECT_EQ(label.Text(), "scene");
    // A missing key is treated differently here: creation left "scene" in place, but Append
    // replaces it with a message naming the key and the argument.
    label.GetComponent<LocalizedText>()->Append("3", " ");
    EXPECT_EQ(label.Text(), "Text with key missing not found, args= 3");
}

TEST_F(LocalizedTextTest, WithoutALabelTheObjectIsNamedInAnError) {
    // The manager is not started and no frame is stepped: the missing label is reported as soon as
    // the component is added.
    world.CreateObject("NoLabel").AddComponent<LocalizedText>("play");
    EXPECT_EQ(log.Lines(),
              (std::vector<Engine::LogLine>{
                  {Engine::LogLevel::Error,
                   "LocalizedText on 'NoLabel' (key 'play'): the object has no TextLabel to show "
                   "the text"}}));
}

TEST_F(LocalizedTextTest, InitialSetupSizesTheLabelKeepingItsAnchors) {
    Engine::SceneObject& object = world.CreateObject("Label");
    auto& rect = Engine::UI::RectTransform::Of(object);
    // Anchors that differ from each other would show if the setup reset them; the 200 by 40 size
    // must come out with these still in place.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.5f});
    TextLabel& label = object.AddComponent<TextLabel>();
    LocalizedText::InitialTextSetup(Engine::Handle<TextLabel>(label));
    EXPECT_EQ(rect.AnchorMin(), (Engine::Vector2{0.0f, 0.0f}));
    EXPECT_EQ(rect.AnchorMax(), (Engine::Vector2{1.0f, 0.5f}));
    EXPECT_EQ(rect.Rect().width, 200.0f);
    EXPECT_EQ(rect.Rect().height, 40.0f);
    EXPECT_FALSE(label.RaycastTarget());
    // An empty handle must be accepted; the test passes if the call simply returns.
    LocalizedText::InitialTextSetup(nullptr);
}

}  // namespace
}  // namespace BaseModule::Localization
