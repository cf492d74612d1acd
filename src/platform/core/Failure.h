#pragma once
// What happens to a failure inside a callback: it is reported once on stderr and counted, and
// the engine carries on with the next callback. Tests read the count to see that none happened.

#include <exception>
#include <string>
#include <string_view>

namespace engine {

void ReportFailure(std::string_view where, const std::exception_ptr& failure);
int FailureCount();
void ResetFailureCount();

template <class F>
void Guarded(std::string_view where, F&& call) {
    try {
        call();
    } catch (...) {
        ReportFailure(where, std::current_exception());
    }
}

// The same for a component's hook, named "Type.Hook"; the name is put together only for a
// failure, so that a call costs no allocation.
template <class F>
void GuardedHook(std::string_view type, std::string_view hook, F&& call) {
    try {
        call();
    } catch (...) {
        std::string where(type);
        where.append(".").append(hook);
        ReportFailure(where, std::current_exception());
    }
}

}  // namespace engine
