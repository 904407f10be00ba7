#include "engine/core/HugePageHeap.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace engine {

namespace {
constexpr const char* kTunables = "GLIBC_TUNABLES";
constexpr std::string_view kHugeHeap = "glibc.malloc.hugetlb";
}  // namespace

std::optional<std::string> HugePageHeapTunables(const char* present, std::string_view modes) {
    const std::string_view before = present != nullptr ? present : "";
    // Set already: by the restart, or by someone who chose otherwise.
    if (before.find(kHugeHeap) != std::string_view::npos) return std::nullopt;
    // "always" needs no asking and "never" gives none.
    if (modes.find("[madvise]") == std::string_view::npos) return std::nullopt;
    std::string asked(before);
    if (!asked.empty()) asked += ':';
    asked += kHugeHeap;
    asked += "=1";
    return asked;
}

void RestartWithHugePageHeap(char** argv) {
#if defined(__linux__) && defined(__GLIBC__)
    std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    if (!std::getline(in, modes)) return;
    const char* present = std::getenv(kTunables);
    const bool had = present != nullptr;
    const std::string before = had ? present : "";
    const std::optional<std::string> asked = HugePageHeapTunables(present, modes);
    if (!asked || setenv(kTunables, asked->c_str(), 1) != 0) return;
    execv("/proc/self/exe", argv);
    // Still here: the program goes on with the heap it has and the environment it had.
    if (had)
        setenv(kTunables, before.c_str(), 1);
    else
        unsetenv(kTunables);
#else
    (void)argv;
#endif
}

}  // namespace engine
