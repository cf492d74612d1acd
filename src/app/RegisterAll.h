#pragma once

// Registers every component type of every module, so that content can name them.
// Safe to call more than once.
void RegisterAllComponents();
