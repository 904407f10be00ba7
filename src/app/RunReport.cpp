#include "app/RunReport.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

std::string RunReport::ToJson() const {
    nlohmann::ordered_json j;
    j["frames"] = frames;
    j["simulatedSeconds"] = simulatedSeconds;
    j["wallSeconds"] = wallSeconds;
    return j.dump(2) + "\n";
}

bool RunReport::WriteTo(const std::string& file) const {
    std::string tmp = file + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        if (!out) return false;
        out << ToJson();
        if (!out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    return !ec;
}
