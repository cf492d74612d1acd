#include "platform/device/LocalNotifications.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/device/DataFile.h"
#include "platform/device/JsonNumbers.h"

namespace engine {

// File format:
//   {"nextId": 6,
//    "channels": [{"id": ..., "name": ..., "description": ..., "importance": 3,
//                  "lockScreenVisibility": 0, "canBypassDoNotDisturb": false, "canShowBadge": false,
//                  "enableLights": false, "enableVibration": false, "vibrationPattern": []}],
//    "scheduled": [{"id": 1, "channel": ..., "title": ... or null, "text": ... or null,
//                   "fireTime": "2024-05-02 14:03:00", "smallIcon": "", "largeIcon": "",
//                   "repeatSeconds": null}],
//    "displayed": [same as scheduled]}

namespace {

using nlohmann::json;

// A repeat longer than this is a bad value: it would overflow the time arithmetic.
constexpr std::int64_t kMaxRepeatSeconds = std::int64_t{100} * 366 * 24 * 3600;

// Throws for a missing key as well as for a value out of range; Load catches either and drops just
// that record.
std::int32_t Int32At(const json& j, const char* key) {
    const auto v = WholeNumberFromJson<std::int32_t>(j.at(key));
    if (!v) throw std::runtime_error(std::string("\"") + key + "\" is not a 32-bit whole number");
    return *v;
}

// JSON null stands for an absent text, so it stays distinct from an empty one after a save and a
// load.
json OptionalText(const std::optional<std::string>& s) { return s ? json(*s) : json(nullptr); }
std::optional<std::string> OptionalText(const json& j) {
    if (j.is_null()) return std::nullopt;
    return j.get<std::string>();
}

json ToJson(const NotificationChannel& c) {
    return {{"id", c.id},
            {"name", c.name},
            {"description", c.description},
            {"importance", static_cast<std::int32_t>(c.importance)},
            {"lockScreenVisibility", static_cast<std::int32_t>(c.lockScreenVisibility)},
            {"canBypassDoNotDisturb", c.canBypassDoNotDisturb},
            {"canShowBadge", c.canShowBadge},
            {"enableLights", c.enableLights},
            {"enableVibration", c.enableVibration},
            {"vibrationPattern", c.vibrationPattern}};
}

// Every key is required and must have the right type. One that fails throws, which costs the whole
// channel, so no half-filled one is kept.
NotificationChannel ChannelFromJson(const json& j) {
    NotificationChannel c;
    c.id = j.at("id").get<std::string>();
    c.name = j.at("name").get<std::string>();
    c.description = j.at("description").get<std::string>();
    c.importance = static_cast<NotificationImportance>(Int32At(j, "importance"));
    c.lockScreenVisibility = static_cast<LockScreenVisibility>(Int32At(j, "lockScreenVisibility"));
    c.canBypassDoNotDisturb = j.at("canBypassDoNotDisturb").get<bool>();
    c.canShowBadge = j.at("canShowBadge").get<bool>();
    c.enableLights = j.at("enableLights").get<bool>();
    c.enableVibration = j.at("enableVibration").get<bool>();
    for (const json& step : j.at("vibrationPattern")) {
        const auto ms = WholeNumberFromJson<std::int64_t>(step);
        if (!ms) throw std::runtime_error("\"vibrationPattern\" holds something other than 64-bit whole numbers");
        c.vibrationPattern.push_back(*ms);
    }
    return c;
}

json ToJson(const PostedNotification& p) {
    const Notification& n = p.notification;
    return {{"id", p.id},
            {"channel", p.channelId},
            {"title", OptionalText(n.title)},
            {"text", OptionalText(n.text)},
            {"fireTime", LocalClock::Format(n.fireTime)},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"repeatSeconds", n.repeatInterval ? json(n.repeatInterval->count()) : json(nullptr)}};
}

PostedNotification PostedFromJson(const json& j) {
    PostedNotification p;
    p.id = Int32At(j, "id");
    // Ids are handed out from 1 upwards and wrap back to 1, so zero or less cannot be one of them.
    if (p.id < 1) throw std::runtime_error("\"id\" is not a positive number");
    p.channelId = j.at("channel").get<std::string>();
    Notification& n = p.notification;
    n.title = OptionalText(j.at("title"));
    n.text = OptionalText(j.at("text"));
    const auto fire = LocalClock::Parse(j.at("fireTime").get<std::string>());
    if (!fire) throw std::runtime_error("bad fireTime " + j.at("fireTime").dump());
    n.fireTime = *fire;
    n.smallIcon = j.at("smallIcon").get<std::string>();
    n.largeIcon = j.at("largeIcon").get<std::string>();
    if (const json& r = j.at("repeatSeconds"); !r.is_null()) {
        const auto every = WholeNumberFromJson<std::int64_t>(r);
        // Zero passes here, and ShowDue then treats the reminder as one that does not repeat.
        if (!every || *every < 0 || *every > kMaxRepeatSeconds)
            throw std::runtime_error("\"repeatSeconds\" is not a number of seconds up to a hundred years");
        n.repeatInterval = std::chrono::seconds(*every);
    }
    return p;
}

// Equal times are ordered by id, so the order does not depend on where the entries stand in the
// list.
bool FiresBefore(const PostedNotification& a, const PostedNotification& b) {
    return a.notification.fireTime < b.notification.fireTime ||
           (a.notification.fireTime == b.notification.fireTime && a.id < b.id);
}

std::unique_ptr<LocalNotifications>& CurrentSlot() {
    static std::unique_ptr<LocalNotifications> current;
    return current;
}

}  // namespace

// A read-only store still loads and can change in memory, but Save writes nothing and Load leaves
// the files in the directory alone.
LocalNotifications::LocalNotifications(std::filesystem::path file, bool readOnly)
    : file_(std::move(file)), readOnly_(readOnly) {
    Load();
}

void LocalNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
    // Registering an id again replaces that channel in place, so the list holds one entry per id
    // registered here.
    const auto it = std::find_if(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channel.id; });
    if (it != channels_.end()) {
        *it = channel;
    } else {
        channels_.push_back(channel);
    }
    Save();
}

std::int32_t LocalNotifications::SendNotification(const Notification& notification, std::string_view channelId) {
    const bool known = std::any_of(channels_.begin(), channels_.end(), [&](const auto& c) { return c.id == channelId; });
    // Thrown before anything changes, so a refused reminder uses up no id.
    if (!known) throw NotificationError("no notification channel \"" + std::string(channelId) + "\"");
    const std::int32_t id = nextId_;
    scheduled_.push_back({id, std::string(channelId), notification});
    // Searched after the reminder is in the list, so its own id counts as taken.
    nextId_ = NextFreeId(id);
    Save();
    return id;
}

// The first id after the given one that neither list uses. With 6 and 7 taken, 5 gives 8. A
// displayed reminder holds its id until it is cleared.
std::int32_t LocalNotifications::NextFreeId(std::int32_t after) const {
    const auto used = [&](std::int32_t id) {
        const auto same = [id](const PostedNotification& p) { return p.id == id; };
        return std::any_of(scheduled_.begin(), scheduled_.end(), same) || std::any_of(displayed_.begin(), displayed_.end(), same);
    };
    // After the largest id the numbering starts again from 1, skipping those still in use.
    std::int32_t id = after;
    // The wrap is tested before adding, as adding to the largest value would overflow. Coming back
    // to the starting id ends the search, so it cannot run for ever.
    do {
        id = id == std::numeric_limits<std::int32_t>::max() ? 1 : id + 1;
    } while (used(id) && id != after);
    return id;
}

void LocalNotifications::CancelAllScheduledNotifications() {
    // With nothing to clear, the file is not rewritten.
    if (scheduled_.empty()) return;
    scheduled_.clear();
    Save();
}

void LocalNotifications::CancelAllDisplayedNotifications() {
    if (displayed_.empty()) return;
    displayed_.clear();
    Save();
}

// Sorts a copy; the stored list keeps its own order.
std::vector<PostedNotification> LocalNotifications::Scheduled() const {
    std::vector<PostedNotification> out = scheduled_;
    std::sort(out.begin(), out.end(), FiresBefore);
    return out;
}

// Moves every reminder due at or before now to the displayed list and returns them, earliest
// first. A repeating one is shown once per call, however many showings were missed, and stays
// scheduled under the same id.
std::vector<PostedNotification> LocalNotifications::ShowDue(LocalTime now) {
    const auto due = [&](const PostedNotification& p) { return p.notification.fireTime <= now; };
    std::vector<PostedNotification> shown;
    // Leaves before any change, so calling this often costs no write while nothing is due.
    if (std::none_of(scheduled_.begin(), scheduled_.end(), due)) return shown;
    std::vector<PostedNotification> later;
    for (PostedNotification& p : scheduled_) {
        if (!due(p)) {
            later.push_back(std::move(p));
            continue;
        }
        // Copied before the time is moved on, so the displayed entry keeps the time it was due.
        shown.push_back(p);
        if (const auto every = p.notification.repeatInterval; every && every->count() > 0) {
            // Missed showings are not shown one by one: the next one is the first still ahead.
            const auto missed = (now - p.notification.fireTime) / *every;
            // Due at 10:00 every hour and now 12:30: two whole hours were missed, so it moves by
            // three to 13:00. At exactly 12:00 the result is 13:00 too, so the new time is always
            // later than now.
            p.notification.fireTime += (missed + 1) * *every;
            later.push_back(std::move(p));
        }
    }
    scheduled_ = std::move(later);
    std::sort(shown.begin(), shown.end(), FiresBefore);
    displayed_.insert(displayed_.end(), shown.begin(), shown.end());
    Save();
    return shown;
}

void LocalNotifications::Load() {
    const DataFileLoad load = LoadDataFile(file_, "reminder file", "none", "records", readOnly_, [this](const std::string& text) {
        const json doc = json::parse(text);
        // One bad record costs only itself: the others are kept, and the file is copied aside.
        Dropped dropped;
        const auto each = [&](const char* part, auto read) {
            std::size_t index = 0;
            for (const json& record : doc.at(part)) {
                try {
                    read(record);
                } catch (const std::exception& e) {
                    dropped.push_back(std::string(part) + " " + std::to_string(index) + ": " + e.what());
                }
                ++index;
            }
        };
        std::vector<NotificationChannel> channels;
        std::vector<PostedNotification> scheduled, displayed;
        each("channels", [&](const json& c) { channels.push_back(ChannelFromJson(c)); });
        each("scheduled", [&](const json& p) { scheduled.push_back(PostedFromJson(p)); });
        each("displayed", [&](const json& p) { displayed.push_back(PostedFromJson(p)); });
        // Nothing of a file that fails is kept, or an id still held by one of its records would
        // be handed out again.
        channels_ = std::move(channels);
        scheduled_ = std::move(scheduled);
        displayed_ = std::move(displayed);
        std::int32_t largest = 0;
        for (const auto* list : {&scheduled_, &displayed_}) {
            for (const auto& p : *list) largest = std::max(largest, p.id);
        }
        // A missing "nextId" is one more bad value, not a damaged file: the records are kept.
        const auto field = doc.find("nextId");
        const auto next = field != doc.end() ? WholeNumberFromJson<std::int32_t>(*field) : std::nullopt;
        if (!next || *next < 1) dropped.push_back("\"nextId\" is not a positive 32-bit number");
        // An id in use is never handed out again.
        nextId_ = next && *next > largest ? *next : NextFreeId(largest);
        return dropped;
    });
    readOnly_ = load.readOnly;
    if (load.rewrite) Save();
}

// A destructor must not throw: a write that fails this way leaves the file as it was and says so.
LocalNotifications::Batch::~Batch() {
    if (--facility_.batchDepth_ != 0 || !facility_.saveDeferred_) return;
    try {
        facility_.Save();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "notifications: the reminders were not written: %s\n", e.what());
    }
}

void LocalNotifications::Save() {
    if (file_.empty() || readOnly_) return;
    if (batchDepth_ > 0) {
        saveDeferred_ = true;
        return;
    }
    saveDeferred_ = false;
    json doc = {{"nextId", nextId_}, {"channels", json::array()}, {"scheduled", json::array()}, {"displayed", json::array()}};
    for (const auto& c : channels_) doc["channels"].push_back(ToJson(c));
    for (const auto& p : scheduled_) doc["scheduled"].push_back(ToJson(p));
    for (const auto& p : displayed_) doc["displayed"].push_back(ToJson(p));
    std::string error;
    if (WriteDataFile(file_, doc.dump(1, '\t', false, json::error_handler_t::replace) + "\n", &error)) {
        saveFailed_ = false;
    } else if (!saveFailed_) {
        saveFailed_ = true;
        std::fprintf(stderr, "farmrace: reminders not saved: %s\n", error.c_str());
    }
}

// Makes a store without a file on first use, or after SetCurrent was given null, so there is
// always one to return.
LocalNotifications& LocalNotifications::Current() {
    auto& current = CurrentSlot();
    if (!current) current = std::make_unique<LocalNotifications>();
    return *current;
}

// The previous store is destroyed here, so references obtained from Current before this call must
// not be used afterwards.
void LocalNotifications::SetCurrent(std::unique_ptr<LocalNotifications> facility) { CurrentSlot() = std::move(facility); }

}  // namespace engine
