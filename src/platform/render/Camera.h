#pragma once
// A perspective camera placed by its transform: it looks along its +z with +y up, and +x
// shows on the right of the screen.

#include <glm/mat4x4.hpp>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/EnabledList.h"
#include "platform/core/GameObject.h"
#include "platform/core/MathUtil.h"

namespace engine {

class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    float FieldOfView = 60.0f;  // vertical, degrees
    // The least horizontal view, degrees: on a narrow surface (a phone held upright) the
    // vertical view widens until this much shows across. 0 keeps FieldOfView at any shape.
    float MinHorizontalFieldOfView = 0.0f;
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000.0f;
    engine::Color BackgroundColor{0.55f, 0.78f, 0.95f, 1.0f};
    // Meshes standing between the camera and this object are drawn see-through, so that it is
    // never hidden (the player's farmer). Its own meshes are not.
    Ref<GameObject> KeepInSight;

    // The enabled camera on an active object tagged "MainCamera", else the first enabled camera
    // on an active object, else nullptr.
    static Camera* Main();

    // World to GL eye space. Eye space is right-handed, so the camera's +z maps to -z there.
    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // The vertical view, degrees, on a surface of that width / height.
    float VerticalFieldOfView(float aspect) const;
    // Pixels with the origin at the bottom left; z is the distance in front of the camera
    // (negative behind it).
    Vector3 WorldToScreenPoint(const Vector3& world, Vector2 screenSize) const;

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    EnabledList<Camera> enabled_{this};
};

}  // namespace engine
