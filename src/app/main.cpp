#include "app/CommandLine.h"
#include "app/GameHost.h"

int main(int argc, char** argv) {
    std::optional<int> exitCode;
    CommandLine cl = CommandLine::Parse(argc, argv, exitCode);
    if (exitCode) return *exitCode;
    return GameHost(std::move(cl)).Run();
}
