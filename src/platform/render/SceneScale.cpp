#include "platform/render/SceneScale.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr int kMaxUpWait = 64;
constexpr double kLongestFrame = 1.0;
}

SceneScale::SceneScale(Options options) : options_(options), upWait_(options.upWindows) {}

void SceneScale::FrameTook(double seconds) {
    if (!(seconds > 0.0) || seconds > kLongestFrame) return;
    windowSum_ += seconds;
    if (++windowCount_ < options_.windowFrames && windowSum_ < options_.windowSeconds) return;
    const double mean = windowSum_ / windowCount_;
    windowSum_ = 0.0;
    windowCount_ = 0;
    if (mean > options_.slowFrame) {
        fastWindows_ = 0;
        if (quality_ <= options_.minQuality) return;
        // A step up that made frames long again is not tried as soon the next time.
        if (justSteppedUp_) upWait_ = std::min(upWait_ * 2, kMaxUpWait);
        justSteppedUp_ = false;
        quality_ = std::max(options_.minQuality, quality_ * options_.step);
        return;
    }
    justSteppedUp_ = false;
    if (mean > options_.fastFrame || quality_ >= 1.0) {
        fastWindows_ = 0;
        return;
    }
    if (++fastWindows_ < upWait_) return;
    fastWindows_ = 0;
    quality_ = std::min(1.0, quality_ / options_.step);
    justSteppedUp_ = true;
}

std::pair<int, int> SceneScale::SceneSize(int width, int height) const {
    if (width <= 0 || height <= 0) return {std::max(width, 0), std::max(height, 0)};
    const double pixels = static_cast<double>(width) * height;
    const double wanted = std::min(pixels, options_.maxPixels) * quality_;
    const double linear = std::min(1.0, std::sqrt(wanted / pixels));
    if (linear >= 1.0) return {width, height};
    return {std::max(1, static_cast<int>(width * linear)), std::max(1, static_cast<int>(height * linear))};
}

}  // namespace engine
