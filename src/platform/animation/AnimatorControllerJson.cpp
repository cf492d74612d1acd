// Reading an animator controller from its JSON form (docs/ARCHITECTURE.md). Unknown keys and
// names that lead nowhere are errors, so that typing mistakes show when the file loads.

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Content.h"

namespace engine {

namespace {

using nlohmann::json;

// Builds one controller from JSON in a single pass over parameters, clips and layers. That order
// matters: conditions look up parameters and states look up clips in what controller_ already
// holds. The first mistake throws through Fail, so a half-read controller never gets out. Read
// moves the result away at the end, so a reader serves for one call.
class ControllerReader {
public:
    explicit ControllerReader(std::string_view where) : where_(where) {}

    AnimatorController Read(const json& data) {
        AllowKeys(data, {"parameters", "clips", "layers"});
        controller_.source = where_;
        if (const json* list = List(data, "parameters")) {
            for (std::size_t i = 0; i < list->size(); ++i) {
                Scope scope(*this, "parameter " + std::to_string(i + 1));
                ReadParameter((*list)[i]);
            }
        }
        if (const json* list = List(data, "clips")) {
            for (std::size_t i = 0; i < list->size(); ++i) ReadClip((*list)[i], i);
        }
        const json* layers = List(data, "layers");
        // A missing list and an empty one are refused alike, so layer 0 exists in every controller
        // returned.
        if (!layers || layers->empty()) Fail("a controller needs at least one layer");
        for (std::size_t i = 0; i < layers->size(); ++i) {
            // Layers are counted from 0 here, as in the Animator's layer arguments, while
            // parameters, clips, tracks and transitions are counted from 1.
            Scope scope(*this, "layer " + std::to_string(i));
            ReadLayer((*layers)[i]);
        }
        return std::move(controller_);
    }

private:
    // Names the place being read in every message.
    struct Scope {
        Scope(ControllerReader& reader, std::string place) : reader(reader) {
            reader.places_.push_back(std::move(place));
        }
        // Popping in the destructor keeps places_ in step on every way out of a block. Scopes
        // nest, so the last place pushed is the one removed.
        ~Scope() { reader.places_.pop_back(); }
        ControllerReader& reader;
    };

    // Joins the origin, the open places from the outside in, and the reason, such as
    // "Animations/Contestant, layer 0, state 'Run', transition 2: no state 'Jmp'". The text is
    // complete before the throw unwinds the scopes that supplied it.
    [[noreturn]] void Fail(const std::string& what) const {
        std::string message = where_;
        for (const auto& place : places_) message += ", " + place;
        throw content::ContentError(message + ": " + what);
    }

    void AllowKeys(const json& object, std::initializer_list<std::string_view> allowed) const {
        // Each object is passed through here before its keys are read. Without this test a list or
        // a number would look like an object with all its keys missing, because find gives end()
        // for those too.
        if (!object.is_object()) Fail("expected an object");
        for (const auto& item : object.items()) {
            if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end())
                Fail("unknown key '" + item.key() + "'");
        }
    }

    // Null means the key is absent; an empty list gives a pointer to an empty array, and a JSON
    // null is an error. The pointer leads into the caller's data and copies nothing.
    const json* List(const json& object, const char* key) const {
        const auto it = object.find(key);
        if (it == object.end()) return nullptr;
        if (!it->is_array()) Fail(std::string("'") + key + "' must be a list");
        return &*it;
    }

    // `required` is only about the key being there: an empty text passes either way, and Name is
    // the one that refuses it. An absent optional key also gives "".
    std::string Text(const json& object, const char* key, bool required) const {
        const auto it = object.find(key);
        if (it == object.end()) {
            if (required) Fail(std::string("'") + key + "' is missing");
            return {};
        }
        if (!it->is_string()) Fail(std::string("'") + key + "' must be text");
        return it->get<std::string>();
    }

    std::string Name(const json& object) const {
        std::string name = Text(object, "name", true);
        if (name.empty()) Fail("'name' is empty");
        return name;
    }

    float Number(const json& object, const char* key, float fallback, float minimum) const {
        const auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (!it->is_number()) Fail(std::string("'") + key + "' must be a number");
        const float value = it->get<float>();
        // The limit is inclusive and is not applied to the fallback. Written as a negated >= so
        // that a NaN fails as well, which value < minimum would let through.
        if (!(value >= minimum)) Fail(std::string("'") + key + "' must be at least " + std::to_string(minimum));
        return value;
    }

    bool Flag(const json& object, const char* key) const {
        const auto it = object.find(key);
        if (it == object.end()) return false;
        if (!it->is_boolean()) Fail(std::string("'") + key + "' must be true or false");
        return it->get<bool>();
    }

    // --- parameters

    void ReadParameter(const json& p) {
        AllowKeys(p, {"name", "type", "default"});
        AnimatorParameter parameter;
        parameter.name = Name(p);
        // FindParameter returns the first match, so a second parameter of the same name could
        // never be reached.
        if (controller_.FindParameter(parameter.name) >= 0) Fail("a second parameter '" + parameter.name + "'");
        const std::string type = Text(p, "type", true);
        const auto value = p.find("default");
        const bool hasDefault = value != p.end();
        if (type == "float") {
            parameter.type = ParameterType::Float;
            // Any JSON number will do for a float, so 1 is as good as 1.0. The int below goes by
            // how the number is written, and there 1.0 is refused.
            if (hasDefault && !value->is_number()) Fail("the default of a float must be a number");
            if (hasDefault) parameter.defaultFloat = value->get<float>();
        } else if (type == "int") {
            parameter.type = ParameterType::Int;
            if (hasDefault && !value->is_number_integer()) Fail("the default of an int must be a whole number");
            if (hasDefault) parameter.defaultInt = value->get<int>();
        } else if (type == "bool") {
            parameter.type = ParameterType::Bool;
            if (hasDefault && !value->is_boolean()) Fail("the default of a bool must be true or false");
            // Bools share defaultInt with the ints, as 0 or 1, the same scale ReadCondition uses
            // for a bool threshold.
            if (hasDefault) parameter.defaultInt = value->get<bool>() ? 1 : 0;
        } else if (type == "trigger") {
            parameter.type = ParameterType::Trigger;
            if (hasDefault) Fail("a trigger has no default");
        } else {
            Fail("unknown type '" + type + "' (float, int, bool or trigger)");
        }
        controller_.parameters.push_back(std::move(parameter));
    }

    // --- clips

    void ReadClip(const json& c, std::size_t index) {
        AnimationClip clip;
        {
            // This scope closes before the one with the name opens, so a message says "clip 2"
            // while the name is unknown and "clip 'Run'" afterwards, never both.
            Scope scope(*this, "clip " + std::to_string(index + 1));
            AllowKeys(c, {"name", "duration", "loop", "event", "tracks"});
            clip.name = Name(c);
        }
        Scope scope(*this, "clip '" + clip.name + "'");
        if (FindClip(clip.name) >= 0) Fail("a second clip of that name");
        // Number would quietly fall back to 0 for a missing key, so presence is checked first. A
        // duration of 0 that is written out is accepted for a clip that does not loop.
        if (!c.contains("duration")) Fail("'duration' is missing");
        clip.duration = Number(c, "duration", 0.0f, 0.0f);
        clip.loop = Flag(c, "loop");
        if (clip.loop && clip.duration <= 0.0f) Fail("a looping clip needs a duration above 0");
        clip.event = Text(c, "event", false);
        if (const json* tracks = List(c, "tracks")) {
            for (std::size_t i = 0; i < tracks->size(); ++i) {
                Scope track(*this, "track " + std::to_string(i + 1));
                ReadTrack((*tracks)[i], clip);
            }
        }
        controller_.clips.push_back(std::move(clip));
    }

    void ReadTrack(const json& t, AnimationClip& clip) {
        AllowKeys(t, {"path", "position", "rotation", "scale"});
        std::string path = Text(t, "path", true);
        // "." in the file means the animator's own object, which is stored as "". Both spellings
        // therefore lead to the same part.
        if (path == ".") path.clear();
        ClipTrack track;
        // This may add the part with no channels yet. The check for at least one kind of key
        // further down ensures that no part is left that way, since failing there discards the
        // whole controller.
        track.part = PartIndex(path);
        // Comparing indices is enough, because PartIndex gives one path one index; "." and "" in
        // the same clip are caught as duplicates too.
        for (const auto& other : clip.tracks) {
            if (other.part == track.part) Fail("a second track for '" + path + "'");
        }
        std::uint8_t channels = 0;
        if (const json* keys = List(t, "position")) {
            track.position.keys = ReadKeys<Vector3>(*keys, "position", [](const Vector3& v) { return v; });
            channels |= kPositionChannel;
        }
        if (const json* keys = List(t, "rotation")) {
            track.rotation.keys =
                ReadKeys<Quaternion>(*keys, "rotation", [](const Vector3& v) { return math::Euler(v); });
            channels |= kRotationChannel;
        }
        if (const json* keys = List(t, "scale")) {
            track.scale.keys = ReadKeys<Vector3>(*keys, "scale", [](const Vector3& v) { return v; });
            channels |= kScaleChannel;
        }
        if (channels == 0) Fail("a track needs position, rotation or scale keys");
        // A part collects the channels of all clips: if one clip moves it (1) and another turns it
        // (2), it ends with 3, and the animator owns both its position and its rotation.
        controller_.parts[static_cast<std::size_t>(track.part)].channels |= channels;
        clip.tracks.push_back(std::move(track));
    }

    // Keys are [time, x, y, z], in time order; rotations as Euler degrees.
    template <class T, class Convert>
    std::vector<Keyframe<T>> ReadKeys(const json& list, const char* what, Convert convert) const {
        // A key list that is present but empty is refused, so a channel bit set by ReadTrack
        // stands for at least one key.
        if (list.empty()) Fail(std::string("'") + what + "' has no keys");
        std::vector<Keyframe<T>> keys;
        for (const auto& key : list) {
            if (!key.is_array() || key.size() != 4 ||
                !std::all_of(key.begin(), key.end(), [](const json& n) { return n.is_number(); }))
                Fail(std::string("a ") + what + " key must be [time, x, y, z]");
            const float time = key[0].get<float>();
            if (time < 0.0f) Fail(std::string("a ") + what + " key has a negative time");
            // Only a step backwards fails. Times 0, 0.5, 0.5 are accepted; 0, 0.5, 0.4 are not.
            if (!keys.empty() && time < keys.back().time) Fail(std::string(what) + " keys must be in time order");
            keys.push_back({time, convert(Vector3(key[1].get<float>(), key[2].get<float>(), key[3].get<float>()))});
        }
        return keys;
    }

    // Finds the part or appends it. Parts are never removed or reordered while reading, so the
    // indices stored in earlier tracks stay right, and clips that animate the same path share one
    // entry.
    int PartIndex(const std::string& path) {
        auto& parts = controller_.parts;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            if (parts[i].path == path) return static_cast<int>(i);
        }
        parts.push_back({path, 0});
        return static_cast<int>(parts.size() - 1);
    }

    int FindClip(std::string_view name) const {
        const auto& clips = controller_.clips;
        for (std::size_t i = 0; i < clips.size(); ++i) {
            if (clips[i].name == name) return static_cast<int>(i);
        }
        return -1;
    }

    // --- layers and their state machines

    void ReadLayer(const json& l) {
        AllowKeys(l, {"name", "weight", "default", "any", "states"});
        AnimatorLayer layer;
        layer.name = Text(l, "name", false);
        layer.weight = Number(l, "weight", 1.0f, 0.0f);
        // Number checks only a lower limit, so the upper one is tested here.
        if (layer.weight > 1.0f) Fail("'weight' must be at most 1");
        const json* states = List(l, "states");
        // With at least one state, the defaultState of 0 that the layer starts with is a valid
        // index even if "default" is left out.
        if (!states || states->empty()) Fail("a layer needs at least one state");
        // Names first, so that transitions may point at states further down.
        for (std::size_t i = 0; i < states->size(); ++i) {
            const json& s = (*states)[i];
            AnimatorState state;
            {
                Scope scope(*this, "state " + std::to_string(i + 1));
                AllowKeys(s, {"name", "clip", "speed", "transitions"});
                state.name = Name(s);
            }
            Scope scope(*this, "state '" + state.name + "'");
            if (FindState(layer, state.name) >= 0) Fail("a second state of that name");
            // No "clip" key and a null clip both leave the index at -1, a state without a clip. An
            // empty text is an error instead, because no clip can have an empty name.
            if (s.contains("clip") && !s["clip"].is_null()) {
                const std::string clip = Text(s, "clip", true);
                state.clip = FindClip(clip);
                if (state.clip < 0) Fail("no clip '" + clip + "'");
            }
            state.speed = Number(s, "speed", 1.0f, 0.0f);
            layer.states.push_back(std::move(state));
        }
        // Without this key the layer starts in the first state of the list.
        if (l.contains("default")) {
            const std::string name = Text(l, "default", true);
            layer.defaultState = FindState(layer, name);
            if (layer.defaultState < 0) Fail("no default state '" + name + "'");
        }
        if (const json* any = List(l, "any")) {
            Scope scope(*this, "any state");
            layer.anyState = ReadTransitions(*any, layer);
        }
        // The first pass added exactly one state per entry, so index i means the same state in
        // both lists. No state is added from here on, which keeps the reference valid while its
        // transitions are read.
        for (std::size_t i = 0; i < states->size(); ++i) {
            AnimatorState& state = layer.states[i];
            Scope scope(*this, "state '" + state.name + "'");
            if (const json* transitions = List((*states)[i], "transitions"))
                state.transitions = ReadTransitions(*transitions, layer);
        }
        controller_.layers.push_back(std::move(layer));
    }

    static int FindState(const AnimatorLayer& layer, std::string_view name) {
        for (std::size_t i = 0; i < layer.states.size(); ++i) {
            if (layer.states[i].name == name) return static_cast<int>(i);
        }
        return -1;
    }

    // Targets are looked up in the given layer only, so a transition cannot lead into another
    // layer. The layer's states must all have their names by now. The order of the file is kept.
    std::vector<AnimatorTransition> ReadTransitions(const json& list, const AnimatorLayer& layer) {
        std::vector<AnimatorTransition> out;
        for (std::size_t i = 0; i < list.size(); ++i) {
            Scope scope(*this, "transition " + std::to_string(i + 1));
            const json& t = list[i];
            AllowKeys(t, {"to", "conditions", "atEnd", "fade"});
            AnimatorTransition transition;
            const std::string to = Text(t, "to", true);
            transition.target = FindState(layer, to);
            if (transition.target < 0) Fail("no state '" + to + "'");
            if (const json* conditions = List(t, "conditions")) {
                for (const auto& c : *conditions) transition.conditions.push_back(ReadCondition(c));
            }
            transition.atEnd = Flag(t, "atEnd");
            transition.fade = Number(t, "fade", 0.0f, 0.0f);
            // An empty set of conditions always holds, so without atEnd such a transition would be
            // taken as soon as it was looked at. "conditions": [] counts as having none.
            if (transition.conditions.empty() && !transition.atEnd)
                Fail("a transition needs conditions or \"atEnd\": true");
            out.push_back(std::move(transition));
        }
        return out;
    }

    // {"trigger": "Shake"}, or {"parameter": "Velocity", "greater" | "less" | "equals": value}.
    TransitionCondition ReadCondition(const json& c) const {
        TransitionCondition condition;
        if (c.is_object() && c.contains("trigger")) {
            // "trigger" stands alone in its object; to combine it with a comparison, the
            // transition lists two conditions. The mode and threshold keep their defaults, which
            // are those of a trigger.
            AllowKeys(c, {"trigger"});
            const std::string name = Text(c, "trigger", true);
            condition.parameter = controller_.FindParameter(name);
            // The index has to be tested first: Parameter would use -1 as a huge position in the
            // list.
            if (condition.parameter < 0 || Parameter(condition).type != ParameterType::Trigger)
                Fail("no trigger parameter '" + name + "'");
            return condition;
        }
        AllowKeys(c, {"parameter", "greater", "less", "equals"});
        const std::string name = Text(c, "parameter", true);
        condition.parameter = controller_.FindParameter(name);
        if (condition.parameter < 0) Fail("no parameter '" + name + "'");
        const ParameterType type = Parameter(condition).type;
        if (type == ParameterType::Trigger) Fail("'" + name + "' is a trigger: write {\"trigger\": \"" + name + "\"}");
        // "parameter" is known to be present and other keys have been refused, so a size of 2
        // leaves exactly one comparison. "greater" together with "less" makes 3 and fails; a range
        // is written as two conditions.
        if (c.size() != 2) Fail("a condition needs exactly one of 'greater', 'less' or 'equals'");
        if (c.contains("equals")) {
            const json& value = c["equals"];
            condition.mode = ConditionMode::Equals;
            // A float parameter matches neither branch and ends in the error, so floats can only
            // be compared with 'greater' or 'less'.
            if (type == ParameterType::Int && value.is_number_integer()) {
                condition.threshold = static_cast<float>(value.get<int>());
            } else if (type == ParameterType::Bool && value.is_boolean()) {
                condition.threshold = value.get<bool>() ? 1.0f : 0.0f;
            } else {
                Fail("'equals' needs an int parameter and a whole number, or a bool parameter and true or false");
            }
            return condition;
        }
        if (type == ParameterType::Bool) Fail("a bool can only be compared with 'equals'");
        // Exactly one comparison is present and it is not 'equals', so if it is not "greater" it
        // must be "less". That matters because [] on a const object requires the key to exist.
        const char* key = c.contains("greater") ? "greater" : "less";
        condition.mode = c.contains("greater") ? ConditionMode::Greater : ConditionMode::Less;
        if (!c[key].is_number()) Fail(std::string("'") + key + "' must be a number");
        // An int parameter may have a fractional threshold: "greater": 2.5 holds from 3 upwards.
        condition.threshold = c[key].get<float>();
        return condition;
    }

    // Expects a condition whose parameter has been found; the index is not checked here.
    const AnimatorParameter& Parameter(const TransitionCondition& c) const {
        return controller_.parameters[static_cast<std::size_t>(c.parameter)];
    }

    std::string where_;
    // The open scopes, outermost first; changed only by Scope and read by Fail.
    std::vector<std::string> places_;
    // Filled in place, since the lookups by name search it while later parts are still being read.
    AnimatorController controller_;
};

}  // namespace

AnimatorController AnimatorController::FromJson(const nlohmann::json& data, std::string_view where) {
    // Each call gets its own reader, so nothing carries over from one controller to the next, not
    // even after a failed read.
    return ControllerReader(where).Read(data);
}

}  // namespace engine
