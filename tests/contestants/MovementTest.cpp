// The human's steering: the character mover with gravity, the states that hold it still, and
// the smoke puffs of a running contestant.

#include "contestants/ContestantScene.h"
#include "platform/core/Time.h"

namespace contestant_test {
namespace {

using engine::Vector3;

class Movement : public ContestantScene {
protected:
    // Steers like the joystick does: one Move per frame.
    void Steer(PlayerController& p, Vector3 direction, float velocity, double seconds) {
        // A frame runs whenever it starts before the end time, so a duration that is no whole
        // number of frames is rounded up. The 1.55 s used below therefore reaches past the puff at
        // 1.5 s.
        for (double t = 0; t < seconds; t += kFrame) {
            p.Move(direction, velocity);
            Step();
        }
    }
};

TEST_F(Movement, RunsAtMoveSpeedTimesTheStickAndFallsToTheGround) {
    // The drop from 3.0 to the standing height of 0.5 has to finish within the steered second, or
    // the fall speed would not be zero at the end.
    PlayerController& p = Spawn(ResourcePaths::PlayerMale, {0, 3.0f, 0});
    Steer(p, {0, 0, 1}, 0.5f, 1.0);
    const Vector3 at = At(p);
    EXPECT_NEAR(at.z, 4.0f, 0.3f) << "speed 8 at half stick for a second";
    EXPECT_NEAR(at.y, 0.5f, 0.05f) << "gravity brings it down to standing height";
    EXPECT_EQ(p.VelocityY, 0.0f) << "a grounded move clears the fall speed";
    EXPECT_NEAR(at.x, 0.0f, 1e-3f);
}

TEST_F(Movement, StandingStillKeepsItsHeight) {
    PlayerController& p = Spawn(ResourcePaths::PlayerMale, {0, 3.0f, 0});
    Run(1.0);
    EXPECT_NEAR(At(p).y, 3.0f, 1e-4f) << "gravity acts only while steered";
}

TEST_F(Movement, StaticContestantsDoNotMoveNorGainFallSpeed) {
    struct Row {
        const char* what;
        PlayerState state;
        GameState game;
    };
    for (const Row row : {Row{"shaking", PlayerState::SHAKE, GameState::IN_GAME},
                          Row{"falling", PlayerState::FALL, GameState::IN_GAME},
                          Row{"vanishing", PlayerState::DISAPEAR, GameState::IN_GAME},
                          Row{"countdown", PlayerState::RUN, GameState::IS_STARTING},
                          Row{"race over", PlayerState::RUN, GameState::END_GAME_WIN}}) {
        SCOPED_TRACE(row.what);
        DataState::GameState = GameState::IN_GAME;
        PlayerController& p = Spawn(ResourcePaths::PlayerMale, {0, 3.0f, 0});
        DataState::GameState = row.game;
        p.State = row.state;
        p.VelocityY = -1.5f;
        EXPECT_TRUE(p.IsStatic());
        p.Move({0, 0, 1}, 1.0f);
        p.Move({0, 0, 1}, 1.0f);
        EXPECT_EQ(At(p), Vector3(0, 3.0f, 0));
        EXPECT_EQ(p.VelocityY, -1.5f);
        EXPECT_FALSE(p.IsRunningSmokeRoutine());
        engine::Destroy(&p.GetGameObject());
        Step();
    }
}

TEST_F(Movement, SmokePuffsAtMostEveryHalfSecondAndOnlyWhenRunning) {
    PlayerController& still = Spawn(ResourcePaths::PlayerMale, {0, 0.5f, 10});
    Steer(still, {1, 0, 0}, 1.0f, 1.2);  // the joystick would have set RUN; here it stays IDLE
    // Puffs are counted over the whole scene, so this zero also guarantees that the three counted
    // later all come from the second contestant.
    EXPECT_EQ(CountNamed("Smoke"), 0);

    PlayerController& p = Spawn();
    p.State = PlayerState::RUN;
    Steer(p, {1, 0, 0}, 1.0f, 1.55);
    EXPECT_EQ(CountNamed("Smoke"), 3) << "puffs at 0.5, 1.0 and 1.5 s";
}

}  // namespace
}  // namespace contestant_test
