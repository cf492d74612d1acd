#pragma once
// The user interface of one engine: at the input step it lays out the active canvases, sends
// this frame's pointer events to the elements under the pointer and typed keys to the focused
// text field; when the render backend draws, it paints the canvases on the screen overlay.
// Headless, the same tree takes the same events, so tests press, drag and type without a window.
//
// A canvas adds this system to its engine when it wakes, so scenes need not ask for it.

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/ui/PointerRouter.h"

namespace engine {
class DrawList2D;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Canvas;
class InputField;

class UiSystem : public EngineSystem {
public:
    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The current engine's system: Find returns null when it has none, Current adds one.
    static UiSystem* Find();
    static UiSystem* Current();

    void AfterInput() override;
    void OnSceneUnloading() override;

    // Root canvases of this engine that are active, in drawing order (bottom first); valid
    // until the next call.
    const std::vector<Canvas*>& Canvases() const;
    // Lays out every active canvas now; the input step and painting do it on their own.
    void UpdateLayout();
    // The top-most raycast target under the point on an active canvas, or null.
    GameObject* Raycast(Vector2 screenPoint) const;

    // The field typed text goes to, or null.
    InputField* Focused() const { return focused_.Get(); }
    // Moves the focus (null for none) and tells the backend whether text entry is wanted.
    void SetFocus(InputField* field);

    // Paints the active canvases into list, bottom first (the overlay painter calls this).
    void Paint(DrawList2D& list);

private:
    Engine* engine_;
    PointerRouter pointer_;
    Ref<InputField> focused_;
    int painter_ = 0;
    // Kept from frame to frame, so that a frame takes nothing from the heap.
    mutable std::vector<Canvas*> canvases_;
    mutable std::vector<GameObject*> objects_;
};

}  // namespace engine::ui
