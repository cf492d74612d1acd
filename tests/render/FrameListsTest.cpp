// The draw lists of a frame, worked out headless: what is seen through, what draws over the
// scene, how labels over the scene make room for one another, the shadows on the ground, and
// the camera's view on narrow and wide surfaces.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>
#include <glm/gtc/matrix_transform.hpp>

#include "RenderTestScene.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/RenderFrame.h"
#include "platform/render/TextLabel.h"

using namespace engine;
using namespace render_test;

namespace {

constexpr Vector2 kPortrait{1080, 1920};

// Sets up a camera looking down at a farmer with one sphere in the line of sight and an equal one
// off to the side. Tests change this scene, build the frame and read the resulting lists through
// AlphaOf and RowsOf.
class FrameLists : public ::testing::Test {
protected:
    void SetUp() override {
        // The line from the camera to the farmer passes z = -1 at a height of 3.75, so it runs
        // through the crown, whose centre is at 3.5 and whose radius is 1.25.
        GameObject& c = AddCamera(scene, {0, 12, -10}, {40, 0, 0});
        camera = c.GetComponent<Camera>();
        farmer = &AddMesh(scene, "Farmer", PrimitiveType::Capsule, {0, 1, 2}, {1, 2, 1}, {0.2f, 0.3f, 0.9f, 1});
        AddMesh(scene, "Hat", PrimitiveType::Box, {0, 2.2f, 2}, {0.6f, 0.2f, 0.6f}, {0.9f, 0.9f, 0.2f, 1})
            .GetTransform()
            .SetParent(&farmer->GetTransform());
        // On the line from the camera to the farmer, and well beside it.
        inTheWay = AddMesh(scene, "Crown", PrimitiveType::Sphere, {0, 3.5f, -1}, {2.5f, 2.5f, 2.5f}, {0.2f, 0.7f, 0.2f, 1})
                       .GetComponent<MeshRenderer>();
        beside = AddMesh(scene, "Other", PrimitiveType::Sphere, {5, 3.5f, -1}, {2.5f, 2.5f, 2.5f}, {0.2f, 0.7f, 0.2f, 1})
                     .GetComponent<MeshRenderer>();
    }

    // The alpha a mesh renderer draws with: 1 when it is in the opaque batches.
    float AlphaOf(const MeshRenderer* r) const {
        for (const MeshDraw& d : frame.transparentMeshes) {
            // Several renderers may use one mesh, so the mesh alone does not identify a draw. The
            // fourth column of the instance matrix holds its translation, which is compared with
            // the renderer's position.
            if (d.mesh == r->SharedMesh.get() &&
                glm::length(Vector3(frame.instances[d.firstInstance][3]) - r->GetTransform().Position()) < 1e-4f)
                return d.alpha;
        }
        return 1.0f;
    }

    TextLabel& AddLabel(GameObject& parent, const char* text, Vector3 local, int order, Color colour) {
        GameObject& o = scene.CreateObject(text, &parent.GetTransform());
        o.GetTransform().SetLocalPosition(local);
        // With the camera's rotation the text lies parallel to the image plane, so its glyphs
        // cover level rows of the screen.
        o.GetTransform().SetRotation(camera->GetTransform().Rotation());
        auto& label = o.AddComponent<TextLabel>();
        label.Text = text;
        label.Size = 0.5f;
        label.SortingOrder = order;
        // The colour also serves as a tag: RowsOf finds a label's glyphs by it, so labels to be
        // measured apart need different colours.
        label.Color = colour;
        return label;
    }

    // The rows (pixels from the bottom) covered by glyphs of that colour, and in which sorted
    // draws they are.
    struct Rows {
        // The limits start inverted, so the first matching vertex replaces them. If no glyph
        // matches, low stays above high.
        float low = 1e9f, high = -1e9f;
        std::size_t firstDraw = ~std::size_t{0}, lastDraw = 0;
    };
    Rows RowsOf(Color colour) const {
        const Color32 c = ToColor32(colour);
        Rows rows;
        // Here s is the place in the drawing order, while the entry's index leads into the
        // geometry list. The rows record s, since the tests ask what draws before what.
        for (std::size_t s = 0; s < frame.sorted.size(); ++s) {
            if (frame.sorted[s].isMesh) continue;
            const GeometryDraw& g = frame.geometry[frame.sorted[s].index];
            if (g.sampler != Sampler::Glyphs) continue;
            // lastVertex is the last vertex in use, so the loop includes it.
            for (std::uint32_t v = g.firstVertex; v <= g.lastVertex; ++v) {
                const GeometryVertex& vertex = frame.vertices[v];
                // Alpha is left out of the comparison, so a label is found whatever its opacity.
                if (vertex.color.r != c.r || vertex.color.g != c.g || vertex.color.b != c.b) continue;
                const glm::vec4 clip = frame.view.viewProjection * glm::vec4(vertex.position, 1.0f);
                // Dividing by w gives a height from -1 to 1, which is then scaled to pixels: 0
                // becomes 0.5 and lands on row 960 of a surface 1920 high.
                const float y = (clip.y / clip.w * 0.5f + 0.5f) * frame.view.size.y;
                rows.low = std::min(rows.low, y);
                rows.high = std::max(rows.high, y);
                rows.firstDraw = std::min(rows.firstDraw, s);
                rows.lastDraw = std::max(rows.lastDraw, s);
            }
        }
        return rows;
    }

    Engine engine;
    Scene& scene = engine.GetScene();
    Camera* camera = nullptr;
    GameObject* farmer = nullptr;
    MeshRenderer* inTheWay = nullptr;
    MeshRenderer* beside = nullptr;
    RenderFrame frame;
};

// Opaque draws come in the order their materials and meshes were loaded, and a batch's
// instances in the order their renderers came, whatever the addresses: the same scene then
// draws alike in every run, also where two surfaces meet at one depth.
TEST_F(FrameLists, OpaqueDrawsGoByLoadOrderNotByAddress) {
    // Made last to first, so that the later made sit at the lower addresses.
    std::vector<std::optional<Material>> materials(2);
    std::vector<std::optional<Mesh>> meshes(2);
    for (int i = 1; i >= 0; --i) {
        materials[i].emplace(Color{0.3f * static_cast<float>(i), 0.5f, 0.5f, 1});
        meshes[i].emplace();
        meshes[i]->Append(*Mesh::Primitive(PrimitiveType::Box), glm::mat4(1.0f), 0);
    }
    std::vector<Vector3> placed;  // of the renderers with the first material and the first mesh
    float x = -4.0f;
    for (int copy = 0; copy < 2; ++copy) {
        for (int m = 0; m < 2; ++m) {
            for (int k = 0; k < 2; ++k) {
                GameObject& o = scene.CreateObject("Box");
                o.GetTransform().SetPosition({x += 1.0f, 0.5f, 4});
                auto& r = o.AddComponent<MeshRenderer>();
                r.SharedMesh = std::shared_ptr<Mesh>(std::shared_ptr<Mesh>{}, &*meshes[k]);
                r.SetSharedMaterial(std::shared_ptr<Material>(std::shared_ptr<Material>{}, &*materials[m]));
                if (m == 0 && k == 0) placed.push_back(o.GetTransform().Position());
            }
        }
    }
    engine.RunFrames(1);
    frame.Build(scene, *camera, kPortrait);

    const auto key = [](const MeshDraw& d) { return std::tuple(d.material->Id(), d.mesh->Id(), d.subMesh); };
    for (std::size_t i = 1; i < frame.opaque.size(); ++i) EXPECT_LT(key(frame.opaque[i - 1]), key(frame.opaque[i])) << i;
    const auto batch = std::find_if(frame.opaque.begin(), frame.opaque.end(), [&](const MeshDraw& d) {
        return d.material == &*materials[0] && d.mesh == &*meshes[0];
    });
    ASSERT_NE(batch, frame.opaque.end());
    ASSERT_EQ(batch->instanceCount, 2u);
    for (std::uint32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(Vector3(frame.instances[batch->firstInstance + i][3]), placed[i]) << "instance " << i;
    }
}

TEST_F(FrameLists, OnlyWhatStandsBetweenTheCameraAndTheFarmerIsSeenThrough) {
    frame.Build(scene, *camera, kPortrait);
    EXPECT_EQ(frame.seeThrough, 0) << "nothing is kept in sight yet";

    camera->KeepInSight = farmer;
    frame.Build(scene, *camera, kPortrait);
    EXPECT_EQ(frame.seeThrough, 1);
    EXPECT_FLOAT_EQ(AlphaOf(inTheWay), RenderFrame::kSeeThroughAlpha) << "a first frame shows it faded at once";
    EXPECT_FLOAT_EQ(AlphaOf(beside), 1.0f);
    EXPECT_FLOAT_EQ(AlphaOf(farmer->GetComponent<MeshRenderer>()), 1.0f) << "the farmer itself";
    // Fruit in the crown stays solid while the crown fades round it.
    MeshRenderer* fruit = AddMesh(scene, "Fruit", PrimitiveType::Sphere, {0, 3.5f, -1}, {0.3f, 0.3f, 0.3f}, {1, 0, 0, 1})
                              .GetComponent<MeshRenderer>();
    fruit->KeepOpaque = true;
    frame.Build(scene, *camera, kPortrait);
    EXPECT_FLOAT_EQ(AlphaOf(fruit), 1.0f);
    EXPECT_FLOAT_EQ(AlphaOf(inTheWay), RenderFrame::kSeeThroughAlpha);
    fruit->KeepOpaque = false;
    frame.Build(scene, *camera, kPortrait);
    EXPECT_LT(AlphaOf(fruit), 1.0f) << "without it the fruit fades too";
    engine::Destroy(&fruit->GetGameObject());
    engine.Step(1.0f / 60.0f);

    // Frames drawn one after another: the crown comes back over a few frames, not at once.
    farmer->GetTransform().SetPosition({-6, 1, 2});
    engine.Step(1.0f / 60.0f);
    frame.Build(scene, *camera, kPortrait);
    const float first = AlphaOf(inTheWay);
    EXPECT_GT(first, RenderFrame::kSeeThroughAlpha);
    EXPECT_LT(first, 1.0f);
    engine.RunFrames(30, 1.0f / 60.0f);
    frame.Build(scene, *camera, kPortrait);
    EXPECT_FLOAT_EQ(AlphaOf(inTheWay), 1.0f);
    EXPECT_EQ(frame.seeThrough, 0);
}

TEST_F(FrameLists, LabelsFromTheOrderAboveTheSceneDrawLastAndApart) {
    // Two contestants side by side, the second a little farther: their nickname and count
    // labels land on the same place of the screen.
    const Color nearColour{1, 1, 1, 1}, farColour{1, 0, 0, 1}, sceneColour{0, 1, 0, 1};
    GameObject& other = AddMesh(scene, "Other farmer", PrimitiveType::Capsule, {0.3f, 1, 2.6f}, {1, 2, 1},
                                {0.9f, 0.3f, 0.2f, 1});
    AddLabel(*farmer, "Near", {0, 2.4f, 0}, Renderer::kAboveSceneOrder, nearColour);
    AddLabel(*farmer, "0 / 10", {0, 1.9f, 0}, Renderer::kAboveSceneOrder, nearColour);
    AddLabel(other, "Far", {0, 2.4f, 0}, Renderer::kAboveSceneOrder, farColour);
    AddLabel(other, "1 / 10", {0, 1.9f, 0}, Renderer::kAboveSceneOrder, farColour);
    AddLabel(*farmer, "x5", {0, 3.5f, 0}, 4, sceneColour);  // a label of the scene
    frame.Build(scene, *camera, kPortrait);

    const Rows nearRows = RowsOf(nearColour), farRows = RowsOf(farColour), sceneRows = RowsOf(sceneColour);
    // This index splits the sorted list in two: scene draws before it, draws over the scene from
    // it on. It must be inside the list, or there would be no labels over the scene to check.
    ASSERT_LT(frame.firstAboveScene, frame.sorted.size());
    EXPECT_LT(sceneRows.lastDraw, frame.firstAboveScene) << "the scene's label keeps the depth test";
    EXPECT_GE(nearRows.firstDraw, frame.firstAboveScene);
    EXPECT_GE(farRows.firstDraw, frame.firstAboveScene);
    // The farther contestant's labels have moved up, clear of the nearer one's, and stay
    // together.
    EXPECT_GE(farRows.low, nearRows.high - 1.0f);
    // Had just one of the farther pair moved up, the gap between the two would have stretched
    // their common height. The factor of 1.2 leaves room for the difference in perspective.
    EXPECT_LT(farRows.high - farRows.low, (nearRows.high - nearRows.low) * 1.2f);
}

// A sign at a low order that must read over a stack carried in front of it: it joins the draws
// over the scene and keeps its order among them; a label without the flag keeps the depth test.
TEST_F(FrameLists, ASignOverTheSceneKeepsItsOrderAmongTheDrawsOverIt) {
    const Color plate{1, 0, 0, 1}, count{0, 0, 1, 1}, name{1, 1, 1, 1}, plain{0, 1, 0, 1}, warning{1, 0, 1, 1};
    GameObject& sign = scene.CreateObject("Sign");
    sign.GetTransform().SetPosition({0, 1.5f, 8});
    AddLabel(sign, "[  ]", {0, 0, 0}, 1, plate).OverScene = true;
    AddLabel(sign, "x7", {0, -0.6f, 0}, 4, count).OverScene = true;
    AddLabel(*farmer, "Player", {0, 2.4f, 0}, Renderer::kAboveSceneOrder, name);
    AddLabel(sign, "x5", {2, 0, 0}, 4, plain);
    AddLabel(sign, "WRONG", {-2, 0, 0}, 7, warning);
    frame.Build(scene, *camera, kPortrait);

    ASSERT_LT(frame.firstAboveScene, frame.sorted.size());
    EXPECT_LT(RowsOf(plain).lastDraw, frame.firstAboveScene);
    EXPECT_LT(RowsOf(warning).lastDraw, frame.firstAboveScene) << "a higher order alone is not over the scene";
    for (const Color c : {plate, count, name}) EXPECT_GE(RowsOf(c).firstDraw, frame.firstAboveScene);
    // Glyphs of one atlas join one draw, so the order shows in the vertices.
    const auto firstVertexOf = [&](Color colour) {
        const Color32 c = ToColor32(colour);
        const auto it = std::find_if(frame.vertices.begin(), frame.vertices.end(), [&](const GeometryVertex& v) {
            return v.color.r == c.r && v.color.g == c.g && v.color.b == c.b;
        });
        return it - frame.vertices.begin();
    };
    EXPECT_LT(firstVertexOf(plate), firstVertexOf(count));
    EXPECT_LT(firstVertexOf(count), firstVertexOf(name));
}

TEST_F(FrameLists, TheTwoLabelsOfAFallenContestantStayApart) {
    // Knocked over, the nickname and the count end up side by side at one height.
    const Color nameColour{1, 1, 0, 1}, countColour{0, 1, 1, 1};
    // Both labels sit at a local height of 0.5, so without being moved they would share the same
    // rows.
    AddLabel(*farmer, "Fallen", {0.4f, 0.5f, 0}, Renderer::kAboveSceneOrder, nameColour);
    AddLabel(*farmer, "3 / 10", {-0.4f, 0.5f, 0.05f}, Renderer::kAboveSceneOrder, countColour);
    frame.Build(scene, *camera, kPortrait);
    const Rows name = RowsOf(nameColour), count = RowsOf(countColour);
    // Rows without any glyphs keep their inverted limits and would satisfy the check below without
    // proving anything.
    ASSERT_LT(name.low, name.high);
    // Either label may be the one that moves up, so both orders are accepted, with one pixel of
    // tolerance.
    EXPECT_TRUE(name.low >= count.high - 1.0f || count.low >= name.high - 1.0f)
        << "name rows " << name.low << "-" << name.high << ", count rows " << count.low << "-" << count.high;
}

TEST_F(FrameLists, ShadowsLieOnTheGroundFirstAndFadeWithHeight) {
    struct Case {
        float height;
        float opacity;  // expected
    };
    for (const Case c : {Case{0.0f, 0.4f}, Case{1.0f, 0.3f}, Case{4.0f, 0.0f}, Case{9.0f, 0.0f}}) {
        Engine local;
        GameObject& cam = AddCamera(local.GetScene(), {0, 12, -10}, {40, 0, 0});
        GameObject& item = local.GetScene().CreateObject("Item");
        item.GetTransform().SetPosition({1, c.height, 3});
        auto& shadow = item.AddComponent<BlobShadow>();
        shadow.Radius = 0.5f;
        shadow.Opacity = 0.4f;
        shadow.FadeHeight = 4.0f;
        EXPECT_NEAR(shadow.CurrentOpacity(), c.opacity, 1e-5f) << c.height;
        RenderFrame f;
        f.Build(local.GetScene(), *cam.GetComponent<Camera>(), kPortrait);
        if (c.opacity == 0.0f) {
            EXPECT_TRUE(f.sorted.empty()) << c.height;
            continue;
        }
        ASSERT_FALSE(f.sorted.empty());
        const GeometryDraw& g = f.geometry[f.sorted[0].index];
        EXPECT_EQ(g.sampler, Sampler::Shadow);
        for (std::uint32_t v = g.firstVertex; v <= g.lastVertex; ++v) {
            EXPECT_NEAR(f.vertices[v].position.y, 0.03f, 1e-4f) << "on the ground, whatever the height";
            EXPECT_EQ(f.vertices[v].color.a, static_cast<std::uint8_t>(std::lround(c.opacity * 255.0f)));
        }
    }
}

TEST(CameraView, TheLeastHorizontalViewWidensANarrowSurfaceOnly) {
    Engine engine;
    Camera& camera = *AddCamera(engine.GetScene(), {0, 0, 0}, {0, 0, 0}).GetComponent<Camera>();
    camera.FieldOfView = 55.0f;
    camera.MinHorizontalFieldOfView = 48.0f;
    // Turns the vertical angle back into the horizontal one: the tangent of half the angle scales
    // with the aspect ratio, the angle itself does not.
    const auto across = [&](float aspect) {
        return 2.0f * glm::degrees(std::atan(std::tan(glm::radians(camera.VerticalFieldOfView(aspect)) * 0.5f) * aspect));
    };
    // On these surfaces 55 degrees vertically would show less than 48 across, so the vertical
    // angle has to grow. At 9/16, tan(24°) / 0.5625 is about 0.79, which makes it about 76.7
    // degrees.
    for (const float aspect : {9.0f / 16.0f, 9.0f / 19.5f, 3.0f / 4.0f}) {
        EXPECT_NEAR(across(aspect), 48.0f, 1e-3f) << aspect;
        EXPECT_GT(camera.VerticalFieldOfView(aspect), 55.0f) << aspect;
    }
    // A square surface already shows 55 degrees across and wider ones show more, so the minimum
    // changes nothing.
    for (const float aspect : {1.0f, 16.0f / 9.0f, 21.0f / 9.0f}) EXPECT_FLOAT_EQ(camera.VerticalFieldOfView(aspect), 55.0f);
    // A minimum of zero turns the widening off, even on a narrow surface.
    camera.MinHorizontalFieldOfView = 0.0f;
    EXPECT_FLOAT_EQ(camera.VerticalFieldOfView(9.0f / 16.0f), 55.0f);
}

}  // namespace
