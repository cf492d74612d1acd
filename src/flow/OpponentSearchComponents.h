#pragma once

// Registers the opponent search for content.
void RegisterOpponentSearchComponents();
