#include "platform/core/Failure.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace engine {

namespace {
int gFailures = 0;
}

void ReportFailure(std::string_view where, const std::exception_ptr& failure) {
    ++gFailures;
    std::string what = "unknown failure";
    try {
        if (failure) std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::fprintf(stderr, "farmrace: error in %.*s: %s\n", static_cast<int>(where.size()), where.data(), what.c_str());
}

int FailureCount() { return gFailures; }
void ResetFailureCount() { gFailures = 0; }

}  // namespace engine
