#pragma once
// Puts the 3D text label on its object at sorting order 4, above anything of a lower order.

#include "platform/core/GameObject.h"

class TextLabelLayer : public engine::Component {
    ENGINE_COMPONENT(TextLabelLayer)
public:
    static constexpr int kSortingOrder = 4;
    void Start() override;
};
