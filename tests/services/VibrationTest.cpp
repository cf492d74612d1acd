/*
 * Checks which vibration requests get through to the device and how the Java bridge answers wrong
 * calls. Two records are compared: the calls the bridge logged, and the starts and stops noted by
 * a motor that the fixture plugs in. The bridge's state belongs to the whole process, so the
 * fixture clears the log and replaces the motor before each test. First-time set-up can be seen
 * only once per process, so that check runs in a process of its own.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/device/JavaBridge.h"
#include "platform/device/PreferenceStore.h"
#include "services/VibrationsHelper.h"
#include "services/sound/SoundService.h"

using engine::JavaArg;
using engine::JavaBridge;
using engine::JavaCall;
using Tamwick::Sound::SoundService;

namespace {

constexpr const char* kVibrator = "android.os.Vibrator";

// What the vibrator made the motor do.
struct MotorLog {
    std::vector<std::chrono::milliseconds> starts;
    int stops = 0;
};

class RecordingMotor : public engine::RumbleMotor {
public:
    // The motor is handed over to the bridge, so the test keeps the log itself and lends it here.
    // The log must outlive the motor.
    explicit RecordingMotor(MotorLog& log) : log_(log) {}
    void Start(std::chrono::milliseconds duration) override { log_.starts.push_back(duration); }
    void Stop() override { ++log_.stops; }

private:
    MotorLog& log_;
};

class Vibration : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PreferenceStore::SetCurrent(std::make_unique<engine::PreferenceStore>());
        JavaBridge::SetRumble(std::make_unique<RecordingMotor>(motor_));
        JavaBridge::ClearCalls();
    }
    void TearDown() override {
        // The motor refers to motor_, which goes away with the fixture, so it has to leave the
        // bridge first.
        JavaBridge::SetRumble(nullptr);
        engine::PreferenceStore::SetCurrent(nullptr);
    }
    // The calls that reached the vibrator itself.
    static std::vector<JavaCall> VibratorCalls() {
        // Fetching the activity and the service is logged too, but only the first time in a
        // process. Leaving those calls out makes the result independent of which test ran earlier.
        std::vector<JavaCall> out;
        for (const auto& c : JavaBridge::Calls()) {
            if (c.target == kVibrator) out.push_back(c);
        }
        return out;
    }

    MotorLog motor_;
};

TEST_F(Vibration, TimedVibrationObeysTheSetting) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "vibration on" : "vibration off");
        SoundService::SetStateVibrate(on);
        // Both records are emptied for each round; otherwise the two vibrations of the "on" round
        // would still be there in the "off" round. Assigning to motor_ keeps the object in place,
        // so the motor's reference stays good.
        JavaBridge::ClearCalls();
        motor_ = {};
        VibrationsHelper::Vibrate(40);
        VibrationsHelper::Vibrate(75);
        if (on) {
            // The duration must arrive as a 64-bit integer, Java's long, while the repeat index of
            // a pattern is a 32-bit one.
            EXPECT_EQ(VibratorCalls(), (std::vector<JavaCall>{{kVibrator, "vibrate", {JavaArg(std::int64_t{40})}},
                                                              {kVibrator, "vibrate", {JavaArg(std::int64_t{75})}}}));
            EXPECT_EQ(motor_.starts, (std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(40),
                                                                             std::chrono::milliseconds(75)}));
        } else {
            EXPECT_TRUE(VibratorCalls().empty());
            EXPECT_TRUE(motor_.starts.empty());
        }
    }
}

TEST_F(Vibration, PatternAndCancelReachTheDeviceWhateverTheSetting) {
    SoundService::SetStateVibrate(false);
    const std::vector<std::int64_t> pattern{0, 100, 50, 100};
    VibrationsHelper::Vibrate(pattern, 2);
    VibrationsHelper::Cancel();
    EXPECT_EQ(VibratorCalls(), (std::vector<JavaCall>{{kVibrator, "vibrate", {JavaArg(pattern), JavaArg(std::int32_t{2})}},
                                                      {kVibrator, "cancel", {}}}));
    EXPECT_EQ(motor_.stops, 1);
    EXPECT_TRUE(motor_.starts.empty()) << "only timed vibrations rumble";

    // The pattern has four entries, so indexes 0 to 3 can be repeated from and 4 is just past the
    // end.
    EXPECT_THROW(VibrationsHelper::Vibrate(pattern, 4), engine::JavaError)
        << "a failure of the vibrator reaches the caller";
}

// Run in a fresh process, where the bridge's handles are not set up yet: 0 when a timed
// vibration while off leaves the bridge untouched and the handles are then taken once.
int CheckBridgeSetUp() {
    SoundService::SetStateVibrate(false);
    VibrationsHelper::Vibrate(40);
    const bool untouched = JavaBridge::CallCount() == 0;
    SoundService::SetStateVibrate(true);
    VibrationsHelper::Vibrate(40);
    VibrationsHelper::Vibrate(75);
    std::vector<std::string> members;
    for (const auto& c : JavaBridge::Calls()) members.push_back(c.member);
    // The first vibration fetches the activity and the service, and the second reuses them: four
    // calls, not six. The comparison also guards the index 1 below, which is read only if the list
    // matched.
    const bool setUpOnce = members == std::vector<std::string>{"currentActivity", "getSystemService", "vibrate", "vibrate"} &&
                           JavaBridge::Calls()[1].args == std::vector<JavaArg>{JavaArg(std::string("vibrator"))};
    return untouched && setUpOnce ? 0 : 1;
}

TEST(VibrationBridge, IsSetUpOnceAndNotByAVibrationWhileOff) {
    // This style runs the test program again for the child process, so handles that earlier tests
    // set up here are not inherited, as they would be by a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The exit code carries the verdict, because the child's memory is not visible to this
    // process.
    EXPECT_EXIT(std::exit(CheckBridgeSetUp()), ::testing::ExitedWithCode(0), "");
}

TEST(VibrationBridge, UnknownCallsFailLikeJava) {
    EXPECT_THROW(engine::JavaClass("no.such.Class"), engine::JavaError);
    const engine::JavaClass player(JavaBridge::kPlayerClass);
    EXPECT_THROW(player.GetStaticObject("noSuchField"), engine::JavaError);
    const engine::JavaObject activity = player.GetStaticObject("currentActivity");
    // An unknown service gives an empty object that tests false, whereas an unknown class or field
    // throws. Calling a method on an empty object throws as well, as on a Java null.
    EXPECT_FALSE(activity.CallObject("getSystemService", {std::string("no-such-service")})) << "Java answers null";
    const engine::JavaObject vibrator = activity.CallObject("getSystemService", {std::string("vibrator")});
    EXPECT_THROW(vibrator.Call("vibrate", {std::string("40")}), engine::JavaError) << "wrong argument types";
    EXPECT_THROW(engine::JavaObject().Call("cancel"), engine::JavaError);
    EXPECT_FALSE(VibrationsHelper::isAndroid());
}

}  // namespace
