#pragma once
// An animator controller: the parameters game code sets, the clips, and per layer a state
// machine whose states play clips and whose transitions react to the parameters. It is shared,
// read-only data; each Animator keeps its own parameter values and layer states. The file
// format is described in docs/ARCHITECTURE.md.

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"

namespace engine {

enum class ParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;  // int, and 0 or 1 for bool
};

enum class ConditionMode {
    Trigger,  // the trigger is set
    Greater,  // float or int above the threshold
    Less,     // float or int below the threshold
    Equals,   // int or bool equal to the threshold
};

struct TransitionCondition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::Trigger;
    float threshold = 0.0f;
};

// Taken when every condition holds and, with atEnd, the clip of the state has just reached its
// end (for a looping clip: the end of a cycle).
struct AnimatorTransition {
    int target = -1;
    std::vector<TransitionCondition> conditions;
    bool atEnd = false;
    float fade = 0.0f;  // seconds of cross-fade from the state left
};

struct AnimatorState {
    std::string name;
    int clip = -1;  // none: the state holds the pose below it and ends at once
    float speed = 1.0f;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorLayer {
    std::string name;
    float weight = 1.0f;
    int defaultState = 0;
    // Checked before those of the current state; never taken towards the current state.
    std::vector<AnimatorTransition> anyState;
    std::vector<AnimatorState> states;
};

// The local values of a part that some clip animates; the animator owns exactly these.
enum PartChannel : std::uint8_t { kPositionChannel = 1, kRotationChannel = 2, kScaleChannel = 4 };

struct AnimatedPart {
    std::string path;  // relative to the animator's object; "" for the object itself
    std::uint8_t channels = 0;
};

class AnimatorController {
public:
    std::string source;  // resource path or other origin, for messages
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<AnimatorLayer> layers;
    std::vector<AnimatedPart> parts;

    // Index of the parameter with that name, or -1.
    int FindParameter(std::string_view name) const;

    // Reads a controller; throws content::ContentError naming `where` and what is wrong.
    static AnimatorController FromJson(const nlohmann::json& data, std::string_view where);
    // "Animations/Contestant" is <content>/Animations/Contestant.json, loaded once. A missing or
    // damaged file gives one message and null.
    static std::shared_ptr<AnimatorController> LoadResource(std::string_view path);
};

}  // namespace engine
