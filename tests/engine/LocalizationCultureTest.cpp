// Cultures from names (strict) and from the device's POSIX locale variables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/localization/CultureInfo.h"

namespace {

using engine::CultureInfo;
using engine::CultureNotFoundException;

struct NameCase {
    std::string name;
    std::optional<std::string> expected;  // nullopt: not a culture
};

class CultureNameTest : public ::testing::TestWithParam<NameCase> {};

// An accepted name must come back in its standard spelling, and a refused one must throw, with no
// fallback to a parent or default culture.
TEST_P(CultureNameTest, StrictLookup) {
    const NameCase& c = GetParam();
    if (c.expected) {
        EXPECT_EQ(CultureInfo::GetCultureInfo(c.name).Name(), *c.expected);
    } else {
        try {
            CultureInfo::GetCultureInfo(c.name);
            // FAIL returns from the test body, so reaching it means that the lookup accepted a bad
            // name without throwing.
            FAIL() << "'" << c.name << "' was accepted";
        } catch (const CultureNotFoundException& e) {
            // The exception carries the name as it was passed in, which lets a caller report the
            // faulty input itself.
            EXPECT_EQ(e.InvalidCultureName(), c.name);
            EXPECT_NE(std::string(e.what()).find(c.name + " is an invalid culture identifier"),
                      std::string::npos)
                << e.what();
        }
    }
}

// Letter case is ignored on input and corrected on output, so zh-hans-cn becomes zh-Hans-CN. The
// empty name is accepted and stays empty. Underscores, blanks, missing parts and surplus parts are
// refused, as are well-formed names with an unknown language, script or region.
INSTANTIATE_TEST_SUITE_P(Names, CultureNameTest,
                         ::testing::Values(NameCase{"en", "en"}, NameCase{"EN-us", "en-US"},
                                           NameCase{"zh-cn", "zh-CN"}, NameCase{"pt-BR", "pt-BR"},
                                           NameCase{"zh-hans-cn", "zh-Hans-CN"}, NameCase{"es-419", "es-419"},
                                           NameCase{"fil-PH", "fil-PH"}, NameCase{"", ""},
                                           NameCase{"xx", std::nullopt}, NameCase{"en-XX", std::nullopt},
                                           NameCase{"de_DE", std::nullopt}, NameCase{"en-US-x", std::nullopt},
                                           NameCase{"english", std::nullopt}, NameCase{" en", std::nullopt},
                                           NameCase{"en-", std::nullopt}, NameCase{"-US", std::nullopt},
                                           NameCase{"en-Abcd", std::nullopt}));

// Each step drops the last part of the name: zh-Hans-CN, zh-Hans, zh, and then the invariant
// culture.
TEST(CultureInfoTest, ParentsRunDownToTheInvariantCulture) {
    CultureInfo c = CultureInfo::GetCultureInfo("zh-Hans-CN");
    EXPECT_EQ(c.TwoLetterISOLanguageName(), "zh");
    EXPECT_EQ(c.Parent().Name(), "zh-Hans");
    EXPECT_EQ(c.Parent().Parent().Name(), "zh");
    EXPECT_TRUE(c.Parent().Parent().Parent().IsInvariant());
}

// The device's interface culture from LC_ALL, LC_MESSAGES and LANG.
struct EnvCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    std::string expected;
};

// Saves the three locale variables before each row and puts them back afterwards, because the
// environment is shared by the whole test process.
class DeviceCultureTest : public ::testing::TestWithParam<EnvCase> {
  protected:
    void SetUp() override {
        for (const char* var : kVars) {
            // The value is copied into a string, since the pointer from getenv may become invalid
            // when the variable is changed. An unset variable is kept as nullopt, apart from one
            // set to an empty text.
            const char* v = std::getenv(var);
            saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
        }
    }
    void TearDown() override {
        // The saved values stand in the same order as kVars, so one index serves both.
        for (size_t i = 0; i < 3; ++i)
            Set(kVars[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    }
    // A null value removes the variable, whereas an empty string leaves it set but empty; the rows
    // need both states.
    static void Set(const char* var, const char* value) {
        if (value)
            setenv(var, value, 1);
        else
            unsetenv(var);
    }
    static constexpr const char* kVars[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};

  private:
    std::vector<std::optional<std::string>> saved_;
};

TEST_P(DeviceCultureTest, MapsTheEnvironment) {
    const EnvCase& c = GetParam();
    // Each row sets or removes all three variables, so nothing from the machine running the test
    // can affect the result.
    Set("LC_ALL", c.lcAll);
    Set("LC_MESSAGES", c.lcMessages);
    Set("LANG", c.lang);
    EXPECT_EQ(CultureInfo::CurrentUICulture().Name(), c.expected);
}

// LC_ALL outranks LC_MESSAGES, which outranks LANG, and an empty value counts as unset. The
// encoding after the dot is dropped. The modifier @latin becomes a script, giving sr-Latn-RS,
// while @valencia has no effect. An unknown region leaves the language alone, so de_XX gives de,
// and an unknown language ends at en.
INSTANTIATE_TEST_SUITE_P(
    Environment, DeviceCultureTest,
    ::testing::Values(
        EnvCase{nullptr, nullptr, "de_DE.UTF-8", "de-DE"}, EnvCase{nullptr, nullptr, "C", "en"},
        EnvCase{nullptr, nullptr, "POSIX", "en"}, EnvCase{nullptr, nullptr, "C.UTF-8", "en"},
        EnvCase{nullptr, nullptr, nullptr, "en"}, EnvCase{"", "", "", "en"},
        EnvCase{"fr_FR.UTF-8", "ja_JP", "de_DE", "fr-FR"}, EnvCase{"", "ja_JP.eucJP", "de_DE", "ja-JP"},
        EnvCase{nullptr, nullptr, "pt_BR.UTF-8", "pt-BR"},
        EnvCase{nullptr, nullptr, "zh_CN.GB18030", "zh-CN"}, EnvCase{nullptr, nullptr, "en_US.utf8", "en-US"},
        EnvCase{nullptr, nullptr, "sr_RS@latin", "sr-Latn-RS"},
        EnvCase{nullptr, nullptr, "ca_ES.UTF-8@valencia", "ca-ES"},
        EnvCase{nullptr, nullptr, "de_XX.UTF-8", "de"}, EnvCase{nullptr, nullptr, "ru", "ru"},
        EnvCase{nullptr, nullptr, "xx_YY.UTF-8", "en"}, EnvCase{nullptr, nullptr, "en-US", "en"}));

}  // namespace
