#pragma once
// A list of handlers called in the order they were added, as buttons and fields report clicks
// and edits. A handler that throws is reported like any failure in a callback; the rest still run.

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Failure.h"

namespace engine::ui {

template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;

    void AddListener(Handler handler) { handlers_.push_back(std::move(handler)); }
    void RemoveAllListeners() { handlers_.clear(); }
    std::size_t ListenerCount() const { return handlers_.size(); }

    void Invoke(Args... args) const {
        // A handler may add listeners while we run; those wait for the next call.
        const std::vector<Handler> handlers = handlers_;
        for (const Handler& h : handlers) Guarded("ui event", [&] { h(args...); });
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace engine::ui
