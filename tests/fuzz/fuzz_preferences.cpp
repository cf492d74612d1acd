// The preference file as anything at all: loading never crashes, keeps what it can, and what it
// writes back reads back the same.
#include <cstdint>
#include <cstdlib>

#include "FuzzDir.h"
#include "platform/device/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::EmptyScratch();
    const auto file = fuzzing::ScratchDir() / "preferences.json";
    fuzzing::Write(file, data, size);
    std::string level;
    {
        engine::PreferenceStore store(file);
        store.SetString("FuzzMark", "written");  // writes the kept values back
        level = std::to_string(store.GetInt("CurrentLevel", -1)) + store.GetString("PlayerPseudo", "?");
    }
    engine::PreferenceStore again(file);
    if (again.MovedAside() || again.GetString("FuzzMark") != "written") std::abort();  // a file it wrote is clean
    if (std::to_string(again.GetInt("CurrentLevel", -1)) + again.GetString("PlayerPseudo", "?") != level) std::abort();
    return 0;
}
