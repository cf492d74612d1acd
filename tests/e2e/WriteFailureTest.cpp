// Output that cannot be written (a full disk: /dev/full) is reported, never taken for success.
#include <gtest/gtest.h>

#include <string>

#include "app/RaceTrace.h"
#include "model/DataState.h"
#include "platform/render/Image.h"

namespace {

TEST(WriteFailures, AScreenshotOrATraceOnAFullDiskSaysSo) {
    const engine::Image image{2, 2, std::vector<std::uint8_t>(16, 200)};
    std::string error;
    EXPECT_FALSE(engine::WritePng("/dev/full", image, &error));
    EXPECT_NE(error.find("No space left on device"), std::string::npos) << error;

    DataState::GameState = GameState::MAIN_MENU;
    RaceTrace trace("/dev/full");
    ASSERT_TRUE(trace.Ok()) << "opening works; only the writes fail";
    trace.EndOfFrame();  // the first state line
    EXPECT_FALSE(trace.Close());
}

}  // namespace
