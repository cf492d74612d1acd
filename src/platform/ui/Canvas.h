#pragma once
// The root of one screen of user interface, drawn over the 3D scene. The canvas object's
// active flag shows and hides the whole screen: an inactive canvas is neither drawn nor
// receives pointer events.
//
// The canvas scales its tree so that a ReferenceResolution area always fits the screen: on a
// portrait phone of that shape it fills it exactly; on a taller phone or a landscape window the
// canvas grows in the other direction, so anchored elements move to the edges and nothing is
// cut off or squeezed.

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/EnabledList.h"
#include "platform/core/MathUtil.h"

namespace engine::ui {

class RectTransform;

class Canvas final : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    int SortingOrder = 0;  // canvases with a higher order draw later and take the pointer first
    Vector2 ReferenceResolution{1080.0f, 1920.0f};
    // Scale by the screen's shorter side against the reference's shorter side instead: a canvas
    // whose elements hug the edges (a race's HUD) then keeps its size in a landscape window,
    // where fitting the whole portrait area would shrink it to half. Its elements must fit a
    // square of the reference's shorter side.
    bool ScaleWithShorterSide = false;

    void VisitFields(FieldVisitor& v) override {
        v.Field("SortingOrder", SortingOrder);
        v.Field("ReferenceResolution", ReferenceResolution);
        v.Field("ScaleWithShorterSide", ScaleWithShorterSide);
    }

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The screen in canvas units.
    Vector2 Size() const;
    // False for a canvas inside another canvas, which lays out as an ordinary element of it.
    bool IsRootCanvas() const;

    // Places the canvas over the screen, then every rectangle below it, parents first. The user
    // interface does this at the input step and before drawing.
    void UpdateLayout();

    // Enabled canvases on active objects, of every live scene, in the order they were enabled.
    static const std::vector<Canvas*>& Active();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // Every object below the canvas in the order the layout visits them, parents first: its
    // rectangle (null for none) and the index of its parent's entry. Worked out again only when
    // the scene's tree changed, so a frame's layout is a walk down a list.
    struct Element {
        RectTransform* rect;
        int parent;
        bool operator==(const Element&) const = default;
    };
    // What the layout of one element is worked out from, and the local x, y it leaves.
    struct Placed {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, local;
    };
    void ListElements();
    static Placed PlacedOf(const RectTransform& rect);
    // True when the tree, the canvas's own size and every element are as the last layout left
    // them, so that laying out again would set nothing.
    bool AsLaidOut(Vector2 size) const;

    EnabledList<Canvas> enabled_{this};
    std::vector<Element> elements_;
    std::vector<Element> listing_;  // ListElements', kept for its storage
    std::vector<Vector2> sizes_;  // each element's Size(), filled in by the layout
    std::vector<Placed> placed_;  // each element's, after the last layout (empty: none yet)
    std::uint64_t listedAt_ = 0;  // the scene's TreeVersion() when elements_ was made
};

}  // namespace engine::ui
