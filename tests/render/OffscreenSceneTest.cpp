// Draws a small scene offscreen and looks for each thing where it should appear.

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "RenderTestScene.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"

using namespace engine;
using namespace render_test;

namespace {

// The order must match the names array in Name, which is indexed by these values. Count is no
// part: it ends the loop over the parts and tells Draw to leave nothing out.
enum class Part { Ground, Box, Sphere, Ring, Burst, Sprite, Label, Count };

constexpr int kWidth = 320, kHeight = 240;

const Vector3 kBoxAt{-2.5f, 0.75f, 1.0f};
const Vector3 kSphereAt{2.5f, 1.0f, 1.0f};
// The ring lies 0.05 above the ground plane at y 0, so that the two surfaces do not compete for
// the same depth.
const Vector3 kRingAt{0.0f, 0.05f, -2.5f};
constexpr float kRingRadius = 1.6f;
const Vector3 kBurstAt{0.0f, 2.6f, 3.0f};
const Vector3 kSpriteAt{-3.2f, 3.6f, 4.0f};
const Vector3 kLabelAt{3.0f, 3.8f, 4.0f};
// A bare spot of ground: the ring's near side is centred on z -2.5 - 1.6 = -4.1, so this point
// lies clear of it.
const Vector3 kGroundAt{0.0f, 0.0f, -5.5f};

// These matchers compare channels with wide margins instead of exact values, so that shading may
// darken a part without failing it. The box's own red, about 230, 26, 26, passes Reddish since 230
// > 52, and fails Greenish.
bool Greenish(const std::uint8_t* p) { return p[1] > 70 && p[1] > p[0] + 30 && p[1] > p[2] + 30; }
bool Reddish(const std::uint8_t* p) { return p[0] > 90 && p[0] > p[1] * 2 && p[0] > p[2] * 2; }
bool Bluish(const std::uint8_t* p) { return p[2] > 90 && p[2] > p[0] * 2 && p[2] > p[1] + 20; }
bool Yellowish(const std::uint8_t* p) { return p[0] > 180 && p[1] > 180 && p[2] < 90; }
bool Magentaish(const std::uint8_t* p) { return p[0] > 150 && p[2] > 150 && p[1] < 110; }
bool Orangeish(const std::uint8_t* p) { return p[0] > 200 && p[1] > 90 && p[1] < 170 && p[2] < 60; }
bool Whiteish(const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; }

// GoogleTest builds a new fixture for each test, so each one starts with an empty scene. Draw only
// adds objects, so call it once per test, and before Shows, which projects through the camera that
// Draw sets.
class OffscreenScene : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto window = OpenOffscreen(kWidth, kHeight, error);
        // A fatal failure here also skips the test body, so render is not used while null.
        ASSERT_TRUE(window) << error;
        render = &engine.AddSystem<RenderSystem>(std::move(window));
    }

    // Builds the scene without one part (Part::Count leaves nothing out), runs a few frames so
    // that the particles are out, and draws it.
    Image Draw(Part without) {
        Scene& s = engine.GetScene();
        camera = AddCamera(s, {0.0f, 5.0f, -10.0f}, {22.0f, 0.0f, 0.0f}).GetComponent<Camera>();
        const auto want = [&](Part p) { return p != without; };
        if (want(Part::Ground))
            AddMesh(s, "Ground", PrimitiveType::Plane, {0, 0, 0}, {40, 1, 40}, {0.25f, 0.65f, 0.25f, 1});
        if (want(Part::Box)) AddMesh(s, "Box", PrimitiveType::Box, kBoxAt, {1.5f, 1.5f, 1.5f}, {0.9f, 0.1f, 0.1f, 1});
        if (want(Part::Sphere)) AddMesh(s, "Sphere", PrimitiveType::Sphere, kSphereAt, {2, 2, 2}, {0.1f, 0.2f, 0.95f, 1});
        if (want(Part::Ring)) {
            GameObject& o = s.CreateObject("Ring");
            o.GetTransform().SetPosition(kRingAt);
            o.GetTransform().SetEulerAngles({90, 0, 0});  // the local x-y plane onto the ground
            auto& line = o.AddComponent<LineRenderer>();
            // The points set below are local, so that the object's position and its turn onto the
            // ground apply to them.
            line.UseWorldSpace = false;
            line.Width = 0.3f;
            line.ColorGradient = Gradient({{{1, 0.9f, 0}, 0}, {{1, 0.9f, 0}, 1}}, {{255, 0}, {255, 1}});
            line.SetPositionCount(41);
            // Points 0 and 40 fall on the same spot, which closes the ring: a runs from 0 to 2 pi,
            // and i = 10 gives a quarter turn, (1.6, 0, 0).
            for (int i = 0; i <= 40; ++i) {
                const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 40.0f;
                line.SetPosition(i, {std::sin(a) * kRingRadius, std::cos(a) * kRingRadius, 0});
            }
        }
        if (want(Part::Burst)) {
            GameObject& o = s.CreateObject("Burst");
            o.GetTransform().SetPosition(kBurstAt);
            auto& p = o.AddComponent<ParticleSystem>();
            // One burst of 80 at time 0 and nothing after it. Slow particles with a 10 second life
            // are still close to the emitter when the picture is taken.
            p.Looping = false;
            p.RateOverTime = 0;
            p.Bursts = {{0.0f, 80}};
            p.Shape = ParticleShape::Sphere;
            p.ShapeRadius = 0.5f;
            p.StartSpeed = 0.2f;
            p.StartSize = 0.6f;
            p.StartLifetime = 10.0f;
            p.StartColor = ParticleColor(Color{1, 0.1f, 1, 1});
        }
        if (want(Part::Sprite)) {
            Image orange{16, 16, std::vector<std::uint8_t>(16 * 16 * 4)};
            for (std::size_t i = 0; i < orange.pixels.size(); i += 4) {
                orange.pixels[i] = 255;
                // 128 sits in the 90 to 170 band of green that Orangeish accepts.
                orange.pixels[i + 1] = 128;
                orange.pixels[i + 2] = 0;
                orange.pixels[i + 3] = 255;
            }
            GameObject& o = s.CreateObject("Sprite");
            o.GetTransform().SetPosition(kSpriteAt);
            o.GetTransform().SetLocalScale({10, 10, 1});  // 16 px at 100 px a unit, times 10
            o.AddComponent<SpriteRenderer>().Sprite = std::make_shared<engine::Sprite>(std::make_shared<Texture>(orange));
        }
        if (want(Part::Label)) {
            GameObject& o = s.CreateObject("Label");
            o.GetTransform().SetPosition(kLabelAt);
            auto& t = o.AddComponent<TextLabel>();
            t.Text = "HIT";
            t.Size = 1.6f;
            t.Color = {1, 1, 1, 1};
        }
        engine.RunFrames(3);
        return render->Capture();
    }

    // Whether the part shows where it should in image.
    bool Shows(Part part, const Image& image) const {
        // Projects the world point into the picture and counts matches in the square of 2 * radius
        // + 1 pixels a side: radius 3 gives 49 pixels, so a bar of 40 lets 9 of them miss.
        const auto near = [&](Vector3 at, int radius, auto match) {
            return CountNear(image, ImagePoint(*camera, at, image), radius, match);
        };
        switch (part) {
            case Part::Ground:
                return near(kGroundAt, 3, Greenish) >= 40;
            case Part::Box:
                return near(kBoxAt, 3, Reddish) >= 40;
            case Part::Sphere:
                return near(kSphereAt, 3, Bluish) >= 40;
            case Part::Ring:
                // The near and far sides of the ring, not its middle.
                return near(kRingAt + Vector3(0, 0, -kRingRadius), 2, Yellowish) >= 3 &&
                       near(kRingAt + Vector3(0, 0, kRingRadius), 2, Yellowish) >= 3 &&
                       near(kRingAt, 2, Yellowish) == 0;
            case Part::Burst:
                return near(kBurstAt, 6, Magentaish) >= 40;
            case Part::Sprite:
                return near(kSpriteAt, 3, Orangeish) >= 40;
            // Letters have gaps between and inside them, so the square is wide, 29 by 29 pixels,
            // and 20 white ones are enough.
            case Part::Label:
                return near(kLabelAt, 14, Whiteish) >= 20;
            case Part::Count:
                break;
        }
        return false;
    }

    Engine engine;
    RenderSystem* render = nullptr;
    Camera* camera = nullptr;
};

// Takes real parts only: Part::Count would index one past the seven names.
const char* Name(Part p) {
    static const char* names[] = {"ground", "box", "sphere", "line ring", "particle burst", "sprite", "3D label"};
    return names[static_cast<int>(p)];
}

TEST_F(OffscreenScene, EveryPartShowsWhereItShould) {
    const Image image = Draw(Part::Count);
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    // Written before the parts are checked, so that the picture is there to look at when one of
    // them fails.
    if (const char* keep = std::getenv("FARMRACE_KEEP_RENDER")) WritePng(keep, image);
    for (int p = 0; p < static_cast<int>(Part::Count); ++p)
        EXPECT_TRUE(Shows(static_cast<Part>(p), image)) << Name(static_cast<Part>(p)) << " is not drawn";
}

// With the scene capped at a quarter of the pixels, the picture is still of the window's size,
// every part where it was, and only the edges softer.
TEST_F(OffscreenScene, ACappedSceneIsStretchedToTheWholePicture) {
    const Image full = Draw(Part::Count);
    render->CapScene({.maxPixels = kWidth * kHeight / 4.0});
    const Image capped = render->Capture();
    if (const char* keep = std::getenv("FARMRACE_KEEP_RENDER")) WritePng(keep, capped);
    ASSERT_EQ(capped.width, kWidth);
    ASSERT_EQ(capped.height, kHeight);
    for (int p = 0; p < static_cast<int>(Part::Count); ++p)
        EXPECT_TRUE(Shows(static_cast<Part>(p), capped)) << Name(static_cast<Part>(p)) << " is not drawn";
    std::size_t changed = 0;
    double sum = 0;
    for (std::size_t i = 0; i < full.pixels.size(); i += 4) {
        int d = 0;
        for (std::size_t c = 0; c < 3; ++c) d += std::abs(int{full.pixels[i + c]} - int{capped.pixels[i + c]});
        changed += d > 60;
        sum += d;
    }
    const std::size_t pixels = full.pixels.size() / 4;
    EXPECT_GT(changed, pixels / 200) << "drawn at half the size, edges must change";
    EXPECT_LT(sum / static_cast<double>(pixels), 20.0) << "but it is the same picture";
}

// A surface without samples of its own (the browser's canvas) and a capped scene that has some:
// even at the window's full size the scene goes through its multisampled target, so its edges
// come out blended where the plain drawing has hard ones, and it is the same picture.
TEST_F(OffscreenScene, AScenesOwnSamplesSmoothItsEdgesOnAPlainSurface) {
    ASSERT_EQ(render->GetWindow().Samples(), 0) << "the offscreen surface is plain";
    Draw(Part::Count);
    const auto windowPixels = [&](int samples) {
        render->CapScene({.maxPixels = 4.0 * kWidth * kHeight}, samples);
        engine.RunFrames(1);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(kWidth * kHeight * 4));
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    const auto plain = windowPixels(0);
    const auto smooth = windowPixels(4);
    std::size_t changed = 0;
    double sum = 0;
    for (std::size_t i = 0; i < plain.size(); i += 4) {
        int d = 0;
        for (std::size_t c = 0; c < 3; ++c) d += std::abs(int{plain[i + c]} - int{smooth[i + c]});
        changed += d > 30;
        sum += d;
    }
    const std::size_t pixels = plain.size() / 4;
    EXPECT_GT(changed, pixels / 500) << "the edges must be blended";
    EXPECT_LT(sum / static_cast<double>(pixels), 10.0) << "but it is the same picture";
}

// The checks above would pass on a scene that never drew the part if they looked at the wrong
// place; leaving each part out in turn shows they look at that part alone.
class OffscreenSceneWithout : public OffscreenScene, public ::testing::WithParamInterface<Part> {};

TEST_P(OffscreenSceneWithout, MissingPartIsNoticed) {
    const Image image = Draw(GetParam());
    EXPECT_FALSE(Shows(GetParam(), image)) << Name(GetParam()) << " seen although it was left out";
}

// Part::Count is not listed, since leaving out nothing could not show a missing part.
INSTANTIATE_TEST_SUITE_P(EachPart, OffscreenSceneWithout,
                         ::testing::Values(Part::Ground, Part::Box, Part::Sphere, Part::Ring, Part::Burst, Part::Sprite,
                                           Part::Label),
                         [](const auto& param) {
                             std::string n = Name(param.param);
                             // GoogleTest allows only letters, digits and underscores in a
                             // parameter's name, so "line ring" becomes "linering".
                             std::erase(n, ' ');
                             return n;
                         });

}  // namespace
