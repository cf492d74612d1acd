// Every test program reads the source tree's content unless a test sets another root: the
// library keeps no build path, as the installed program must not.

#include <gtest/gtest.h>

#include "platform/core/Resources.h"

namespace {

class SourceContent : public testing::Environment {
public:
    void SetUp() override { engine::Resources::SetRoot(FARMRACE_CONTENT_DIR); }
};

[[maybe_unused]] testing::Environment* const kSourceContent = testing::AddGlobalTestEnvironment(new SourceContent);

}  // namespace
