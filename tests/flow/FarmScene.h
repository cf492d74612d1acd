#pragma once
// The game's real scene on a headless engine with fresh in-memory device services, a portrait
// 1080 x 1920 screen (so screen pixels are canvas units) and the global state reset.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/RegisterAll.h"
#include "flow/GameManager.h"
#include "model/DataState.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Resources.h"
#include "platform/device/DeviceServices.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "support/FreshGame.h"

namespace farm_scene {

class FarmScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        test_support::StartFresh(GameState::MAIN_MENU);
        engine::Screen::SetSize(1080, 1920);
    }

    // Loads the scene and runs its first frame (the managers' set-up).
    void Load() {
        ASSERT_TRUE(engine.LoadSceneNow("Farm"));
        Step();
        ASSERT_TRUE(GameManager::Instance);
    }

    void Step() { engine.Step(kFrame); }
    void Run(double seconds) { engine.RunSeconds(seconds, kFrame); }

    // A press and a release at p, one frame each (the release is the tap).
    void Tap(engine::Vector2 p = {540, 960}) {
        engine::Input::QueuePointerDown(p);
        Step();
        engine::Input::QueuePointerUp(p);
        Step();
    }
    // Taps the middle of a user-interface element.
    void TapOn(const std::string& path) {
        const engine::Vector3 p = Object(path).GetTransform().Position();
        Tap({p.x, p.y});
    }

    // By path from a top-level object ("MainMenu/PlayButton"), active or not.
    engine::GameObject& Object(const std::string& path) {
        const std::size_t slash = path.find('/');
        const std::string root = path.substr(0, slash);
        for (engine::GameObject* o : engine.GetScene().Roots()) {
            if (o->Name() != root || o->IsDestroyPending()) continue;
            if (slash == std::string::npos) return *o;
            if (engine::Transform* t = o->GetTransform().Find(path.substr(slash + 1))) return t->GetGameObject();
        }
        throw std::runtime_error("no object " + path);
    }
    engine::ui::Text& TextOf(const std::string& name) {
        auto* t = Object(name).GetComponent<engine::ui::Text>();
        if (!t) throw std::runtime_error("no text on " + name);
        return *t;
    }
    // The names of the screens that are showing, in the manager's order.
    std::string Showing() {
        std::string out;
        for (const char* name : {"MainMenu", "FindingOpponentMenu", "TutorialMenu", "InGameMenu", "WinMenu", "LoseMenu"}) {
            if (Object(name).ActiveSelf()) out += std::string(out.empty() ? "" : " ") + name;
        }
        return out;
    }

    engine::Engine engine;
};

}  // namespace farm_scene
