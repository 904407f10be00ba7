#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The C library backs its heap with huge pages only when asked before the program starts (its
// "glibc.malloc.hugetlb" tunable, read from the environment). A frame of a full zoo reads objects
// spread over thousands of small pages, and where a miss in the address cache is dear (a virtual
// machine) those misses cost more than the reads. Called first thing in main: when the system gives
// huge pages only on request and the environment does not say otherwise, it starts the program once
// more with the tunable set. It returns when it did not restart (already set, nothing to gain, or
// the restart failed), and the program goes on as it is.
void RestartWithHugePageHeap(char** argv);

// The tunables to restart with, given the present ones (null when unset) and the system's huge page
// modes (the first line of /sys/kernel/mm/transparent_hugepage/enabled); none when no restart is due.
std::optional<std::string> HugePageHeapTunables(const char* present, std::string_view modes);

}  // namespace engine
