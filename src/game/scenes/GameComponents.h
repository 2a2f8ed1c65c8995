#pragma once

// Makes the game's components known to scene files under their class names, with the base
// library's and the engine's. Safe to call again.
void RegisterGameComponents();
