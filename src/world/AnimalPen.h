#pragma once
// The pen the animals of a step live in: a box on the ground of its scene object (Center and
// Size in its local space; the height is ignored). An animal below the pen's object keeps its
// position inside it, whatever pushed it (contestants, items, other animals, the physics' own
// push-out): a fence alone lets a body moved by its Transform slip through over a long race.

#include "platform/core/GameObject.h"

class AnimalPen : public engine::Component {
    ENGINE_COMPONENT(AnimalPen)
public:
    engine::Vector3 Center{0.0f};
    engine::Vector3 Size{10.0f, 0.0f, 10.0f};

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("Center", Center);
        v.Field("Size", Size);
    }

    // The nearest point inside the pen to a world position, at its height; the position itself
    // when it is inside.
    engine::Vector3 NearestInside(const engine::Vector3& world) const;
    bool Contains(const engine::Vector3& world) const;
    // Puts a Transform found outside back at the nearest point inside. Returns the horizontal
    // unit direction it was moved in, or the zero vector when it was inside.
    engine::Vector3 PutBack(engine::Transform& t) const;
};
