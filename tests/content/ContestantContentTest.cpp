// The contestants' content as their code and the opponent search expect it: templates with
// their named children, the animation controller's names, and the effects loaded by path.

#include <gtest/gtest.h>

#include <string>

#include "app/RegisterAll.h"
#include "contestants/PlayerChildController.h"
#include "contestants/PlayerController.h"
#include "contestants/ScytheController.h"
#include "model/SceneContract.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextLabel.h"
#include "platform/render/TrailRenderer.h"
#include "world/DestroyObject.h"

namespace {

// Checks the contestants' templates, their shared animation controller and the effects and colours
// loaded by path. A table describes the two human and two bot templates, and one test walks each
// of them from the root to the model, its named parts, the scythe and the ring. The animation test
// looks at names, types and closing events instead of playing a clip. Components are registered
// and the content root is set once, ahead of the first load.
class ContestantContent : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        RegisterAllComponents();
        engine::Resources::SetRoot(FARMRACE_CONTENT_DIR);
    }
};

// One expected contestant: where it is loaded from, whether it is a bot, and the names of its body
// and head with the least number of material slots on each.
struct Template {
    const char* path;
    bool bot;
    const char* body;
    int bodySlots;
    const char* head;
    int headSlots;
};

// A bot has the same parts and slot counts as the human of its model, so a change to the male or
// female model has to be made in two rows.
constexpr Template kTemplates[] = {
    {ResourcePaths::PlayerMale, false, ObjectNames::MaleBody, 3, ObjectNames::MaleHead, 1},
    {ResourcePaths::PlayerFemale, false, ObjectNames::FemaleBody, 5, ObjectNames::FemaleHead, 3},
    {ResourcePaths::BotPlayerMale, true, ObjectNames::MaleBody, 3, ObjectNames::MaleHead, 1},
    {ResourcePaths::BotPlayerFemale, true, ObjectNames::FemaleBody, 5, ObjectNames::FemaleHead, 3},
};

TEST_F(ContestantContent, TemplatesCarryTheControllerAndTheNamedParts) {
    for (const Template& t : kTemplates) {
        SCOPED_TRACE(t.path);
        engine::GameObject* root = engine::Resources::LoadTemplate(t.path);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->Tag(), t.bot ? Tags::BotPlayer : Tags::Player) << "sheep tell contestants by tag";
        auto* player = root->GetComponent<PlayerController>();
        ASSERT_NE(player, nullptr);
        EXPECT_EQ(player->IsBot, t.bot);
        EXPECT_NE(root->GetComponent<engine::CharacterController>(), nullptr);

        // The model is taken by index, not by name, so inserting another child before it in the
        // template would break the lookup even though the model is still present.
        engine::Transform* first = root->GetTransform().GetChild(0);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->GetGameObject().Name(), ObjectNames::Character) << "the model is the first child";
        engine::GameObject& character = first->GetGameObject();
        EXPECT_NE(character.GetComponent<PlayerChildController>(), nullptr) << "it sits next to the animator";
        auto* animator = character.GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        // Compares addresses: the controller's reference must be the very animator on the model,
        // not merely some animator.
        EXPECT_EQ(player->PlayerAnimator.Get(), animator);

        engine::Transform* basket = first->Find(ObjectNames::Basket);
        ASSERT_NE(basket, nullptr);
        // The anchor must start empty. A leftover child, such as a sample fruit, would make the
        // contestant begin with one item counted.
        EXPECT_EQ(basket->ChildCount(), 0) << "every child of the anchor counts as a carried item";
        for (const char* label : {ObjectNames::IndicatorBasket, ObjectNames::PseudoPlayer}) {
            engine::Transform* o = first->Find(label);
            ASSERT_NE(o, nullptr) << label;
            EXPECT_NE(o->GetGameObject().GetComponent<engine::TextLabel>(), nullptr) << label;
        }
        // Pairs each part's name with its slot count, so body and head go through the same checks.
        for (const auto& [name, slots] : {std::pair{t.body, t.bodySlots}, std::pair{t.head, t.headSlots}}) {
            engine::Transform* part = first->Find(name);
            ASSERT_NE(part, nullptr) << name;
            auto* mesh = part->GetGameObject().GetComponent<engine::MeshRenderer>();
            ASSERT_NE(mesh, nullptr) << name;
            // The count is a lower bound. A female body needs at least 5 materials and may have
            // more, while 4 would leave a slot index out of range.
            EXPECT_GE(static_cast<int>(mesh->SharedMaterials().size()), slots) << name;
            // A slot that exists but holds no material would pass the count, so the entries are
            // tested one by one.
            for (const auto& m : mesh->SharedMaterials()) EXPECT_NE(m, nullptr) << name;
        }

        ASSERT_TRUE(player->Scythe);
        // The scythe may sit at some depth, for example under a hand, but has to belong to this
        // contestant.
        EXPECT_TRUE(player->Scythe->GetTransform().IsChildOf(root->GetTransform()));
        EXPECT_NE(player->Scythe->GetComponent<ScytheController>(), nullptr);
        auto* blade = player->Scythe->GetComponent<engine::BoxCollider>();
        ASSERT_NE(blade, nullptr);
        // The blade must detect what it touches without pushing it, hence a trigger.
        EXPECT_TRUE(blade->IsTrigger);

        engine::Transform* ring = root->GetTransform().Find(ObjectNames::CircleIndicator);
        ASSERT_NE(ring, nullptr);
        // The parent is compared by address, because finding the ring by name does not by itself
        // state how deep it may lie.
        EXPECT_EQ(ring->Parent(), &root->GetTransform()) << "a direct child of the root";
        EXPECT_NE(ring->GetGameObject().GetComponent<engine::LineRenderer>(), nullptr);
    }
}

// Parameters, layers and clip events are looked up by name or index, so a rename in the content
// shows up here instead of as a missing movement in play.
TEST_F(ContestantContent, AnimationControllerDefinesTheNamesTheCodeSets) {
    auto controller = engine::AnimatorController::LoadResource("Animations/Contestant");
    ASSERT_NE(controller, nullptr);
    using engine::ParameterType;
    const std::pair<const char*, ParameterType> params[] = {
        {AnimationNames::Velocity, ParameterType::Float}, {AnimationNames::Shake, ParameterType::Trigger},
        {AnimationNames::Fall, ParameterType::Trigger},   {AnimationNames::Disapear, ParameterType::Trigger},
        {AnimationNames::Apear, ParameterType::Trigger},  {AnimationNames::Win, ParameterType::Trigger},
        {AnimationNames::Lose, ParameterType::Trigger},
    };
    for (const auto& [name, type] : params) {
        const int p = controller->FindParameter(name);
        // FindParameter gives a negative number for an unknown name. The check is fatal because
        // the result is used as an index on the next line.
        ASSERT_GE(p, 0) << name;
        EXPECT_EQ(controller->parameters[p].type, type) << name;
    }
    // HarvestLayer is an index, so the number of layers has to be greater than it: index 1 would
    // need at least two layers.
    EXPECT_GT(controller->layers.size(), static_cast<std::size_t>(AnimationNames::HarvestLayer));
    for (const char* event : {AnimationNames::OnCompleteShakeAnimation, AnimationNames::OnCompleteFallAnimation,
                              AnimationNames::OnCompleteDisapearAnimation, AnimationNames::OnCompleteApearAnimation}) {
        bool found = false;
        // A clip counts when it carries the event and does not loop, since the event stands for
        // the end of the movement. One such clip is enough.
        for (const auto& clip : controller->clips) found = found || (clip.event == event && !clip.loop);
        EXPECT_TRUE(found) << "a clip that ends with " << event;
    }
}

TEST_F(ContestantContent, EffectsTrailAndColoursLoadByPath) {
    engine::GameObject* smoke = engine::Resources::LoadTemplate(ResourcePaths::Smoke);
    ASSERT_NE(smoke, nullptr);
    // The particle system may sit on a child of the effect, whereas DestroyObject is required on
    // the root itself, so that the whole puff goes.
    EXPECT_NE(smoke->GetComponentInChildren<engine::ParticleSystem>(true), nullptr);
    EXPECT_NE(smoke->GetComponent<DestroyObject>(), nullptr) << "puffs remove themselves";

    engine::GameObject* vanish = engine::Resources::LoadTemplate(ResourcePaths::Disapear);
    ASSERT_NE(vanish, nullptr);
    EXPECT_NE(vanish->GetComponentInChildren<engine::ParticleSystem>(true), nullptr);

    engine::GameObject* trail = engine::Resources::LoadTemplate(ResourcePaths::TrailFood);
    ASSERT_NE(trail, nullptr);
    auto* renderer = trail->GetComponentInChildren<engine::TrailRenderer>(true);
    ASSERT_NE(renderer, nullptr);
    EXPECT_NE(renderer->SharedMaterial, nullptr);
    // With a duration of zero the trail would have no length to draw.
    EXPECT_GT(renderer->Duration, 0.0f);

    // Each colour is joined to the folder name to form its path, so adding a colour to the list
    // also requires a material of exactly that name.
    for (const char* colour : ResourcePaths::CharacterColors) {
        EXPECT_NE(engine::Material::LoadResource(std::string(ResourcePaths::CharacterColorFolder) + colour), nullptr)
            << colour;
    }
}

}  // namespace
