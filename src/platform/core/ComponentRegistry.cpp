/*
 * Keeps one program-wide table from names to factory functions, which Add fills and Create and Has
 * read.
 */
#include "platform/core/ComponentRegistry.h"

namespace engine {

namespace {
std::unordered_map<std::string, ComponentRegistry::Factory>& Factories() {
    // Built at the first call, so it is ready even for an Add during static initialisation.
    static std::unordered_map<std::string, ComponentRegistry::Factory> factories;
    return factories;
}
}  // namespace

// Adding a name again replaces its factory.
void ComponentRegistry::Add(std::string_view name, Factory factory) { Factories()[std::string(name)] = factory; }

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    const auto it = Factories().find(std::string(name));
    return it == Factories().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) { return Factories().contains(std::string(name)); }

}  // namespace engine
