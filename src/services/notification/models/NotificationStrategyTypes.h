#pragma once

#include <cstdint>

namespace Tamwick::Notification::Models {

// Schedule kinds: the days after the request on which a reminder fires.
enum class NotificationStrategyTypes : std::int32_t {
    SHORT = 0,  // 1, 3, 7
    LONG = 1,   // 3, 7, 30
    MIXED = 2,  // 1, 3, 7, 14, 30
};

}  // namespace Tamwick::Notification::Models
