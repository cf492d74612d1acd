// Damaged and hostile content: every case gives one message naming what is wrong, and nothing
// crashes, hangs or takes the process's memory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "Probe.h"
#include "platform/core/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "services/TempDir.h"

using namespace engine;
using testing_services::TempDir;
using testing_services::WriteFile;

namespace {

// `levels` objects, each the only child of the one before.
std::string DeepChildren(int levels) {
    // Built in loops, so that even 100,000 levels need no deep recursion in the test itself. One
    // level gives {"name": "n", "children": [{"name": "leaf"}]}. Each level adds an object and a
    // list and the leaf one more object, so n levels nest 2n + 1 deep: 30 make 61, within the
    // limit of 64, and 32 would make 65.
    std::string out;
    for (int i = 0; i < levels; ++i) out += R"({"name": "n", "children": [)";
    out += R"({"name": "leaf"})";
    for (int i = 0; i < levels; ++i) out += "]}";
    return out;
}

// Three levels give [[[]]]. The count must not be negative, as the cast would turn it into a huge
// length.
std::string DeepList(int levels) { return std::string(static_cast<std::size_t>(levels), '[') + std::string(static_cast<std::size_t>(levels), ']'); }

class ContentLimits : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before any template is loaded, since the cases use components of type
        // "Probe".
        testing_probe::RegisterProbe();
        std::filesystem::create_directories(root.Path() / "content" / "Prefabs" / "T");
        std::filesystem::create_directories(root.Path() / "content" / "Scenes");
        Resources::SetRoot(root.Path() / "content");
    }
    // The root is shared by the whole process, so it is put back before the temporary directory
    // goes away; later tests would otherwise look for their content there.
    void TearDown() override { Resources::SetRoot(FARMRACE_CONTENT_DIR); }

    // Takes a resource path without its ending: "Prefabs/T/A" is written to
    // content/Prefabs/T/A.json in the temporary directory.
    void Put(const std::string& path, const std::string& text) { WriteFile(root.Path() / "content" / (path + ".json"), text); }

    // Declared before the engine and so destroyed after it: the directory outlives everything that
    // may read from it.
    TempDir root;
    Engine engine;
};

TEST_F(ContentLimits, BadTemplatesAreRefusedWithOneMessageNamingTheFault) {
    // Every case loads Prefabs/T/A; the other files are only there for it to include. The numbers
    // are chosen to fail at different places: 1e39 is a valid double but too big for a float and
    // is caught by the range check, while 1e400 exceeds even a double and already fails in the
    // JSON parser. 4294967296 is 2 to the power of 32 and would become 0 if it were simply cut to
    // 32 bits.
    const struct {
        const char* what;
        std::map<std::string, std::string> files;  // resource path -> contents
        const char* message;                       // a part of the one line expected
    } cases[] = {
        {"includes itself", {{"Prefabs/T/A", R"({"name": "A", "template": "Prefabs/T/A"})"}},
         "includes itself: Prefabs/T/A -> Prefabs/T/A"},
        {"a cycle of two",
         {{"Prefabs/T/A", R"({"name": "A", "children": [{"template": "Prefabs/T/B"}]})"},
          {"Prefabs/T/B", R"({"name": "B", "template": "Prefabs/T/A"})"}},
         "Prefabs/T/A -> Prefabs/T/B -> Prefabs/T/A"},
        {"a cycle through a reference field",
         {{"Prefabs/T/A", R"({"name": "A", "components": [{"type": "Probe", "Target": {"template": "Prefabs/T/A"}}]})"}},
         "includes itself: Prefabs/T/A -> Prefabs/T/A"},
        {"100,000 nested children", {{"Prefabs/T/A", DeepChildren(100000)}}, "nested deeper than 64 levels"},
        {"a deep value in a field",
         {{"Prefabs/T/A", R"({"name": "A", "components": [{"type": "Probe", "Label": )" + DeepList(100000) + "}]}"}},
         "nested deeper than 64 levels at 'components/Label"},
        {"a scale of 1e39", {{"Prefabs/T/A", R"({"name": "A", "scale": [1e39, 1, 1]})"}}, "at 'scale' lies outside +-100000"},
        {"a position beyond the range", {{"Prefabs/T/A", R"({"name": "A", "position": [0, -2e5, 0]})"}}, "outside +-100000"},
        {"a number too big for a float", {{"Prefabs/T/A", R"({"name": "A", "position": [1e400, 0, 0]})"}}, "number overflow"},
        {"a whole number beyond 32 bits",
         {{"Prefabs/T/A", R"({"name": "A", "components": [{"type": "Probe", "Count": 4294967296}]})"}},
         "at 'components/Count' does not fit 32 bits"},
        {"missing", {}, "no file Prefabs/T/A.json"},
        {"a directory in its place", {}, "no file Prefabs/T/A.json"},
        {"includes a missing one", {{"Prefabs/T/A", R"({"name": "A", "template": "Prefabs/T/Gone"})"}},
         "no file Prefabs/T/Gone.json"},
        {"truncated", {{"Prefabs/T/A", R"({"name": "A", "children": [)"}}, "parse error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases use the same path and failures are cached. Without this, the second case would
        // get the first one's failure back with no message.
        Resources::ClearCache();
        // Removes the files of the case before, which the cases that expect a missing file depend
        // on.
        std::filesystem::remove_all(root.Path() / "content" / "Prefabs" / "T");
        std::filesystem::create_directories(root.Path() / "content" / "Prefabs" / "T");
        for (const auto& [path, text] : c.files) Put(path, text);
        // This case has no files to write. The name exists but is a directory, and must be
        // reported just like a missing file.
        if (std::string(c.what) == "a directory in its place")
            std::filesystem::create_directory(root.Path() / "content" / "Prefabs" / "T" / "A.json");

        // Both loads fall within one capture, so the single line counted below proves that the
        // second one stayed silent.
        testing::internal::CaptureStderr();
        EXPECT_EQ(Resources::LoadTemplate("Prefabs/T/A"), nullptr);
        EXPECT_EQ(Resources::LoadTemplate("Prefabs/T/A"), nullptr) << "the failure is cached, not said again";
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message.substr(0, 2000);
        EXPECT_NE(message.find("cannot load template 'Prefabs/T/A'"), std::string::npos) << message.substr(0, 2000);
        EXPECT_NE(message.find(c.message), std::string::npos) << message.substr(0, 2000);
        // The deep list alone is 200,000 characters long, so a message quoting the value would far
        // exceed this bound.
        EXPECT_LT(message.size(), 400u) << "the message names the place, not the offending value";
    }
}

TEST_F(ContentLimits, TemplatesWithinTheLimitsLoad) {
    // Both ends of the allowed range, 100000 and -100000, are themselves allowed.
    Put("Prefabs/T/Leaf", R"({"name": "Leaf", "scale": [100000, 1, -100000]})");
    Put("Prefabs/T/A", R"({"name": "A", "children": [{"template": "Prefabs/T/Leaf"}, {"template": "Prefabs/T/Leaf"}],
                          "components": [{"type": "Probe", "Count": -2147483648}]})");
    Put("Prefabs/T/Deep", DeepChildren(30));  // 61 levels of JSON
    testing::internal::CaptureStderr();
    GameObject* a = Resources::LoadTemplate("Prefabs/T/A");
    GameObject* deep = Resources::LoadTemplate("Prefabs/T/Deep");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetTransform().ChildCount(), 2) << "one template may be used twice without being a cycle";
    // The lowest 32-bit value must arrive unchanged, as the counterpart of the refused 4294967296.
    EXPECT_EQ(a->GetComponent<testing_probe::Probe>()->Count, INT32_MIN);
    EXPECT_NE(deep, nullptr);
}

TEST_F(ContentLimits, BadScenesLeaveTheSceneEmptyWithAMessage) {
    const struct {
        const char* what;
        std::string scene;
        const char* message;
    } cases[] = {
        {"100,000 nested children", R"({"objects": [)" + DeepChildren(100000) + "]}", "nested deeper than 64 levels"},
        {"a template cycle", R"({"objects": [{"template": "Prefabs/T/Self"}]})", "includes itself"},
        {"a missing template", R"({"objects": [{"template": "Prefabs/T/Gone"}]})", "template 'Prefabs/T/Gone' is missing"},
        {"a radius of 1e39", R"({"objects": [{"name": "x", "position": [0, 1e39, 0]}]})", "outside +-100000"},
        {"a template that is not a path", R"({"objects": [{"template": 3}]})", "takes a resource path"},
    };
    // Written once for all cases, as this test does not empty the folder between them.
    // Prefabs/T/Gone is never written.
    Put("Prefabs/T/Self", R"({"name": "Self", "children": [{"template": "Prefabs/T/Self"}]})");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Templates are read afresh in each case, so a failure remembered from an earlier one
        // cannot swallow the message.
        Resources::ClearCache();
        Put("Scenes/Bad", c.scene);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(content::BuildScene(engine.GetScene(), "Bad"));
        const std::string message = testing::internal::GetCapturedStderr();
        EXPECT_NE(message.find(c.message), std::string::npos) << message.substr(0, 2000);
        EXPECT_LT(message.size(), 600u);
        // All cases build into the same scene. Objects created before the fault was found must be
        // gone again, which also gives the next case an empty start.
        EXPECT_TRUE(engine.GetScene().Roots().empty());
    }
}

TEST_F(ContentLimits, ALinkLeadingOutOfTheRootIsRefused) {
    // Lies beside the content directory, not in it. The file exists, so the two refusals below are
    // due to its place and not to its absence.
    WriteFile(root / "outside.json", R"({"name": "Outside"})");
    std::filesystem::create_symlink(root / "outside.json", root.Path() / "content" / "Prefabs" / "T" / "Link.json");
    Put("Prefabs/T/Inside", R"({"name": "Inside"})");
    // A relative link is resolved from its own directory, so this one leads to the Inside.json
    // next to it.
    std::filesystem::create_symlink("Inside.json", root.Path() / "content" / "Prefabs" / "T" / "Alias.json");
    EXPECT_FALSE(Resources::Find("Prefabs/T/Link", ".json"));
    // Two steps up from Prefabs lead out of the content directory to the same outside.json, this
    // time without any link.
    EXPECT_FALSE(Resources::Find("Prefabs/../../outside", ".json"));
    EXPECT_TRUE(Resources::Find("Prefabs/T/Alias", ".json")) << "a link that stays inside is fine";
}

TEST_F(ContentLimits, FilesAreReadOnlyWhenRegularAndSmallEnough) {
    const auto fifo = root / "fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a pipe for reading normally blocks until someone writes to it, so the kind of file
    // has to be checked without such an open.
    EXPECT_THROW(content::ReadFile(fifo), content::ContentError) << "refused at once, without waiting for a writer";
    // The device never reaches an end and reports no useful size, so only the check for a regular
    // file can refuse it before reading.
    EXPECT_THROW(content::ReadFile("/dev/zero"), content::ContentError);
    WriteFile(root / "eleven.json", "01234567890");
    // The file has 11 bytes and the limit is inclusive: 10 refuses it, 11 reads it whole.
    EXPECT_THROW(content::ReadFile(root / "eleven.json", 10), content::ContentError);
    EXPECT_EQ(content::ReadFile(root / "eleven.json", 11), "01234567890");
}

}  // namespace
