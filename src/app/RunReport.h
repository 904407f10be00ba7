#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The JSON summary written by --report.
struct RunReport {
    // What the zoo did during the run and where the saved game stands at its end.
    struct Enclosure {
        int id = 0;
        int ticketLevel = 0;
        int seatLevel = 0;
        int spawnLevel = 0;
    };
    struct Purchase {
        std::string what;
        int level = 0;
        std::string paid;
    };
    struct Zoo {
        std::string gold;
        // The economy's income estimate at the end of the run (decimal text).
        std::string incomePerMinute;
        int stars = 0;
        int diamonds = 0;
        int ticketLevel = 0;
        std::vector<int> gateLevels;
        int carParkProfitLevel = 0;
        int carParkSpaceLevel = 0;
        int carParkSpawnLevel = 0;
        std::vector<Enclosure> enclosures;
        int64_t visitorsSpawned = 0;
        int64_t visitorsCheckedIn = 0;
        int64_t visits = 0;
        int64_t visitorsLeft = 0;
        int64_t visitorsAlive = 0;
        int64_t carsArrived = 0;
        int64_t carsLeft = 0;
        int64_t entitiesAlive = 0;
        int64_t entitiesPooled = 0;
        int64_t sceneObjectsPooled = 0;
        double frameMsP50 = 0.0;
        double frameMsP99 = 0.0;
        double frameMsMax = 0.0;
        double offlineSeconds = 0.0;
        std::vector<Purchase> purchases;
    };

    int64_t frames = 0;
    double simulatedSeconds = 0.0;
    double wallSeconds = 0.0;
    std::optional<Zoo> zoo;

    std::string ToJson() const;
    // Writes atomically (temporary file, then rename); false when it could not.
    bool WriteTo(const std::string& file) const;
};
