#pragma once
// Makes the start countdown felt: each new text of the label it sits beside ("3", "2", "1",
// "GO !") pops in large and settles, with a beep for a number and a higher tone for "GO !".

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

class CountdownPop : public engine::Component {
    ENGINE_COMPONENT(CountdownPop)
public:
    static constexpr float kPopScale = 1.6f;
    static constexpr float kPopSeconds = 0.25f;

    void Update() override;

private:
    std::string shown_;
    float sinceChange_ = 0.0f;
};
