// Draws a canvas offscreen, writes it as a PNG and looks at the PNG's pixels.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "UiScene.h"
#include "platform/gl/RenderSystem.h"
#include "platform/render/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Text.h"

using namespace engine;
using ui_scene::UiScene;

namespace {

// Half the reference size, so the canvas draws at scale 0.5.
constexpr int kWidth = 540, kHeight = 960;

using Rgb = std::array<int, 3>;
// Compares red, green and blue one by one and ignores alpha. The tolerance leaves room for
// blending and rounding.
bool Near(const std::uint8_t* p, Rgb c, int tolerance = 40) {
    return std::abs(p[0] - c[0]) <= tolerance && std::abs(p[1] - c[1]) <= tolerance && std::abs(p[2] - c[2]) <= tolerance;
}
// Each pair differs by more than 80 in at least one channel, so no pixel can be within 40 of two
// of them. The closest are yellow and orange, 92 apart in green. Keep that distance when changing
// a colour or the tolerance.
constexpr Rgb kBackground{26, 38, 77}, kRed{230, 25, 25}, kYellow{240, 220, 20}, kGreen{30, 170, 60},
    kOrange{255, 128, 0}, kWhite{255, 255, 255}, kMagenta{255, 0, 255};

// A sprite whose top half is red and bottom half yellow, to see that it is drawn upright.
std::shared_ptr<Sprite> TwoToneSprite() {
    // All bytes start at 255, so the loop sets only the three colour bytes and every pixel stays
    // opaque.
    engine::Image image{8, 8, std::vector<std::uint8_t>(8 * 8 * 4, 255)};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Four bytes per pixel, row after row: x 3, y 2 is pixel 19 and starts at byte 76.
            std::uint8_t* p = &image.pixels[static_cast<std::size_t>(y * 8 + x) * 4];
            const Rgb c = y < 4 ? kRed : kYellow;
            p[0] = static_cast<std::uint8_t>(c[0]);
            p[1] = static_cast<std::uint8_t>(c[1]);
            p[2] = static_cast<std::uint8_t>(c[2]);
        }
    }
    return std::make_shared<Sprite>(std::make_shared<Texture>(std::move(image)));
}

Color ToColor(Rgb c) { return {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f}; }

class CanvasRender : public ::testing::Test, protected UiScene {
protected:
    void SetUp() override {
        // Has to be set before the window is opened, since SDL picks its video driver when video
        // starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);  // Mesa draws into memory; no display needed
        WindowOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.hidden = true;
        options.vsync = false;
        std::string error;
        auto window = Window::Open(options, error);
        // A fatal failure in SetUp makes the framework skip the test body, so render is not used
        // while still null.
        ASSERT_TRUE(window) << error;
        render = &engine.AddSystem<RenderSystem>(std::move(window));

        GameObject& menu = MakeCanvas("MainMenu");
        GameObject& panel = scene.CreateObject("Panel", &menu.GetTransform());
        auto& stretch = panel.AddComponent<ui::RectTransform>();
        // Anchors in opposite corners with no extra size make the panel exactly as large as its
        // parent.
        stretch.AnchorMin = {0, 0};
        stretch.AnchorMax = {1, 1};
        stretch.SizeDelta = {0, 0};
        panel.AddComponent<ui::Image>().Color = ToColor(kBackground);

        // In canvas units from the bottom left; on screen everything is half that.
        MakeElement("Icon", menu, {540, 1500}, {400, 400}).GetComponent<ui::Image>()->Sprite = TwoToneSprite();
        // Centred on (540, 700) and 600 by 200, it covers x 240 to 840 and y 600 to 800 in canvas
        // units. On screen that is x 120 to 420 and y 300 to 400, which is rows 560 to 660 from
        // the top of 960.
        GameObject& play = MakeElement("PlayButton", menu, {540, 700}, {600, 200});
        play.GetComponent<ui::Image>()->Color = ToColor(kGreen);
        play.AddComponent<ui::Button>();
        outline = &play.AddComponent<ui::Outline>();
        outline->EffectColor = ToColor(kOrange);
        outline->EffectDistance = {12, 12};
        GameObject& caption = scene.CreateObject("Text", &play.GetTransform());
        auto& fill = caption.AddComponent<ui::RectTransform>();
        fill.AnchorMin = {0, 0};
        fill.AnchorMax = {1, 1};
        fill.SizeDelta = {0, 0};
        auto& text = caption.AddComponent<ui::Text>();
        text.SetText("PLAY");
        text.FontSize = 120;

        // A canvas on top of everything, but hidden.
        GameObject& hidden = MakeCanvas("LoseMenu", 10);
        // Covers the whole canvas in a colour nothing else uses, so a single magenta pixel in the
        // picture would show that the hidden canvas was drawn.
        MakeElement("Cover", hidden, {540, 960}, {1080, 1920}).GetComponent<ui::Image>()->Color = ToColor(kMagenta);
        hidden.SetActive(false);
        Step();
    }

    // The frame as a PNG file, read back.
    engine::Image DrawToPng(const char* name) {
        // Each test passes its own file name, so one test's picture does not overwrite another's.
        const auto file = std::filesystem::path(::testing::TempDir()) / name;
        EXPECT_TRUE(WritePng(file, render->Capture()));
        std::string error;
        auto image = ReadPng(file, &error);
        EXPECT_TRUE(image) << error;
        return image ? *image : engine::Image{};
    }

    RenderSystem* render = nullptr;
    ui::Outline* outline = nullptr;
};

// Counts the matching pixels of a rectangle; x1 and y1 are not included.
int Count(const engine::Image& image, int x0, int y0, int x1, int y1, Rgb colour) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) n += Near(image.At(x, y), colour);
    }
    return n;
}

TEST_F(CanvasRender, TextImageAndOutlinedButtonShowWhereTheyAreLaidOut) {
    const engine::Image image = DrawToPng("ui_canvas.png");
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    // Rows count from the top of the picture: screen y 750 is row 210.
    EXPECT_TRUE(Near(image.At(20, 20), kBackground)) << "the stretched panel fills the screen";
    // The icon covers x 170 to 370 and rows 110 to 310, with its halves meeting at row 210. The
    // two samples sit in the middle of each half, and x 165 further down is 5 pixels outside its
    // left edge.
    EXPECT_TRUE(Near(image.At(270, 160), kRed)) << "icon: its top half";
    EXPECT_TRUE(Near(image.At(270, 260), kYellow)) << "icon: its bottom half";
    EXPECT_TRUE(Near(image.At(165, 210), kBackground)) << "nothing left of the icon";
    EXPECT_TRUE(Near(image.At(140, 610), kGreen)) << "button (x 120 to 420, rows 560 to 660)";
    // 12 canvas units are 6 pixels, so the outline reaches from x 114 to 120 and, above the
    // button, from row 554 to 560. The samples at 117 and 557 lie midway, and x 110 is beyond it.
    EXPECT_TRUE(Near(image.At(117, 610), kOrange)) << "outline, 6 px round the button";
    EXPECT_TRUE(Near(image.At(270, 557), kOrange));
    EXPECT_TRUE(Near(image.At(110, 610), kBackground)) << "outline ends";
    // This box is centred on the button's middle, (270, 610). The strip checked afterwards is the
    // button's left part, where letters would appear if the caption started at the edge.
    const int letters = Count(image, 190, 580, 350, 640, kWhite);
    EXPECT_GT(letters, 300) << "the caption is drawn over the button";
    EXPECT_EQ(Count(image, 121, 561, 180, 659, kWhite), 0) << "and centred on it";
    EXPECT_EQ(Count(image, 0, 0, kWidth, kHeight, kMagenta), 0) << "an inactive canvas is not drawn";
}

TEST_F(CanvasRender, DisablingTheOutlineRemovesIt) {
    // The same pixel at x 117 that is orange with the outline must now show the panel, while the
    // button itself stays.
    outline->SetEnabled(false);
    const engine::Image image = DrawToPng("ui_canvas_no_outline.png");
    EXPECT_TRUE(Near(image.At(117, 610), kBackground));
    EXPECT_TRUE(Near(image.At(140, 610), kGreen));
}

}  // namespace
