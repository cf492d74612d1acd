#include "platform/device/JavaBridge.h"

namespace engine {

namespace {

constexpr const char* kActivityClass = "android.app.Activity";
constexpr const char* kVibratorClass = "android.os.Vibrator";

struct BridgeState {
    std::deque<JavaCall> calls;
    std::uint64_t count = 0;
    std::unique_ptr<RumbleMotor> rumble;
};

// Built on first use, so it is ready even for a call made while other statics are being set up.
BridgeState& State() {
    static BridgeState state;
    return state;
}

// The log drops its oldest entry beyond kKeptCalls while the count goes on: after 4097 calls, 4096
// are kept and the count is 4097.
void Record(const std::string& target, std::string_view member, const std::vector<JavaArg>& args) {
    BridgeState& s = State();
    s.calls.push_back({target, std::string(member), args});
    if (s.calls.size() > JavaBridge::kKeptCalls) s.calls.pop_front();
    ++s.count;
}

// True when the arguments match the listed types in number, order and exact type. Nothing is
// converted: an int32 where a long is listed does not match, so "vibrate" with an int32 alone ends
// in NoSuchMethod.
template <class... T>
bool Takes(const std::vector<JavaArg>& args) {
    if (args.size() != sizeof...(T)) return false;
    std::size_t i = 0;
    return (std::holds_alternative<T>(args[i++]) && ...);
}

[[noreturn]] void NoSuchMethod(const std::string& target, std::string_view method) {
    throw JavaError("java.lang.NoSuchMethodError: " + target + "." + std::string(method));
}

}  // namespace

// The desktop's answers to the calls; a friend of JavaObject, so it can make objects.
class DesktopJava {
public:
    // What a call answers; null and false for calls that return nothing.
    struct Answer {
        JavaObject object;
        bool flag = false;
    };

    static Answer Dispatch(const std::string& target, std::string_view method, const std::vector<JavaArg>& args) {
        // Recorded before the method is looked up, so calls that fail as unknown are in the log
        // too.
        Record(target, method, args);
        if (target == kActivityClass && method == "getSystemService" && Takes<std::string>(args)) {
            // Android answers null for a service it does not have.
            if (std::get<std::string>(args[0]) == "vibrator") return {JavaObject(kVibratorClass)};
            return {};
        }
        if (target == kVibratorClass) return Vibrator(method, args);
        NoSuchMethod(target, method);
    }

    static JavaObject StaticField(const std::string& target, std::string_view field) {
        Record(target, field, {});
        if (target == JavaBridge::kPlayerClass && field == "currentActivity") return JavaObject(kActivityClass);
        throw JavaError("java.lang.NoSuchFieldError: " + target + "." + std::string(field));
    }

private:
    static Answer Vibrator(std::string_view method, const std::vector<JavaArg>& args) {
        RumbleMotor* rumble = State().rumble.get();
        if (method == "vibrate" && Takes<std::int64_t>(args)) {
            if (rumble) rumble->Start(std::chrono::milliseconds(std::get<std::int64_t>(args[0])));
            return {};
        }
        if (method == "vibrate" && Takes<std::vector<std::int64_t>, std::int32_t>(args)) {
            const auto& pattern = std::get<std::vector<std::int64_t>>(args[0]);
            const std::int32_t repeat = std::get<std::int32_t>(args[1]);
            // The repeat is an index into the pattern, or -1 for none. With four steps, -1 to 3
            // pass and 4 throws; an empty pattern takes only -1. A pattern that passes does not
            // touch the motor.
            if (repeat < -1 || repeat >= static_cast<std::int32_t>(pattern.size())) {
                throw JavaError("java.lang.ArrayIndexOutOfBoundsException: repeat " + std::to_string(repeat));
            }
            return {};
        }
        if (method == "cancel" && args.empty()) {
            if (rumble) rumble->Stop();
            return {};
        }
        if (method == "hasVibrator" && args.empty()) return {{}, true};
        NoSuchMethod(kVibratorClass, method);
    }
};

void JavaObject::Call(std::string_view method, const std::vector<JavaArg>& args) const { CallObject(method, args); }

JavaObject JavaObject::CallObject(std::string_view method, const std::vector<JavaArg>& args) const {
    if (!*this) throw JavaError("java.lang.NullPointerException: " + std::string(method) + " on null");
    return DesktopJava::Dispatch(className_, method, args).object;
}

bool JavaObject::CallBool(std::string_view method, const std::vector<JavaArg>& args) const {
    if (!*this) throw JavaError("java.lang.NullPointerException: " + std::string(method) + " on null");
    return DesktopJava::Dispatch(className_, method, args).flag;
}

JavaClass::JavaClass(std::string name) : name_(std::move(name)) {
    if (name_ != JavaBridge::kPlayerClass) throw JavaError("java.lang.ClassNotFoundException: " + name_);
}

JavaObject JavaClass::GetStaticObject(std::string_view field) const { return DesktopJava::StaticField(name_, field); }

const std::deque<JavaCall>& JavaBridge::Calls() { return State().calls; }
std::uint64_t JavaBridge::CallCount() { return State().count; }

// The motor stays in place; only the log and the count start again.
void JavaBridge::ClearCalls() {
    State().calls.clear();
    State().count = 0;
}

void JavaBridge::SetRumble(std::unique_ptr<RumbleMotor> motor) { State().rumble = std::move(motor); }

}  // namespace engine
