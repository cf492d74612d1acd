// The race trace on a small course: a sample of every contestant each half second of race time,
// a line for each item handed in at a drop area of another food, the delivery that completes a
// step before the step line, and how the race ended with the loose items left.

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/RaceTrace.h"
#include "contestants/ContestantScene.h"
#include "platform/physics/Rigidbody.h"
#include "world/TreeController.h"

namespace contestant_test {
namespace {

using nlohmann::json;

class Trace : public ContestantScene {
protected:
    void TearDown() override {
        ContestantScene::TearDown();
        std::remove(path.c_str());
    }

    // Every line of the trace written so far, and only those of one event if asked.
    std::vector<json> Lines(const std::string& event = "") {
        trace->Flush();
        std::ifstream in(path);
        std::vector<json> lines;
        for (std::string line; std::getline(in, line);) {
            json j = json::parse(line);
            if (event.empty() || j.at("event") == event) lines.push_back(std::move(j));
        }
        return lines;
    }

    const std::string path = ::testing::TempDir() + "farmrace-trace-" + std::to_string(getpid()) + ".jsonl";
    RaceTrace* trace = nullptr;
};

TEST_F(Trace, SamplesWrongDropAreasTheStepAfterItsLastDeliveryAndTheEnd) {
    DataState::GameState = GameState::FINDING_OPPONENT;  // when the trace looks for contestants
    trace = &engine.AddSystem<RaceTrace>(path);
    ASSERT_TRUE(trace->Ok());
    DropArea(FoodType::PEAR, {-10, 0, 0});
    DropArea(FoodType::APPLE, {10, 0, 0});
    PlayerController& p = Spawn();
    Quotas(p, {FoodType::APPLE, 1, false}, {FoodType::PEAR, 1, true}, {FoodType::CHERRY, 1, true});
    DataState::GameState = GameState::IN_GAME;
    Step();
    for (int i = 0; i < 2; ++i) p.AddFoodInBasket(Food(FoodType::ORANGE, {0, 0.3f, 5}));
    Run(1.0);
    ASSERT_EQ(p.CountItemBasket, 2);

    // Oranges at the pear drop area: used up, each on a line of its own.
    p.GetTransform().SetPosition({-10, 0.5f, 0});
    Run(1.0);
    EXPECT_EQ(p.CountItemBasket, 0);
    const auto wrong = Lines("wrongDropArea");
    ASSERT_EQ(wrong.size(), 2u);
    for (const json& line : wrong) {
        EXPECT_EQ(line.at("contestant"), "PlayerMale");
        EXPECT_EQ(line.at("food"), "Orange");
        EXPECT_EQ(line.at("dropArea"), "Pear");
    }
    EXPECT_EQ(wrong[1].at("basket"), 0);

    // The last apple completes the step: its delivery comes first, then the step.
    p.GetTransform().SetPosition({0, 0.5f, 0});
    p.AddFoodInBasket(Food(FoodType::APPLE, {0, 0.3f, 0.5f}));
    Run(1.0);
    p.GetTransform().SetPosition({10, 0.5f, 0});
    Run(1.0);
    ASSERT_EQ(p.CurrentStep, LevelStep::STEP_2);
    const auto lines = Lines();
    std::size_t delivery = lines.size();
    std::size_t step = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].at("event") == "delivery" && lines[i].at("complete") == true) delivery = i;
        if (lines[i].at("event") == "step") step = i;
    }
    ASSERT_LT(delivery, lines.size());
    ASSERT_LT(step, lines.size());
    EXPECT_LT(delivery, step) << "the completing delivery is written before the step it completes";
    EXPECT_EQ(lines[delivery].at("food"), "Apple");
    EXPECT_EQ(lines[step].at("step"), "STEP_2");

    // A sample every half second of race time, from the race's first frame on.
    const auto samples = Lines("sample");
    const double start = Lines("state").back().at("time");
    ASSERT_GE(samples.size(), 8u);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(samples[i].at("time").get<double>() - start, 0.5 * static_cast<double>(i), kFrame + 1e-6);
        EXPECT_EQ(samples[i].at("contestant"), "PlayerMale");
        EXPECT_EQ(samples[i].at("position").size(), 3u);
        EXPECT_TRUE(samples[i].contains("state") && samples[i].contains("step") && samples[i].contains("basket"));
    }
    EXPECT_EQ(samples[1].at("basket"), 2) << "the two oranges, a second into the race";
    EXPECT_NEAR(samples[1].at("position").at(0).get<double>(), 0.0, 0.01);

    // The end: two items lie about, one of them up where nobody reaches it.
    Food(FoodType::EGG, {3, 0.3f, 8}).AddComponent<engine::Rigidbody>();
    Food(FoodType::EGG, {-3, 6.0f, 8}).AddComponent<engine::Rigidbody>().SetUseGravity(false);
    // Fruit hanging on its tree is not loose; one knocked far from the tree is astray.
    engine::GameObject* model = engine::Resources::LoadTemplate("Prefabs/Trees/FruitTree");
    ASSERT_NE(model, nullptr);
    engine::GameObject& tree = engine::Instantiate(*model, {20, 0, 20}, engine::math::kIdentity);
    tree.GetComponent<TreeController>()->Type = FoodType::APPLE;
    Step();
    Step();
    engine::GameObject* astray = nullptr;
    for (engine::Transform* child : tree.GetTransform().Children()) {
        if (child->GetGameObject().Name() == "Apple" && !child->GetGameObject().IsDestroyPending()) astray = &child->GetGameObject();
    }
    ASSERT_NE(astray, nullptr);
    astray->GetTransform().SetPosition({26, 2.5f, 20});
    Step();
    DataState::GameState = GameState::IS_ENDING;
    Step();
    const auto end = Lines("end");
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0].at("decided"), true);
    EXPECT_EQ(end[0].at("looseItems"), 2);
    EXPECT_EQ(end[0].at("outOfReach"), 1);
    EXPECT_EQ(end[0].at("strayHanging"), 1);
    EXPECT_NEAR(end[0].at("raceSeconds").get<double>(), end[0].at("time").get<double>() - start, 1e-6);
    const std::size_t sampled = Lines("sample").size();
    Run(1.0);
    EXPECT_EQ(Lines("sample").size(), sampled) << "no samples once the race is over";
    EXPECT_EQ(Lines("end").size(), 1u);
}

}  // namespace
}  // namespace contestant_test
