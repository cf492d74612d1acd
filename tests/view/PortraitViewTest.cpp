// The real scene drawn offscreen on a phone held upright (1080 x 1920) and on a landscape window
// (1280 x 720): what the camera shows at the start, the labels over a farmer behind a tree, the
// farmer seen through that tree, and the board beside the countdown.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "flow/FarmScene.h"
#include "flow/FindingOpponentManager.h"
#include "model/DataState.h"
#include "platform/core/Random.h"
#include "platform/gl/RenderSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/Image.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace engine;

namespace {

struct ViewSize {
    int width, height;
};

// Where two pictures differ: how many pixels, and the box around them (y from the top).
struct Difference {
    int pixels = 0;
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    int Height() const { return pixels ? maxY - minY + 1 : 0; }
    bool Meets(const Difference& o) const {
        return pixels && o.pixels && minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
    }
};

Difference Compare(const Image& a, const Image& b) {
    Difference d;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
            int most = 0;
            for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(a.pixels[i + c] - b.pixels[i + c]));
            if (most < 24) continue;
            ++d.pixels;
            d.minX = std::min(d.minX, x);
            d.maxX = std::max(d.maxX, x);
            d.minY = std::min(d.minY, y);
            d.maxY = std::max(d.maxY, y);
        }
    }
    return d;
}

void Show(GameObject& o, bool shown) {
    for (auto* r : o.GetComponentsInChildren<Renderer>()) r->SetEnabled(shown);
}

class PortraitView : public farm_scene::FarmScene, public ::testing::WithParamInterface<ViewSize> {
protected:
    void SetUp() override {
        FarmScene::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        auto window = Window::Open({.width = GetParam().width, .height = GetParam().height, .hidden = true, .vsync = false},
                                   error);
        ASSERT_TRUE(window) << error;
        render = &engine.AddSystem<RenderSystem>(std::move(window));
        render->DrawEachFrame = false;
        Random::Seed(3);
        Load();
        FindingOpponentManager::Instance->GoToFindingOpponent();
        Run(5.5);  // the search is over: everyone stands at the start
        ASSERT_TRUE(DataState::IsTutorialMenu());
        camera = Camera::Main();
        ASSERT_TRUE(camera);
        human = GameObject::FindWithTag("Player");
        ASSERT_TRUE(human);
    }

    Image Shot() { return render->Capture(GetParam().width, GetParam().height); }
    Vector2 Size() const { return {static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)}; }

    // Every corner of every mesh under o projects inside the picture, in front of the camera.
    void ExpectInFrame(GameObject& o) {
        for (auto* mesh : o.GetComponentsInChildren<MeshRenderer>()) {
            if (!mesh->SharedMesh) continue;
            const Vector3 lo = mesh->SharedMesh->BoundsMin(), hi = mesh->SharedMesh->BoundsMax();
            for (int corner = 0; corner < 8; ++corner) {
                const Vector3 local(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z);
                const Vector3 world(mesh->GetTransform().LocalToWorld() * glm::vec4(local, 1.0f));
                const Vector3 p = camera->WorldToScreenPoint(world, Size());
                EXPECT_GT(p.z, 0.0f) << o.Name();
                EXPECT_TRUE(p.x >= 0 && p.x <= Size().x && p.y >= 0 && p.y <= Size().y)
                    << o.Name() << "/" << mesh->GetGameObject().Name() << " at " << p.x << ", " << p.y;
            }
        }
    }

    // The first tree of the course on the left (x < 0) or on the right.
    GameObject& NearestTree(bool left) {
        GameObject* best = nullptr;
        for (Transform* t : Object("Step1").GetTransform().Children()) {
            const Vector3 p = t->Position();
            if (!t->GetGameObject().Name().ends_with("Tree") || (p.x < 0) != left) continue;
            if (!best || p.z < best->GetTransform().Position().z) best = &t->GetGameObject();
        }
        if (!best) throw std::runtime_error("no tree on that side");
        return *best;
    }

    // Puts the human just behind the tree as the camera sees it and lets the camera follow.
    void HumanBehind(GameObject& tree) {
        const Vector3 t = tree.GetTransform().Position();
        human->GetTransform().SetPosition({t.x, 0.5f, t.z + 1.6f});
        Run(0.5);
    }

    RenderSystem* render = nullptr;
    Camera* camera = nullptr;
    GameObject* human = nullptr;
};

TEST_P(PortraitView, AtTheStartTheNearestTreesAndTheThreeBotsAreInFrame) {
    ExpectInFrame(NearestTree(true));
    ExpectInFrame(NearestTree(false));
    const auto bots = GameObject::FindGameObjectsWithTag("BotPlayer");
    ASSERT_EQ(bots.size(), 3u);
    for (GameObject* bot : bots) ExpectInFrame(*bot);
    ExpectInFrame(*human);
}

TEST_P(PortraitView, LabelsOverAFarmerBehindATreeDrawOverItApartAndLargeEnough) {
    HumanBehind(NearestTree(true));
    // The tree stays solid here, so only drawing over the scene shows the labels.
    camera->KeepInSight = nullptr;
    GameObject& name = human->GetTransform().Find("character/PseudoPlayer")->GetGameObject();
    GameObject& count = human->GetTransform().Find("character/IndicatorBasket")->GetGameObject();
    const Image both = Shot();
    Show(name, false);
    const Difference nameInk = Compare(both, Shot());
    Show(name, true);
    Show(count, false);
    const Difference countInk = Compare(both, Shot());
    Show(count, true);

    EXPECT_GT(nameInk.pixels, 100) << "the nickname is drawn";
    EXPECT_GT(countInk.pixels, 100) << "the basket count is drawn";
    EXPECT_FALSE(nameInk.Meets(countInk)) << "nickname rows " << nameInk.minY << "-" << nameInk.maxY << ", count rows "
                                          << countInk.minY << "-" << countInk.maxY;
    if (GetParam().height == 1920) {
        EXPECT_GE(nameInk.Height(), 28);
        EXPECT_GE(countInk.Height(), 28);
    }
}

TEST_P(PortraitView, AFarmerBehindATreeShowsThroughIt) {
    GameObject& tree = NearestTree(true);
    HumanBehind(tree);
    // How much of the picture the farmer makes with nothing in the way, to compare against.
    const auto farmerMakes = [&](bool keepInSight) {
        camera->KeepInSight = keepInSight ? human : nullptr;
        const Image with = Shot();
        Show(*human, false);
        const Difference d = Compare(with, Shot());
        Show(*human, true);
        return d.pixels;
    };
    Show(tree, false);
    const int open = farmerMakes(false);
    Show(tree, true);
    const int hidden = farmerMakes(false);
    const int seenThrough = farmerMakes(true);
    ASSERT_GT(open, 500);
    // The labels draw over everything, so they count in every case: what differs is the body.
    EXPECT_LT(hidden, open * 0.75) << "the tree stands in the way";
    EXPECT_GT(seenThrough, open * 0.85) << "through the faded tree the farmer shows";
}

TEST_P(PortraitView, BoardAndCountdownNeitherMeetNorCoverTheCourseAheadOrTheFarmer) {
    Tap({Size().x / 2, Size().y / 2});  // the countdown starts
    Step();
    ASSERT_TRUE(DataState::IsStarting());
    const auto rectOf = [&](const std::string& path) {
        return Object(path).GetComponent<ui::RectTransform>()->ScreenRect();
    };
    const auto meet = [](const ui::Rect& a, const ui::Rect& b) {
        return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
    };
    const ui::Rect counter = rectOf("InGameMenu/CounterStart");
    // The countdown is big in the middle of the view, where the player looks before the start;
    // nothing moves meanwhile, so only the human's farmer must stay clear of it.
    EXPECT_NEAR(counter.min.x + counter.Width() / 2, Size().x / 2.0f, 1.0f);
    EXPECT_GT(counter.Width(), Size().x * 0.3f) << "big";
    const Vector3 farmer = camera->WorldToScreenPoint(human->GetTransform().Position(), Size());
    EXPECT_FALSE(counter.Contains({farmer.x, farmer.y})) << "covers the farmer";
    std::vector<ui::Rect> covering;
    for (int i = 0; i < 4; ++i) {
        const ui::Rect entry = rectOf("InGameMenu/Ranking/RankingPlayer" + std::to_string(i));
        EXPECT_FALSE(meet(entry, counter)) << "entry " << i;
        covering.push_back(entry);
    }
    // Every count fits its box, "GO !" the widest.
    const auto& label = *Object("InGameMenu/CounterStart/Text").GetComponent<ui::Text>();
    const float scale = counter.Width() / Object("InGameMenu/CounterStart").GetComponent<ui::RectTransform>()->SizeDelta.x;
    for (const char* shown : {"3", "2", "1", "GO !"}) {
        const GlyphAtlas::Block block = GlyphAtlas::Default().Layout(shown, label.FontSize, 0.5f, nullptr);
        EXPECT_LE((block.max.x - block.min.x) * scale, counter.Width()) << shown;
    }
    // The board covers no contestant, neither of the nearest trees, no drop area of the first step.
    std::vector<Vector3> ahead{NearestTree(true).GetTransform().Position(), NearestTree(false).GetTransform().Position()};
    for (GameObject* o : GameObject::FindGameObjectsWithTag("BotPlayer")) ahead.push_back(o->GetTransform().Position());
    ahead.push_back(human->GetTransform().Position());
    for (Transform* t : Object("Step1").GetTransform().Children()) {
        if (t->GetGameObject().Name().starts_with("DropArea")) ahead.push_back(t->Position());
    }
    ASSERT_GE(ahead.size(), 9u);
    for (const Vector3& p : ahead) {
        const Vector3 s = camera->WorldToScreenPoint(p, Size());
        for (const ui::Rect& r : covering) {
            EXPECT_FALSE(r.Contains({s.x, s.y}))
                << "covers the point at " << p.x << ", " << p.z;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, PortraitView, ::testing::Values(ViewSize{1080, 1920}, ViewSize{1280, 720}),
                         [](const ::testing::TestParamInfo<ViewSize>& shape) {
                             return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
                         });

}  // namespace
