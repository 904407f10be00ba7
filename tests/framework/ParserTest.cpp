/*
 * Checks that text is reduced to its decimal digits as a big integer, and that a per-thread cache
 * hands one string buffer back and forth. The cache tests tell buffers apart by comparing data()
 * addresses, so a string is moved back into the cache and the order of acquire and release calls
 * decides what each check sees.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "framework/Parser.h"
#include "framework/StringBuilderCache.h"

namespace {

struct ParseCase {
    std::string text;
    std::string value;
};

class ParserDigits : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParserDigits, KeepsOnlyDigits) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(Parser::StringToBigInteger(c.text).ToString(), c.value) << '"' << c.text << '"';
}

// Signs, separators and letters are dropped, not interpreted: "1.23K" gives 123, not 1230, and
// "-42" gives 42. Text with no digit gives 0. The last case has 60 digits, far more than a 64-bit
// integer could hold.
INSTANTIATE_TEST_SUITE_P(Cases, ParserDigits,
                         ::testing::Values(ParseCase{"1.23K", "123"}, ParseCase{"", "0"},
                                           ParseCase{"abc", "0"}, ParseCase{"-42", "42"},
                                           ParseCase{"1,234,567", "1234567"}, ParseCase{" 9 9 ", "99"},
                                           ParseCase{"+5 gold/min", "5"}, ParseCase{"00012", "12"},
                                           ParseCase{"1.00aa", "100"},
                                           // Non-ASCII digits (full-width 1) are not decimal digits here.
                                           ParseCase{"\xEF\xBC\x91"
                                                     "2",
                                                     "2"},
                                           ParseCase{std::string(60, '7') + "T", std::string(60, '7')}));

TEST(StringBuilderCache, ReusesOneSmallBufferPerThread) {
    // 256 characters are too many for a string's inline storage, so the buffer is on the heap and
    // keeps its address when moved.
    std::string a = StringBuilderCache::Acquire(256);
    EXPECT_GE(a.capacity(), 256u);
    a += "first";
    const char* buffer = a.data();
    EXPECT_EQ(StringBuilderCache::GetStringAndRelease(std::move(a)), "first");

    // The cached buffer comes back emptied; while lent out the cache is empty.
    std::string b = StringBuilderCache::Acquire(100);
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(b.data(), buffer);
    std::string c = StringBuilderCache::Acquire(100);
    EXPECT_NE(c.data(), buffer);
    StringBuilderCache::Release(std::move(b));

    // A request larger than the cached buffer gets a new one.
    std::string big = StringBuilderCache::Acquire(400);
    EXPECT_NE(big.data(), buffer);
    EXPECT_GE(big.capacity(), 400u);

    // Other threads have their own cache.
    const char* other = nullptr;
    // The address is only compared, since its string dies with the thread. The first buffer still
    // sits in this thread's cache, so no other allocation can share its address.
    std::thread([&] { other = StringBuilderCache::Acquire(100).data(); }).join();
    EXPECT_NE(other, buffer);
    EXPECT_EQ(StringBuilderCache::Acquire(100).data(), buffer);
}

TEST(StringBuilderCache, DropsBuffersLargerThanTheLimit) {
    // One character over the limit is the smallest request whose buffer must not be kept.
    std::string huge = StringBuilderCache::Acquire(StringBuilderCache::MAX_BUILDER_SIZE + 1);
    huge += "x";
    const char* hugeData = huge.data();
    StringBuilderCache::Release(std::move(huge));
    std::string next = StringBuilderCache::Acquire(1);
    EXPECT_NE(next.data(), hugeData);
}

}  // namespace
