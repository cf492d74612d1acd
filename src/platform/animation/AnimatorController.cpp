/*
 * Finds parameters by name and turns a resource path into a shared controller: the cache is asked
 * first, and its loader finds the file, parses it and hands the data to FromJson. A missing file,
 * or an exception from reading or checking it, ends here as one line on stderr and a null pointer,
 * so callers test for null instead of catching.
 */
#include "platform/animation/AnimatorController.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/core/ContentFile.h"
#include "platform/core/Resources.h"

namespace engine {

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

namespace {

std::shared_ptr<AnimatorController> LoadFile(std::string_view path) {
    const auto file = Resources::Find(path, ".json");
    if (!file) {
        // A string_view need not end in a zero byte, so the length is passed along with the
        // pointer.
        std::fprintf(stderr, "farmrace: no animator controller '%.*s'\n", static_cast<int>(path.size()), path.data());
        return nullptr;
    }
    try {
        const auto data = content::ReadJsonFile(*file);
        return std::make_shared<AnimatorController>(AnimatorController::FromJson(data, path));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "farmrace: cannot load animator controller '%.*s': %s\n", static_cast<int>(path.size()),
                     path.data(), e.what());
        return nullptr;
    }
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::LoadResource(std::string_view path) {
    return Resources::Cached<AnimatorController>(path, [&] { return LoadFile(path); });
}

}  // namespace engine
