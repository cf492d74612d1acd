/*
 * Keeps one process-wide list of enabled renderers, in which each renderer remembers its own slot
 * and so can leave without a search.
 */
#include "platform/render/Renderer.h"

namespace engine {

namespace {
std::vector<Renderer*>& ActiveList() {
    static std::vector<Renderer*> list;
    return list;
}
}  // namespace

Renderer::~Renderer() {
    if (activeIndex_ >= 0) OnDisable();
}

void Renderer::OnEnable() {
    if (activeIndex_ >= 0) return;
    auto& list = ActiveList();
    activeIndex_ = static_cast<int>(list.size());
    list.push_back(this);
}

void Renderer::OnDisable() {
    if (activeIndex_ < 0) return;
    auto& list = ActiveList();
    // Swap with the last entry so removal stays constant time.
    Renderer* last = list.back();
    list[activeIndex_] = last;
    // If this renderer is itself the last entry, this writes its own index back, so the reset to
    // -1 has to come afterwards.
    last->activeIndex_ = activeIndex_;
    list.pop_back();
    activeIndex_ = -1;
}

const std::vector<Renderer*>& Renderer::Active() { return ActiveList(); }

}  // namespace engine
