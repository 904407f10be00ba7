#include "engine/core/JsonUtility.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/JsonReader.h"

namespace engine::json_detail {

namespace {

using Json = nlohmann::ordered_json;

// Builds Node trees from the library's event parser, which, unlike its DOM, hands over the source
// text of every floating-point number.
class NodeBuilder {
  public:
    NodeBuilder(std::string_view text, Node& root, std::string& error)
        : text_(text), root_(root), error_(error) {}

    bool null() { return Place() != nullptr; }
    bool boolean(bool value) {
        Node* n = Place();
        n->type = Node::Type::Bool;
        n->boolean = value;
        return true;
    }
    bool number_integer(Json::number_integer_t value) {
        Node* n = Place();
        n->type = Node::Type::Integer;
        n->integer = value;
        return true;
    }
    bool number_unsigned(Json::number_unsigned_t value) {
        Node* n = Place();
        n->type = Node::Type::Unsigned;
        n->unsignedInteger = value;
        return true;
    }
    bool number_float(Json::number_float_t, const Json::string_t& source) {
        Node* n = Place();
        n->type = Node::Type::Float;
        n->text = source;
        return true;
    }
    bool string(Json::string_t& value) {
        Node* n = Place();
        n->type = Node::Type::String;
        n->text = std::move(value);
        return true;
    }
    bool binary(Json::binary_t&) {
        error_ = "binary values are not JSON";
        return false;
    }
    bool start_object(std::size_t) { return Open(Node::Type::Object); }
    bool key(Json::string_t& name) {
        Node* object = stack_.back();
        object->keys.push_back(std::move(name));
        object->items.emplace_back();
        return true;
    }
    bool end_object() {
        stack_.pop_back();
        return true;
    }
    bool start_array(std::size_t) { return Open(Node::Type::Array); }
    bool end_array() {
        stack_.pop_back();
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const Json::exception& e) {
        error_ = JsonReader::SyntaxError(text_, position, e.what());
        return false;
    }

  private:
    // Where the next value goes: the root, a new array element, or the member whose key came last.
    // Only the innermost open container grows, so the pointers to its ancestors stay valid.
    Node* Place() {
        if (stack_.empty()) return &root_;
        Node* parent = stack_.back();
        if (parent->type == Node::Type::Array) return &parent->items.emplace_back();
        return &parent->items.back();
    }
    bool Open(Node::Type type) {
        if (stack_.size() >= kMaxDepth) {
            error_ = "JSON nesting deeper than " + std::to_string(kMaxDepth) + " levels";
            return false;
        }
        Node* n = Place();
        n->type = type;
        stack_.push_back(n);
        return true;
    }

    std::string_view text_;
    Node& root_;
    std::string& error_;
    std::vector<Node*> stack_;
};

constexpr std::string_view kNaN = "NaN";
constexpr std::string_view kInfinity = "Infinity";
constexpr std::string_view kMinusInfinity = "-Infinity";

template <class F>
void AppendFloating(std::string& out, F value) {
    if (std::isnan(value)) {
        AppendString(out, kNaN);
        return;
    }
    if (std::isinf(value)) {
        AppendString(out, value > 0 ? kInfinity : kMinusInfinity);
        return;
    }
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string_view digits(buffer, static_cast<size_t>(end - buffer));
    out += digits;
    // "1" would read back as an integer (and "-0" as +0): keep it a floating-point number.
    if (digits.find_first_of(".e") == std::string_view::npos) out += ".0";
}

template <class F>
bool ReadFloating(const Node& node, F& out) {
    switch (node.type) {
        case Node::Type::Float: {
            F value{};
            const char* first = node.text.data();
            const char* last = first + node.text.size();
            auto [end, ec] = std::from_chars(first, last, value);
            // Out of range (beyond the largest finite value, or below the smallest subnormal) keeps the
            // field.
            if (ec != std::errc() || end != last) return false;
            out = value;
            return true;
        }
        case Node::Type::Integer:
            out = static_cast<F>(node.integer);
            return true;
        case Node::Type::Unsigned:
            out = static_cast<F>(node.unsignedInteger);
            return true;
        case Node::Type::String:
            if (node.text == kNaN) {
                out = std::numeric_limits<F>::quiet_NaN();
            } else if (node.text == kInfinity) {
                out = std::numeric_limits<F>::infinity();
            } else if (node.text == kMinusInfinity) {
                out = -std::numeric_limits<F>::infinity();
            } else {
                return false;
            }
            return true;
        default:
            return false;
    }
}

}  // namespace

const Node* Node::Find(std::string_view key) const {
    for (size_t i = keys.size(); i-- > 0;)
        if (keys[i] == key) return &items[i];
    return nullptr;
}

bool Parse(std::string_view text, Node& root, std::string& error) {
    root = Node{};
    error.clear();
    if (!JsonReader::CheckLimits(text, JsonLimits::Record(), error)) return false;
    NodeBuilder builder(text, root, error);
    bool ok = Json::sax_parse(text.begin(), text.end(), &builder, Json::input_format_t::json, true);
    if (!ok && error.empty()) error = "malformed JSON";
    return ok;
}

void AppendString(std::string& out, std::string_view value) {
    // Most strings of a save are plain: printable ASCII with nothing to escape, written as they are
    // (the full writer below would make a JSON value and a string for each).
    bool plain = true;
    for (char ch : value) {
        const auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') {
            plain = false;
            break;
        }
    }
    if (plain) {
        out += '"';
        out.append(value);
        out += '"';
        return;
    }
    // Invalid UTF-8 is replaced (U+FFFD) rather than failing the whole save.
    out += Json(value).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void AppendFloat(std::string& out, float value) {
    AppendFloating(out, value);
}

void AppendDouble(std::string& out, double value) {
    AppendFloating(out, value);
}

bool ReadFloat(const Node& node, float& out) {
    return ReadFloating(node, out);
}

bool ReadDouble(const Node& node, double& out) {
    return ReadFloating(node, out);
}

void SetError(std::string* error, const char* message) noexcept {
    if (!error) return;
    try {
        *error = message;
    } catch (...) {
        error->clear();
    }
}

}  // namespace engine::json_detail
