/*
 * Lays an ellipse of points into the object's line strip once, at start. Changed radii show only
 * after another CreatePoints; a changed segment count needs the position count set again too.
 */
#include "world/CircleHighlight.h"

#include <cmath>

#include "platform/render/LineRenderer.h"

void CircleHighlight::Start() {
    line = GetComponent<engine::LineRenderer>();
    line->SetPositionCount(segments + 1);
    line->UseWorldSpace = false;
    CreatePoints();
}

void CircleHighlight::CreatePoints() {
    constexpr float kDegreesToRadians = 0.017453292f;
    // With no segments only the first point exists, so the step is never used.
    const float step = segments != 0 ? 360.0f / static_cast<float>(segments) : 0.0f;
    // With 50 segments the step is 7.2 degrees, so point 50 lands at 380, back on point 0.
    float angle = 20.0f;
    for (int i = 0; i < segments + 1; ++i) {
        const float x = std::sin(angle * kDegreesToRadians) * xradius;
        const float y = std::cos(angle * kDegreesToRadians) * yradius;
        line->SetPosition(i, {x, y, 0.0f});
        angle += step;
    }
}
