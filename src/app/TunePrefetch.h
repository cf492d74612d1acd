#pragma once
// The main menu's background tune, decoded on a second thread while the window opens and the
// scene is built: resampling it to the mixer's rate takes longer than all the rest of the first
// frame. Hand() puts it into the resource cache, where the tune's first play finds it.

#include <future>
#include <memory>

namespace engine {
class AudioClip;
}

class TunePrefetch {
public:
    TunePrefetch();
    // Waits for the decoding if it is not done yet.
    void Hand();

private:
    std::future<std::shared_ptr<engine::AudioClip>> clip_;
};
