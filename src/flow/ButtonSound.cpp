#include "flow/ButtonSound.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "services/SoundsHelper.h"

void ButtonSound::Awake() {
    if (auto* button = GetComponent<engine::ui::Button>()) {
        button->OnClick.AddListener([] { SoundsHelper::PlaySound(SoundsHelper::ExtraSound::TAP); });
    }
}
