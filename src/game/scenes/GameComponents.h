#pragma once

// Fills the registry of component types, the one schema of scene files, with every layer's: the
// engine's, the base library's, the analytics dispatcher's and the game's, with the operations and
// field names the game's files use. The first call fills it; later ones find it filled.
void FillComponentRegistry();
