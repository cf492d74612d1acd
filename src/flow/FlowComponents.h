#pragma once

// Registers the game manager, the menus and the end screens for content.
void RegisterFlowComponents();
