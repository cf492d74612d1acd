#pragma once

// Registers the bot brain's component types for content.
void RegisterBotsComponents();
