#pragma once
#include <functional>

#include "framework/BigInteger.h"

// What the ad offers grant for a watched video: a boost row of the boost table for its duration,
// the advert ship with a number of visitors, or gold.
class AdOfferRewards {
  public:
    // The quick-visit and fast-ticket boosts.
    static constexpr int kVisitBuffID = 10;
    static constexpr int kTicketBuffID = 12;

    // Whether the boost table has the row; an offer of a missing row is not made.
    static bool HasBoost(int buffID);
    // The boost module adds the row's boost.
    static void GrantBoost(int buffID);
    // The advert ship sails in and lets the visitors off; fewer than one visitor brings none.
    static void GrantShip(int visitors);
    static void GrantCoins(const BigInteger& amount);

    // Launches the ship; the advert ship of the zoo unless a test puts another here.
    static inline std::function<void(int)> shipLauncher;
};
