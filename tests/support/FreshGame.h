#pragma once
// The state a first launch of the game is in, for tests and benchmarks on the real content:
// every component registered, the real content, no input, fresh device services in memory, no
// failures counted, and the given game state at level 1.

#include "app/RegisterAll.h"
#include "model/DataState.h"
#include "platform/core/Failure.h"
#include "platform/core/Input.h"
#include "platform/core/Resources.h"
#include "platform/device/DeviceServices.h"

namespace test_support {

inline void StartFresh(GameState state) {
    RegisterAllComponents();
    engine::Resources::SetRoot(FARMRACE_CONTENT_DIR);
    engine::Input::Reset();
    engine::CloseDeviceServices();
    engine::ResetFailureCount();
    DataState::GameState = state;
    DataState::CurrentLevel = 1;
}

}  // namespace test_support
