#pragma once
// A soft round shadow on the ground under the object, so that what stands or lies on the
// ground looks as if it does. It fades as the object rises and is gone at FadeHeight.

#include "platform/core/Component.h"
#include "platform/core/EnabledList.h"
#include "platform/core/MathUtil.h"

namespace engine {

class BlobShadow : public Component {
    ENGINE_COMPONENT(BlobShadow)
public:
    float Radius = 0.5f;      // world units, before the object's scale
    float Length = 1.0f;      // along the object's forward, times Radius: an oval under long bodies
    float Opacity = 0.35f;    // on the ground
    float FadeHeight = 4.0f;  // height over the ground where it has faded out

    // The ground is the plane y = 0: the course is flat.
    static constexpr float kGroundHeight = 0.0f;

    // Opacity at the object's present height, 0 when it is at FadeHeight or above.
    float CurrentOpacity() const;
    bool OnlyDraws() const override { return true; }
    // Radius in world units, with the object's horizontal scale.
    float WorldRadius() const;
    // Half the oval's extent across and along the object's heading, on the ground, in world units.
    void GroundAxes(Vector3& across, Vector3& along) const;

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override { enabled_.Join(); }
    void OnDisable() override { enabled_.Leave(); }

    static const std::vector<BlobShadow*>& Active() { return EnabledList<BlobShadow>::All(); }

private:
    EnabledList<BlobShadow> enabled_{this};
};

}  // namespace engine
