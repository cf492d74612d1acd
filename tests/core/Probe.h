/*
 * Records the hooks the engine calls, so that tests can compare order and counts as plain strings.
 * Probe writes to the one list behind Log(), and CountOf reads from it. That list lasts as long as
 * the process, so a test has to clear it before it measures.
 */
#pragma once
// Test components that record what the engine calls on them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"

namespace testing_probe {

inline std::vector<std::string>& Log() {
    // A static in an inline function is one object for the whole program, so the test files that
    // include this share the same log.
    static std::vector<std::string> log;
    return log;
}

// Appends "<label>.<hook>" for every hook it receives.
class Probe : public engine::Component {
    ENGINE_COMPONENT(Probe)
public:
    // Read anew at each call, so a later change affects only the entries that follow.
    std::string Label = "probe";
    engine::Ref<engine::GameObject> Target;
    engine::Ref<Probe> Buddy;
    int Count = 0;

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("Label", Label);
        v.Field("Target", Target);
        v.Field("Buddy", Buddy);
        v.Field("Count", Count);
    }
    void Awake() override { Log().push_back(Label + ".Awake"); }
    void OnEnable() override { Log().push_back(Label + ".OnEnable"); }
    void Start() override { Log().push_back(Label + ".Start"); }
    void FixedUpdate() override { Log().push_back(Label + ".FixedUpdate"); }
    void Update() override { Log().push_back(Label + ".Update"); }
    void LateUpdate() override { Log().push_back(Label + ".LateUpdate"); }
    void OnDisable() override { Log().push_back(Label + ".OnDisable"); }
    void OnDestroy() override { Log().push_back(Label + ".OnDestroy"); }
};

inline void RegisterProbe() { engine::ComponentRegistry::Add<Probe>(); }

inline int CountOf(const std::string& entry) {
    int n = 0;
    // The comparison binds tighter than +=, so each match adds 1. Entries must match in full:
    // "probe.Update" does not count "probe.LateUpdate".
    for (const auto& e : Log()) n += e == entry;
    return n;
}

// A fresh engine reading the test fixtures' content, with the probe registered and its log empty.
class FixtureContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterProbe();
        engine::Resources::SetRoot(FARMRACE_TEST_FIXTURES "/content");
        Log().clear();
    }
    // The content root is static and would carry over into later tests, so it is set back here.
    void TearDown() override { engine::Resources::SetRoot(FARMRACE_CONTENT_DIR); }
    engine::Engine engine;
};

}  // namespace testing_probe
