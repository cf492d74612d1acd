#pragma once

// Registers the model's component types (FoodController) for content.
void RegisterModelComponents();
