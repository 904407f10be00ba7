/*
 * Checks, from a table of inputs, when HugePageHeapTunables asks for a restart and with which
 * tunables string; both inputs are passed in as text, so the result does not depend on the machine
 * running the test.
 */
#include "engine/core/HugePageHeap.h"

#include <gtest/gtest.h>

namespace {

// The kernel puts brackets around the mode in force; here programs get huge pages only where they
// ask with madvise.
constexpr const char* kOnRequest = "always [madvise] never";

TEST(HugePageHeapTest, RestartsOnlyWhenHugePagesComeOnRequestAndNobodyChose) {
    struct Case {
        const char* present;
        const char* modes;
        std::optional<std::string> restartWith;
    };
    const Case cases[] = {
        {nullptr, kOnRequest, "glibc.malloc.hugetlb=1"},
        {"", kOnRequest, "glibc.malloc.hugetlb=1"},
        // Other tunables are kept.
        {"glibc.malloc.check=3", kOnRequest, "glibc.malloc.check=3:glibc.malloc.hugetlb=1"},
        // Chosen already, either way: no restart, which also ends the restart itself.
        {"glibc.malloc.hugetlb=1", kOnRequest, std::nullopt},
        {"glibc.malloc.check=3:glibc.malloc.hugetlb=0", kOnRequest, std::nullopt},
        // Nothing to ask for.
        {nullptr, "[always] madvise never", std::nullopt},
        {nullptr, "always madvise [never]", std::nullopt},
        {nullptr, "", std::nullopt},
    };
    // A null pointer must not be streamed as text, so the unset case gets a label.
    for (const Case& c : cases)
        EXPECT_EQ(engine::HugePageHeapTunables(c.present, c.modes), c.restartWith)
            << (c.present != nullptr ? c.present : "(unset)") << " / " << c.modes;
}

}  // namespace
