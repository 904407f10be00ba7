#pragma once
#include <string>

namespace engine {

class GameObject;

// What the player sees while a simulated ad plays (an interstitial or a rewarded video): a dark
// screen over all other interface that takes every pointer, the kind of ad with the seconds left,
// and a close button. Made on the first ad and kept across scene loads; hidden between ads.
class AdsOverlay {
  public:
    // Above every canvas of the game.
    static constexpr int kSortingOrder = 30000;

    // Shows, redraws or hides the overlay for the ad playing now. Run every frame after the ads
    // stand-in has stepped.
    static void Sync();
    // The overlay's root; null before the first ad.
    static GameObject* current();
    // The text it shows for the ad playing now: its kind and the whole seconds left.
    static std::string Caption();
};

}  // namespace engine
