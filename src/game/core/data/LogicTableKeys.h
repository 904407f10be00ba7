#pragma once
#include <optional>
#include <string>

// A table key read as an integer: decimal digits with an optional sign and nothing else.
std::optional<int> ParseTableKey(const std::string& key);
