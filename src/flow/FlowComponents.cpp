#include "flow/FlowComponents.h"

#include "flow/BackgroundTune.h"
#include "flow/ButtonSound.h"
#include "flow/CountdownPop.h"
#include "flow/GameManager.h"
#include "flow/LoseMenuManager.h"
#include "flow/MainMenuManager.h"
#include "flow/PauseButton.h"
#include "flow/PauseMenuManager.h"
#include "flow/PlaceBadge.h"
#include "flow/SettingsMenu.h"
#include "flow/SettingsMenuItem.h"
#include "flow/WinMenuManager.h"
#include "platform/core/ComponentRegistry.h"

void RegisterFlowComponents() {
    engine::ComponentRegistry::Add<GameManager>();
    engine::ComponentRegistry::Add<WinMenuManager>();
    engine::ComponentRegistry::Add<LoseMenuManager>();
    engine::ComponentRegistry::Add<MainMenuManager>();
    engine::ComponentRegistry::Add<SettingsMenu>();
    engine::ComponentRegistry::Add<SettingsMenuItem>();
    engine::ComponentRegistry::Add<BackgroundTune>();
    engine::ComponentRegistry::Add<ButtonSound>();
    engine::ComponentRegistry::Add<PauseMenuManager>();
    engine::ComponentRegistry::Add<PauseButton>();
    engine::ComponentRegistry::Add<PlaceBadge>();
    engine::ComponentRegistry::Add<CountdownPop>();
}
