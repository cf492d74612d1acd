#pragma once
// Component types by their content name, so that templates and scenes can name them.
// Each module registers its types once through a Register...Components() function.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/core/Component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::unique_ptr<Component> (*)();

    template <class T>
    static void Add() {
        Add(T::kTypeName, [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
    }
    static void Add(std::string_view name, Factory factory);
    // nullptr for a name nobody registered.
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
};

}  // namespace engine
