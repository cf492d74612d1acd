#include "flow/PauseButton.h"

#include "flow/PauseMenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

void PauseButton::Awake() {
    auto* button = GetGameObject().GetComponent<engine::ui::Button>();
    if (!button) return;
    button->OnClick.AddListener([] {
        if (PauseMenuManager* pause = PauseMenuManager::Instance.Get()) pause->Pause();
    });
}
