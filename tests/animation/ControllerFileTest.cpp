/*
 * Checks how animator controller files are found, cached and validated. Tests of LoadResource go
 * through the resource root, which the fixture points at the test content; tests of FromJson pass
 * JSON text straight in, with a source name for messages. The two report trouble differently:
 * LoadResource prints a message and returns null, while FromJson throws a ContentError. The
 * rejection table pins the wording and the stated place of each mistake, so changing a message
 * means changing its row.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimatorController.h"
#include "platform/core/Content.h"
#include "platform/core/Resources.h"

using namespace engine;

namespace {

class ControllerFile : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetRoot(FARMRACE_TEST_FIXTURES "/content"); }
    // The root is shared by the whole process, so it is put back for tests that expect the real
    // content.
    void TearDown() override { Resources::SetRoot(FARMRACE_CONTENT_DIR); }
};

TEST_F(ControllerFile, MissingOrDamagedFileGivesOneMessageAndNull) {
    // A path that climbs out of the root with ".." is answered like a name that does not exist.
    const std::pair<const char*, const char*> cases[] = {
        {"Animations/NoSuchController", "no animator controller 'Animations/NoSuchController'"},
        {"Animations/Broken", "cannot load animator controller 'Animations/Broken'"},
        {"../Animations/Farmer", "no animator controller"},
    };
    for (const auto& [path, message] : cases) {
        testing::internal::CaptureStderr();
        EXPECT_EQ(AnimatorController::LoadResource(path), nullptr) << path;
        // The second call is deliberate: the failure must be remembered, giving null again without
        // another message.
        EXPECT_EQ(AnimatorController::LoadResource(path), nullptr) << path;
        const std::string err = testing::internal::GetCapturedStderr();
        const auto first = err.find(message);
        EXPECT_NE(first, std::string::npos) << err;
        // Looks for a repeat just past the first hit. If there was no hit, npos + 1 wraps to 0 and
        // the whole text is searched again, so only the check above fails.
        EXPECT_EQ(err.find(message, first + 1), std::string::npos) << "a second message for " << path;
    }
}

TEST_F(ControllerFile, LoadsOnceAndNamesEveryAnimatedPartOnce) {
    const auto controller = AnimatorController::LoadResource("Animations/Farmer");
    ASSERT_NE(controller, nullptr);
    // Compares pointers, not contents: the second load must return the same shared controller.
    EXPECT_EQ(AnimatorController::LoadResource("Animations/Farmer"), controller);
    std::vector<std::pair<std::string, int>> parts;
    for (const auto& p : controller->parts) parts.emplace_back(p.path, p.channels);
    // Order counts, since the vectors are compared element by element. The empty path is the
    // animator's own object, and Body has one entry with both channel bits joined.
    const std::vector<std::pair<std::string, int>> expected = {
        {"Body", kPositionChannel | kRotationChannel}, {"", kRotationChannel}, {"Body/Arm", kRotationChannel}};
    EXPECT_EQ(parts, expected);
}

// Each mistake is caught when the file is read, with a message that points at it.
TEST_F(ControllerFile, MistakesAreRejectedWithTheirPlace) {
    const std::string idle = R"({"name": "Idle", "duration": 1, "loop": true})";
    const std::string idleState = R"({"name": "Idle", "clip": "Idle"})";
    // Builds a file that is valid except for what the caller splices in. It declares one parameter
    // of each type for conditions to name. extra goes in front of "states", so it must be empty or
    // end with a comma; state may hold several objects separated by commas.
    const auto withLayer = [&](const std::string& extra, const std::string& state) {
        return R"({"parameters": [{"name": "Speed", "type": "float"}, {"name": "Go", "type": "trigger"},
                   {"name": "Mode", "type": "int"}, {"name": "On", "type": "bool"}],
                  "clips": [)" +
               idle + R"(], "layers": [{"name": "Base", )" + extra + R"("states": [)" + state + "]}]}";
    };
    const auto withTransition = [&](const std::string& transition) {
        return withLayer("", R"({"name": "Idle", "clip": "Idle", "transitions": [)" + transition + "]}");
    };
    // message is just a piece of the expected text. Where it gives a place, layers count from 0
    // but states, tracks and transitions count from 1, so "layer 0, state 1" is the first state of
    // the first layer.
    struct Case {
        std::string text;
        const char* message;
    };
    // Many parameter and clip rows also have empty layers yet expect the earlier mistake to be
    // named, so parameters and clips must be checked before the layer count. In the row with two
    // tracks, "." and "" mean the same object, which makes the second a duplicate.
    const Case cases[] = {
        {R"({"layers": []})", "at least one layer"},
        {R"({"layer": []})", "unknown key 'layer'"},
        {R"({"parameters": [{"name": "A", "type": "double"}], "layers": []})", "unknown type 'double'"},
        {R"({"parameters": [{"name": "A", "type": "trigger", "default": true}], "layers": []})",
         "a trigger has no default"},
        {R"({"parameters": [{"name": "A", "type": "int"}, {"name": "A", "type": "int"}], "layers": []})",
         "a second parameter 'A'"},
        {R"({"clips": [{"name": "W", "duration": 0, "loop": true}], "layers": []})", "clip 'W': a looping clip needs"},
        {R"({"clips": [{"name": "W"}], "layers": []})", "'duration' is missing"},
        {R"({"clips": [{"name": "W", "duration": 1, "tracks": [
            {"path": "A", "position": [[0.5, 0, 0, 0], [0.2, 1, 1, 1]]}]}], "layers": []})",
         "clip 'W', track 1: position keys must be in time order"},
        {R"({"clips": [{"name": "W", "duration": 1, "tracks": [{"path": "A", "scale": [[0, 1, 1]]}]}], "layers": []})",
         "a scale key must be [time, x, y, z]"},
        {R"({"clips": [{"name": "W", "duration": 1, "tracks": [{"path": "A"}]}], "layers": []})",
         "a track needs position, rotation or scale keys"},
        {R"({"clips": [{"name": "W", "duration": 1, "tracks": [{"path": ".", "position": [[0, 0, 0, 0]]},
            {"path": "", "scale": [[0, 1, 1, 1]]}]}], "layers": []})",
         "a second track for ''"},
        {withLayer("", ""), "layer 0: a layer needs at least one state"},
        {withLayer(R"("weight": 1.5, )", idleState), "'weight' must be at most 1"},
        {withLayer(R"("default": "Sleep", )", idleState), "no default state 'Sleep'"},
        {withLayer("", R"({"name": "Idle", "clip": "Sleep"})"), "state 'Idle': no clip 'Sleep'"},
        {withLayer("", R"({"name": "Idle"}, {"name": "Idle"})"), "state 'Idle': a second state of that name"},
        {withLayer("", R"({"name": "Idle", "loop": true})"), "layer 0, state 1: unknown key 'loop'"},
        {withTransition(R"({"to": "Walk", "atEnd": true})"), "state 'Idle', transition 1: no state 'Walk'"},
        {withTransition(R"({"to": "Idle"})"), "a transition needs conditions or \"atEnd\": true"},
        {withTransition(R"({"to": "Idle", "atEnd": true, "fade": -1})"), "'fade' must be at least"},
        {withTransition(R"({"to": "Idle", "conditions": [{"trigger": "Speed"}]})"), "no trigger parameter 'Speed'"},
        {withTransition(R"({"to": "Idle", "conditions": [{"parameter": "Go", "greater": 0}]})"), "'Go' is a trigger"},
        {withTransition(R"({"to": "Idle", "conditions": [{"parameter": "Speed", "equals": 1}]})"), "'equals' needs"},
        {withTransition(R"({"to": "Idle", "conditions": [{"parameter": "Mode", "equals": 1.5}]})"), "'equals' needs"},
        {withTransition(R"({"to": "Idle", "conditions": [{"parameter": "On", "greater": 0}]})"),
         "a bool can only be compared with 'equals'"},
        {withTransition(R"({"to": "Idle", "conditions": [{"parameter": "Speed", "greater": 1, "less": 2}]})"),
         "exactly one of"},
        {withTransition(R"({"to": "Idle", "conditions": [{"parameter": "Sped", "less": 1}]})"), "no parameter 'Sped'"},
        {withLayer(R"("any": [{"to": "Idle", "conditions": [{"trigger": "Go"}], "delay": 1}], )", idleState),
         "layer 0, any state, transition 1: unknown key 'delay'"},
    };
    for (const Case& c : cases) {
        try {
            // Only ContentError is caught: a slip in a row's own JSON syntax throws another type,
            // leaves the loop and fails the test.
            AnimatorController::FromJson(nlohmann::json::parse(c.text), "Test/Controller");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const content::ContentError& e) {
            const std::string what = e.what();
            // rfind with position 0 can match only at the start, so the message must begin with
            // the source name.
            EXPECT_EQ(what.rfind("Test/Controller", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << "wanted '" << c.message << "' in: " << what;
        }
    }
}

TEST_F(ControllerFile, WellFormedVariantsAreAccepted) {
    // Covers the optional parts: a state with no clip key, a null clip, a speed of 0, and a
    // transition to a state declared after it.
    const auto controller = AnimatorController::FromJson(nlohmann::json::parse(R"({
        "parameters": [{"name": "On", "type": "bool", "default": true}, {"name": "Mode", "type": "int", "default": 2}],
        "layers": [{"states": [
            {"name": "Empty", "transitions": [{"to": "Second", "conditions": [{"parameter": "On", "equals": false}]}]},
            {"name": "Second", "clip": null, "speed": 0}]}]})"),
                                                         "inline");
    ASSERT_EQ(controller.parameters.size(), 2u);
    // A bool's default is kept in the integer field, true as 1.
    EXPECT_EQ(controller.parameters[0].defaultInt, 1);
    EXPECT_EQ(controller.parameters[1].defaultInt, 2);
    // -1 marks a state without a clip; other values index the clips.
    EXPECT_EQ(controller.layers[0].states[0].clip, -1);
    EXPECT_FLOAT_EQ(controller.layers[0].weight, 1.0f);
}

}  // namespace
