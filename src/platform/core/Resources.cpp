#include "platform/core/Resources.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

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

// Ordered by type, then path, and searched with a path that is only viewed: a resource asked
// for again while a race runs is found without a key string from the heap.
struct TypedLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const std::pair<std::type_index, A>& a, const std::pair<std::type_index, B>& b) const {
        if (a.first != b.first) return a.first < b.first;
        return std::string_view(a.second) < std::string_view(b.second);
    }
};
using TypedMap = std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>, TypedLess>;

TypedMap& Typed() {
    static TypedMap typed;
    return typed;
}

// The templates being read, outermost first: a template met again while it is being read
// includes itself, and the chain is bounded so that no content can exhaust the stack.
std::vector<std::string>& Reading() {
    static std::vector<std::string> reading;
    return reading;
}

// Far above the real content, whose templates include at most two others deep.
constexpr std::size_t kMaxTemplateDepth = 16;

std::string Chain(const std::vector<std::string>& paths, std::string_view last) {
    std::string out;
    for (const std::string& p : paths) out += p + " -> ";
    return out + std::string(last);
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
    // Symbolic links are resolved before the check, so none can lead out of the root.
    const std::filesystem::path real = std::filesystem::canonical(file, error);
    if (error) return std::nullopt;
    const std::filesystem::path root = std::filesystem::canonical(RootPath(), error);
    if (error) return std::nullopt;
    const auto [end, unused] = std::mismatch(root.begin(), root.end(), real.begin(), real.end());
    if (end != root.end()) return std::nullopt;
    return file;
}

GameObject* Resources::LoadTemplate(std::string_view path) {
    auto& templates = Templates();
    if (const auto it = templates.find(path); it != templates.end()) return it->second;
    auto& reading = Reading();
    // Inside another template's reading, a failure goes up to the outermost one, which says it
    // once for the whole chain.
    const bool outermost = reading.empty();
    GameObject* root = nullptr;
    try {
        if (std::find(reading.begin(), reading.end(), path) != reading.end())
            throw content::ContentError("the template includes itself: " + Chain(reading, path));
        if (reading.size() >= kMaxTemplateDepth)
            throw content::ContentError("templates include each other more than " + std::to_string(kMaxTemplateDepth) +
                                        " deep: " + Chain(reading, path));
        const auto file = Find(path, ".json");
        if (!file) throw content::ContentError("no file " + std::string(path) + ".json under " + RootPath().string());
        reading.emplace_back(path);
        try {
            root = &content::ReadTree(TemplateStore(), content::ReadJsonFile(*file), path);
        } catch (...) {
            reading.pop_back();
            throw;
        }
        reading.pop_back();
    } catch (const std::exception& e) {
        templates.emplace(std::string(path), nullptr);
        if (!outermost) throw;
        std::fprintf(stderr, "farmrace: cannot load template '%.*s': %s\n", static_cast<int>(path.size()), path.data(),
                     e.what());
        return nullptr;
    }
    templates.emplace(std::string(path), root);
    return root;
}

std::shared_ptr<void> Resources::CachedAny(std::type_index type, std::string_view path,
                                           const std::function<std::shared_ptr<void>()>& load) {
    auto& typed = Typed();
    if (const auto it = typed.find(std::make_pair(type, path)); it != typed.end()) return it->second;
    std::shared_ptr<void> value = load();
    typed.emplace(std::make_pair(type, std::string(path)), value);
    return value;
}

void Resources::ClearCache() {
    Reading().clear();
    Typed().clear();
    Templates().clear();
    TemplateStore().Clear();
}

}  // namespace engine
