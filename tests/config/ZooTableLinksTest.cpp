/*
 * Checks that ids and amounts in one game table make sense in the others. Two collector functions
 * flatten the tables into simple lists of links and of decimal texts, each entry with a label for
 * failure messages, and a test then walks each list. The other tests follow animal, enclosure,
 * group and path ids directly. The tables are reached through their shared instances and are only
 * read.
 */
#include <gmpxx.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "config/animalupConfig.h"
#include "config/buildupConfig.h"
#include "config/groupConfig.h"
#include "config/npcactionConfig.h"
#include "config/parkingConfig.h"
#include "config/pathConfig.h"
#include "config/resourceConfig.h"
#include "config/ticketConfig.h"

namespace {

using namespace Config;

struct ResourceLink {
    std::string from;
    int id;
    int restype;  // the kind the reader loads it as
};

// Gathers the links without judging them. The kind is fixed per column here, so a new column that
// names resources needs its own push_back and a new term in the expected total below.
std::vector<ResourceLink> ResourceLinks() {
    std::vector<ResourceLink> links;
    for (const auto& [key, row] : buildupConfig::getInstace().AllData)
        for (int id : row->loadresource)
            links.push_back({"buildup " + key + " loadresource", id, 3});
    for (const auto& [key, row] : animalupConfig::getInstace().AllData) {
        links.push_back({"animalup " + key + " resourceload", row->resourceload, 4});
        links.push_back({"animalup " + key + " levelupeffect", row->levelupeffect, 12});
    }
    // A value of -1 stands for no resource and is left out; looking it up would fail the existence
    // check.
    for (const auto& [key, row] : groupConfig::getInstace().AllData)
        if (row->zoopartresID != -1)
            links.push_back({"group " + key + " zoopartresID", row->zoopartresID, 5});
    // This column stores its ids as text. std::stoi throws on text that is not a number, which
    // fails the test.
    for (const std::string& id : parkingConfig::getInstace().getCell(1)->openggroup)
        links.push_back({"parking openggroup", std::stoi(id), 9});
    links.push_back({"npcaction 2 effectresid", npcactionConfig::getInstace().getCell(2)->effectresid, 11});
    links.push_back({"npcaction 3 effectresid", npcactionConfig::getInstace().getCell(3)->effectresid, 10});
    return links;
}

TEST(ZooTableLinks, EveryResourceIdNamedByATableExistsWithTheKindItIsLoadedAs) {
    const std::vector<ResourceLink> links = ResourceLinks();
    // Two placeholder models, six per enclosure, two per animal, seven pieces, eight parking groups, two
    // effects.
    EXPECT_EQ(links.size(), 2u + 19 * 6 + 100 * 2 + 7 + 8 + 2);
    for (const ResourceLink& link : links) {
        const resourceCell* row = resourceConfig::getInstace().getCell(link.id);
        // ASSERT leaves the test here, so the next line does not read through a null pointer.
        ASSERT_NE(row, nullptr) << link.from << " " << link.id;
        EXPECT_EQ(row->restype, link.restype) << link.from << " " << link.id;
    }
}

TEST(ZooTableLinks, EnclosureAnimalsLiveInTheirEnclosure) {
    for (const auto& [key, row] : buildupConfig::getInstace().AllData) {
        // Only rows of type 3 are enclosures. The placeholder rows also list animals, but those
        // animals name another building as their home.
        if (row->buildtype != 3) continue;
        for (int id : row->animalid) {
            const animalupCell* animal = animalupConfig::getInstace().getCell(id);
            ASSERT_NE(animal, nullptr) << key << " " << id;
            // The animal stores its building as a number and the table key is text, so animal
            // 10101 with building 1001 must give "1001".
            EXPECT_EQ(std::to_string(animal->animalbuild), key) << id;
        }
    }
    // The theropods have animals but no enclosure row.
    EXPECT_NE(animalupConfig::getInstace().getCell(10601), nullptr);
    EXPECT_EQ(buildupConfig::getInstace().getCell(1006), nullptr);
}

TEST(ZooTableLinks, GroupedEnclosuresHaveRowsAndPathsLinkKnownPlaces) {
    for (const auto& [key, row] : groupConfig::getInstace().AllData)
        for (int id : row->startid)
            EXPECT_NE(buildupConfig::getInstace().getCell(id), nullptr) << key << " " << id;
    for (const auto& [key, row] : pathConfig::getInstace().AllData) {
        // This is a range check on the two ends; it does not ask for a buildup row.
        EXPECT_TRUE(row->startid >= 1000 && row->startid <= 1020) << key;
        EXPECT_TRUE(row->endid >= 1000 && row->endid <= 1020) << key;
    }
}

// Amounts are read as big integers: plain decimal digits written out in full, no exponent, sign or blank.
struct DecimalColumn {
    std::string where;
    std::string text;
};

std::vector<DecimalColumn> DecimalColumns() {
    std::vector<DecimalColumn> cols;
    for (const auto& [key, r] : ticketConfig::getInstace().AllData) {
        cols.push_back({"ticket " + key + " number", r->number});
        cols.push_back({"ticket " + key + " depbase", r->depbase});
        cols.push_back({"ticket " + key + " lvupcastbase", r->lvupcastbase});
    }
    const parkingCell* p = parkingConfig::getInstace().getCell(1);
    // The loop goes over pointers to the members, so the braces do not copy the strings; the copy
    // is made when the entry is stored.
    for (const std::string* t : {&p->touristcastbase, &p->spaceupcastbase, &p->depletebase})
        cols.push_back({"parking", *t});
    for (const auto& [key, r] : buildupConfig::getInstace().AllData)
        for (const std::string* t :
             {&r->pricebase, &r->castbase, &r->watchupbase, &r->timeupbase, &r->number})
            cols.push_back({"buildup " + key, *t});
    for (const auto& [key, r] : animalupConfig::getInstace().AllData)
        for (const std::string& t : r->outputbase)
            cols.push_back({"animalup " + key + " outputbase", t});
    return cols;
}

TEST(ZooTableLinks, DecimalTextColumnsParseAsExactBigIntegers) {
    const std::vector<DecimalColumn> cols = DecimalColumns();
    // That is 24 ticket texts, 3 parking texts, 105 from 21 buildup rows and 500 from 100 animals
    // with five each, 632 together.
    EXPECT_EQ(cols.size(), 8u * 3 + 3 + 21 * 5 + 500);
    for (const DecimalColumn& c : cols) {
        // Must come first: an empty text would pass the digit search on the next line.
        ASSERT_FALSE(c.text.empty()) << c.where;
        EXPECT_EQ(c.text.find_first_not_of("0123456789"), std::string::npos) << c.where << " " << c.text;
        // A leading zero matters because mpz_class guesses the base from the prefix when none is
        // given, so "010" would be read as octal 8.
        EXPECT_TRUE(c.text == "0" || c.text[0] != '0') << c.where << " " << c.text;
        EXPECT_EQ(mpz_class(c.text).get_str(), c.text) << c.where;
    }
}

}  // namespace
