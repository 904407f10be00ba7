/*
 * Checks how records are turned into JSON text and back. A record lists its members in a Fields
 * template, and the same list serves writing and reading, passing each key together with a
 * reference to the member. The tests build records of numbers, strings, enums, lists and nested
 * records, send them through JsonUtility, and compare the text, the values or the exact bits. Two
 * kinds of bad input are kept apart: a value that does not fit leaves its field alone while the
 * parse succeeds, whereas malformed text fails the whole parse and leaves the record unchanged.
 */
#include "engine/core/JsonUtility.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

using engine::JsonUtility;

enum class Kind { None = 0, Stay = 1, Open = 2 };
// The one-byte underlying type gives this enum a narrow range, so a number such as 1000 cannot be
// stored in it.
enum Small : int8_t { SmallLow = -100, SmallHigh = 100 };

struct Countdown {
    double org = 0.0;
    double cd = 0.0;
    bool operator==(const Countdown&) const = default;
    template <class V>
    void Fields(V& v) {
        v("org", org);
        v("cd", cd);
    }
};

// A record that holds another record, an enum and a list, used as the element type of lists to
// exercise nesting.
struct Sub {
    int id = 0;
    Kind kind = Kind::None;
    Countdown timer;
    std::vector<int> items;
    bool operator==(const Sub&) const = default;
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("kind", kind);
        v("timer", timer);
        v("items", items);
    }
};

// A record without fields is still written as an object, "{}", and a list in its place is
// rejected.
struct Empty {
    bool operator==(const Empty&) const = default;
    template <class V>
    void Fields(V&) {}
};

// Field names deliberately out of alphabetical order.
struct Rec {
    // Several defaults are not zero, so a field that was left alone can be told from one reset to
    // zero. For example, reading -1 into big must leave 7, and reading 0 into flag must leave
    // true.
    int64_t ticks = 0;
    float sentinel = -1.0f;
    std::string gold = "0";
    double seconds = 0.0;
    bool flag = true;
    uint64_t big = 7;
    int8_t tiny = 3;
    Small small = SmallLow;
    Kind kind = Kind::Stay;
    std::vector<Sub> subs;
    std::vector<std::string> names;
    std::vector<std::vector<float>> grid;
    // The elements of this vector are proxies, not real bool references, so list code that binds a
    // reference to each element does not work for it.
    std::vector<bool> bits;
    Empty empty;
    bool operator==(const Rec&) const = default;
    template <class V>
    void Fields(V& v) {
        // The order of these calls is the order of keys in the text, and the strings are the keys
        // themselves. Renaming one makes existing texts lose that field, since an unknown key is
        // ignored. A member left out here would be neither written nor read.
        v("ticks", ticks);
        v("sentinel", sentinel);
        v("gold", gold);
        v("seconds", seconds);
        v("flag", flag);
        v("big", big);
        v("tiny", tiny);
        v("small", small);
        v("kind", kind);
        v("subs", subs);
        v("names", names);
        v("grid", grid);
        v("bits", bits);
        v("empty", empty);
    }
};

// A small record whose complete text can be spelled out in a test. Its keys are out of
// alphabetical order, so a writer that sorted them would be noticed.
struct Tiny {
    int64_t z = 638000000000000000;
    float a = -1.0f;
    std::string m = "0";
    std::vector<Sub> l;
    Kind k = Kind::Open;
    Empty e;
    template <class V>
    void Fields(V& v) {
        v("z", z);
        v("a", a);
        v("m", m);
        v("l", l);
        v("k", k);
        v("e", e);
    }
};

// Fills a record with values that are easy to damage on a round trip. Tests also call it again to
// get a fresh copy to compare with, so it must return equal records each time.
Rec Sample() {
    Rec r;
    r.ticks = 638000000000000000;
    r.sentinel = -1.0f;
    r.gold = "123456789012345678901234567890";
    r.seconds = 3599.25;
    r.flag = false;
    // Lies above the int64 range, so it survives only if unsigned numbers are handled separately
    // from signed ones.
    r.big = std::numeric_limits<uint64_t>::max();
    r.tiny = -128;
    r.small = SmallHigh;
    r.kind = Kind::Open;
    // The last element is a default record, and the first has an empty item list.
    r.subs = {{1, Kind::None, {1800.0, 0.1}, {}}, {2, Kind::Stay, {60.5, 30.25}, {1, 2, 3}}, {}};
    // Covers an empty string, a non-ASCII character, a quote, a backslash, and control characters
    // that JSON requires to be escaped.
    r.names = {"1001", "", "\xe5\xad\x98 \"quoted\" back\\slash\n\t\x01"};
    // Holds a negative zero, an empty inner list and the largest finite float.
    r.grid = {{0.1f, -0.0f}, {}, {3.4028235e38f}};
    r.bits = {true, false, true};
    return r;
}

TEST(JsonUtilityTest, WritesCompactFieldsInDeclarationOrder) {
    Tiny t;
    t.l = {{5, Kind::Stay, {1.5, 0.25}, {1, 2}}};
    EXPECT_EQ(
        JsonUtility::ToJson(t),
        R"({"z":638000000000000000,"a":-1.0,"m":"0","l":[{"id":5,"kind":1,"timer":{"org":1.5,"cd":0.25},)"
        R"("items":[1,2]}],"k":2,"e":{}})");
}

TEST(JsonUtilityTest, RecordWithNestedListsRoundTrips) {
    Rec original = Sample();
    std::string text = JsonUtility::ToJson(original);
    ASSERT_TRUE(nlohmann::json::accept(text)) << text;
    auto back = JsonUtility::FromJson<Rec>(text);
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.value, original);
    // Writing the record that was read back must give the same text, so repeated load and save
    // cycles do not drift.
    EXPECT_EQ(JsonUtility::ToJson(back.value), text);
    // Needed on top of the equality check, because -0.0 == 0.0 holds and a lost sign would pass
    // it.
    EXPECT_TRUE(std::signbit(back.value.grid[0][1]));
}

TEST(JsonUtilityTest, WritingIntoAKeptTextGivesTheSameTextInTheSameStorage) {
    Rec record = Sample();
    // The old content must be replaced; a writer that appended would leave these words in front.
    std::string out = "left over from before";
    ASSERT_TRUE(JsonUtility::ToJson(record, out));
    EXPECT_EQ(out, JsonUtility::ToJson(record));
    const char* storage = out.data();
    const size_t capacity = out.capacity();
    // Written again a little shorter: nothing of the longer text stays, and the storage is kept.
    record.gold = "7";
    ASSERT_TRUE(JsonUtility::ToJson(record, out));
    EXPECT_EQ(out, JsonUtility::ToJson(record));
    // The same address and capacity show that the shorter text reused the buffer, so a caller that
    // saves often can keep one string.
    EXPECT_EQ(out.data(), storage);
    EXPECT_EQ(out.capacity(), capacity);
}

TEST(JsonUtilityTest, IntegersAreExactAtTheirLimits) {
    const int64_t cases[] = {638000000000000000,
                             std::numeric_limits<int64_t>::max(),
                             std::numeric_limits<int64_t>::min(),
                             9007199254740993,  // 2^53 + 1: lost by any trip through double
                             -1,
                             0};
    for (int64_t ticks : cases) {
        SCOPED_TRACE(ticks);
        Rec r;
        r.ticks = ticks;
        std::string text = JsonUtility::ToJson(r);
        // The trailing comma makes the match cover the whole number. Without it, looking for 0
        // would also accept a longer number that starts with 0.
        EXPECT_NE(text.find("\"ticks\":" + std::to_string(ticks) + ","), std::string::npos) << text;
        auto back = JsonUtility::FromJson<Rec>(text);
        ASSERT_TRUE(back.ok) << back.error;
        EXPECT_EQ(back.value.ticks, ticks);
    }
}

TEST(JsonUtilityTest, FloatsRoundTripBitExactInShortestForm) {
    struct Case {
        float value;
        const char* written;
    };
    // The written form is the shortest that reads back to the same float: 1.17549435e-38 needs one
    // digit fewer, and the next float after 1 is told apart by "1.0000001". Whole values keep
    // ".0". The list includes the smallest subnormal, the smallest normal and the largest finite
    // float.
    const Case cases[] = {
        {-1.0f, "-1.0"},
        {0.1f, "0.1"},
        {1e-45f, "1e-45"},
        {3.4028235e38f, "3.4028235e+38"},
        {1.17549435e-38f, "1.1754944e-38"},
        {-0.0f, "-0.0"},
        {1.0f, "1.0"},
        {16777216.0f, "16777216.0"},
        {std::nextafter(1.0f, 2.0f), "1.0000001"},
        {123456.79f, "123456.79"},
        {0.3f, "0.3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        Rec r;
        r.sentinel = c.value;
        std::string text = JsonUtility::ToJson(r);
        EXPECT_NE(text.find(std::string("\"sentinel\":") + c.written + ","), std::string::npos) << text;
        auto back = JsonUtility::FromJson<Rec>(text);
        ASSERT_TRUE(back.ok) << back.error;
        // Compares bits because == treats 0.0 and -0.0 as equal.
        EXPECT_EQ(std::bit_cast<uint32_t>(back.value.sentinel), std::bit_cast<uint32_t>(c.value));
    }
}

TEST(JsonUtilityTest, DoublesRoundTripBitExact) {
    // Includes the smallest subnormal and smallest normal doubles. The widened 0.1f is a different
    // double from 0.1, so writing it with float precision would change it.
    const double cases[] = {0.1,
                            1.0 / 3.0,
                            5e-324,
                            std::numeric_limits<double>::max(),
                            -0.0,
                            2.2250738585072014e-308,
                            static_cast<double>(0.1f),
                            3600.0};
    for (double value : cases) {
        SCOPED_TRACE(value);
        Rec r;
        r.seconds = value;
        // Places the value and its negation in a nested record too, so the path through lists and
        // inner records is held to the same precision.
        r.subs = {{1, Kind::None, {value, -value}, {}}};
        auto back = JsonUtility::FromJson<Rec>(JsonUtility::ToJson(r));
        ASSERT_TRUE(back.ok) << back.error;
        EXPECT_EQ(std::bit_cast<uint64_t>(back.value.seconds), std::bit_cast<uint64_t>(value));
        EXPECT_EQ(std::bit_cast<uint64_t>(back.value.subs[0].timer.cd), std::bit_cast<uint64_t>(-value));
    }
}

// JSON has no NaN or infinity: they are written as strings, which keeps the text valid and the value.
TEST(JsonUtilityTest, NonFiniteNumbersAreWrittenAsStringsAndReadBack) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value;
        const char* written;
    };
    const Case cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), "\"NaN\""}, {inf, "\"Infinity\""}, {-inf, "\"-Infinity\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        Rec r;
        r.sentinel = c.value;
        r.seconds = static_cast<double>(c.value);
        std::string text = JsonUtility::ToJson(r);
        ASSERT_TRUE(nlohmann::json::accept(text)) << text;
        EXPECT_NE(text.find(std::string("\"sentinel\":") + c.written), std::string::npos) << text;
        EXPECT_NE(text.find(std::string("\"seconds\":") + c.written), std::string::npos) << text;
        auto back = JsonUtility::FromJson<Rec>(text);
        ASSERT_TRUE(back.ok) << back.error;
        // NaN is unequal to itself, so it has to be tested with isnan instead of a comparison.
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(back.value.sentinel));
            EXPECT_TRUE(std::isnan(back.value.seconds));
        } else {
            EXPECT_EQ(back.value.sentinel, c.value);
            EXPECT_EQ(back.value.seconds, static_cast<double>(c.value));
        }
    }
}

TEST(JsonUtilityTest, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
    // The unknown key holds a nested object with a null inside, so skipping must cover a whole
    // subtree. The list element gives only its id, and its other members keep the defaults of Sub.
    auto r = JsonUtility::FromJson<Rec>(
        R"({"unknown":{"deep":[1,{"x":null}]},"gold":"12","subs":[{"id":5,"extra":true}],"isConsent":true})");
    ASSERT_TRUE(r.ok) << r.error;
    Rec expected;
    expected.gold = "12";
    expected.subs = {Sub{5, Kind::None, {}, {}}};
    EXPECT_EQ(r.value, expected);

    // Overwrite starts from the record as it is, not from its defaults.
    Rec existing = Sample();
    // An empty list that is present clears the field, while an absent key leaves the existing
    // value. Fields other than these two must still match the sample.
    ASSERT_TRUE(JsonUtility::FromJsonOverwrite(R"({"ticks":5,"subs":[]})", existing));
    Rec expectedExisting = Sample();
    expectedExisting.ticks = 5;
    expectedExisting.subs.clear();
    EXPECT_EQ(existing, expectedExisting);
}

TEST(JsonUtilityTest, ValuesOfTheWrongTypeOrRangeLeaveTheirField) {
    struct Case {
        const char* name;
        const char* json;
        std::function<void(Rec&)> expect;  // turns a default record into the expected one
    };
    // The form of a number counts as well as its value: 1e2 equals 100 but is read as floating
    // point, so an integer field rejects it. 9223372036854775808 is one above the int64 maximum,
    // 128 one above that of int8, and 1e39 exceeds the largest float, about 3.4e38. Nothing is
    // clamped or wrapped; the field keeps its default.
    const Case cases[] = {
        {"string for int64", R"({"ticks":"5"})", [](Rec&) {}},
        {"fraction for int64", R"({"ticks":1.5})", [](Rec&) {}},
        {"exponent for int64", R"({"ticks":1e2})", [](Rec&) {}},
        {"int64 max from text", R"({"ticks":9223372036854775807})",
         [](Rec& r) { r.ticks = std::numeric_limits<int64_t>::max(); }},
        {"int64 min from text", R"({"ticks":-9223372036854775808})",
         [](Rec& r) { r.ticks = std::numeric_limits<int64_t>::min(); }},
        {"above int64 max", R"({"ticks":9223372036854775808})", [](Rec&) {}},
        {"far above uint64", R"({"big":100000000000000000000000})", [](Rec&) {}},
        {"negative for unsigned", R"({"big":-1})", [](Rec&) {}},
        {"int8 overflow", R"({"tiny":128})", [](Rec&) {}},
        {"int8 limit", R"({"tiny":-128})", [](Rec& r) { r.tiny = -128; }},
        {"enum out of its type's range", R"({"small":1000})", [](Rec&) {}},
        {"enum as name", R"({"kind":"Open"})", [](Rec&) {}},
        {"enum value", R"({"kind":0})", [](Rec& r) { r.kind = Kind::None; }},
        {"number for string", R"({"gold":5})", [](Rec&) {}},
        {"null for string", R"({"gold":null})", [](Rec&) {}},
        {"number for bool", R"({"flag":0})", [](Rec&) {}},
        {"text for float", R"({"sentinel":"x"})", [](Rec&) {}},
        {"null for float", R"({"sentinel":null})", [](Rec&) {}},
        {"float overflow", R"({"sentinel":1e39})", [](Rec&) {}},
        {"integer for float", R"({"sentinel":2})", [](Rec& r) { r.sentinel = 2.0f; }},
        {"object for list", R"({"subs":{"id":1}})", [](Rec&) {}},
        {"list for record", R"({"empty":[]})", [](Rec&) {}},
        {"bad list element becomes default", R"({"subs":[{"id":1},5,{"id":3}],"names":["a",1,"c"]})",
         [](Rec& r) {
             // The bad middle element becomes a default Sub instead of being dropped, so the
             // element with id 3 stays at index 2.
             r.subs = {Sub{1, Kind::None, {}, {}}, Sub{}, Sub{3, Kind::None, {}, {}}};
             r.names = {"a", "", "c"};
         }},
        {"bad nested field", R"({"subs":[{"id":"1","timer":{"org":"x","cd":2}}]})",
         [](Rec& r) {
             // The failure stays with the single field: id and org keep 0, while cd beside org is
             // still read as 2.
             r.subs = {Sub{0, Kind::None, {0.0, 2.0}, {}}};
         }},
        {"duplicate key: last wins", R"({"gold":"1","gold":"2"})", [](Rec& r) { r.gold = "2"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every text also carries a good field, which must be read whatever else is wrong.
        std::string text = std::string(c.json);
        // Position 1 is just behind the opening brace, so {"ticks":"5"} becomes
        // {"seconds":42.5,"ticks":"5"}. The inserted text ends in a comma, which means each case
        // needs at least one field of its own.
        text.insert(1, R"("seconds":42.5,)");
        auto r = JsonUtility::FromJson<Rec>(text);
        // A value of the wrong type does not count as an error; ok tells only that the text as a
        // whole could be read.
        ASSERT_TRUE(r.ok) << r.error;
        Rec expected;
        expected.seconds = 42.5;
        c.expect(expected);
        EXPECT_EQ(r.value, expected) << JsonUtility::ToJson(r.value);
    }
}

TEST(JsonUtilityTest, MalformedTextGivesAnErrorAndLeavesTheRecord) {
    const std::string valid = JsonUtility::ToJson(Sample());
    struct Case {
        const char* name;
        // A std::string, because one case contains a zero byte. That case passes its length of 14
        // explicitly; built from a plain literal, the text would end at the zero byte.
        std::string text;
    };
    const std::vector<Case> cases = {
        {"empty", ""},
        {"blank", " \n\t"},
        {"unclosed object", "{"},
        {"lone close", "}"},
        {"missing value", R"({"ticks":})"},
        {"missing colon", R"({"ticks" 1})"},
        {"trailing comma", R"({"ticks":1,})"},
        {"single quotes", "{'ticks':1}"},
        {"bare NaN", R"({"sentinel":NaN})"},
        {"leading zero", R"({"ticks":01})"},
        {"bad escape", R"({"gold":"\x"})"},
        {"invalid UTF-8", "{\"gold\":\"\xff\"}"},
        {"embedded NUL", std::string("{\"gold\":\"a\0b\"}", 14)},
        {"trailing garbage", R"({"ticks":1} x)"},
        {"two documents", "{}{}"},
        {"array at top", "[1,2]"},
        {"number at top", "5"},
        {"string at top", R"("PlayerData")"},
        {"null at top", "null"},
        {"truncated record", valid.substr(0, valid.size() / 2)},
        {"deeply nested arrays", std::string(100000, '[')},
        {"deeply nested objects",
         [] {
             // Unlike the unclosed arrays above, this text is balanced, so it is refused for its
             // depth alone.
             std::string s;
             for (int i = 0; i < 5000; ++i)
                 s += R"({"a":)";
             return s + "1" + std::string(5000, '}');
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = JsonUtility::FromJson<Rec>(c.text);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.error.empty());
        // Even when the text starts with good fields, as the truncated record does, none of them
        // reach the result.
        EXPECT_EQ(r.value, Rec{});

        // Overwriting starts from a filled record, which shows that a failure neither changes
        // fields halfway nor resets them to defaults.
        Rec existing = Sample();
        std::string error;
        EXPECT_FALSE(JsonUtility::FromJsonOverwrite(c.text, existing, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(existing, Sample());
    }
}

TEST(JsonUtilityTest, NestingWithinTheLimitIsAccepted) {
    // The outer object and 200 arrays make 201 levels, below the record limit of 256. Levels under
    // an ignored key count as well, and the field after it must still be read.
    std::string text = "{\"unknown\":" + std::string(200, '[') + std::string(200, ']') + ",\"ticks\":9}";
    auto r = JsonUtility::FromJson<Rec>(text);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.value.ticks, 9);
}

TEST(JsonUtilityTest, InvalidUtf8InAStringIsReplacedNotFatal) {
    Rec r;
    // The byte 0xff never occurs in valid UTF-8. On writing it is replaced by U+FFFD, whose bytes
    // are ef bf bd, so a damaged string does not prevent saving. The same byte in text being read
    // is an error.
    r.gold = "ab\xff";
    std::string text = JsonUtility::ToJson(r);
    ASSERT_TRUE(nlohmann::json::accept(text)) << text;
    auto back = JsonUtility::FromJson<Rec>(text);
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.value.gold, "ab\xef\xbf\xbd");
}

// The saved record is read with the record limits of the shared reader: a record text past its size is
// refused unread, and a syntax error says where it is.
TEST(JsonUtilityTest, ARecordPastItsSizeIsRefusedAndSyntaxErrorsSayWhere) {
    const size_t most = engine::JsonLimits::Record().maxBytes;
    // The text around the digits takes 11 bytes, 9 in front and 2 behind, so this one is 11 bytes
    // over the limit. Subtracting 11 further down gives a text of exactly the allowed size.
    std::string text = "{\"gold\":\"" + std::string(most, '9') + "\"}";
    auto r = JsonUtility::FromJson<Rec>(text);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("bytes, more than the " + std::to_string(most)), std::string::npos) << r.error;
    EXPECT_EQ(r.value, Rec{});

    text = "{\"gold\":\"" + std::string(most - 11, '9') + "\"}";
    // Guards that count of 11: if the key changed length, the next check would no longer test the
    // limit itself.
    ASSERT_EQ(text.size(), most);
    r = JsonUtility::FromJson<Rec>(text);
    EXPECT_TRUE(r.ok) << r.error;

    // The closing brace is column 1 of the fourth line, so the stray character after it is
    // reported at column 2.
    r = JsonUtility::FromJson<Rec>("{\n  \"ticks\": 5,\n  \"gold\": \"1\" \n}x");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error.rfind("syntax error at line 4, column 2: ", 0), 0u) << r.error;
    r = JsonUtility::FromJson<Rec>(std::string(300, '['));
    EXPECT_FALSE(r.ok);
    // The 257th bracket is the first one past the limit, and it is reported even though the
    // brackets are never closed.
    EXPECT_EQ(r.error, "nested deeper than 256 levels at line 1, column 257");
}

}  // namespace

namespace {

// Strings are written as the full JSON writer writes them, whether they take the short way for
// plain text or need escaping, non-ASCII text or repair.
TEST(JsonUtilityStrings, WrittenAsTheJsonWriterWritesThem) {
    // The first four are plain text, and the ones after that add characters to escape, control
    // bytes and non-ASCII text. The last two are invalid UTF-8: a stray byte, and a three-byte
    // character cut after two. The entry with a zero byte gives its length, since the literal
    // would otherwise end there.
    const std::vector<std::string> cases = {
        "",
        "coin",
        "1000000000000000000000",
        "with space ~",
        "quote\"inside",
        "back\\slash",
        "tab\tend",
        "new\nline",
        std::string("nul\0in", 6),
        "\x01\x1f",
        "\x7f",
        "\xe6\x97\xa5\xe6\x9c\xac",
        "bad\xff",
        "cut\xe6\x97",
    };
    for (const std::string& value : cases) {
        SCOPED_TRACE(value);
        // Starts with a bracket to check that the string is added behind existing text and does
        // not replace it.
        std::string out = "[";
        engine::json_detail::AppendString(out, value);
        const std::string expected =
            "[" + nlohmann::json(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        EXPECT_EQ(out, expected);
    }
}

}  // namespace
