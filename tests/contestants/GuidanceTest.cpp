// What the race points out to a new player: which drop area glows and which warns, the hints
// and when they show, on the rules alone and on a live course with the real templates.

#include "contestants/ContestantScene.h"
#include "contestants/GuidanceController.h"
#include "contestants/GuidanceRules.h"
#include "contestants/HintController.h"
#include "contestants/HintRules.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "services/storage/PreferenceService.h"
#include "world/AnimalController.h"
#include "world/FieldController.h"
#include "world/TreeController.h"

namespace contestant_test {
namespace {

using engine::GameObject;
using engine::Vector3;
using Tamwick::Storage::PreferenceService;

// Three drop areas side by side, as a step lays them out: apples left, pears middle, cherries right.
const std::vector<GuidanceRules::Area> kAreas = {
    {FoodType::APPLE, {-6, 0, 20}}, {FoodType::PEAR, {0, 0, 20}}, {FoodType::CHERRY, {6, 0, 20}}};

TEST(GuidanceRules, TheCarriedFoodsAreaGlowsAndAnotherAheadWarns) {
    const std::array<DataFood, 3> needed = {DataFood{FoodType::APPLE, 7, false}, DataFood{FoodType::PEAR, 8, false},
                                            DataFood{FoodType::CHERRY, 6, false}};
    std::array<DataFood, 3> applesDone = needed;
    applesDone[0] = {FoodType::APPLE, 1, true};
    struct Row {
        const char* what;
        FoodType carried;
        int basket;
        std::array<DataFood, 3> quotas;
        Vector3 position;
        Vector3 heading;
        int glowing;
        int warning;
    };
    const Row rows[] = {
        {"empty basket: nothing", FoodType::APPLE, 0, needed, {0, 0, 10}, {0, 0, 1}, -1, -1},
        {"apples carried: the apple area glows", FoodType::APPLE, 3, needed, {-6, 0, 5}, {0, 0, 1}, 0, -1},
        {"heading for the pears with apples: a warning", FoodType::APPLE, 3, needed, {0, 0, 14}, {0, 0, 1}, 0, 1},
        {"the pears behind: no warning", FoodType::APPLE, 3, needed, {0, 0, 24}, {0, 0, 1}, 0, -1},
        {"pears ahead but far: no warning yet", FoodType::APPLE, 3, needed, {0, 0, 10}, {0, 0, 1}, 0, -1},
        {"standing in the cherry area: a warning whatever the heading", FoodType::APPLE, 3, needed, {6, 0, 21},
         {0, 0, 0}, 0, 2},
        {"brushing the cherry area's corner on the way past: a warning", FoodType::APPLE, 3, needed, {8.4f, 0, 22.4f},
         {0, 0, 1}, 0, 2},
        {"heading between two areas: the nearer warns", FoodType::PEAR, 2, needed, {3, 0, 15}, {0, 0, 1}, 1, 2},
        {"apples no longer needed: nothing to point out", FoodType::APPLE, 3, applesDone, {0, 0, 14}, {0, 0, 1}, -1, -1},
        {"orange of no quota: nothing", FoodType::ORANGE, 4, needed, {0, 0, 14}, {0, 0, 1}, -1, -1},
    };
    for (const Row& row : rows) {
        GuidanceRules::Situation s;
        s.carried = row.carried;
        s.basket = row.basket;
        s.quotas = row.quotas;
        s.position = row.position;
        s.heading = row.heading;
        const GuidanceRules::Advice a = GuidanceRules::Advise(s, kAreas);
        EXPECT_EQ(a.glowing, row.glowing) << row.what;
        EXPECT_EQ(a.warning, row.warning) << row.what;
    }
}

TEST(HintRules, TextsAndHowOftenTheyShow) {
    EXPECT_EQ(HintRules::Text(HintKind::WRONG_DROP, FoodType::ORANGE, 3), "-3 ORANGES: WRONG DROP AREA");
    EXPECT_EQ(HintRules::Text(HintKind::WRONG_DROP, FoodType::CHERRY, 1), "-1 CHERRIES: WRONG DROP AREA");
    EXPECT_EQ(HintRules::Text(HintKind::ONE_FOOD, FoodType::MILK), "ONE FOOD PER BASKET: DELIVER YOUR MILK FIRST");
    EXPECT_EQ(HintRules::PluralName(FoodType::TOMATO), "TOMATOES");
    EXPECT_EQ(HintRules::PluralName(FoodType::EGG), "EGGS");
    EXPECT_EQ(HintRules::Text(HintKind::MOW_FIELD, FoodType::PUMPKIN), "RUN THROUGH THE PUMPKINS TO MOW THEM");
    EXPECT_EQ(HintRules::Text(HintKind::BUMP_ANIMAL, FoodType::MILK), "BUMP THE COW, THEN PICK UP ITS MILK");
    EXPECT_EQ(HintRules::Text(HintKind::BUMP_ANIMAL, FoodType::EGG), "BUMP THE HEN, THEN PICK UP ITS EGGS");
    EXPECT_EQ(HintRules::Text(HintKind::BUMP_ANIMAL, FoodType::MEAT), "BUMP THE PIG, THEN PICK UP ITS MEAT");

    for (int before : {0, 2}) {
        HintRules::Book book(before);
        ASSERT_TRUE(book.Enabled()) << before;
        EXPECT_TRUE(book.Allows(HintKind::ONE_FOOD, 0.0));
        book.Shown(HintKind::ONE_FOOD, 0.0);
        EXPECT_FALSE(book.Allows(HintKind::ONE_FOOD, HintRules::kGapSeconds - 0.1)) << "too soon after the last";
        EXPECT_TRUE(book.Allows(HintKind::WRONG_DROP, 1.0)) << "each kind has its own gap";
        book.Shown(HintKind::ONE_FOOD, HintRules::kGapSeconds);
        EXPECT_FALSE(book.Allows(HintKind::ONE_FOOD, 1000.0)) << "a few times a race at most";
    }
    EXPECT_FALSE(HintRules::Book(HintRules::kRacesWithHints).Allows(HintKind::SHAKE_TREE, 0.0))
        << "only in the first races";
}

class Guidance : public ContestantScene {
protected:
    void SetUp() override {
        ContestantScene::SetUp();
        GameObject& panel = scene.CreateObject("Hint");
        auto& text = scene.CreateObject("Text", &panel.GetTransform()).AddComponent<engine::ui::Text>();
        panel.SetActive(false);
        hints = &scene.CreateObject("HintController").AddComponent<HintController>();
        hints->Panel = &panel;
        hints->Label = &text;
        HintController::TakeShown();
    }
    void Fill(PlayerController& p, FoodType type, int count) {
        for (int i = 0; i < count; ++i) p.AddFoodInBasket(Food(type, {0, 0.3f, 30.0f + i}));
        Run(0.6);
    }
    std::vector<std::string> Shown() {
        std::vector<std::string> texts;
        for (const HintController::Shown& s : HintController::TakeShown()) texts.push_back(s.text);
        return texts;
    }
    HintController* hints = nullptr;
};

TEST_F(Guidance, AWrongDropAreaIsToldOnceWithTheItemsItUsedUp) {
    PlayerController& p = Spawn();
    Quotas(p, {FoodType::APPLE, 7, false}, {FoodType::PEAR, 8, false}, {FoodType::CHERRY, 6, false});
    Fill(p, FoodType::APPLE, 3);
    DropAreaController& pears = DropArea(FoodType::PEAR, {0, 0, 10});
    p.GetTransform().SetPosition(At(pears));
    Run(1.5);
    EXPECT_EQ(p.CountItemBasket, 0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"-3 APPLES: WRONG DROP AREA"}));
    EXPECT_TRUE(hints->Panel->ActiveSelf());
    EXPECT_EQ(hints->Label->GetText(), "-3 APPLES: WRONG DROP AREA");
    Run(HintRules::kShowSeconds);
    EXPECT_FALSE(hints->Panel->ActiveSelf()) << "it goes away by itself";
    EXPECT_EQ(PreferenceService::Get<int>(HintRules::kRacesKey, 0), 1) << "the race is counted";
}

TEST_F(Guidance, TouchingAnotherFoodWhileCarryingTellsOneFoodPerBasket) {
    PlayerController& p = Spawn();
    Fill(p, FoodType::APPLE, 2);
    p.ManageColliderEnter(*Food(FoodType::PEAR, {0, 0.3f, 5}).GetComponent<engine::Collider>());
    Step();
    EXPECT_EQ(p.CountItemBasket, 2) << "the pear stays where it is";
    EXPECT_EQ(Shown(), (std::vector<std::string>{"ONE FOOD PER BASKET: DELIVER YOUR APPLES FIRST"}));
    p.ManageColliderEnter(*Food(FoodType::PEAR, {0, 0.3f, 6}).GetComponent<engine::Collider>());
    Step();
    EXPECT_TRUE(Shown().empty()) << "not again so soon";
}

TEST_F(Guidance, StandingByATreeWithAnEmptyBasketTellsHowToShakeIt) {
    engine::GameObject* original = engine::Resources::LoadTemplate("Prefabs/Trees/FruitTree");
    ASSERT_NE(original, nullptr);
    GameObject& tree = engine::Instantiate(*original, {0, 0, 8}, engine::math::kIdentity);
    tree.GetComponent<TreeController>()->Type = FoodType::APPLE;
    Spawn(ResourcePaths::PlayerMale, {0, 0.5f, 0});
    Run(2.0);
    EXPECT_TRUE(Shown().empty()) << "too far from the tree";
    PlayerController& p = *engine::FindObjectsOfType<PlayerController>().front();
    p.GetTransform().SetPosition({2.5f, 0.5f, 8});
    Run(HintRules::kTreeLinger * 0.5);
    EXPECT_TRUE(Shown().empty()) << "only after lingering";
    Run(HintRules::kTreeLinger);
    EXPECT_EQ(Shown(), (std::vector<std::string>{HintRules::Text(HintKind::SHAKE_TREE)}));
}

TEST_F(Guidance, StandingByAFieldOrAReadyAnimalWithAnEmptyBasketTellsHowToGetItsFood) {
    enum class Source { Field, MownField, Animal, SpentAnimal };
    const struct {
        const char* what;
        Source source;
        FoodType food;
        LevelStep step;
        float away;     // from the source, along x
        int carried;    // items of the source's food in the basket
        const char* hint;  // none: nullptr
    } rows[] = {
        {"by a field", Source::Field, FoodType::PUMPKIN, LevelStep::STEP_2, 2.5f, 0, "RUN THROUGH THE PUMPKINS TO MOW THEM"},
        {"by a mown field", Source::MownField, FoodType::PUMPKIN, LevelStep::STEP_2, 2.5f, 0, nullptr},
        {"by a field, in the first step", Source::Field, FoodType::TOMATO, LevelStep::STEP_1, 2.5f, 0, nullptr},
        {"by a field, far", Source::Field, FoodType::TOMATO, LevelStep::STEP_2, HintRules::kFieldNear + 0.5f, 0, nullptr},
        {"by a cow with milk", Source::Animal, FoodType::MILK, LevelStep::STEP_3, 3.0f, 0, "BUMP THE COW, THEN PICK UP ITS MILK"},
        {"by a hen with eggs", Source::Animal, FoodType::EGG, LevelStep::STEP_3, 3.0f, 0, "BUMP THE HEN, THEN PICK UP ITS EGGS"},
        {"by a hen without", Source::SpentAnimal, FoodType::EGG, LevelStep::STEP_3, 3.0f, 0, nullptr},
        {"by a pig, already carrying", Source::Animal, FoodType::MEAT, LevelStep::STEP_3, 3.0f, 2, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        PreferenceService::Set<int>(HintRules::kRacesKey, 0);
        GameObject& hintsObject = scene.CreateObject("Hints");
        auto& rowHints = hintsObject.AddComponent<HintController>();
        rowHints.Panel = hints->Panel;
        rowHints.Label = hints->Label;
        hints->SetEnabled(false);
        GameObject& source = scene.CreateObject("Source");
        source.GetTransform().SetPosition({0, 0, 40});
        if (row.source == Source::Field || row.source == Source::MownField) {
            auto& field = source.AddComponent<FieldController>();
            field.Type = row.food;
            field.IsMow = row.source == Source::MownField;
            field.SetEnabled(false);
        } else {
            auto& animal = source.AddComponent<AnimalController>();
            animal.Type = row.food;
            animal.HasFoods = row.source == Source::Animal;
            animal.SetEnabled(false);
        }
        PlayerController& p = Spawn(ResourcePaths::PlayerMale, {row.away, 0.5f, 40});
        p.CurrentStep = row.step;
        if (row.carried > 0) Fill(p, row.food, row.carried);
        p.GetTransform().SetPosition({row.away, 0.5f, 40});
        Run(HintRules::kSourceLinger * 0.5);
        EXPECT_TRUE(Shown().empty()) << "only after lingering";
        Run(HintRules::kSourceLinger);
        EXPECT_EQ(Shown(), row.hint ? std::vector<std::string>{row.hint} : std::vector<std::string>{});
        if (row.hint) {
            EXPECT_TRUE(hints->Panel->ActiveSelf());
            Fill(p, row.food, 1);
            EXPECT_FALSE(hints->Panel->ActiveSelf()) << "needless once the basket holds food";
        }
        for (GameObject* o : {&hintsObject, &source, &p.GetGameObject()}) engine::Destroy(o);
        Step();
    }

    // Of the fields in reach, the hint names the nearest, wherever it was found, but none behind
    // the farmer as the camera looks (up the course), which the player cannot see.
    PreferenceService::Set<int>(HintRules::kRacesKey, 0);
    scene.CreateObject("Hints").AddComponent<HintController>();
    GameObject& camera = scene.CreateObject("Camera");
    camera.AddComponent<engine::Camera>();
    camera.GetTransform().SetPosition({0, 12, 30});
    camera.GetTransform().SetEulerAngles({38, 0, 0});
    const struct {
        FoodType food;
        Vector3 at;
    } fields[] = {{FoodType::TOMATO, {2.8f, 0, 40}}, {FoodType::PUMPKIN, {-1.5f, 0, 40}},
                  {FoodType::EGGPLANT, {2.5f, 0, 40}}, {FoodType::TOMATO, {0, 0, 39}}};
    for (const auto& [food, at] : fields) {
        auto& field = scene.CreateObject("Field").AddComponent<FieldController>();
        field.GetTransform().SetPosition(at);
        field.Type = food;
        field.SetEnabled(false);
    }
    Spawn(ResourcePaths::PlayerMale, {0, 0.5f, 40}).CurrentStep = LevelStep::STEP_2;
    Run(HintRules::kSourceLinger * 1.5);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"RUN THROUGH THE PUMPKINS TO MOW THEM"}));
}

TEST_F(Guidance, AfterTheFirstRacesNoHintShows) {
    PreferenceService::Set<int>(HintRules::kRacesKey, HintRules::kRacesWithHints);
    PlayerController& p = Spawn();
    Quotas(p, {FoodType::APPLE, 7, false}, {FoodType::PEAR, 8, false}, {FoodType::CHERRY, 6, false});
    Fill(p, FoodType::APPLE, 3);
    p.GetTransform().SetPosition(At(DropArea(FoodType::PEAR, {0, 0, 10})));
    Run(1.5);
    EXPECT_EQ(p.CountItemBasket, 0);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(PreferenceService::Get<int>(HintRules::kRacesKey, 0), HintRules::kRacesWithHints) << "not counted on";
}

TEST_F(Guidance, TheWorldShowsTheAreaToGoToAndWarnsOfAWrongOne) {
    GameObject& root = scene.CreateObject("Guidance");
    auto& guidance = root.AddComponent<GuidanceController>();
    const char* parts[] = {"TargetMarker", "TargetGlow", "GroundArrow", "Warning"};
    std::vector<GameObject*> shown;
    for (const char* name : parts) {
        GameObject& part = scene.CreateObject(name, &root.GetTransform());
        part.SetActive(false);
        shown.push_back(&part);
    }
    guidance.TargetMarker = shown[0];
    guidance.TargetGlow = shown[1];
    guidance.GroundArrow = shown[2];
    guidance.Warning = shown[3];
    DropAreaController& apples = DropArea(FoodType::APPLE, {-6, 0, 20});
    DropAreaController& pears = DropArea(FoodType::PEAR, {0, 0, 20});
    PlayerController& p = Spawn(ResourcePaths::PlayerMale, {0, 0.5f, 0});
    Quotas(p, {FoodType::APPLE, 7, false}, {FoodType::PEAR, 8, false}, {FoodType::CHERRY, 6, false});
    Step();
    EXPECT_EQ(guidance.Glowing(), nullptr) << "an empty basket goes nowhere";
    EXPECT_FALSE(shown[0]->ActiveSelf());

    Fill(p, FoodType::APPLE, 2);
    EXPECT_EQ(guidance.Glowing(), &apples);
    EXPECT_TRUE(shown[0]->ActiveSelf() && shown[1]->ActiveSelf() && shown[2]->ActiveSelf());
    EXPECT_NEAR(shown[0]->GetTransform().Position().x, -6.0f, 1e-3f) << "the marker floats over the apples";
    EXPECT_FALSE(shown[3]->ActiveSelf());

    // Walking straight at the pears with apples in the basket.
    for (float z = 6; z <= 15; z += 1) {
        p.GetTransform().SetPosition({0, 0.5f, z});
        Step();
    }
    EXPECT_EQ(guidance.Warned(), &pears);
    EXPECT_TRUE(shown[3]->ActiveSelf());
    EXPECT_NEAR(shown[3]->GetTransform().Position().x, 0.0f, 1e-3f);

    DataState::GameState = GameState::IS_ENDING;
    Step();
    for (GameObject* part : shown) EXPECT_FALSE(part->ActiveSelf()) << part->Name() << " once the race is over";
}

}  // namespace
}  // namespace contestant_test
