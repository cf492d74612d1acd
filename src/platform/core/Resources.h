#pragma once
// Resources by path under the content root ("Prefabs/Fruits/Apple" is
// <root>/Prefabs/Fruits/Apple.json). Loaded once and cached for the whole run; a path that
// names nothing yields null. Paths that would leave the root are refused.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class GameObject;

class Resources {
public:
    // The content root; by default FARMRACE_CONTENT from the environment, else the browser's
    // packed path (or "content"); the program, the tests and the tools set their own.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // The file for a resource path with the given extension, if it exists and stays under root.
    static std::optional<std::filesystem::path> Find(std::string_view path, std::string_view extension);

    // A template: the root of an object tree that never runs; Instantiate makes live copies.
    static GameObject* LoadTemplate(std::string_view path);

    // Typed resources: T::LoadResource(path) calls Cached with its own loader.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return T::LoadResource(path);
    }
    template <class T>
    static std::shared_ptr<T> Cached(std::string_view path, const std::function<std::shared_ptr<T>()>& load) {
        return std::static_pointer_cast<T>(CachedAny(typeid(T), path, [&] { return std::shared_ptr<void>(load()); }));
    }

    // Forgets every cached resource (tests that change the root).
    static void ClearCache();

private:
    static std::shared_ptr<void> CachedAny(std::type_index type, std::string_view path,
                                           const std::function<std::shared_ptr<void>()>& load);
};

}  // namespace engine
