#pragma once

// Lets content place the mini-game's components by type name.
void RegisterMiniGameComponents();
