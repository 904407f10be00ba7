#pragma once
#include <cstdint>
#include <string>

// The JSON summary written by --report.
struct RunReport {
    int64_t frames = 0;
    double simulatedSeconds = 0.0;
    double wallSeconds = 0.0;

    std::string ToJson() const;
    // Writes atomically (temporary file, then rename); false when it could not.
    bool WriteTo(const std::string& file) const;
};
