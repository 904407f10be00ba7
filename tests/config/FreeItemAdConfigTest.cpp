/*
 * Checks how the free-item balloon settings are read from JSON: the shipped asset, the defaults
 * for absent fields, a text with all fields set, and the errors for bad input. Each test hands a
 * text to FromJson and compares the resulting fields or the exception. Absent fields keep their
 * defaults, whereas a field that is present with the wrong type or shape makes the whole read fail
 * with a runtime_error.
 */
#include "config/FreeItemAdConfig.h"
#include "engine/core/JsonReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A file that cannot be opened gives an empty string, not an error, so the caller has to check for
// that.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FreeItemAdConfigTest, ShippedAssetNamesTheBalloonAndItsViewPoint) {
    const std::string text =
        ReadFile(std::string(ZOO_SOURCE_DIR) + "/content/configs/free_item_ad_config.json");
    // Stops here when the asset is missing, so the failure points at the file and not at the
    // parser.
    ASSERT_FALSE(text.empty());
    const FreeItemAdConfig config = FreeItemAdConfig::FromJson(text);
    EXPECT_EQ(config.balloonTmpl, "prefabs/HotAirBalloon");
    EXPECT_EQ(config.balloonViewportPos.x, 0.5f);
    EXPECT_EQ(config.balloonViewportPos.y, 0.5f);
    EXPECT_EQ(config.balloonViewportPos.z, 1.0f);
    // 1.2 has no exact binary form. The exact comparison holds because the value read is expected
    // to be the same float as the literal.
    EXPECT_EQ(config.balloonShowDuration, 1.2f);
    EXPECT_TRUE(config.balloonShowAnimCurve.empty());
    EXPECT_EQ(config.balloonLeaveDuration, 0.6f);
}

TEST(FreeItemAdConfigTest, MissingFieldsKeepTheDefaultsOfAFreshAsset) {
    // An unknown key is ignored, and a whole number is accepted where a float is stored.
    const FreeItemAdConfig config =
        FreeItemAdConfig::FromJson(R"({"balloonShowDuration": 2, "unknown": [1]})");
    EXPECT_EQ(config.balloonTmpl, "");
    EXPECT_EQ(config.balloonViewportPos.x, 0.5f);
    EXPECT_EQ(config.balloonViewportPos.y, 0.5f);
    EXPECT_EQ(config.balloonViewportPos.z, 1.0f);
    EXPECT_EQ(config.balloonShowDuration, 2.0f);
    EXPECT_TRUE(config.balloonShowAnimCurve.empty());
    EXPECT_EQ(config.balloonLeaveDuration, 0.6f);
}

TEST(FreeItemAdConfigTest, ReadsEveryField) {
    const FreeItemAdConfig config = FreeItemAdConfig::FromJson(R"({
        "balloonTmpl": "prefabs/Other",
        "balloonViewportPos": [0.25, 0.75, 12],
        "balloonShowDuration": 0.1,
        "balloonShowAnimCurve": [{"time": 0, "value": 0}, {"time": 1, "value": 0.3}],
        "balloonLeaveDuration": 3
    })");
    EXPECT_EQ(config.balloonTmpl, "prefabs/Other");
    EXPECT_EQ(config.balloonViewportPos.x, 0.25f);
    EXPECT_EQ(config.balloonViewportPos.y, 0.75f);
    EXPECT_EQ(config.balloonViewportPos.z, 12.0f);
    EXPECT_EQ(config.balloonShowDuration, 0.1f);
    // The size has to be right before the second key is read by index.
    ASSERT_EQ(config.balloonShowAnimCurve.size(), 2u);
    EXPECT_EQ(config.balloonShowAnimCurve[1].time, 1.0f);
    EXPECT_EQ(config.balloonShowAnimCurve[1].value, 0.3f);
    EXPECT_EQ(config.balloonLeaveDuration, 3.0f);
}

TEST(FreeItemAdConfigTest, MalformedAssetsAreRefused) {
    // Besides texts that are not a JSON object, these cover a wrong type, two coordinates in place
    // of three, a non-number among them and a curve key without its value. A null is refused too:
    // it does not count as an absent field.
    const std::vector<std::string> bad = {
        "",
        "not json",
        "[1, 2, 3]",
        R"({"balloonTmpl": 5})",
        R"({"balloonViewportPos": [1, 2]})",
        R"({"balloonViewportPos": [1, "a", 2]})",
        R"({"balloonShowDuration": "1.2"})",
        R"({"balloonShowAnimCurve": [{"time": 1}]})",
        R"({"balloonLeaveDuration": null})",
    };
    for (const std::string& text : bad)
        EXPECT_THROW(FreeItemAdConfig::FromJson(text), std::runtime_error) << text;
}

// The settings are content: read with the content limits, syntax errors by line and column.
TEST(FreeItemAdConfigTest, OverTheLimitsOrBrokenTheReasonIsGiven) {
    struct Case {
        // The second text is a part of the expected message, not the whole of it.
        std::string text, says;
    };
    const std::vector<Case> cases = {
        {R"({"balloonShowAnimCurve": )" + std::string(100000, '['), "nested deeper than 64 levels at line 1"},
        {"\"" + std::string(engine::JsonLimits::Content().maxBytes, 'x') + "\"", "bytes, more than"},
        {"{\n  \"balloonShowDuration\": 1.2,\n  \"balloonTmpl\" \"x\"}", "syntax error at line 3, column 19"},
    };
    for (const Case& c : cases) {
        try {
            FreeItemAdConfig::FromJson(c.text);
            // Reached when nothing was thrown, which would otherwise let the case pass unnoticed.
            ADD_FAILURE() << c.says;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

}  // namespace
