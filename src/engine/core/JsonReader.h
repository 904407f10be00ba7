#pragma once
#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

// How much a JSON text may hold before it is refused unread. Each kind of file gets room far beyond
// what the game writes or ships, so only broken or hostile input meets a limit.
struct JsonLimits {
    size_t maxBytes = 0;
    size_t maxDepth = 0;

    static constexpr JsonLimits Record() { return {4u << 20, 256}; }       // the saved game
    static constexpr JsonLimits RemoteConfig() { return {1u << 20, 32}; }  // remote configuration
    static constexpr JsonLimits Script() { return {16u << 20, 32}; }       // input scripts
    static constexpr JsonLimits Content() { return {32u << 20, 64}; }      // scenes, templates, configs
};

// The one JSON front door of the game: every reader goes through it, so every reader refuses oversize
// and over-deep text the same way and reports a syntax error by line and column. Nothing throws.
class JsonReader {
  public:
    // Size and nesting only, without building anything (used before the record's own parser).
    static bool CheckLimits(std::string_view text, const JsonLimits& limits, std::string& error);
    static bool Parse(std::string_view text, const JsonLimits& limits, nlohmann::json& out,
                      std::string& error);
    static bool Parse(std::string_view text, const JsonLimits& limits, nlohmann::ordered_json& out,
                      std::string& error);
    // Reads and parses a file; the error does not repeat the file's name (callers put it in front).
    static bool ParseFile(const std::string& file, const JsonLimits& limits, nlohmann::json& out,
                          std::string& error);
    // Reads a whole file of at most `maxBytes`, refusing a larger one before reading it.
    static bool ReadFile(const std::string& file, size_t maxBytes, std::string& text, std::string& error);

    // "line 3, column 14" for a byte offset into the text (lines and columns from 1).
    static std::string Position(std::string_view text, size_t offset);
    // "syntax error at line L, column C: <what the parser says>", C being the character the parser
    // stopped at (the end of an unexpected token), from the parser's byte count.
    static std::string SyntaxError(std::string_view text, size_t bytePosition,
                                   std::string_view parserMessage);
};

}  // namespace engine
