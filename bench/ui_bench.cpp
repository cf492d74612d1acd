// The user interface's share of a frame: laying out and routing a frame's pointer events, and
// painting, on a menu-sized canvas.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

using namespace engine;

namespace {

// A grid of buttons, each with an outline and a caption, as a busy screen has.
ui::UiSystem& BuildMenu(Engine& engine, int buttons) {
    Screen::SetSize(1080, 1920);
    Scene& scene = engine.GetScene();
    GameObject& canvas = scene.CreateObject("Menu");
    canvas.AddComponent<ui::Canvas>();
    for (int i = 0; i < buttons; ++i) {
        GameObject& b = scene.CreateObject("Button" + std::to_string(i), &canvas.GetTransform());
        auto& rect = b.AddComponent<ui::RectTransform>();
        rect.AnchorMin = rect.AnchorMax = Vector2(0.0f);
        rect.AnchoredPosition = {100.0f + static_cast<float>(i % 4) * 250.0f, 100.0f + static_cast<float>(i / 4) * 150.0f};  // NOLINT(bugprone-integer-division): the grid row
        rect.SizeDelta = {220, 120};
        b.AddComponent<ui::Image>();
        b.AddComponent<ui::Button>();
        b.AddComponent<ui::Outline>();
        GameObject& label = scene.CreateObject("Text", &b.GetTransform());
        label.AddComponent<ui::Text>().SetText("Button " + std::to_string(i));
    }
    return engine.GetOrAddSystem<ui::UiSystem>();
}

void RouteAFrameOfDragging(benchmark::State& state) {
    Engine engine;
    ui::UiSystem& ui = BuildMenu(engine, static_cast<int>(state.range(0)));
    // The press is queued, applied and routed before the loop and never released, so each timed
    // move belongs to a drag. Its point equals the first button's anchored position.
    Input::QueuePointerDown({100, 100});
    Input::ApplyQueued();
    ui.AfterInput();
    float x = 100.0f;
    for (auto _ : state) {
        Input::QueuePointerMove({x, 110.0f});
        Input::ApplyQueued();
        ui.AfterInput();
        // The pointer sweeps along the first row in steps of 3, from 100 up to 1003, and then
        // starts again at 100.
        x = x > 1000.0f ? 100.0f : x + 3.0f;
    }
}
BENCHMARK(RouteAFrameOfDragging)->Arg(12)->Arg(48);

void PaintTheMenu(benchmark::State& state) {
    Engine engine;
    ui::UiSystem& ui = BuildMenu(engine, static_cast<int>(state.range(0)));
    DrawList2D list;
    for (auto _ : state) {
        // Without this the list would keep the vertices of earlier iterations, and each paint
        // would add to a longer one.
        list.Clear();
        ui.Paint(list);
        benchmark::DoNotOptimize(list.Vertices().data());
    }
}
// 12 and 48 buttons make 3 and 12 rows, which shows how painting grows with the number of
// elements.
BENCHMARK(PaintTheMenu)->Arg(12)->Arg(48);

}  // namespace
