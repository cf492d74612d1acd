/*
 * Opens a hidden window, fills a scene and searches the picture drawn from it. AddCamera and
 * AddMesh put plain objects into the caller's scene and return references to them. To check a
 * drawn part, a test passes its world position through ImagePoint and hands the result to
 * CountNear, with the same image for both.
 */
#include "RenderTestScene.h"

#include <cstdlib>

namespace render_test {

using namespace engine;

std::unique_ptr<Window> OpenOffscreen(int width, int height, std::string& error) {
    // No display is needed: Mesa draws into memory through EGL.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.vsync = false;
    return Window::Open(options, error);
}

GameObject& AddCamera(Scene& scene, Vector3 position, Vector3 euler) {
    GameObject& o = scene.CreateObject("Main Camera");
    o.SetTag("MainCamera");
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetEulerAngles(euler);
    o.AddComponent<Camera>();
    return o;
}

GameObject& AddMesh(Scene& scene, const char* name, PrimitiveType type, Vector3 position, Vector3 scale, Color color) {
    GameObject& o = scene.CreateObject(name);
    o.GetTransform().SetPosition(position);
    o.GetTransform().SetLocalScale(scale);
    auto& r = o.AddComponent<MeshRenderer>();
    r.SharedMesh = Mesh::Primitive(type);
    r.SetSharedMaterial(std::make_shared<Material>(color));
    return o;
}

int CountNear(const Image& image, Vector2 at, int radius, const std::function<bool(const std::uint8_t*)>& match) {
    int n = 0;
    for (int y = static_cast<int>(at.y) - radius; y <= static_cast<int>(at.y) + radius; ++y) {
        for (int x = static_cast<int>(at.x) - radius; x <= static_cast<int>(at.x) + radius; ++x) {
            // Pixels outside the image count as no match, so a point well out of view gives 0
            // instead of reading past the pixels.
            if (x < 0 || y < 0 || x >= image.width || y >= image.height) continue;
            if (match(image.At(x, y))) ++n;
        }
    }
    return n;
}

Vector2 ImagePoint(const Camera& camera, Vector3 world, const Image& image) {
    const Vector3 s = camera.WorldToScreenPoint(world, Vector2(image.width, image.height));
    // Screen y runs up and image y runs down: in an image 240 high, 60 becomes 180.
    return {s.x, static_cast<float>(image.height) - s.y};
}

}  // namespace render_test
