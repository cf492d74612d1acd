#pragma once
// The bridge to the phone's Java side, as far as the game uses it: the engine's player class,
// the running activity it exposes, and the activity's vibrator service.
//
// On the desktop there is no Java; this stand-in answers the same calls, records each one with
// its arguments (Calls()) and turns timed vibrations into gamepad rumble. A call the stand-in
// does not know fails with JavaError, as an unknown method fails on the phone.

#include <cstdint>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/device/RumbleMotor.h"

namespace engine {

// A Java argument: int, long, String or long[].
using JavaArg = std::variant<std::int32_t, std::int64_t, std::string, std::vector<std::int64_t>>;

struct JavaCall {
    std::string target;  // class of the object called, or the class whose static field is read
    std::string member;  // method or static field
    std::vector<JavaArg> args;

    bool operator==(const JavaCall&) const = default;
};

class JavaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class JavaObject {
public:
    JavaObject() = default;  // Java null
    explicit operator bool() const { return !className_.empty(); }
    const std::string& ClassName() const { return className_; }

    void Call(std::string_view method, const std::vector<JavaArg>& args = {}) const;
    JavaObject CallObject(std::string_view method, const std::vector<JavaArg>& args = {}) const;
    bool CallBool(std::string_view method, const std::vector<JavaArg>& args = {}) const;

private:
    friend class JavaClass;
    friend class DesktopJava;
    explicit JavaObject(std::string className) : className_(std::move(className)) {}
    std::string className_;
};

class JavaClass {
public:
    // Fails with JavaError for a class the bridge does not know.
    explicit JavaClass(std::string name);
    const std::string& Name() const { return name_; }
    JavaObject GetStaticObject(std::string_view field) const;

private:
    std::string name_;
};

class JavaBridge {
public:
    // The engine's Java player class, through which the running activity is reached.
    static constexpr const char* kPlayerClass = "engine.player.Player";

    // False on the desktop: no Java behind the bridge.
    static bool IsAndroid() { return false; }

    // The most recent calls, oldest first (at most kKeptCalls), and how many there were in all.
    static const std::deque<JavaCall>& Calls();
    static std::uint64_t CallCount();
    static void ClearCalls();
    static constexpr std::size_t kKeptCalls = 4096;

    // What timed vibrations shake; none by default (tests, headless runs).
    static void SetRumble(std::unique_ptr<RumbleMotor> motor);
};

}  // namespace engine
