// Content that multiplies: small files that would each make gigabytes (meshes of meshes,
// templates of templates, one tree of many children, an image that decodes to far more than
// its bytes). Each is refused with one message naming the file, in a process that stays small.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "app/RegisterAll.h"
#include "platform/core/Engine.h"
#include "platform/core/Resources.h"
#include "platform/render/Image.h"
#include "platform/render/Mesh.h"
#include "services/TempDir.h"

using namespace engine;
using testing_services::ReadFile;
using testing_services::TempDir;
using testing_services::WriteFile;

namespace {

// A list of count copies of item, comma-separated.
std::string Repeat(const std::string& item, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += (i ? "," : "") + item;
    return out;
}

void WriteMeshes(const std::filesystem::path& root) {
    // 64 spheres of 256 segments, 64 of those, 64 of those: each file well under 4 KB.
    WriteFile(root / "Meshes" / "C.json",
              R"({"parts": [)" + Repeat(R"({"primitive": "Sphere", "segments": 256})", 64) + "]}");
    WriteFile(root / "Meshes" / "B.json", R"({"parts": [)" + Repeat(R"({"mesh": "Meshes/C"})", 64) + "]}");
    WriteFile(root / "Meshes" / "A.json", R"({"parts": [)" + Repeat(R"({"mesh": "Meshes/B"})", 64) + "]}");
}

void WriteTemplates(const std::filesystem::path& root) {
    // Five levels of ten: a hundred thousand objects.
    WriteFile(root / "Prefabs" / "T1.json", R"({"name": "T1", "children": [)" + Repeat(R"({"name": "leaf"})", 10) + "]}");
    for (int level = 2; level <= 5; ++level) {
        const std::string below = "Prefabs/T" + std::to_string(level - 1);
        WriteFile(root / "Prefabs" / ("T" + std::to_string(level) + ".json"),
                  R"({"name": "T", "children": [)" + Repeat(R"({"template": ")" + below + R"("})", 10) + "]}");
    }
}

void WriteWideTree(const std::filesystem::path& root) {
    WriteFile(root / "Prefabs" / "Wide.json", R"({"name": "Tree", "children": [)" + Repeat("{}", 200000) + "]}");
}

void Chunk(std::string& png, const char* type, const std::string& data) {
    const auto be32 = [&](std::uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) png += static_cast<char>((v >> shift) & 0xff);
    };
    be32(static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    png += typed;
    be32(static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

// A black RGB PNG of width x height, compressed row by row (8000 x 8000 is about 250 KB).
std::string BlackPng(std::uint32_t width, std::uint32_t height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    for (std::uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) header += static_cast<char>((v >> shift) & 0xff);
    header += std::string("\x08\x02\x00\x00\x00", 5);
    Chunk(png, "IHDR", header);
    z_stream z{};
    deflateInit(&z, 9);
    const std::string row(1 + 3 * static_cast<std::size_t>(width), '\0');
    std::string compressed;
    char out[1 << 16];
    for (std::uint32_t y = 0; y <= height; ++y) {
        const bool last = y == height;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
        z.avail_in = last ? 0 : static_cast<uInt>(row.size());
        do {
            z.next_out = reinterpret_cast<Bytef*>(out);
            z.avail_out = sizeof out;
            deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.append(out, sizeof out - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    Chunk(png, "IDAT", compressed);
    Chunk(png, "IEND", "");
    return png;
}

struct Outcome {
    bool refused = false;
    std::string message;
    long maxrssKb = 0;
};

// Runs load in a child process (so that its memory is its own), stderr to a file.
Outcome InChild(const std::filesystem::path& root, const std::function<bool()>& load) {
    const auto log = root / "stderr";
    const pid_t child = fork();
    if (child == 0) {
        std::freopen(log.c_str(), "w", stderr);
        Resources::SetRoot(root);
        Engine engine;
        const bool refused = load();
        std::fflush(stderr);
        _exit(refused ? 0 : 1);
    }
    int status = 0;
    struct rusage usage {};
    wait4(child, &status, 0, &usage);
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, ReadFile(log), usage.ru_maxrss};
}

TEST(HostileContent, WhatMultipliesIsRefusedWithOneMessageInASmallProcess) {
    const struct {
        const char* what;
        void (*write)(const std::filesystem::path& root);
        bool (*load)();   // true when the load was refused
        const char* file;  // named in the message
    } cases[] = {
        {"meshes of meshes", WriteMeshes, [] { return !Mesh::LoadResource("Meshes/A"); }, "Meshes/"},
        {"templates of templates", WriteTemplates, [] { return !Resources::LoadTemplate("Prefabs/T5"); }, "Prefabs/T"},
        {"a tree of 200,000 children", WriteWideTree, [] { return !Resources::LoadTemplate("Prefabs/Wide"); },
         "Prefabs/Wide"},
        {"an image of 8000 x 8000 in 250 KB",
         [](const std::filesystem::path& root) { WriteFile(root / "big.png", BlackPng(8000, 8000)); },
         [] {
             std::string error;
             const bool refused = !ReadPng(Resources::Root() / "big.png", &error);
             std::fprintf(stderr, "%s\n", error.c_str());
             return refused;
         },
         "8000 x 8000"},
        {"an image file of 20 MiB",
         [](const std::filesystem::path& root) {
             std::string png = BlackPng(4, 4);
             png.resize(20u << 20, '\0');  // trailing bytes a decoder ignores
             WriteFile(root / "padded.png", png);
         },
         [] {
             std::string error;
             const bool refused = !ReadPng(Resources::Root() / "padded.png", &error);
             std::fprintf(stderr, "%s\n", error.c_str());
             return refused;
         },
         "padded.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir root;
        std::filesystem::create_directories(root.Path() / "Meshes");
        std::filesystem::create_directories(root.Path() / "Prefabs");
        c.write(root.Path());
        const Outcome outcome = InChild(root.Path(), c.load);
        EXPECT_TRUE(outcome.refused) << outcome.message;
        EXPECT_EQ(std::count(outcome.message.begin(), outcome.message.end(), '\n'), 1) << outcome.message;
        EXPECT_NE(outcome.message.find(c.file), std::string::npos) << outcome.message;
        EXPECT_LT(outcome.maxrssKb, 400 * 1024) << "kB at most";
    }
}

TEST(HostileContent, ShapesTurnedInsideOutAndTreesNoOneCanReachAreRefused) {
    const struct {
        const char* what;
        const char* placed;  // Prefabs/Placed, which may use Prefabs/Tree
        const char* message;
    } cases[] = {
        {"a negative sphere radius", R"({"name": "P", "components": [{"type": "SphereCollider", "Radius": -1}]})",
         "component SphereCollider: a size, radius or height is negative"},
        {"a negative capsule height", R"({"name": "P", "components": [{"type": "CapsuleCollider", "Height": -2}]})",
         "component CapsuleCollider: a size, radius or height is negative"},
        {"a tree scaled 0", R"({"name": "P", "scale": [0, 0, 0], "components": [{"type": "TreeController"}]})",
         "object 'P' component TreeController: the tree's scale lies outside"},
        {"a tree scaled -1e5 where it is used",
         R"({"name": "P", "children": [{"template": "Prefabs/Tree", "scale": [-100000, 1, 1]}]})",
         "object 'Tree' component TreeController: the tree's scale lies outside"},
        {"a tree under a parent scaled 0",
         R"({"name": "P", "scale": [1, 0, 1], "children": [{"template": "Prefabs/Tree"}]})", "the tree's scale"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir root;
        std::filesystem::create_directories(root.Path() / "Prefabs");
        WriteFile(root.Path() / "Prefabs" / "Tree.json", R"({"name": "Tree", "components": [{"type": "TreeController"}]})");
        WriteFile(root.Path() / "Prefabs" / "Placed.json", c.placed);
        const Outcome outcome = InChild(root.Path(), [] {
            RegisterAllComponents();
            return !Resources::LoadTemplate("Prefabs/Placed");
        });
        EXPECT_TRUE(outcome.refused) << outcome.message;
        EXPECT_EQ(std::count(outcome.message.begin(), outcome.message.end(), '\n'), 1) << outcome.message;
        EXPECT_NE(outcome.message.find(c.message), std::string::npos) << outcome.message;
    }
    // A tree as the game scales its own.
    TempDir root;
    std::filesystem::create_directories(root.Path() / "Prefabs");
    WriteFile(root.Path() / "Prefabs" / "Tree.json",
              R"({"name": "Tree", "scale": [1.5, 1.5, 1.5], "components": [{"type": "TreeController"}, {"type": "SphereCollider", "Radius": 0}]})");
    EXPECT_TRUE(InChild(root.Path(), [] {
                    RegisterAllComponents();
                    return Resources::LoadTemplate("Prefabs/Tree") != nullptr;
                }).refused)
        << "within the bounds, it loads";
}

}  // namespace
