#include "platform/core/Engine.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "platform/core/Content.h"
#include "platform/core/Failure.h"
#include "platform/core/Input.h"

namespace engine {

namespace {
Engine* gCurrent = nullptr;
}

Engine::Engine() : previous_(gCurrent), scene_(std::make_unique<Scene>(this, "Untitled", true)) {
    gCurrent = this;
    Time::elapsed_ = 0.0;
    Time::deltaTime_ = 0.0f;
    Time::frameCount_ = 0;
    Input::Reset();
}

Engine::~Engine() {
    // Components may reach systems while they are torn down, so the scene goes first.
    for (auto& s : systems_) s->OnSceneUnloading();
    scene_.reset();
    systems_.clear();
    gCurrent = previous_;
}

Engine* Engine::Current() { return gCurrent; }

void Engine::Step(float frameTime) {
    Engine* const outer = gCurrent;
    gCurrent = this;
    if (paused_) {
        StepPaused();
        gCurrent = outer;
        return;
    }
    const double frameStart = Time::elapsed_;

    accumulator_ += frameTime;
    // A tiny tolerance so that frame times that are exact multiples of the step (in decimal)
    // do not lose a step to rounding.
    constexpr double kStep = Time::kFixedDeltaTime;
    int steps = 0;
    while (accumulator_ + 1e-9 >= kStep) {
        accumulator_ -= kStep;
        Time::deltaTime_ = Time::kFixedDeltaTime;
        Time::elapsed_ = frameStart + kStep * steps;
        scene_->FixedUpdate();
        ForEachSystem([&](EngineSystem* s) { Guarded("physics step", [&] { s->FixedStep(Time::kFixedDeltaTime); }); });
        ++steps;
    }

    Time::elapsed_ = frameStart + frameTime;
    Time::deltaTime_ = frameTime;
    ++Time::frameCount_;

    ForEachSystem([&](EngineSystem* s) { Guarded("input", [&] { s->PollInput(); }); });
    Input::ApplyQueued();
    ForEachSystem([&](EngineSystem* s) { Guarded("input", [&] { s->AfterInput(); }); });
    scene_->StartNew();
    scene_->Update();
    routines_.ResumeDue();
    scene_->LateUpdate();
    ForEachSystem([&](EngineSystem* s) { Guarded("animation", [&] { s->AfterLateUpdate(frameTime); }); });
    ForEachSystem([&](EngineSystem* s) { Guarded("render", [&] { s->Render(); }); });
    FinishFrame();
    gCurrent = outer;
}

void Engine::StepPaused() {
    Time::deltaTime_ = 0.0f;
    ++Time::frameCount_;
    ForEachSystem([&](EngineSystem* s) { Guarded("input", [&] { s->PollInput(); }); });
    Input::ApplyQueued();
    ForEachSystem([&](EngineSystem* s) { Guarded("input", [&] { s->AfterInput(); }); });
    ForEachSystem([&](EngineSystem* s) { Guarded("render", [&] { s->Render(); }); });
    FinishFrame();
}

void Engine::FinishFrame() {
    const double now = Time::elapsed_;
    std::erase_if(delayed_, [&](DelayedDestroy& d) {
        if (!d.object) return true;
        if (d.time > now) return false;
        scene_->Destroy(*d.object);
        return true;
    });
    scene_->EndOfFrame();
    ForEachSystem([&](EngineSystem* s) { Guarded("end of frame", [&] { s->EndOfFrame(); }); });
    if (pendingScene_) {
        const std::string name = std::move(*pendingScene_);
        pendingScene_.reset();
        // A reload that fails leaves the game without a scene: counted like a failing callback,
        // so whatever relies on the reload sees it.
        if (!LoadSceneNow(name)) {
            ReportFailure("scene load", std::make_exception_ptr(std::runtime_error("scene '" + name + "' did not load")));
        }
    }
}

void Engine::RunFrames(int frames, float frameTime) {
    for (int i = 0; i < frames && !quit_; ++i) Step(frameTime);
}

void Engine::RunSeconds(double seconds, float frameTime) {
    // Whole frames, counted up front: summing float frame times would drift by one now and then.
    const auto frames = static_cast<int>(std::ceil(seconds / frameTime - 1e-4));
    RunFrames(frames, frameTime);
}

bool Engine::LoadSceneNow(const std::string& name) {
    Engine* const outer = gCurrent;
    gCurrent = this;
    ForEachSystem([&](EngineSystem* s) { Guarded("scene unload", [&] { s->OnSceneUnloading(); }); });
    scene_->Clear();
    routines_.Clear();
    paused_ = false;  // a pause belongs to the scene it was made in
    delayed_.clear();
    scene_ = std::make_unique<Scene>(this, name, true);
    const bool ok = content::BuildScene(*scene_, name);
    gCurrent = outer;
    return ok;
}

void Engine::DestroyLater(GameObject& object, float delay) {
    delayed_.push_back({Ref<GameObject>(&object), Time::elapsed_ + delay});
}

}  // namespace engine
