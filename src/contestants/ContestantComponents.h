#pragma once

// Registers the contestant's component types (PlayerController, PlayerChildController,
// ScytheController) for content.
void RegisterContestantComponents();
