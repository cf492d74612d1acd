// FindObjectsOfType keeps its answers from call to call, and one that lists inactive objects
// too is kept up to date through changes instead of worked out again. Whatever the scene goes
// through, every answer must be what a walk over the scene's objects gives at that moment.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

using namespace engine;

namespace {

class Marked {
public:
    virtual ~Marked() = default;
};

class Food : public Component {
    ENGINE_COMPONENT(Food)
};

// A Food that is also a Marked, and that asks for the Food in the scene as it is torn down,
// when the objects it goes with are half torn down.
class MarkedFood : public Food, public Marked {
    ENGINE_COMPONENT(MarkedFood)
public:
    void OnDestroy() override { seen = FindObjectsOfType<Food>(true).size(); }
    std::size_t seen = 0;
};

class Other : public Component {
    ENGINE_COMPONENT(Other)
};

// The answer by definition: objects in the scene's order, then their components in order,
// leaving out those being destroyed.
template <class T>
std::vector<T*> Walked(const Scene& scene, bool includeInactive) {
    std::vector<T*> out;
    for (const auto& o : scene.AllObjects()) {
        if (!includeInactive && !o->ActiveInHierarchy()) continue;
        for (const auto& c : o->Components()) {
            if (c->IsDestroyPending()) continue;
            if (T* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
    }
    return out;
}

void ExpectAnswersAsWalked(const Scene& scene, int step) {
    for (const bool inactive : {true, false}) {
        ASSERT_EQ(scene.FindObjectsOfType<Food>(inactive), Walked<Food>(scene, inactive)) << "step " << step << " inactive " << inactive;
        ASSERT_EQ(scene.FindObjectsOfType<Marked>(inactive), Walked<Marked>(scene, inactive)) << "step " << step;
        ASSERT_EQ(scene.FindObjectsOfType<Other>(inactive), Walked<Other>(scene, inactive)) << "step " << step;
    }
}

TEST(TypeQueries, AnswerAsAWalkOverTheSceneThroughEveryKindOfChange) {
    Engine engine;
    Scene& scene = engine.GetScene();
    // A template of three objects, as the game clones its items.
    Scene store(nullptr, "store", false);
    GameObject& item = store.CreateObject("item");
    item.AddComponent<Food>();
    item.AddComponent<Other>();
    GameObject& inner = store.CreateObject("inner", &item.GetTransform());
    inner.AddComponent<MarkedFood>();
    store.CreateObject("bare", &item.GetTransform());

    Random::Seed(7);
    std::vector<Ref<GameObject>> made;
    const auto any = [&]() -> GameObject* {
        if (made.empty()) return nullptr;
        return made[static_cast<std::size_t>(Random::Range(0, static_cast<int>(made.size())))].Get();
    };
    for (int step = 0; step < 3000; ++step) {
        GameObject* o = any();
        switch (Random::Range(0, 10)) {
            case 0:
            case 1: made.emplace_back(&scene.Instantiate(item, o && Random::Value() < 0.3f ? &o->GetTransform() : nullptr)); break;
            case 2: made.emplace_back(&scene.CreateObject("plain")); break;
            case 3:  // a component added to an older object
                if (o) Random::Value() < 0.5f ? static_cast<Component&>(o->AddComponent<Food>()) : o->AddComponent<MarkedFood>();
                break;
            case 4:
                if (o) scene.Destroy(*o);
                break;
            case 5:
                if (o && !o->Components().empty()) scene.Destroy(*o->Components().front());
                break;
            case 6:
                if (o) o->SetActive(!o->ActiveSelf());
                break;
            case 7:  // moved, perhaps under something inactive or being destroyed
                if (GameObject* to = any(); o && to) o->GetTransform().SetParent(&to->GetTransform());
                break;
            case 8: scene.EndOfFrame(); break;
            default: break;  // asked twice in a row
        }
        std::erase_if(made, [](const Ref<GameObject>& r) { return !r; });
        ExpectAnswersAsWalked(scene, step);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace
