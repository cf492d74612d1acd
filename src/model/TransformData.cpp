/*
 * Copies an object's world and local placement, with its parent, into one value.
 */
#include "model/TransformData.h"

TransformData TransformUtils::Clone(const engine::GameObject& object) {
    const engine::Transform& t = object.GetTransform();
    return {t.Position(), t.Rotation(), t.LocalPosition(), t.LocalScale(), t.LocalRotation(), t.Parent()};
}
