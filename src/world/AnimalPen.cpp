#include "world/AnimalPen.h"

#include <algorithm>

engine::Vector3 AnimalPen::NearestInside(const engine::Vector3& world) const {
    const engine::Transform& t = GetTransform();
    engine::Vector3 local = t.InverseTransformPoint(world);
    const engine::Vector3 half = 0.5f * glm::abs(Size);
    const float y = local.y;
    local = glm::clamp(local, Center - half, Center + half);
    local.y = y;
    engine::Vector3 inside = t.TransformPoint(local);
    inside.y = world.y;
    return inside;
}

bool AnimalPen::Contains(const engine::Vector3& world) const {
    const engine::Vector3 inside = NearestInside(world);
    return inside.x == world.x && inside.z == world.z;
}

engine::Vector3 AnimalPen::PutBack(engine::Transform& t) const {
    const engine::Vector3 here = t.Position();
    const engine::Vector3 inside = NearestInside(here);
    const engine::Vector3 moved(inside.x - here.x, 0.0f, inside.z - here.z);
    if (moved.x == 0.0f && moved.z == 0.0f) return engine::Vector3(0.0f);
    t.SetPosition(inside);
    return glm::normalize(moved);
}
