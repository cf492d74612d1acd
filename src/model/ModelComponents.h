#pragma once

// Registers the model's component types (FoodController, LevelManager) for content.
void RegisterModelComponents();
