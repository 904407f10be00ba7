// zoo-script-reference: the input scripts' widget reference in README.md.
//
//   zoo-script-reference                 prints it
//   zoo-script-reference --write FILE    puts it between the marker lines of FILE
//   zoo-script-reference --check FILE    fails (exit 1) when FILE's copy differs
//
// It lists the page classes the game lists: linked the way the game is (its composition root and
// command line), so the catalogue holds the same pages.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/GameComponents.h"
#include "app/GameHost.h"
#include "app/ScriptReference.h"
#include "engine/core/Application.h"
#include "engine/scene/Resources.h"

namespace {

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // What the game's own main uses, so that the same page classes are linked in.
    [[maybe_unused]] volatile auto parse = &CommandLine::Parse;
    [[maybe_unused]] volatile auto run = &GameHost::Run;

    const std::string mode = argc >= 2 ? argv[1] : "";
    if (!(argc == 1 || (argc == 3 && (mode == "--write" || mode == "--check")))) {
        std::cerr << "usage: zoo-script-reference [--write FILE | --check FILE]\n";
        return 2;
    }
    engine::Application::set_contentPath(ZOO_DEFAULT_CONTENT_DIR);
    engine::Resources::Rescan();
    RegisterGameComponents();
    const std::string reference = ScriptReference::Markdown();
    if (argc == 1) {
        std::cout << reference;
        return 0;
    }
    const std::string file = argv[2];
    std::string document, updated, error;
    if (!ReadFile(file, document)) {
        std::cerr << "zoo-script-reference: cannot read " << file << "\n";
        return 2;
    }
    if (!ScriptReference::Replace(document, reference, updated, error)) {
        std::cerr << "zoo-script-reference: " << file << ": " << error << "\n";
        return 2;
    }
    if (mode == "--check") {
        if (updated == document) return 0;
        std::cerr << "zoo-script-reference: the widget reference in " << file
                  << " is out of date; run: zoo-script-reference --write " << file << "\n";
        return 1;
    }
    if (updated != document) {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << updated;
        if (!out.flush()) {
            std::cerr << "zoo-script-reference: cannot write " << file << "\n";
            return 2;
        }
    }
    return 0;
}
