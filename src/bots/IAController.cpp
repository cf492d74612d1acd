#include "bots/IAController.h"

#include "model/SceneContract.h"
#include "platform/core/Time.h"

using engine::GameObject;
using engine::Vector3;

namespace {
// A found position is forced to this height, so it never reads as "nothing found".
constexpr float kWalkingHeight = 0.5f;
// The standstill check: how long it waits and how far counts as not having moved.
constexpr float kBlockCheckDelay = 0.6f;
constexpr float kBlockTolerance = 0.5f;
}  // namespace

void IAController::VisitFields(engine::FieldVisitor& v) {
    v.Field("IsFinding", IsFinding);
    v.Field("OffsetPosition", OffsetPosition);
}

std::string IAController::GetSuffixByStep(LevelStep step) {
    switch (step) {
        case LevelStep::STEP_1: return ObjectNames::TreeSuffix;
        case LevelStep::STEP_2: return ObjectNames::FieldSuffix;
        case LevelStep::STEP_3: return ObjectNames::AnimalSuffix;
        default: return "";
    }
}

Vector3 IAController::GetDropAreaPosition(const GameObject* dropArea) {
    if (!dropArea) return Vector3(0.0f);
    const Vector3 p = dropArea->GetTransform().Position();
    // A zero position is passed on unraised, because a height of 0.5 would make it look like a
    // found one.
    if (engine::math::ApproximatelyEqual(p, Vector3(0.0f))) return p;
    return {p.x, kWalkingHeight, p.z};
}

Vector3 IAController::AtWalkingHeight(const GameObject& object) {
    const Vector3 p = object.GetTransform().Position();
    return {p.x, kWalkingHeight, p.z};
}

// The position is taken by value so that it lives in the coroutine across the wait. From x = 3.0,
// ending at 3.4 counts as blocked and at 3.6 does not; z must be within the tolerance too.
engine::Routine IAController::CheckIsBlock(Vector3 previousPosition, std::function<void(bool)> callback) {
    IsRunningCheckIsBlock = true;
    bool isBlock = false;
    co_await engine::Wait{kBlockCheckDelay};
    const Vector3 now = GetTransform().Position();
    isBlock = now.x >= previousPosition.x - kBlockTolerance && now.x <= previousPosition.x + kBlockTolerance &&
              now.z >= previousPosition.z - kBlockTolerance && now.z <= previousPosition.z + kBlockTolerance;
    // Lowered before the callback, so the next check can start whatever the callback does.
    IsRunningCheckIsBlock = false;
    if (callback) callback(isBlock);
}
