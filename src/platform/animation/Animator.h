#pragma once
// The animator: plays an AnimatorController on its object. Game code sets parameters and layer
// weights; the AnimationSystem advances every enabled animator after LateUpdate, takes the
// transitions, writes the local values of the animated parts and then calls the clip-end events
// (OnAnimationEvent on every enabled component of this object).
//
//     animator->SetFloat("Velocity", 0.5f);
//     animator->SetTrigger("Shake");
//     animator->SetLayerWeight(1, 0.0f);
//
// A parameter name the controller lacks, or one of another kind, prints one message and is
// ignored. A trigger stays set until a transition takes it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {

class AnimationSystem;

// A clip-end event waiting to be delivered.
struct AnimationEvent {
    Ref<GameObject> object;
    std::shared_ptr<const AnimatorController> controller;  // keeps the name alive
    std::string_view name;
};

class Animator : public Component {
    ENGINE_COMPONENT(Animator)
public:
    // In content: a resource path such as "Animations/Contestant".
    std::shared_ptr<AnimatorController> Controller;

    void VisitFields(FieldVisitor& v) override { v.Field("Controller", Controller); }
    void OnEnable() override;
    void OnDisable() override;

    // --- parameters
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // --- layers; weights are clamped to [0, 1]
    int LayerCount() const;
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;
    // Name of the state the layer plays (the one faded into during a cross-fade); "" without a
    // controller.
    std::string_view CurrentStateName(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    // Finds the animated parts again and takes their current local values as the rest pose;
    // for when children were added or replaced after the first frame.
    void Rebind() { partsBound_ = false; }

    // One frame: advances the layers, writes the pose and queues the clip-end events.
    void Evaluate(float deltaTime, std::vector<AnimationEvent>& events);

private:
    struct ParameterValue {
        float number = 0.0f;
        int integer = 0;  // int, bool and trigger
    };
    // Local values of a part; channels says which are set.
    struct PartPose {
        Vector3 position{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        Vector3 scale{1.0f};
        std::uint8_t channels = 0;
    };
    // Weighted sums of what the playing states want for one part.
    struct PartSum {
        Vector3 position{0.0f};
        float positionWeight = 0.0f;
        Quaternion rotation{0.0f, 0.0f, 0.0f, 0.0f};
        float rotationWeight = 0.0f;
        Vector3 scale{0.0f};
        float scaleWeight = 0.0f;
    };
    struct Play {
        int state = -1;  // -1 while fading from a frozen pose
        float time = 0.0f;
        bool ended = false;
    };
    struct LayerRun {
        Play current;
        float weight = 1.0f;
        bool fading = false;
        float fadeDuration = 0.0f;
        float fadeElapsed = 0.0f;
        Play source;                   // what the fade started from
        std::vector<PartPose> frozen;  // the source when a fade was interrupted
        std::vector<PartPose> last;    // the layer's pose of the last frame
        bool lastValid = false;
        bool entered = false;  // the first evaluation starts the default state at time 0
        // When the layer last took no transition: the parameters' write count, its state and
        // whether the state was at its end. A transition depends on nothing else, so with all
        // three the same none can be taken now either.
        struct Quiet {
            std::uint64_t written = 0;
            int state = 0;
            bool atEnd = false;
            bool operator==(const Quiet&) const = default;
        };
        std::optional<Quiet> quiet;
    };

    // Makes the parameter and layer state match Controller (defaults after a change).
    void EnsureState() const;
    void BindParts();
    // The parameter of that name and kind, or -1 after one message.
    int Lookup(std::string_view name, ParameterType type) const;
    void Report(const std::string& message) const;

    void AdvanceLayer(int layer, float deltaTime, std::vector<AnimationEvent>& events);
    bool Holds(const TransitionCondition& c) const;
    void Enter(LayerRun& run, const AnimatorTransition& transition);
    void BlendLayer(int layer);
    bool TryTake(LayerRun& run, const AnimatorTransition& transition, bool atEnd);
    void AddClip(const AnimationClip* clip, float playTime, float weight);
    void AddPoses(const std::vector<PartPose>& poses, float weight);
    const AnimationClip* ClipOf(const AnimatorState& state) const;

    AnimationSystem* system_ = nullptr;
    // Built on first use, which may be a const getter.
    mutable std::shared_ptr<const AnimatorController> bound_;
    mutable std::vector<ParameterValue> values_;
    // Moves on with every change of a parameter's value (a value set again as it was is none).
    mutable std::uint64_t written_ = 0;
    void Store(int index, float number);
    void Store(int index, int integer);
    mutable std::vector<char> triggersTaken_;
    mutable std::vector<LayerRun> layers_;
    mutable std::vector<std::string> reported_;
    mutable bool partsBound_ = false;
    // By part: whether it moves more than what only draws (Engine::SkipsVisuals).
    std::vector<char> partMatters_;
    int partsThatMatter_ = 0;
    std::vector<Ref<Transform>> parts_;
    std::vector<PartPose> rest_;
    std::vector<PartPose> pose_;
    std::vector<PartSum> sums_;
};

}  // namespace engine
