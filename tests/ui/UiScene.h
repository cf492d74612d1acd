/*
 * Supplies the scene and the scripted pointer shared by the UI tests. UiScene owns an engine,
 * builds canvases and elements in its scene, and turns a press, move or release into a queued
 * Input event followed by one engine step. The UI handles the event during that step, so a test
 * can check the outcome as soon as the call returns. PointerRecorder is a component to put on an
 * element whose events a test wants to read back.
 */
#pragma once
// A small user interface built in code on a running engine, and scripted pointer input for it.

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/render/DrawList2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace ui_scene {

using engine::GameObject;
using engine::Vector2;

// Records every pointer event it receives as "<kind> x,y".
class PointerRecorder : public engine::Component,
                        public engine::ui::IPointerDownHandler,
                        public engine::ui::IDragHandler,
                        public engine::ui::IPointerUpHandler {
    ENGINE_COMPONENT(PointerRecorder)
public:
    std::vector<std::string> log;
    void OnPointerDown(const engine::ui::PointerEventData& e) override { Add("down", e.position); }
    void OnDrag(const engine::ui::PointerEventData& e) override { Add("drag", e.position); }
    void OnPointerUp(const engine::ui::PointerEventData& e) override { Add("up", e.position); }

private:
    // The casts drop fractions, so tests should use whole coordinates: a drag to (320, 340) is
    // logged as "drag 320,340".
    void Add(const char* kind, Vector2 p) {
        log.push_back(std::string(kind) + " " + std::to_string(static_cast<int>(p.x)) + "," +
                      std::to_string(static_cast<int>(p.y)));
    }
};

// Works as a local object or as a base of a test fixture. Either way a new scene brings a new
// engine, so objects do not carry over between tests.
class UiScene {
public:
    // The size is set in the body, after the members, so the engine already exists by then. Screen
    // is shared by the whole process, and setting it here replaces a size left by an earlier test.
    explicit UiScene(int width = 1080, int height = 1920) { engine::Screen::SetSize(width, height); }

    engine::Engine engine;
    // Refers into engine and must stay declared after it.
    engine::Scene& scene = engine.GetScene();

    GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        GameObject& o = scene.CreateObject(name);
        o.AddComponent<engine::ui::Canvas>().SortingOrder = sortingOrder;
        return o;
    }

    // An element with an image (a raycast target) centred on `centre` of a 1080 x 1920 canvas.
    GameObject& MakeElement(const std::string& name, GameObject& parent, Vector2 centre, Vector2 size) {
        GameObject& o = scene.CreateObject(name, &parent.GetTransform());
        auto& rect = o.AddComponent<engine::ui::RectTransform>();
        // Both anchors sit at the parent's lower-left corner, so the offset is a plain coordinate
        // and sizeDelta the full size. Under a parent other than the canvas, the centre counts
        // from that parent's corner.
        rect.AnchorMin = rect.AnchorMax = Vector2(0.0f);
        rect.AnchoredPosition = centre;
        rect.SizeDelta = size;
        o.AddComponent<engine::ui::Image>();
        return o;
    }

    void Step() { engine.Step(1.0f / 60.0f); }
    void Press(Vector2 p) {
        engine::Input::QueuePointerDown(p);
        Step();
    }
    void Move(Vector2 p) {
        engine::Input::QueuePointerMove(p);
        Step();
    }
    void Release(Vector2 p) {
        engine::Input::QueuePointerUp(p);
        Step();
    }
    // Takes two frames, one for the press and one for the release. To get both into a single
    // frame, queue them on Input and call Step once.
    void Tap(Vector2 p) {
        Press(p);
        Release(p);
    }

    // Adds the system if the engine does not have it yet, so layout tests can ask for a layout
    // without running a frame first.
    engine::ui::UiSystem& Ui() { return engine.GetOrAddSystem<engine::ui::UiSystem>(); }
};

}  // namespace ui_scene
