#pragma once
// The layout and the routing look components up on every element every frame; for the
// interface's own final types a comparison of type names is much cheaper than GetComponent's
// dynamic_cast.

#include "platform/core/GameObject.h"

namespace engine::ui {

template <class T>
T* FindExact(const GameObject& object) {
    for (const auto& c : object.Components()) {
        if (c->TypeName() == T::kTypeName) return static_cast<T*>(c.get());
    }
    return nullptr;
}

}  // namespace engine::ui
