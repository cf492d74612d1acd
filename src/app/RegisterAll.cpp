#include "app/RegisterAll.h"

// One line per module, each calling that module's own registration function.
void RegisterAllComponents() {}
