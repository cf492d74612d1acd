#include "contestants/GuidanceRules.h"

#include <algorithm>
#include <cmath>

namespace GuidanceRules {

bool StillNeeded(const std::array<DataFood, 3>& quotas, FoodType food) {
    if (food == FoodType::NONE) return false;
    return std::any_of(quotas.begin(), quotas.end(), [food](const DataFood& q) { return q.Type == food && !q.IsComplete; });
}

Advice Advise(const Situation& s, const std::vector<Area>& areas) {
    Advice advice;
    if (s.basket <= 0 || !StillNeeded(s.quotas, s.carried)) return advice;
    const engine::Vector2 heading(s.heading.x, s.heading.z);
    const float headingLength = glm::length(heading);
    float nearestWarning = kWarningDistance;
    for (int i = 0; i < static_cast<int>(areas.size()); ++i) {
        const Area& area = areas[static_cast<std::size_t>(i)];
        if (area.type == s.carried) {
            if (advice.glowing < 0) advice.glowing = i;
            continue;
        }
        const engine::Vector2 to(area.position.x - s.position.x, area.position.z - s.position.z);
        const float distance = glm::length(to);
        const bool inside = std::abs(to.x) <= kInsideDistance && std::abs(to.y) <= kInsideDistance;
        const bool ahead = headingLength > 1e-4f && distance > 1e-4f &&
                           glm::dot(to / distance, heading / headingLength) >= kWarningCosine;
        if ((inside || ahead) && distance <= nearestWarning) {
            nearestWarning = distance;
            advice.warning = i;
        }
    }
    return advice;
}

}  // namespace GuidanceRules
