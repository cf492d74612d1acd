/*
 * Places a perspective camera by its Transform and maps world points to the screen. ViewMatrix
 * takes a point to eye space, ProjectionMatrix from there to clip space, and WorldToScreenPoint
 * runs both and scales the result to pixels. Matrices are rebuilt at each call, so changes to the
 * fields or the Transform show at once. Main searches the list that enabling and disabling keep up
 * to date.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"

namespace engine {

void Camera::OnEnable() { enabled_.Join(); }

void Camera::OnDisable() { enabled_.Leave(); }

Camera* Camera::Main() {
    const auto& list = EnabledList<Camera>::All();
    for (Camera* c : list) {
        if (c->GetGameObject().CompareTag("MainCamera")) return c;
    }
    return list.empty() ? nullptr : list.front();
}

void Camera::VisitFields(FieldVisitor& v) {
    v.Field("FieldOfView", FieldOfView);
    v.Field("MinHorizontalFieldOfView", MinHorizontalFieldOfView);
    v.Field("NearClipPlane", NearClipPlane);
    v.Field("FarClipPlane", FarClipPlane);
    v.Field("BackgroundColor", BackgroundColor);
    v.Field("KeepInSight", KeepInSight);
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // The object's scale is left out, so scaling it does not distort the view.
    const glm::mat4 placement = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // Flipping z turns the world's left-handed reading (+x right when looking down +z) into
    // GL's right-handed eye space.
    return glm::scale(glm::mat4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(placement);
}

float Camera::VerticalFieldOfView(float aspect) const {
    float vertical = FieldOfView;
    if (MinHorizontalFieldOfView > 0.0f) {
        const float halfAcross = glm::radians(std::min(MinHorizontalFieldOfView, 179.0f)) * 0.5f;
        // A minimum of 60 degrees at aspect 0.5 needs 2 * atan(0.577 / 0.5), about 98 degrees, so
        // a FieldOfView of 60 widens to that.
        const float needed = 2.0f * std::atan(std::tan(halfAcross) / std::max(aspect, 1e-4f));
        vertical = std::max(vertical, glm::degrees(needed));
    }
    return std::clamp(vertical, 1.0f, 179.0f);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    const float nearPlane = std::max(NearClipPlane, 1e-4f);
    // Keeps the far plane beyond the near one whatever the fields say; equal planes would divide
    // by zero in the projection.
    const float farPlane = std::max(FarClipPlane, nearPlane * 2.0f);
    return glm::perspective(glm::radians(VerticalFieldOfView(aspect)), std::max(aspect, 1e-4f), nearPlane, farPlane);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world, Vector2 screenSize) const {
    const glm::vec4 eye = ViewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = ProjectionMatrix(screenSize.x / std::max(screenSize.y, 1.0f)) * eye;
    // w is 0 for a point level with the camera. Behind it w is negative and x and y come out
    // mirrored, so check the sign of z before using them.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const Vector2 ndc(clip.x / w, clip.y / w);
    return {(ndc.x * 0.5f + 0.5f) * screenSize.x, (ndc.y * 0.5f + 0.5f) * screenSize.y, -eye.z};
}

}  // namespace engine
