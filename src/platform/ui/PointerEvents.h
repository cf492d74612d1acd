#pragma once
// What a component implements to hear the pointer. The user interface sends each event to the
// element under the pointer on an active canvas, or to the nearest ancestor of it that listens:
//
//   OnPointerDown   the press began on the element
//   OnDrag          the pointer moved while pressed; to the element that listened to the press
//   OnPointerUp     the press ended (anywhere); to the element that got the press
//   OnPointerClick  the press ended on the same element it began on

#include "platform/core/MathUtil.h"

namespace engine::ui {

struct PointerEventData {
    Vector2 position{0.0f};       // screen pixels, origin at the bottom left
    Vector2 pressPosition{0.0f};  // where this press began
    Vector2 delta{0.0f};          // movement since the previous event of this press
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& event) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

}  // namespace engine::ui
