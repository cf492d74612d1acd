#pragma once

#include <optional>
#include <string>

#include "services/notification/models/NotificationStrategyTypes.h"

namespace Tamwick::Notification::Models {

// One request for a series of reminders, all with the same title and text.
struct NotificationStrategy {
    NotificationStrategyTypes Type = NotificationStrategyTypes::SHORT;
    // Cancel the app's pending and shown notifications first.
    bool CancelExisting = true;
    std::optional<std::string> Title;
    std::optional<std::string> Text;
};

}  // namespace Tamwick::Notification::Models
