/*
 * Hands argv to the heap restart first, then returns the parser's exit code if set, or runs the
 * game.
 */
#include "app/CommandLine.h"
#include "app/GameHost.h"
#include "engine/core/HugePageHeap.h"

int main(int argc, char** argv) {
    engine::RestartWithHugePageHeap(argv);
    std::optional<int> exitCode;
    CommandLine cl = CommandLine::Parse(argc, argv, exitCode);
    if (exitCode) return *exitCode;
    return GameHost(std::move(cl)).Run();
}
