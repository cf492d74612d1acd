// The scene's drawn size: capped in pixels with the screen's shape kept, lowered while frames
// run long and raised again when they are short, within its floor and never above the cap.
#include <gtest/gtest.h>

#include "platform/render/SceneScale.h"

namespace {

using engine::SceneScale;

// Windows of 30 frames whatever their length, so that a case counts frames, not seconds.
SceneScale::Options ByFrames() {
    SceneScale::Options o;
    o.windowSeconds = 1e9;
    return o;
}

// Feeds n frames of the same interval.
void Frames(SceneScale& scale, int n, double seconds) {
    for (int i = 0; i < n; ++i) scale.FrameTook(seconds);
}

TEST(SceneScale, CapsPixelsAndKeepsTheScreensShape) {
    const SceneScale scale({});
    const struct {
        int w, h;
        bool scaled;
    } cases[] = {{1081, 2401, true}, {2401, 1081, true}, {1080, 1920, false}, {412, 915, false}, {3840, 2160, true}};
    for (const auto& c : cases) {
        const auto [w, h] = scale.SceneSize(c.w, c.h);
        EXPECT_LE(static_cast<double>(w) * h, 2.1e6) << c.w << "x" << c.h;
        EXPECT_LE(w, c.w);
        EXPECT_LE(h, c.h);
        EXPECT_NEAR(static_cast<double>(w) / h, static_cast<double>(c.w) / c.h, 0.01) << c.w << "x" << c.h;
        if (c.scaled) {
            EXPECT_GT(static_cast<double>(w) * h, 2.0e6) << "the cap is used, not undershot";
        } else {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        }
    }
    EXPECT_EQ(scale.SceneSize(0, 0), std::make_pair(0, 0));
}

TEST(SceneScale, LongFramesStepDownToTheFloorAndShortOnesBackToTheCap) {
    SceneScale scale(ByFrames());
    Frames(scale, 29, 0.05);
    EXPECT_EQ(scale.Quality(), 1.0) << "no step before a whole window";
    Frames(scale, 1, 0.05);
    EXPECT_LT(scale.Quality(), 1.0);
    // By default a window is also cut at half a second: two frames a second are a window
    // each, so the scale falls within seconds.
    SceneScale slow({});
    Frames(slow, 23, 0.021);
    EXPECT_EQ(slow.Quality(), 1.0) << "no step before half a second of frames";
    Frames(slow, 1, 0.021);
    EXPECT_LT(slow.Quality(), 1.0);
    SceneScale crawling({});
    Frames(crawling, 5, 0.5);
    EXPECT_DOUBLE_EQ(crawling.Quality(), SceneScale::Options{}.minQuality);
    Frames(scale, 3000, 0.05);
    EXPECT_DOUBLE_EQ(scale.Quality(), SceneScale::Options{}.minQuality);
    const auto [w, h] = scale.SceneSize(1081, 2401);
    EXPECT_NEAR(static_cast<double>(w) * h, 2.1e6 * 0.36, 2.1e6 * 0.01);

    // Frames at 60 a second: back up, in steps, to the whole cap and no further.
    Frames(scale, 30 * 4, 1.0 / 60.0);
    const double once = scale.Quality();
    EXPECT_GT(once, SceneScale::Options{}.minQuality);
    Frames(scale, 30 * 200, 1.0 / 60.0);
    EXPECT_EQ(scale.Quality(), 1.0);
}

TEST(SceneScale, FramesBetweenSlowAndFastHoldTheScaleAndHiccupsAreIgnored) {
    SceneScale scale(ByFrames());
    Frames(scale, 30, 0.03);
    const double lowered = scale.Quality();
    Frames(scale, 3000, 1.0 / 53.0);  // neither long nor short
    EXPECT_EQ(scale.Quality(), lowered);

    SceneScale hidden({});
    Frames(hidden, 300, 1.5);  // a hidden page's gaps, not slow frames
    Frames(hidden, 300, 0.0);
    EXPECT_EQ(hidden.Quality(), 1.0);
}

TEST(SceneScale, AStepUpThatIsTakenBackWaitsLongerNextTime) {
    // Frames are long at full quality and short one step below it: the scale swings, but each
    // try at the top comes after twice as many short windows as the one before.
    SceneScale scale(ByFrames());
    int windowsBetweenTries[3] = {};
    for (int& between : windowsBetweenTries) {
        Frames(scale, 30, 0.03);
        ASSERT_LT(scale.Quality(), 1.0);
        while (scale.Quality() < 1.0) {
            Frames(scale, 30, 1.0 / 60.0);
            ++between;
        }
    }
    EXPECT_EQ(windowsBetweenTries[0], 4);
    EXPECT_EQ(windowsBetweenTries[1], 8);
    EXPECT_EQ(windowsBetweenTries[2], 16);
}

}  // namespace
