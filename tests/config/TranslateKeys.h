/*
 * Supplies expected values for localization tests, without reading a table itself. One function
 * builds the ordered list of key and category pairs from loops, one hands out the locale codes,
 * and one names the CSV under the source directory. The functions are inline so that several test
 * sources can include the header and still link.
 */
#pragma once
// The text keys of the game in table order, with their categories, built from the rules that make
// them (species, buildings, interface numbers), so that the tables are checked against an
// independent list.
#include <string>
#include <utility>
#include <vector>

namespace translatetest {

// Builds a new list on each call, 331 pairs in all. The order of the loops is part of the
// expectation, so a new group belongs where its rows stand in the table.
inline std::vector<std::pair<std::string, std::string>> ExpectedKeys() {
    std::vector<std::pair<std::string, std::string>> keys;
    const std::vector<std::string> before = {"Tiger", "Wolf", "Lion", "Bear", "Crocodile"};
    const std::vector<std::string> after = {"Kangaroo", "Monkey", "Deer",  "Rhinoceros", "Elephant",
                                            "Peacock",  "Stork",  "Eagle", "Ostrich",    "Swan"};
    std::vector<std::string> animals;
    for (const auto& s : before)
        for (int v = 1; v <= 5; ++v)
            animals.push_back(s + "_" + std::to_string(v));
    for (int d = 1; d <= 25; ++d)
        animals.push_back("Dinosaur_" + std::to_string(d));
    for (const auto& s : after)
        for (int v = 1; v <= 5; ++v)
            animals.push_back(s + "_" + std::to_string(v));
    for (const auto& a : animals)
        keys.push_back({a, "animalup"});
    // A second pass, because the 100 names come first as a block and the 100 descriptions follow
    // in the same order.
    for (const auto& a : animals)
        keys.push_back({a + "_desc", "animalup"});
    for (const char* k : {"Double", "Double_desc_1", "Double_desc_2"})
        keys.push_back({k, "buff"});
    for (int b = 1; b <= 22; ++b)
        keys.push_back({"Build_" + std::to_string(b), "buildup"});
    for (const char* k : {"Gold", "Diamonds", "Gold_desc", "Diamonds_desc"})
        keys.push_back({k, "item"});
    // The numbering has gaps: 38, 63 and 86 to 109 have no key, so 85 is followed by 110 and 86
    // keys remain.
    for (int u = 1; u <= 112; ++u)
        if (u != 38 && u != 63 && (u < 86 || u > 109)) keys.push_back({"Ui_Text_" + std::to_string(u), "ui"});
    keys.push_back({"AD_Fail", "tips"});
    keys.push_back({"Save_Failed", "tips"});
    for (int g = 1; g <= 14; ++g)
        keys.push_back({"Guide_Text_" + std::to_string(g), "guide"});
    return keys;
}

// The interface languages of the settings page.
inline const std::vector<std::string>& LocaleCodes() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> codes = {"de", "en", "es",    "fr", "id", "it", "ja",
                                                   "ko", "pt", "pt-BR", "ru", "tr", "vi", "zh-CN"};
    return codes;
}

inline std::string CsvPath() {
    return std::string(ZOO_SOURCE_DIR) + "/content/localization/LocalizationTable.csv";
}

}  // namespace translatetest
