#pragma once

// Registers the farm world's component types for content.
void RegisterWorldComponents();
