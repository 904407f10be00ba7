/*
 * Turns the figures of a run into indented JSON and puts the text on disk. WriteTo takes the text
 * from ToJson, writes it to a temporary file beside the target and renames that into place.
 * Nothing here computes a figure, so the fields must be filled first.
 */
#include "app/RunReport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

// ordered_json keeps keys in the order they are assigned, so the order of the lines below is the
// order in the output. Without a zoo the result holds just the three run figures.
std::string RunReport::ToJson() const {
    nlohmann::ordered_json j;
    j["frames"] = frames;
    j["simulatedSeconds"] = simulatedSeconds;
    j["wallSeconds"] = wallSeconds;
    if (zoo) {
        const Zoo& z = *zoo;
        j["gold"] = z.gold;
        j["incomePerMinute"] = z.incomePerMinute;
        j["stars"] = z.stars;
        j["diamonds"] = z.diamonds;
        nlohmann::ordered_json enclosures = nlohmann::ordered_json::array();
        // A braced list of pairs that each start with a string becomes a JSON object; an entry of
        // another shape would turn it into an array.
        for (const Enclosure& e : z.enclosures)
            enclosures.push_back({{"id", e.id},
                                  {"ticket", e.ticketLevel},
                                  {"seats", e.seatLevel},
                                  {"visitorSpawn", e.spawnLevel}});
        j["levels"] = {{"ticket", z.ticketLevel},
                       {"gates", z.gateLevels},
                       {"carPark",
                        {{"profit", z.carParkProfitLevel},
                         {"spaces", z.carParkSpaceLevel},
                         {"carSpawn", z.carParkSpawnLevel}}},
                       {"enclosures", enclosures}};
        j["visitors"] = {{"spawned", z.visitorsSpawned},
                         {"checkedIn", z.visitorsCheckedIn},
                         {"visits", z.visits},
                         {"left", z.visitorsLeft},
                         {"alive", z.visitorsAlive}};
        j["cars"] = {{"arrived", z.carsArrived}, {"left", z.carsLeft}};
        j["entities"] = {{"alive", z.entitiesAlive},
                         {"pooled", z.entitiesPooled},
                         {"sceneObjectsPooled", z.sceneObjectsPooled}};
        j["frameMs"] = {{"p50", z.frameMsP50}, {"p99", z.frameMsP99}, {"max", z.frameMsMax}};
        j["offlineSeconds"] = z.offlineSeconds;
        nlohmann::ordered_json purchases = nlohmann::ordered_json::array();
        for (const Purchase& p : z.purchases)
            purchases.push_back({{"what", p.what}, {"level", p.level}, {"paid", p.paid}});
        j["purchases"] = purchases;
    }
    return j.dump(2) + "\n";
}

bool RunReport::WriteTo(const std::string& file) const {
    std::string tmp = file + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        if (!out) return false;
        out << ToJson();
        // Flushing here brings a write error out while it can still be returned. The end of the
        // block then closes the file before the rename.
        if (!out.flush()) return false;
    }
    // With an error_code the rename reports failure by value instead of throwing.
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    return !ec;
}
