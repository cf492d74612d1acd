// The opponent search's line-up on the real templates (three bots destroyed and three made,
// dressed and named), and a frame of the human steered by the stick with the camera following.

#include <benchmark/benchmark.h>

#include <memory>

#include "bots/BotsComponents.h"
#include "contestants/ContestantComponents.h"
#include "contestants/SteeringComponents.h"
#include "flow/OpponentSearchComponents.h"
#include "model/ModelComponents.h"
#include "platform/animation/AnimationComponents.h"
#include "platform/physics/RegisterPhysics.h"
#include "platform/render/RegisterRender.h"
#include "platform/ui/UiComponents.h"
#include "world/WorldComponents.h"
#include "contestants/JoystickController.h"
#include "contestants/MainCameraController.h"
#include "contestants/PlayerController.h"
#include "flow/FindingOpponentManager.h"
#include "model/DataState.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/device/PreferenceStore.h"
#include "platform/physics/GroundCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace {

// The simulated step is fixed, so the work in a frame does not depend on how fast the machine runs
// the benchmark.
constexpr float kFrame = 1.0f / 60.0f;

// Sets up what both benchmarks need: registered components, process-wide state and a small scene
// with ground, camera, joystick and opponent search. The three pointers refer to components inside
// the engine's scene and own nothing, so they are good only as long as this object's engine lives.
// The engine is a member with no initializer in the constructor, so it already exists when the
// constructor's body runs.
struct SearchScene {
    SearchScene() {
        // What the contestant templates and this scene hold (the program's full list is in the app).
        RegisterModelComponents();
        RegisterAnimationComponents();
        RegisterPhysicsComponents();
        ui::RegisterUiComponents();
        RegisterRenderComponents();
        RegisterWorldComponents();
        RegisterContestantComponents();
        RegisterBotsComponents();
        RegisterSteeringComponents();
        RegisterOpponentSearchComponents();
        Resources::SetRoot(FARMRACE_CONTENT_DIR);
        // A store without a file, so the benchmark neither reads nor changes saved preferences.
        PreferenceStore::SetCurrent(std::make_unique<PreferenceStore>());
        // The game state is static and outlives any one scene, so it is set here rather than taken
        // over from whatever ran earlier.
        DataState::GameState = GameState::MAIN_MENU;
        Scene& scene = engine.GetScene();
        scene.CreateObject("Ground").AddComponent<GroundCollider>();
        GameObject& camera = scene.CreateObject("Main Camera");
        camera.SetTag("MainCamera");
        camera.AddComponent<Camera>();
        camera.GetTransform().SetPosition({2, 11, -9});
        follower = &camera.AddComponent<MainCameraController>();
        GameObject& canvas = scene.CreateObject("InGameMenu");
        canvas.AddComponent<ui::Canvas>();
        GameObject& area = scene.CreateObject("JoystickArea", &canvas.GetTransform());
        area.AddComponent<ui::Image>();
        GameObject& base = scene.CreateObject("JoystickContainer", &area.GetTransform());
        base.AddComponent<ui::RectTransform>().SizeDelta = {320, 320};
        scene.CreateObject("JoystickContent", &base.GetTransform()).AddComponent<ui::RectTransform>();
        stick = &area.AddComponent<JoystickController>();
        stick->JoystickContainer = base.GetComponent<ui::RectTransform>();
        // Called by hand at this point so that Awake runs with JoystickContainer assigned; the
        // field was still unset when AddComponent returned.
        stick->Awake();
        search = &scene.CreateObject("FindingOpponentManager").AddComponent<FindingOpponentManager>();
        search->JoystickController = stick;
        search->MainCameraController = follower;
        // One frame passes before any timing, with the search already holding its stick and
        // camera, so that first-frame work stays out of the results.
        engine.Step(kFrame);
    }
    Engine engine;
    MainCameraController* follower = nullptr;
    JoystickController* stick = nullptr;
    FindingOpponentManager* search = nullptr;
};

// Replacing the bots and stepping the engine are timed together, because part of the work of a
// replacement falls in the frame after the call. Without the step, that work would be missed and
// would build up from one iteration to the next.
void BM_OneLineUpOfTheSearch(benchmark::State& state) {
    SearchScene s;
    for (auto _ : state) {
        s.search->FakeBotInformations();
        s.engine.Step(kFrame);  // the replaced bots are torn down, the new ones start
    }
    state.SetLabel("three bots replaced, one frame");
}
BENCHMARK(BM_OneLineUpOfTheSearch);

// The order matters: the player is spawned, the state becomes IN_GAME, and one frame passes before
// the stick is touched. The pointer events go straight to the joystick, not through the input
// queue.
void BM_HumanSteeredByTheStick(benchmark::State& state) {
    SearchScene s;
    s.search->SpawnPlayer();
    DataState::GameState = GameState::IN_GAME;
    s.engine.Step(kFrame);
    ui::PointerEventData press;
    press.position = {540, 400};
    s.stick->OnPointerDown(press);
    ui::PointerEventData drag;
    // The drag ends 60 pixels across and 80 along y from the press, which is 100 pixels away in
    // the direction (0.6, 0.8).
    drag.position = {600, 480};
    s.stick->OnDrag(drag);
    // Sixty frames pass untimed, so the loop measures steady running and not the start. No pointer
    // release is sent, so the stick stays held throughout.
    s.engine.RunSeconds(1.0, kFrame);
    for (auto _ : state) s.engine.Step(kFrame);
    state.SetLabel("one frame: stick routine, contestant, camera, labels");
    // Put back because this static value outlives the scene.
    DataState::GameState = GameState::MAIN_MENU;
}
BENCHMARK(BM_HumanSteeredByTheStick);

}  // namespace
