#include "platform/core/Resources.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/Content.h"
#include "platform/core/Scene.h"

#ifndef FARMRACE_CONTENT_DIR
#define FARMRACE_CONTENT_DIR "content"
#endif

namespace engine {

namespace {

std::filesystem::path& RootPath() {
    static std::filesystem::path root = [] {
        const char* env = std::getenv("FARMRACE_CONTENT");
        return std::filesystem::path(env && *env ? env : FARMRACE_CONTENT_DIR);
    }();
    return root;
}

// Templates live in a scene that never runs, for the whole process.
Scene& TemplateStore() {
    static Scene store(nullptr, "Templates", false);
    return store;
}

std::map<std::string, GameObject*, std::less<>>& Templates() {
    static std::map<std::string, GameObject*, std::less<>> templates;
    return templates;
}

std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>>& Typed() {
    static std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> typed;
    return typed;
}

}  // namespace

void Resources::SetRoot(std::filesystem::path root) {
    RootPath() = std::move(root);
    ClearCache();
}

const std::filesystem::path& Resources::Root() { return RootPath(); }

std::optional<std::filesystem::path> Resources::Find(std::string_view path, std::string_view extension) {
    const std::filesystem::path relative{std::string(path) + std::string(extension)};
    if (path.empty() || relative.is_absolute()) return std::nullopt;
    for (const auto& part : relative) {
        if (part == "..") return std::nullopt;
    }
    std::filesystem::path file = RootPath() / relative;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    return file;
}

GameObject* Resources::LoadTemplate(std::string_view path) {
    auto& templates = Templates();
    if (const auto it = templates.find(path); it != templates.end()) return it->second;
    GameObject* root = nullptr;
    if (const auto file = Find(path, ".json")) {
        try {
            std::ifstream in(*file);
            const auto j = nlohmann::json::parse(in);
            root = &content::ReadTree(TemplateStore(), j, path);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "farmrace: cannot load template '%.*s': %s\n", static_cast<int>(path.size()), path.data(),
                         e.what());
        }
    }
    templates.emplace(std::string(path), root);
    return root;
}

std::shared_ptr<void> Resources::CachedAny(std::type_index type, std::string_view path,
                                           const std::function<std::shared_ptr<void>()>& load) {
    auto& typed = Typed();
    const auto key = std::make_pair(type, std::string(path));
    if (const auto it = typed.find(key); it != typed.end()) return it->second;
    std::shared_ptr<void> value = load();
    typed.emplace(key, value);
    return value;
}

void Resources::ClearCache() {
    Typed().clear();
    Templates().clear();
    TemplateStore().Clear();
}

}  // namespace engine
