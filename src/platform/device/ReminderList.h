#pragma once
// The text `farmrace --list-reminders` prints: the scheduled notifications in fire-time order,
// then those already shown.

#include <string>

#include "platform/device/LocalNotifications.h"

namespace engine {

std::string ListReminders(const LocalNotifications& facility, LocalTime now);

}  // namespace engine
