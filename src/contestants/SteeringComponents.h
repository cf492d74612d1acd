#pragma once

// Registers the joystick, the camera follower, the camera-facing component and the ranking
// board's entry for content.
void RegisterSteeringComponents();
