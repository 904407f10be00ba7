#pragma once

// The game's icon paths that have no picture file show one of the engine's flat-shape pictures:
// the offers' visitor, clock and ticket, gold coins, the star item.
namespace UIPictures {
// Gives each of those paths its picture; calling it again changes nothing.
void Install();
}  // namespace UIPictures
