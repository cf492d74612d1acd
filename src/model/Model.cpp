// The model's headers are self-contained; this unit keeps the library non-empty and checks
// that each of them compiles on its own.
#include "model/Constants.h"
#include "model/DataState.h"
#include "model/FoodType.h"
#include "model/LevelStep.h"
#include "model/PlayerState.h"
