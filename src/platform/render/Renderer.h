#pragma once
// Base of everything that draws. A renderer that is enabled on an active object is on the
// active list, which the render backend walks each frame instead of searching the scene.

#include <vector>

#include "platform/core/Component.h"

namespace engine {

class Renderer : public Component {
public:
    enum class Kind { Mesh, Line, Trail, Particles, Sprite, Text };

    ~Renderer() override;

    // Among the things drawn after the opaque scene, a higher order draws later (on top).
    int SortingOrder = 0;
    // From this order up a renderer draws over the whole scene, whatever stands in front of it
    // (the labels over the contestants).
    static constexpr int kAboveSceneOrder = 10;
    // Draws over the whole scene at any order, with the others that do, in their order: for
    // signs that must read over what walks in front of them (a carried stack), whatever order
    // they draw at among themselves.
    bool OverScene = false;
    bool DrawsOverScene() const { return OverScene || SortingOrder >= kAboveSceneOrder; }

    // Lets backends pick the drawing path without a cast per renderer.
    virtual Kind GetKind() const = 0;

    void VisitFields(FieldVisitor& v) override {
        v.Field("SortingOrder", SortingOrder);
        v.Field("OverScene", OverScene);
    }
    bool OnlyDraws() const override { return true; }
    void OnEnable() final;
    void OnDisable() final;

    // Enabled renderers on active objects, of every live scene.
    static const std::vector<Renderer*>& Active();

private:
    int activeIndex_ = -1;
};

}  // namespace engine
