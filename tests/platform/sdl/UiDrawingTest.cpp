/*
 * Builds small user interfaces, draws them offscreen on a 200 by 200 screen and checks the pixels.
 * The fixture adds a root canvas to the world it inherits, Element hangs graphics on it, and
 * Picture draws the world as it stands at that moment, so a test must finish its changes before it
 * takes the picture. Elements are placed from the bottom left while picture rows count from the
 * top: height y falls in row 199 - y. The tests run once with each way of drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "PictureTest.h"
#include "platform/backends/sdl/DrawList.h"
#include "platform/backends/sdl/FontSizes.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/MeshBuilder.h"
#include "platform/ui/MeshEffect.h"
#include "platform/ui/PointerScript.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/VertexColor.h"

namespace Engine::Sdl {
namespace {

constexpr Color32 Background{0, 0, 0, 255};
constexpr Color32 White{255, 255, 255, 255};

// Only red is looked at, so white and red graphics count as ink, while the black background, pure
// green and pure blue do not. Faint edge pixels of smoothed letters fall under the threshold.
bool Ink(Color32 c) {
    return c.r > 100;
}

// Paints the left half of its graphic's mesh red and the right half blue, as a gradient would.
class SplitColours : public ComponentOf<SplitColours, UI::MeshEffect> {
public:
    void ModifyMesh(UI::MeshBuilder& builder) override {
        for (int i = 0; i < builder.CurrentVertCount(); ++i) {
            // This is a copy, so the new colour takes effect only through SetVertex below.
            UI::UIVertex vertex = builder.Vertex(i);
            // 100 is the middle of the 200-pixel label this effect is used on. The choice is made
            // per vertex, so a glyph with vertices on both sides blends from red to blue.
            vertex.color =
                vertex.position.x < 100 ? Color32{255, 0, 0, 255} : Color32{0, 0, 255, 255};
            builder.SetVertex(i, vertex);
        }
    }
};

// A root canvas over the 200-pixel screen, no camera: what is drawn is the user interface alone.
class UiDrawingTest : public PictureTest {
protected:
    void SetUp() override {
        // The base sets the screen to 200 by 200 before the canvas is made.
        PictureTest::SetUp();
        canvas = &world.CreateObject("Canvas");
        UI::RectTransform::Of(*canvas);
        canvas->AddComponent<UI::Canvas>();
    }

    // An element with its bottom-left corner at `corner` (pixels from the bottom left).
    template <class Graphic>
    Graphic& Element(Vector2 corner, Vector2 size, SceneObject* parent = nullptr) {
        SceneObject& object = world.CreateObject("element", parent != nullptr ? parent : canvas);
        auto& rect = UI::RectTransform::Of(object);
        // With both anchors and the pivot at the bottom left, the size delta is the size itself
        // and the anchored position is the corner: corner {10, 20} with size {40, 30} covers x 10
        // to 50 and y 20 to 50.
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(corner);
        return object.AddComponent<Graphic>();
    }

    // Columns of one row of the picture with ink, as [first, last]; {-1, -1} when none.
    static std::pair<int, int> InkSpan(const RgbaImage& picture, int rowFromTop) {
        // The first column is set once and the last is overwritten at each hit, so gaps between
        // letters do not show in the result.
        std::pair<int, int> span{-1, -1};
        for (int x = 0; x < picture.width; ++x) {
            if (Ink(picture.At(x, rowFromTop))) {
                span.second = x;
                if (span.first < 0) {
                    span.first = x;
                }
            }
        }
        return span;
    }

    SceneObject* canvas = nullptr;
};

TEST_P(UiDrawingTest, TheBottomLeftOfTheCanvasIsTheBottomLeftOfThePicture) {
    Element<UI::Image>({10, 20}, {40, 30}).SetColor({0, 1, 0, 1});
    const RgbaImage picture = Picture();
    // Rows count from the top: y 20..50 from the bottom is rows 150..179.
    EXPECT_EQ(picture.At(12, 175), (Color32{0, 255, 0, 255}));
    // This point is just inside the top right corner. The three background checks then probe
    // above, below and to the right, so a picture drawn upside down would fail.
    EXPECT_EQ(picture.At(48, 152), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(picture.At(12, 145), Background);
    EXPECT_EQ(picture.At(12, 185), Background);
    EXPECT_EQ(picture.At(55, 175), Background);
}

TEST_P(UiDrawingTest, ChildrenAndLaterCanvasesAreDrawnOnTop) {
    UI::Image& parent = Element<UI::Image>({0, 0}, {100, 100});
    parent.SetColor({1, 0, 0, 1});
    Element<UI::Image>({25, 25}, {50, 50}, &parent.Owner()).SetColor({0, 0, 1, 1});
    SceneObject& overlay = world.CreateObject("Overlay");
    UI::RectTransform::Of(overlay);
    overlay.AddComponent<UI::Canvas>().SetSortingOrder(5);
    Element<UI::Image>({0, 0}, {10, 10}, &overlay).SetColor({0, 1, 0, 1});
    // The first canvas sorts under the overlay even though it comes first in the scene.
    canvas->GetComponent<UI::Canvas>()->SetSortingOrder(1);

    const RgbaImage picture = Picture();
    // The first point lies in both parent and child, the second in the parent but outside the
    // child's 25 to 75, and the third in the overlay's 10-pixel corner, where the parent is also
    // present underneath.
    EXPECT_EQ(picture.At(50, 150), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(picture.At(90, 110), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(picture.At(5, 195), (Color32{0, 255, 0, 255}));
}

TEST_P(UiDrawingTest, AFilledImageShowsItsShareFromItsOrigin) {
    UI::Image& bar = Element<UI::Image>({0, 100}, {200, 20});
    bar.SetColor(Color::White());
    bar.SetType(UI::ImageType::Filled);
    bar.SetFillAmount(0.25f);
    // The bar spans y 100 to 120, which is rows 80 to 99, so row 90 runs through its middle. A
    // quarter of 200 columns is 50: 0 to 49 from the left, 150 to 199 from the right.
    EXPECT_EQ(InkSpan(Picture(), 90), (std::pair{0, 49}));
    bar.SetFillOrigin(UI::FillOrigin::Right);
    EXPECT_EQ(InkSpan(Picture(), 90), (std::pair{150, 199}));
    bar.SetFillAmount(0.0f);
    EXPECT_EQ(InkSpan(Picture(), 90), (std::pair{-1, -1}));
}

TEST_P(UiDrawingTest, VertexAlphaBlendsOverWhatIsBeneath) {
    Element<UI::Image>({0, 0}, {200, 200}).SetColor({1, 1, 1, 1});
    Element<UI::Image>({0, 0}, {200, 200}).SetColor({0, 0, 0, 0.5f});
    const Color32 grey = Picture().At(100, 100);
    // Half-transparent black over white leaves 255 * 0.5 = 127.5; the tolerance allows for the
    // renderers' rounding.
    EXPECT_NEAR(grey.r, 128, 2);
}

TEST_P(UiDrawingTest, SpritesComeFromTheirPicturesAndAreTinted) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("boxing-sprites-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "sprites");
    {
        // The sprite's picture: a 4-pixel square of pure red, made by the same painter.
        OffscreenTarget target(4, 4, OffscreenTarget::Drawing::Painter);
        // The list holds nothing to draw, so the clear colour fills the whole picture.
        DrawList red;
        red.width = 4;
        red.height = 4;
        red.clearColor = {1, 0, 0, 1};
        target.Paint(red);
        ASSERT_EQ(target.SavePng(folder / "sprites" / "square.png"), "");
    }
    // The asset root is shared by the whole process. It is kept here and put back after the
    // picture is taken, and the folder is removed only then, so the sprite files are in place
    // throughout the drawing.
    const std::filesystem::path assets = Assets::Root();
    Assets::SetRoot(folder);

    UI::Image& shown = Element<UI::Image>({0, 0}, {100, 100});
    shown.SetSprite(UI::MakeSprite("square", {4, 4}));
    UI::Image& tinted = Element<UI::Image>({100, 0}, {100, 100});
    tinted.SetSprite(UI::MakeSprite("square", {4, 4}));
    tinted.SetColor({0.5f, 0.5f, 0.5f, 1});
    UI::Image& missing = Element<UI::Image>({0, 100}, {100, 100});
    missing.SetSprite(UI::MakeSprite("no such sprite", {4, 4}));
    const RgbaImage picture = Picture();
    Assets::SetRoot(assets);
    std::filesystem::remove_all(folder);

    EXPECT_EQ(picture.At(50, 150), (Color32{255, 0, 0, 255}));
    // The tint multiplies the sprite's colour: 255 * 0.5 = 127.5, so either rounding is accepted.
    EXPECT_TRUE(Near(picture.At(150, 150), {128, 0, 0, 255}));
    // Without its picture a sprite is its flat colour, as an image without a sprite is.
    EXPECT_EQ(picture.At(50, 50), White);
}

TEST_P(UiDrawingTest, CyrillicLettersAreSetAsThemselves) {
    auto letter = [this](const std::string& text) {
        UI::TextLabel& label = Element<UI::TextLabel>({0, 0}, {200, 200});
        label.SetText(text);
        label.SetFontSize(120);
        label.SetAlignment(UI::TextAnchor::MiddleCenter);
        RgbaImage picture = Picture();
        // The label goes at once, or the next letter would be drawn over this one.
        world.DestroyImmediate(label.Owner());
        return picture;
    };
    const RgbaImage zhe = letter("Ж");
    const RgbaImage sha = letter("Ш");
    // A character the font has no glyph for: the box every missing letter would be drawn as.
    const RgbaImage missing = letter("\xEE\x80\x80");
    // The ink counts show that something was drawn, the comparison of the two letters rules out
    // one shared placeholder, and the last check rules out that the first letter is that
    // placeholder.
    EXPECT_GT(Count(zhe, Ink), 200);
    EXPECT_GT(Count(sha, Ink), 200);
    EXPECT_NE(zhe.pixels, sha.pixels);
    EXPECT_NE(zhe.pixels, missing.pixels);
}

TEST_P(UiDrawingTest, TextIsPlacedByItsAlignmentAndScaledWithTheCanvas) {
    UI::TextLabel& label = Element<UI::TextLabel>({0, 0}, {200, 200});
    label.SetText("I");
    label.SetFontSize(40);
    label.SetAlignment(UI::TextAnchor::MiddleLeft);
    // Takes a fresh picture on each call and returns the outermost ink columns over all rows,
    // along with the number of rows with ink, which is the letter's height. The columns start at
    // {Side, -1} so that the first inked row replaces both.
    auto inkColumns = [&] {
        const RgbaImage picture = Picture();
        std::pair<int, int> columns{Side, -1};
        int rows = 0;
        for (int y = 0; y < Side; ++y) {
            const auto span = InkSpan(picture, y);
            if (span.first >= 0) {
                ++rows;
                columns.first = std::min(columns.first, span.first);
                columns.second = std::max(columns.second, span.second);
            }
        }
        return std::pair{columns, rows};
    };
    const auto [left, leftRows] = inkColumns();
    EXPECT_LT(left.second, 40);
    label.SetAlignment(UI::TextAnchor::MiddleRight);
    const auto [right, rightRows] = inkColumns();
    EXPECT_GT(right.first, 160);
    // The same letter at twice the scale stands about twice as tall.
    label.SetAlignment(UI::TextAnchor::MiddleCenter);
    canvas->GetTransform().SetLocalScale({2, 2, 1});
    const auto [scaled, scaledRows] = inkColumns();
    // The tolerance covers whole-pixel rounding: a letter 30 rows tall may come out at 54 to 66
    // rows.
    EXPECT_NEAR(static_cast<float>(scaledRows) / static_cast<float>(leftRows), 2.0f, 0.2f);
    EXPECT_EQ(leftRows, rightRows);
}

TEST_P(UiDrawingTest, LongTextWrapsAtItsRectangle) {
    UI::TextLabel& label = Element<UI::TextLabel>({20, 0}, {160, 200});
    label.SetText("many words that never fit on a single line of this label");
    label.SetFontSize(20);
    label.SetAlignment(UI::TextAnchor::UpperCenter);
    const RgbaImage picture = Picture();
    int lines = 0;
    bool inLine = false;
    for (int y = 0; y < Side; ++y) {
        const auto span = InkSpan(picture, y);
        if (span.first >= 0) {
            // The label begins at x 20 and is 160 wide, so ink must stay between 20 and 180.
            EXPECT_GE(span.first, 20);
            EXPECT_LE(span.second, 180);
        }
        // A line starts where an inked row follows a blank one: ink in rows 5 to 18 and again in
        // 28 to 41 counts as two lines.
        if (span.first >= 0 && !inLine) {
            ++lines;
        }
        inLine = span.first >= 0;
    }
    EXPECT_GE(lines, 3);
}

TEST_P(UiDrawingTest, AMeshEffectColoursTheGlyphsOfAText) {
    UI::TextLabel& label = Element<UI::TextLabel>({0, 0}, {200, 200});
    label.SetText("MMMMMMMM");
    label.SetFontSize(40);
    label.SetAlignment(UI::TextAnchor::MiddleCenter);
    label.Owner().AddComponent<SplitColours>();
    // A glyph across the middle shades from red to blue; none is left white.
    const RgbaImage picture = Picture();
    int leftRed = 0;
    int rightBlue = 0;
    int wrong = 0;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            const Color32 c = picture.At(x, y);
            const bool red = c.r > 100 && c.b < 60;
            const bool blue = c.b > 100 && c.r < 60;
            leftRed += x < 90 && red ? 1 : 0;
            rightBlue += x > 110 && blue ? 1 : 0;
            // Columns near the middle may hold any blend, so red and blue count as misplaced only
            // beyond 60 and 140. Neither colour has any green, so green above 60 means a glyph
            // kept its white.
            wrong += (x < 60 && blue) || (x > 140 && red) || c.g > 60 ? 1 : 0;
        }
    }
    EXPECT_GT(leftRed, 200);
    EXPECT_GT(rightBlue, 200);
    EXPECT_EQ(wrong, 0);
}

// A control's state is laid over its graphics in the drawing: a held button is darker, caption
// and all, and comes back when let go.
TEST_P(UiDrawingTest, AButtonIsDrawnDarkerWhileHeld) {
    world.CreateObject("EventSystem").AddComponent<UI::EventSystem>();
    UI::Image& face = Element<UI::Image>({0, 0}, {200, 200});
    face.SetColor({0.2f, 0.2f, 0.2f, 1.0f});
    UI::Button& button = face.Owner().AddComponent<UI::Button>();
    UI::TextLabel& caption = Element<UI::TextLabel>({0, 0}, {200, 200}, &face.Owner());
    // The caption lies over the whole face; without raycasts of its own it leaves the press to the
    // face beneath.
    caption.SetRaycastTarget(false);
    caption.SetColor({1, 0, 0, 1});
    caption.SetText("MMM");
    caption.SetFontSize(60);
    caption.SetAlignment(UI::TextAnchor::MiddleCenter);
    // The caption is pure red and the face has only 0.2 of it, so the highest red in the picture
    // is the caption's, wherever its letters fall.
    const auto reddest = [](const RgbaImage& picture) {
        int most = 0;
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                most = std::max(most, static_cast<int>(picture.At(x, y).r));
            }
        }
        return most;
    };
    UI::PointerScript hand;
    hand.Press({100, 100});
    hand.Release({100, 100});
    struct Shown {
        Color32 face;
        int caption;
    };
    std::vector<Shown> frames;
    // Each turn feeds one frame of the script, steps the world and takes a picture. The press and
    // the release take a frame each, hence the two entries expected below.
    while (!hand.IsDone()) {
        hand.FeedFrame(world.GetInput());
        world.Step(1.0f / 60.0f);
        const RgbaImage picture = Picture();
        // Pixel (3, 3) is in a corner, clear of the centred caption, so it shows the face alone.
        frames.push_back({picture.At(3, 3), reddest(picture)});
    }
    ASSERT_EQ(frames.size(), 2u);
    const float pressed = button.pressedColor.r;
    EXPECT_TRUE(
        Near(frames[0].face, UI::ToColor32(Color::Scale(face.Color(), button.pressedColor))))
        << int{frames[0].face.r};
    // The caption has no button of its own, so this shows that the face's state reaches its child.
    // A pressed red of 0.8, for example, would give 204.
    EXPECT_NEAR(frames[0].caption, 255.0f * pressed, 3.0f);
    EXPECT_TRUE(Near(frames[1].face, UI::ToColor32(face.Color()))) << int{frames[1].face.r};
    EXPECT_EQ(frames[1].caption, 255);
}

// Letters of a label at the largest size take more room than the GL renderer's glyph atlas has
// (a very tall screen scales text up that far); the painter sets a label's text whole.
TEST_P(UiDrawingTest, TextThatCannotFitTheGlyphAtlasIsDrawnSmallerAndSaidOnce) {
    // Two labels, one in each half of the screen, so that a second text could also raise the
    // warning.
    for (const float bottom : {0.0f, 100.0f}) {
        UI::TextLabel& label = Element<UI::TextLabel>({0, bottom}, {200, 100});
        label.SetText("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        label.SetFontSize(FontSizes::Largest);
        label.SetAlignment(UI::TextAnchor::UpperLeft);
    }
    LogCapture log;
    // One target serves both draws, where Picture would make a new one each time; that lets the
    // test see whether a second draw repeats the warning.
    OffscreenTarget target(Side, Side, GetParam());
    target.Draw(world);
    target.Draw(world);
    const RgbaImage picture = target.ReadPixels();

    EXPECT_GT(Count(picture, Ink), 1000);
    if (GetParam() == OffscreenTarget::Drawing::Best) {
        // Two labels drawn twice give four occasions to warn, yet one line is expected.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Warning);
        // The path ends in the name that Element gives to every object it makes.
        EXPECT_EQ(log.Lines()[0].text,
                  "The text of 'Canvas/element' at 512 pixels does not fit the glyph atlas and is "
                  "drawn smaller; later text that does not fit is not said again");
    } else {
        // The streamed text is evaluated only when the check fails, so the first line is not read
        // from an empty list.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines()[0].text;
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, UiDrawingTest,
                         ::testing::Values(OffscreenTarget::Drawing::Best,
                                           OffscreenTarget::Drawing::Painter),
                         PictureTest::DrawingName);

}  // namespace
}  // namespace Engine::Sdl
