#pragma once
// Pausing a race: Escape, the gamepad's Start, the window losing the focus or the phone sending
// the app to the background stop the game's time (the engine pauses: no physics, updates,
// routines or animation, and the sound holds) and show the pause screen, whose buttons resume
// the race or leave it for the main menu. Escape or Start again also resume.
//
// The keys are read at the input step by a small engine system, since a paused engine runs no
// updates; the screen's buttons work because the user interface still takes the pointer.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class PauseMenuManager : public engine::Component {
    ENGINE_COMPONENT(PauseMenuManager)
public:
    // The pause screen's canvas object, inactive in the scene, and its two buttons.
    engine::Ref<engine::GameObject> PauseMenu;
    engine::Ref<engine::GameObject> ResumeButton;
    engine::Ref<engine::GameObject> QuitButton;
    static inline engine::Ref<PauseMenuManager> Instance;

    void VisitFields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    // A race can be paused from the countdown until the end screen opens.
    static bool RaceUnderWay();
    bool IsPaused() const;
    void Pause();
    void Resume();
    // Back to the main menu, as after a race; the level is not changed unless the human has
    // already won, whose win is kept.
    void QuitToMenu();

    // This frame's keys, focus and gamepad: pauses or resumes.
    void ReadInput();
};
