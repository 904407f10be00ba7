/*
 * Loads JSON under size and nesting limits and turns failures into a false result with a message.
 * A file passes through ReadFile and then Parse, which scans the text with CheckLimits before the
 * library builds anything. Syntax errors go through SyntaxError, which uses Position to turn a
 * byte count into line and column. Nothing is kept between calls.
 */
#include "engine/core/JsonReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace engine {

namespace {

// One body serves both the sorted and the ordered JSON type. A refusal by the limits leaves out
// untouched, while a failed parse resets it to null, so callers should go by the result.
template <class Json>
bool ParseInto(std::string_view text, const JsonLimits& limits, Json& out, std::string& error) {
    error.clear();
    if (!JsonReader::CheckLimits(text, limits, error)) return false;
    try {
        out = Json::parse(text.begin(), text.end());
        return true;
    } catch (const typename Json::parse_error& e) {
        error = JsonReader::SyntaxError(text, e.byte, e.what());
    } catch (const std::exception& e) {
        // Reached by errors without a byte position, such as a number too large for a double
        // (1e999).
        error = e.what();
    }
    out = Json();
    return false;
}

}  // namespace

bool JsonReader::CheckLimits(std::string_view text, const JsonLimits& limits, std::string& error) {
    if (text.size() > limits.maxBytes) {
        error = fmt::format("{} bytes, more than the {} a file of this kind may have", text.size(),
                            limits.maxBytes);
        return false;
    }
    // Brackets outside strings, counted before any parser builds a tree that deep.
    size_t depth = 0;
    // Brackets within strings are text. The escaped flag keeps a quote after a backslash from
    // ending the string too early.
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The limit itself is allowed: with a maxDepth of 64 the 65th open bracket fails.
            if (++depth > limits.maxDepth) {
                error = fmt::format("nested deeper than {} levels at {}", limits.maxDepth, Position(text, i));
                return false;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Bracket kinds are not matched here; that is the parser's job. The depth > 0 test
            // keeps a stray closing bracket from wrapping the unsigned count.
            --depth;
        }
    }
    return true;
}

bool JsonReader::Parse(std::string_view text, const JsonLimits& limits, nlohmann::json& out,
                       std::string& error) {
    return ParseInto(text, limits, out, error);
}

bool JsonReader::Parse(std::string_view text, const JsonLimits& limits, nlohmann::ordered_json& out,
                       std::string& error) {
    return ParseInto(text, limits, out, error);
}

bool JsonReader::ParseFile(const std::string& file, const JsonLimits& limits, nlohmann::json& out,
                           std::string& error) {
    std::string text;
    if (!ReadFile(file, limits.maxBytes, text, error)) return false;
    return Parse(text, limits, out, error);
}

bool JsonReader::ReadFile(const std::string& file, size_t maxBytes, std::string& text, std::string& error) {
    std::error_code ec;
    // Directories and devices are refused as well, since their size says nothing about what
    // reading them would give.
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = std::filesystem::exists(file, ec) ? "not a regular file" : "no such file";
        return false;
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "cannot read it: " + ec.message();
        return false;
    }
    if (size > maxBytes) {
        error = fmt::format("{} bytes, more than the {} a file of this kind may have", size, maxBytes);
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open it";
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // Only the input stream is tested: an empty file sets the fail bit on ss, so it comes back as
    // empty text and is left for the parser to reject.
    if (in.bad()) {
        error = "cannot read it";
        return false;
    }
    text = ss.str();
    // The file may have grown since it was measured.
    if (text.size() > maxBytes) {
        error = fmt::format("{} bytes, more than the {} a file of this kind may have", text.size(), maxBytes);
        return false;
    }
    return true;
}

std::string JsonReader::Position(std::string_view text, size_t offset) {
    offset = std::min(offset, text.size());
    size_t line = 1, lineStart = 0;
    for (size_t i = 0; i < offset; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return fmt::format("line {}, column {}", line, offset - lineStart + 1);
}

std::string JsonReader::SyntaxError(std::string_view text, size_t bytePosition,
                                    std::string_view parserMessage) {
    // The parser counts the offending character from 1; its own text repeats a position we give better.
    const size_t offset = bytePosition > 0 ? bytePosition - 1 : 0;
    std::string_view what = parserMessage;
    // Cuts everything up to the colon after the parser's own column number; a message without one
    // loses just its bracketed prefix. The words "syntax error " go next, because the result puts
    // them in front again.
    if (auto at = what.find("column "); at != std::string_view::npos) {
        if (auto colon = what.find(": ", at); colon != std::string_view::npos) what.remove_prefix(colon + 2);
    } else if (auto bracket = what.find("] "); bracket != std::string_view::npos) {
        what.remove_prefix(bracket + 2);
    }
    if (what.starts_with("syntax error ")) what.remove_prefix(std::string_view("syntax error ").size());
    return fmt::format("syntax error at {}: {}", Position(text, offset), what);
}

}  // namespace engine
