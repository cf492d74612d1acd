#pragma once
// The frame loop. One engine runs one scene at a time; backends (physics, animation, renderer,
// input, audio) plug in as systems. A frame, in order:
//
//   1. fixed steps, as many as the accumulated time asks for (0.02 s each):
//      FixedUpdate of every component, then each system's FixedStep (physics and its events)
//   2. each system's PollInput, the queued input is applied, then each system's AfterInput
//      (the user interface routes pointer and key events to its elements here)
//   3. Start of components that have not started
//   4. Update
//   5. resumed routines
//   6. LateUpdate
//   7. each system's AfterLateUpdate (animation and its clip-end events)
//   8. each system's Render
//   9. due delayed destroys, deferred destruction, then any scene load asked for this frame
//
// While paused, a frame is steps 2, 8 and 9 only, and takes no time.
//
// The headless runner is this loop with a fixed frame time and no render system.

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace engine {

class Engine;

// A backend that takes part in the frame. Every hook is optional.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void FixedStep(float) {}
    virtual void PollInput() {}
    // This frame's input is applied (Input); before Start and Update.
    virtual void AfterInput() {}
    virtual void AfterLateUpdate(float) {}
    virtual void Render() {}
    // After deferred destruction, before a scene load.
    virtual void EndOfFrame() {}
    // Before the scene is torn down for a load.
    virtual void OnSceneUnloading() {}
};

class Engine {
public:
    // The new engine becomes the current one until it is destroyed.
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();

    Scene& GetScene() { return *scene_; }
    // Null while the engine tears its scene down: the teardown hooks then find no scene.
    Scene* SceneIfAny() { return scene_.get(); }
    RoutineScheduler& Routines() { return routines_; }

    // --- systems, kept in the order added
    template <class T>
    T* GetSystem() const {
        for (const auto& s : systems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        }
        return nullptr;
    }
    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        systems_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
        return static_cast<T&>(*systems_.back());
    }
    template <class T>
    T& GetOrAddSystem() {
        if (T* t = GetSystem<T>()) return *t;
        return AddSystem<T>();
    }

    // --- the loop
    void Step(float frameTime);
    void RunFrames(int frames, float frameTime = kDefaultFrameTime);
    void RunSeconds(double seconds, float frameTime = kDefaultFrameTime);
    static constexpr float kDefaultFrameTime = 1.0f / 60.0f;
    // Asks the loop that drives this engine to stop (window closed, run finished).
    void RequestQuit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }
    // A paused engine still reads input, routes it to the user interface, draws, and loads a
    // scene asked for; simulated time, fixed steps, Start, the updates, routines and animation
    // stand still until it is resumed.
    void SetPaused(bool paused) { paused_ = paused; }
    bool Paused() const { return paused_; }
    // Set for runs whose frames nobody ever sees (a headless race): work that only shows, and
    // that no rule reads (the poses of parts that only draw, particles, trails, labels turned
    // to the camera, the camera's follow), is skipped. Off by default, so that tests can read
    // what would be drawn.
    void SetVisualsSkipped(bool skipped) { visualsSkipped_ = skipped; }
    bool VisualsSkipped() const { return visualsSkipped_; }
    // The current engine's setting; false without an engine.
    static bool SkipsVisuals() {
        const Engine* engine = Current();
        return engine && engine->visualsSkipped_;
    }

    // --- scenes: content/Scenes/<name>.json
    // At the end of this frame, destroys the scene and builds it afresh from its file.
    void LoadScene(std::string name) { pendingScene_ = std::move(name); }
    // At once (start-up, tests). False, with a message, if the file is missing or damaged.
    bool LoadSceneNow(const std::string& name);

    void DestroyLater(GameObject& object, float delay);

private:
    struct DelayedDestroy {
        Ref<GameObject> object;
        double time;
    };
    void FinishFrame();
    void StepPaused();

    Engine* previous_;
    // By index: a hook may add a system (a canvas or a sound created in a physics event), which
    // then takes part from this pass on.
    template <class F>
    void ForEachSystem(F&& f) {
        for (std::size_t i = 0; i < systems_.size(); ++i) f(systems_[i].get());
    }

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    RoutineScheduler routines_;
    std::unique_ptr<Scene> scene_;
    double accumulator_ = 0.0;
    std::optional<std::string> pendingScene_;
    std::vector<DelayedDestroy> delayed_;
    bool quit_ = false;
    bool paused_ = false;
    bool visualsSkipped_ = false;
};

}  // namespace engine
