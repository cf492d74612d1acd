#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/animation/AnimationSystem.h"
#include "platform/core/Engine.h"

namespace engine {

namespace {

// Frame times add up in float; a play this close to its end counts as ended.
constexpr float kEndTolerance = 1e-5f;

const char* KindName(ParameterType type) {
    switch (type) {
        case ParameterType::Float: return "a float";
        case ParameterType::Int: return "an int";
        case ParameterType::Bool: return "a bool";
        case ParameterType::Trigger: return "a trigger";
    }
    return "?";
}

// Blend towards b along the shorter arc; exact at weight 0 and 1.
Quaternion Nlerp(const Quaternion& a, Quaternion b, float weight) {
    // b and -b are the same rotation, so the flip changes the path and not the target.
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(a * (1.0f - weight) + b * weight);
}

}  // namespace

// --- lifecycle

void Animator::OnEnable() {
    // Without an engine the animator joins no system. Play times are not reset here, so enabling
    // again resumes them.
    Engine* engine = GetGameObject().GetScene().GetEngine();
    if (!engine) return;
    system_ = &engine->GetOrAddSystem<AnimationSystem>();
    system_->Add(*this);
}

void Animator::OnDisable() {
    if (system_) system_->Remove(*this);
    system_ = nullptr;
}

// --- parameters

void Animator::EnsureState() const {
    if (bound_ == Controller) return;
    bound_ = Controller;
    partsBound_ = false;
    ++written_;
    values_.clear();
    triggersTaken_.clear();
    layers_.clear();
    if (!bound_) return;
    for (const auto& p : bound_->parameters) values_.push_back({p.defaultFloat, p.defaultInt});
    triggersTaken_.assign(values_.size(), 0);
    for (const auto& layer : bound_->layers) {
        LayerRun run;
        run.current.state = layer.defaultState;
        run.weight = layer.weight;
        layers_.push_back(std::move(run));
    }
}

// A bad call may repeat every frame, so an identical message is printed once per animator.
void Animator::Report(const std::string& message) const {
    if (std::find(reported_.begin(), reported_.end(), message) != reported_.end()) return;
    reported_.push_back(message);
    std::fprintf(stderr, "farmrace: Animator on '%s': %s\n", GetGameObject().Name().c_str(), message.c_str());
}

// Gives the index into values_, or -1 after an unknown name or a wrong type. Setters then do
// nothing, and getters return 0 or false.
int Animator::Lookup(std::string_view name, ParameterType type) const {
    EnsureState();
    if (!bound_) {
        // Every copy of a template shares its missing controller, whose loader has already
        // said why; one line for all of them is enough.
        static bool reported = false;
        if (!reported) Report("no controller (said once for all animators)");
        reported = true;
        return -1;
    }
    const int index = bound_->FindParameter(name);
    if (index < 0) {
        Report("controller '" + bound_->source + "' has no parameter '" + std::string(name) + "'");
        return -1;
    }
    const ParameterType actual = bound_->parameters[static_cast<std::size_t>(index)].type;
    if (actual != type) {
        Report("parameter '" + std::string(name) + "' is " + KindName(actual) + ", not " + KindName(type));
        return -1;
    }
    return index;
}

void Animator::Store(int index, float number) {
    float& v = values_[static_cast<std::size_t>(index)].number;
    if (math::SameBits(v, number)) return;
    v = number;
    ++written_;
}

void Animator::Store(int index, int integer) {
    int& v = values_[static_cast<std::size_t>(index)].integer;
    if (v == integer) return;
    v = integer;
    ++written_;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = Lookup(name, ParameterType::Float); i >= 0) Store(i, value);
}

float Animator::GetFloat(std::string_view name) const {
    const int i = Lookup(name, ParameterType::Float);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].number : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (const int i = Lookup(name, ParameterType::Int); i >= 0) Store(i, value);
}

int Animator::GetInteger(std::string_view name) const {
    const int i = Lookup(name, ParameterType::Int);
    return i >= 0 ? values_[static_cast<std::size_t>(i)].integer : 0;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = Lookup(name, ParameterType::Bool); i >= 0) Store(i, static_cast<int>(value));
}

bool Animator::GetBool(std::string_view name) const {
    const int i = Lookup(name, ParameterType::Bool);
    return i >= 0 && values_[static_cast<std::size_t>(i)].integer != 0;
}

void Animator::SetTrigger(std::string_view name) {
    if (const int i = Lookup(name, ParameterType::Trigger); i >= 0) Store(i, 1);
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int i = Lookup(name, ParameterType::Trigger); i >= 0) Store(i, 0);
}

// --- layers

int Animator::LayerCount() const {
    EnsureState();
    return static_cast<int>(layers_.size());
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= LayerCount()) {
        Report("no layer " + std::to_string(layer));
        return;
    }
    layers_[static_cast<std::size_t>(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        Report("no layer " + std::to_string(layer));
        return 0.0f;
    }
    return layers_[static_cast<std::size_t>(layer)].weight;
}

// During a fade this is already the incoming state, because Enter replaces current when the fade
// starts.
std::string_view Animator::CurrentStateName(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return {};
    const LayerRun& run = layers_[static_cast<std::size_t>(layer)];
    return bound_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(run.current.state)].name;
}

bool Animator::IsInTransition(int layer) const {
    if (layer < 0 || layer >= LayerCount()) return false;
    return layers_[static_cast<std::size_t>(layer)].fading;
}

// --- the frame

void Animator::Evaluate(float deltaTime, std::vector<AnimationEvent>& events) {
    EnsureState();
    if (!bound_) return;
    if (!partsBound_) BindParts();
    for (std::size_t i = 0; i < layers_.size(); ++i) AdvanceLayer(static_cast<int>(i), deltaTime, events);
    // Every layer saw this frame's triggers; those a transition took are used up.
    for (std::size_t i = 0; i < values_.size(); ++i) {
        if (triggersTaken_[i]) Store(static_cast<int>(i), 0);
        triggersTaken_[i] = 0;
    }

    // Unseen, a pose that only moves what draws would change nothing anyone reads.
    const bool unseen = Engine::SkipsVisuals();
    if (unseen && partsThatMatter_ == 0) return;
    std::copy(rest_.begin(), rest_.end(), pose_.begin());
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        if (layers_[i].weight <= 0.0f) {
            layers_[i].lastValid = false;
            continue;
        }
        BlendLayer(static_cast<int>(i));
    }
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        Transform* t = parts_[i].Get();
        if (!t || (unseen && !partMatters_[i])) continue;
        const std::uint8_t channels = bound_->parts[i].channels;
        if (channels & kPositionChannel) t->SetLocalPosition(pose_[i].position);
        if (channels & kRotationChannel) t->SetLocalRotation(pose_[i].rotation);
        if (channels & kScaleChannel) t->SetLocalScale(pose_[i].scale);
    }
}

namespace {

// Whether anything under t, t included, is more than a drawing: a collider moved with it, a
// component of the game's, or an empty object that may mark a place the game reads.
bool MoreThanDrawn(const Transform& t) {
    const auto& components = t.GetGameObject().Components();
    if (components.empty()) return true;
    for (const auto& c : components) {
        if (!c->OnlyDraws()) return true;
    }
    return std::any_of(t.Children().begin(), t.Children().end(), [](const Transform* c) { return MoreThanDrawn(*c); });
}

}  // namespace

void Animator::BindParts() {
    partsBound_ = true;
    const std::size_t n = bound_->parts.size();
    partMatters_.assign(n, 0);
    partsThatMatter_ = 0;
    parts_.assign(n, nullptr);
    rest_.assign(n, PartPose{});
    pose_.assign(n, PartPose{});
    sums_.assign(n, PartSum{});
    for (auto& run : layers_) {
        run.frozen.assign(n, PartPose{});
        run.last.assign(n, PartPose{});
        run.lastValid = false;
    }
    Transform& root = GetTransform();
    for (std::size_t i = 0; i < n; ++i) {
        const std::string& path = bound_->parts[i].path;
        Transform* t = path.empty() ? &root : root.Find(path);
        if (!t) {
            Report("no part '" + path + "' for controller '" + bound_->source + "'");
            continue;
        }
        parts_[i] = t;
        partMatters_[i] = static_cast<char>(MoreThanDrawn(*t));
        partsThatMatter_ += partMatters_[i];
        rest_[i] = {t->LocalPosition(), t->LocalRotation(), t->LocalScale(),
                    kPositionChannel | kRotationChannel | kScaleChannel};
    }
}

// A negative index means a state without a clip; AddClip skips the null, so the layers below show
// through.
const AnimationClip* Animator::ClipOf(const AnimatorState& state) const {
    return state.clip < 0 ? nullptr : &bound_->clips[static_cast<std::size_t>(state.clip)];
}

void Animator::AdvanceLayer(int index, float deltaTime, std::vector<AnimationEvent>& events) {
    LayerRun& run = layers_[static_cast<std::size_t>(index)];
    const AnimatorLayer& layer = bound_->layers[static_cast<std::size_t>(index)];
    if (!run.entered) {
        run.entered = true;
        deltaTime = 0.0f;
    }
    if (run.fading) {
        run.fadeElapsed += deltaTime;
        if (run.source.state >= 0) {
            run.source.time += deltaTime * layer.states[static_cast<std::size_t>(run.source.state)].speed;
        }
        if (run.fadeElapsed + kEndTolerance >= run.fadeDuration) run.fading = false;
    }

    const AnimatorState& state = layer.states[static_cast<std::size_t>(run.current.state)];
    const AnimationClip* clip = ClipOf(state);
    Play& play = run.current;
    play.time += deltaTime * state.speed;
    bool atEnd = false;
    if (clip && clip->loop) {
        const float cycles = std::floor((play.time + kEndTolerance) / clip->duration);
        if (cycles >= 1.0f) {
            atEnd = true;
            play.time = std::max(0.0f, play.time - cycles * clip->duration);
        }
    } else {
        const float duration = clip ? clip->duration : 0.0f;
        if (!play.ended && play.time + kEndTolerance >= duration) {
            play.ended = true;
            if (clip && !clip->event.empty()) events.push_back({Ref<GameObject>(GetGameObject()), bound_, clip->event});
        }
        if (play.ended) play.time = duration;
        atEnd = play.ended;
    }

    const LayerRun::Quiet now{written_, play.state, atEnd};
    if (run.quiet == now) return;
    run.quiet.reset();
    for (const auto& transition : layer.anyState) {
        if (transition.target != play.state && TryTake(run, transition, atEnd)) return;
    }
    for (const auto& transition : state.transitions) {
        if (TryTake(run, transition, atEnd)) return;
    }
    run.quiet = now;
}

bool Animator::Holds(const TransitionCondition& c) const {
    const auto index = static_cast<std::size_t>(c.parameter);
    const ParameterValue& v = values_[index];
    const bool isFloat = bound_->parameters[index].type == ParameterType::Float;
    // Bools count as 0 or 1, so Greater with threshold 0.5 holds for a true one.
    const float number = isFloat ? v.number : static_cast<float>(v.integer);
    switch (c.mode) {
        case ConditionMode::Trigger: return v.integer != 0;
        case ConditionMode::Greater: return number > c.threshold;
        case ConditionMode::Less: return number < c.threshold;
        case ConditionMode::Equals: return v.integer == static_cast<int>(c.threshold);
    }
    return false;
}

bool Animator::TryTake(LayerRun& run, const AnimatorTransition& transition, bool atEnd) {
    if (transition.atEnd && !atEnd) return false;
    for (const auto& c : transition.conditions) {
        if (!Holds(c)) return false;
    }
    // Marked after the whole list has held, so a failed transition uses up no trigger. The value
    // itself stays set for the layers still to advance.
    for (const auto& c : transition.conditions) {
        if (c.mode == ConditionMode::Trigger) triggersTaken_[static_cast<std::size_t>(c.parameter)] = 1;
    }
    Enter(run, transition);
    return true;
}

void Animator::Enter(LayerRun& run, const AnimatorTransition& transition) {
    // fading is set just for a positive fade, because BlendLayer divides by fadeDuration.
    if (transition.fade > 0.0f) {
        if (run.fading && run.lastValid) {
            // Interrupted in the middle of a fade: go on from the pose on screen.
            run.frozen = run.last;
            run.source = Play{};
        } else {
            // Must be copied before current is replaced below, or the old state would be lost.
            run.source = run.current;
        }
        run.fading = true;
        run.fadeDuration = transition.fade;
        run.fadeElapsed = 0.0f;
    } else {
        run.fading = false;
    }
    run.current = Play{transition.target, 0.0f, false};
}

// --- blending

void Animator::BlendLayer(int index) {
    LayerRun& run = layers_[static_cast<std::size_t>(index)];
    const AnimatorLayer& layer = bound_->layers[static_cast<std::size_t>(index)];
    std::fill(sums_.begin(), sums_.end(), PartSum{});
    // The two fade weights add up to 1: at 0.1 s of a 0.4 s fade the source gets 0.75 and the
    // current state 0.25.
    const float fadeIn = run.fading ? std::clamp(run.fadeElapsed / run.fadeDuration, 0.0f, 1.0f) : 1.0f;
    if (run.fading) {
        if (run.source.state >= 0) {
            AddClip(ClipOf(layer.states[static_cast<std::size_t>(run.source.state)]), run.source.time, 1.0f - fadeIn);
        } else {
            AddPoses(run.frozen, 1.0f - fadeIn);
        }
    }
    AddClip(ClipOf(layer.states[static_cast<std::size_t>(run.current.state)]), run.current.time, fadeIn);

    // What the states leave out of their full weight comes from the layers below; the layer's
    // own weight then blends the result over them.
    const float weight = run.weight;
    // Take a pose below at x = 1 and a clip at x = 5 with fade weight 0.25: out is 1.25 + 0.75 * 1
    // = 2, and a layer weight of 0.5 then moves the pose to 1.5. A channel without weight leaves
    // the pose below as it is.
    for (std::size_t i = 0; i < sums_.size(); ++i) {
        const PartSum& sum = sums_[i];
        PartPose& below = pose_[i];
        PartPose& out = run.last[i];
        out.channels = 0;
        if (sum.positionWeight > 0.0f) {
            out.position = sum.position + (1.0f - sum.positionWeight) * below.position;
            out.channels |= kPositionChannel;
            below.position = glm::mix(below.position, out.position, weight);
        }
        if (sum.rotationWeight > 0.0f) {
            // The summed terms were already turned to the side of below.rotation, so they add up
            // instead of cancelling before the normalisation.
            out.rotation = glm::normalize(sum.rotation + below.rotation * (1.0f - sum.rotationWeight));
            out.channels |= kRotationChannel;
            below.rotation = Nlerp(below.rotation, out.rotation, weight);
        }
        if (sum.scaleWeight > 0.0f) {
            out.scale = sum.scale + (1.0f - sum.scaleWeight) * below.scale;
            out.channels |= kScaleChannel;
            below.scale = glm::mix(below.scale, out.scale, weight);
        }
    }
    run.lastValid = true;
}

void Animator::AddClip(const AnimationClip* clip, float playTime, float weight) {
    if (!clip || weight <= 0.0f) return;
    // An outgoing play's time is not wrapped during its fade, so LocalTime wraps or stops it here.
    const float t = clip->LocalTime(playTime);
    for (const auto& track : clip->tracks) {
        const auto i = static_cast<std::size_t>(track.part);
        PartSum& sum = sums_[i];
        // Sample needs at least one key. An empty track also adds no weight, which leaves that
        // channel to the layers below.
        if (!track.position.Empty()) {
            sum.position += weight * track.position.Sample(t);
            sum.positionWeight += weight;
        }
        if (!track.rotation.Empty()) {
            Quaternion q = track.rotation.Sample(t);
            if (glm::dot(q, pose_[i].rotation) < 0.0f) q = -q;  // keep every term on one side
            sum.rotation += q * weight;
            sum.rotationWeight += weight;
        }
        if (!track.scale.Empty()) {
            sum.scale += weight * track.scale.Sample(t);
            sum.scaleWeight += weight;
        }
    }
}

void Animator::AddPoses(const std::vector<PartPose>& poses, float weight) {
    if (weight <= 0.0f) return;
    // As in AddClip, but channels tells which values the pose held when it was frozen.
    for (std::size_t i = 0; i < poses.size(); ++i) {
        const PartPose& p = poses[i];
        PartSum& sum = sums_[i];
        if (p.channels & kPositionChannel) {
            sum.position += weight * p.position;
            sum.positionWeight += weight;
        }
        if (p.channels & kRotationChannel) {
            Quaternion q = p.rotation;
            if (glm::dot(q, pose_[i].rotation) < 0.0f) q = -q;
            sum.rotation += q * weight;
            sum.rotationWeight += weight;
        }
        if (p.channels & kScaleChannel) {
            sum.scale += weight * p.scale;
            sum.scaleWeight += weight;
        }
    }
}

}  // namespace engine
