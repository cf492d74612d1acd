#pragma once
// How large the 3D scene is drawn on a screen with more pixels than a phone's GPU can fill at
// its frame rate: at most MaxPixels, keeping the screen's shape, and less while frames run
// long, stepping back up when they are short again. The user interface is drawn at the full
// size over the scene, which is stretched to the screen.
//
//     SceneScale scale({});
//     scale.FrameTook(secondsSinceLastFrame);    // each frame
//     auto [w, h] = scale.SceneSize(screenW, screenH);

#include <utility>

namespace engine {

class SceneScale {
public:
    struct Options {
        double maxPixels = 2.1e6;
        // The smallest share of the capped pixels the adaptive steps go down to.
        double minQuality = 0.36;
        // A window of frames (windowFrames of them, or fewer making windowSeconds) whose mean
        // interval is above slowFrame steps down; windows under fastFrame step back up after
        // upWindows of them in a row.
        int windowFrames = 30;
        double windowSeconds = 0.5;
        double slowFrame = 1.0 / 50.0;
        double fastFrame = 1.0 / 56.0;
        int upWindows = 4;
        double step = 0.8;  // quality is multiplied by this going down, divided going up
    };

    explicit SceneScale(Options options);

    // The interval since the frame before, in seconds. Intervals over a second (the page
    // hidden, a pause in loading) are left out.
    void FrameTook(double seconds);
    // The scene's size for a screen of width x height pixels: never larger than the screen.
    std::pair<int, int> SceneSize(int width, int height) const;
    // The share of the capped pixels drawn (1 unless frames ran long).
    double Quality() const { return quality_; }

private:
    Options options_;
    double quality_ = 1.0;
    double windowSum_ = 0.0;
    int windowCount_ = 0;
    int fastWindows_ = 0;
    // Windows needed before stepping up; doubled each time a step up had to be taken back.
    int upWait_ = 0;
    bool justSteppedUp_ = false;
};

}  // namespace engine
