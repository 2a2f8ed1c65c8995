/*
 * Checks which sprite a LocalizedImage puts on the Image beside it for the device language. The
 * tests with a table build an object whose image already has its own sprite, hand over language
 * and sprite pairs, and step the world once so that the component starts. The choice then shows as
 * the image's override sprite once SetSprite is called, while the image's own sprite stays as it
 * was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalizationFixture.h"
#include "base/localization/LocalizedImage.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace BaseModule::Localization {
namespace {

using Engine::UI::Image;
using Engine::UI::MakeSprite;

class LocalizedImageTest : public Testing::LocalizationFixture {
protected:
    // An image with its own sprite and a LocalizedImage with `images`, started.
    Image& LocalizedImageWith(std::vector<ImageLocaleSettings> images) {
        Engine::SceneObject& object = world.CreateObject("Flag");
        Image& image = object.AddComponent<Image>();
        image.SetSprite(own);
        object.AddComponent<LocalizedImage>().SetImages(std::move(images));
        // One frame lets the component start, which is when a table with a repeated language is
        // reported; the tests read the log or call SetSprite only after this.
        world.Step(1.0f / 60);
        return image;
    }

    Engine::UI::SpritePtr own = MakeSprite("own", {10.0f, 10.0f});
    Engine::UI::SpritePtr english = MakeSprite("flag_en", {64.0f, 32.0f});
    Engine::UI::SpritePtr russian = MakeSprite("flag_ru", {64.0f, 32.0f});
};

TEST_F(LocalizedImageTest, ShowsTheDeviceLanguagesSpriteOrElseTheRussianOne) {
    Image& image = LocalizedImageWith(
        {{SystemLanguage::English, english}, {SystemLanguage::Russian, russian}});
    EXPECT_EQ(image.OverrideSprite(), nullptr);

    auto& localized = *image.GetComponent<LocalizedImage>();
    localized.SetSprite();
    EXPECT_EQ(image.OverrideSprite(), english);
    EXPECT_EQ(image.Sprite(), own);

    // French has no entry, so the second call must drop the English choice and take the Russian
    // sprite.
    SetDeviceLanguage("fr");
    localized.SetSprite();
    EXPECT_EQ(image.OverrideSprite(), russian);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LocalizedImageTest, ATableThatBreaksItsRulesLeavesTheImageAlone) {
    // The third entry repeats English, which rejects the whole table: even the single Russian
    // entry is not used afterwards.
    Image& repeated = LocalizedImageWith({{SystemLanguage::English, english},
                                          {SystemLanguage::Russian, russian},
                                          {SystemLanguage::English, russian}});
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text,
              "LocalizedImage on 'Flag': images names English more than once; the image will not "
              "be localized");
    repeated.GetComponent<LocalizedImage>()->SetSprite();
    EXPECT_EQ(repeated.OverrideSprite(), nullptr);

    SetDeviceLanguage("de");
    Image& noRussian = LocalizedImageWith({{SystemLanguage::English, english}});
    noRussian.GetComponent<LocalizedImage>()->SetSprite();
    EXPECT_EQ(noRussian.OverrideSprite(), nullptr);
    // Both objects are named Flag and the first table's error is still in the log, so only the
    // last line belongs to this one.
    EXPECT_EQ(log.Lines().back().text,
              "LocalizedImage on 'Flag': images has no sprite for German and no Russian one to "
              "fall back on; the sprite is not set");
}

TEST_F(LocalizedImageTest, InitialSetupGivesTheSpritesSizeAndNoHits) {
    Engine::SceneObject& object = world.CreateObject("Image");
    Image& image = object.AddComponent<Image>();
    image.SetSprite(english);
    LocalizedImage::InitialImageSetup(Engine::Handle<Image>(image));
    const Engine::UI::Rect rect = Engine::UI::RectTransform::Of(object).Rect();
    EXPECT_EQ(rect.width, 64.0f);
    EXPECT_EQ(rect.height, 32.0f);
    EXPECT_FALSE(image.RaycastTarget());
}

}  // namespace
}  // namespace BaseModule::Localization
