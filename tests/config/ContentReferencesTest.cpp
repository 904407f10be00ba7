/*
 * Checks the full set of content references drawn from the configuration tables. Parameterised
 * cases count how many entries a given table column contributes to a list, samples compare single
 * values by their source, and a last test looks for empty values and repeated sources. Everything
 * rests on the form of the source text, table[key].column, which is taken apart to count and
 * matched whole to find an entry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "config/ContentReferences.h"

namespace {

using Config::ContentReference;
using Config::ContentReferenceList;
using Config::ContentReferences;
using List = std::vector<ContentReference> ContentReferenceList::*;

// Counts the entries whose source starts with the table name and ends with the column name,
// whatever the key between them.
size_t CountFrom(const std::vector<ContentReference>& list, const std::string& table,
                 const std::string& column) {
    return static_cast<size_t>(std::count_if(list.begin(), list.end(), [&](const ContentReference& r) {
        // The bracket is part of the prefix so that a table whose name merely begins the same is
        // not counted. The size test keeps the subtraction on the next line from wrapping below
        // zero. For resourceConfig[1006].templatepath, 33 characters long, the comparison starts
        // at 33 - 12 - 1 = 20, the point. Including that point stops the column path from matching
        // outpath or walkingpath.
        return r.source.rfind(table + "[", 0) == 0 && r.source.size() > column.size() &&
               r.source.compare(r.source.size() - column.size() - 1, std::string::npos, "." + column) == 0;
    }));
}

struct CountCase {
    // This is the label that ends the test's name, not the list looked at. GoogleTest needs it to
    // be unique within the suite and made of plain letters and digits.
    std::string list;
    // The list to count in. Several cases share one list, and the table and column separate their
    // entries.
    List member;
    std::string table, column;
    size_t count;
};

class ContentReferencesCounts : public ::testing::TestWithParam<CountCase> {};

// Each case collects the references anew and counts one column. The numbers count entries, not
// always table rows: resourceConfig gives 277 template paths but 100 texture paths, so a row need
// not supply both.
TEST_P(ContentReferencesCounts, EveryRowOfTheTableIsListed) {
    const CountCase& c = GetParam();
    const ContentReferenceList refs = ContentReferences();
    EXPECT_EQ(CountFrom(refs.*c.member, c.table, c.column), c.count);
}

// A row added to or removed from one of these tables changes the count here. The ticket and exit
// gate columns all stand at 8, so they have to change together when a gate is added.
INSTANTIATE_TEST_SUITE_P(
    ZooTables, ContentReferencesCounts,
    ::testing::Values(
        CountCase{"resource", &ContentReferenceList::resourcePaths, "resourceConfig", "templatepath", 277},
        CountCase{"texture", &ContentReferenceList::resourcePaths, "resourceConfig", "texturepath", 100},
        CountCase{"gateWalk", &ContentReferenceList::builtinPathNames, "ticketConfig", "touristwalkinto", 8},
        CountCase{"exitIn", &ContentReferenceList::builtinPathNames, "exitgateConfig", "positiveexitgate", 8},
        CountCase{"exitOut", &ContentReferenceList::builtinPathNames, "exitgateConfig", "negativeexitgate",
                  8},
        CountCase{"walk", &ContentReferenceList::builtinPathNames, "pathConfig", "path", 103},
        CountCase{"outpath", &ContentReferenceList::builtinPathNames, "buildupConfig", "outpath", 21},
        CountCase{"pacing", &ContentReferenceList::builtinPathNames, "animalupConfig", "walkingpath", 100},
        CountCase{"buildIcon", &ContentReferenceList::icons, "buildupConfig", "icon", 21},
        CountCase{"animalIcon", &ContentReferenceList::icons, "animalupConfig", "icon", 100},
        CountCase{"gateNode", &ContentReferenceList::sceneNodePaths, "ticketConfig", "sceneobjectpath", 8},
        CountCase{"barrier", &ContentReferenceList::sceneNodePaths, "ticketConfig", "prohibitroute", 8},
        CountCase{"station", &ContentReferenceList::sceneNodePaths, "exitgateConfig", "sceneobjectpath", 8}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return info.param.list; });

// The samples pair a table key with the value it should give. Keys and numbers in the values can
// differ: ticketConfig[0] holds path_touristwalk_into1 and exitgateConfig[7] holds
// path_negative_8.
TEST(ContentReferencesTest, SampleReferencesNameTheirSource) {
    const ContentReferenceList refs = ContentReferences();
    struct Sample {
        List member;
        std::string value, source;
    };
    const std::vector<Sample> samples = {
        {&ContentReferenceList::resourcePaths, "prefabs/Probe/weilan_1007_5",
         "resourceConfig[1006].templatepath"},
        {&ContentReferenceList::resourcePaths, "textures/animal_003b", "resourceConfig[2402].texturepath"},
        {&ContentReferenceList::resourcePaths, "prefabs/Expression/AngerExpression",
         "resourceConfig[9301].templatepath"},
        {&ContentReferenceList::builtinPathNames, "path_touristwalk_into1",
         "ticketConfig[0].touristwalkinto"},
        {&ContentReferenceList::builtinPathNames, "path_negative_8", "exitgateConfig[7].negativeexitgate"},
        {&ContentReferenceList::builtinPathNames, "path_1004_1006", "pathConfig[17].path"},
        {&ContentReferenceList::builtinPathNames, "path_1001_out", "buildupConfig[999].outpath"},
        {&ContentReferenceList::builtinPathNames, "path_animal_10601", "animalupConfig[10601].walkingpath"},
        {&ContentReferenceList::icons, "UIAtlas/UIIcon/Swan", "buildupConfig[1020].icon"},
        {&ContentReferenceList::icons, "UIAtlas/UIAnimalImage/animal_020e", "animalupConfig[12005].icon"},
        {&ContentReferenceList::sceneNodePaths, "damen_02/8", "ticketConfig[7].prohibitroute"},
        {&ContentReferenceList::sceneNodePaths, "end/ggchezhan/ggchezhan_01 (7)",
         "exitgateConfig[7].sceneobjectpath"},
    };
    for (const Sample& s : samples) {
        const std::vector<ContentReference>& list = refs.*s.member;
        // The search goes by source alone, so a wrong value is reported as a difference instead of
        // a missing entry. Taking the first hit is enough because a source occurs once per list,
        // as the test below checks.
        const auto it = std::find_if(list.begin(), list.end(),
                                     [&](const ContentReference& r) { return r.source == s.source; });
        // The iterator is read on the next line, so a missing source has to end the test here.
        ASSERT_NE(it, list.end()) << s.source;
        EXPECT_EQ(it->value, s.value) << s.source;
    }
}

TEST(ContentReferencesTest, EntriesAreFilledAndEachSourceIsListedOnce) {
    const ContentReferenceList refs = ContentReferences();
    for (List member : {&ContentReferenceList::resourcePaths, &ContentReferenceList::builtinPathNames,
                        &ContentReferenceList::icons, &ContentReferenceList::sounds,
                        &ContentReferenceList::sceneNames, &ContentReferenceList::sceneNodePaths}) {
        // The set starts empty for each list: a source may occur once within a list, but this test
        // does not compare one list with another.
        std::set<std::string> sources;
        for (const ContentReference& r : refs.*member) {
            EXPECT_FALSE(r.value.empty()) << r.source;
            EXPECT_TRUE(sources.insert(r.source).second) << r.source;
        }
    }
}

}  // namespace
