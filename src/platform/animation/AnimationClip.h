#pragma once
// A clip: keyframed local position, rotation and scale of named parts of an animated object,
// played by the states of an animator controller.

#include <string>
#include <vector>

#include "platform/core/MathUtil.h"

namespace engine {

template <class T>
struct Keyframe {
    float time;
    T value;
};

// Keys of one local value, ordered by time. Between two keys the value is interpolated (straight
// for vectors, along the shorter arc for rotations); before the first and after the last key the
// nearest key holds.
template <class T>
struct KeyTrack {
    std::vector<Keyframe<T>> keys;

    bool Empty() const { return keys.empty(); }
    T Sample(float time) const;
};

// What one clip does to one part.
struct ClipTrack {
    int part = -1;  // index into the controller's animated parts
    KeyTrack<Vector3> position;
    KeyTrack<Quaternion> rotation;
    KeyTrack<Vector3> scale;
};

struct AnimationClip {
    std::string name;
    float duration = 0.0f;
    bool loop = false;
    // Method called on the controller's object when a play of a clip that does not loop reaches
    // its end; empty for none.
    std::string event;
    std::vector<ClipTrack> tracks;

    // Position in the clip after playing it for playTime seconds: wraps when looping, else stops
    // at the end.
    float LocalTime(float playTime) const;
};

}  // namespace engine
