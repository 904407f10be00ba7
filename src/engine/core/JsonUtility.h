#pragma once
#include <charconv>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/JsonReader.h"

namespace engine {

// Result of reading a record: the record (defaults where the text had nothing usable), or an error.
template <class T>
struct JsonResult {
    bool ok = false;
    T value{};
    std::string error;

    explicit operator bool() const { return ok; }
};

namespace json_detail {

// A parsed JSON value. Floating-point numbers keep their source text, so that a float field reads the
// nearest float to the written decimal rather than a double rounded a second time.
struct Node {
    enum class Type { Null, Bool, Integer, Unsigned, Float, String, Array, Object };
    Type type = Type::Null;
    bool boolean = false;
    int64_t integer = 0;
    uint64_t unsignedInteger = 0;
    std::string text;               // a String's value, or a Float's source text
    std::vector<Node> items;        // an Array's elements, or an Object's member values
    std::vector<std::string> keys;  // an Object's member names, parallel to items

    // The member with that name; with duplicate names the last one counts.
    const Node* Find(std::string_view key) const;
};

// Nesting deeper than this, or text longer than JsonLimits::Record().maxBytes, is refused; no saved
// record comes near either.
inline constexpr size_t kMaxDepth = JsonLimits::Record().maxDepth;

bool Parse(std::string_view text, Node& root, std::string& error);

void AppendString(std::string& out, std::string_view value);
void AppendFloat(std::string& out, float value);
void AppendDouble(std::string& out, double value);
bool ReadFloat(const Node& node, float& out);
bool ReadDouble(const Node& node, double& out);
// Stores the message if there is room for it; never throws.
void SetError(std::string* error, const char* message) noexcept;

struct FieldProbe {
    template <class U>
    void operator()(std::string_view, U&) {}
};

template <class>
inline constexpr bool kUnsupported = false;

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
inline constexpr bool kIsIntegerField =
    std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
    !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> && !std::is_same_v<T, char16_t> &&
    !std::is_same_v<T, char32_t>;

}  // namespace json_detail

// A record lists its fields once, in declaration order:
//   template <class V> void Fields(V& v) { v("ticks", ticks); v("gold", gold); }
template <class T>
concept JsonRecord = std::is_class_v<T> && requires(T& t, json_detail::FieldProbe& probe) {
    t.Fields(probe);
};

namespace json_detail {

template <class T>
void WriteValue(std::string& out, const T& value);

struct RecordWriter {
    std::string& out;
    bool first = true;

    template <class U>
    void operator()(std::string_view name, const U& value) {
        if (!first) out += ',';
        first = false;
        AppendString(out, name);
        out += ':';
        WriteValue(out, value);
    }
};

template <class T>
void WriteValue(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T>) {
        WriteValue(out, static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (kIsIntegerField<T>) {
        char buffer[24];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
        out.append(buffer, end);
    } else if constexpr (std::is_same_v<T, float>) {
        AppendFloat(out, value);
    } else if constexpr (std::is_same_v<T, double>) {
        AppendDouble(out, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        AppendString(out, value);
    } else if constexpr (IsVector<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            if (!first) out += ',';
            first = false;
            WriteValue(out, static_cast<const typename T::value_type&>(item));
        }
        out += ']';
    } else if constexpr (JsonRecord<T>) {
        out += '{';
        RecordWriter writer{out};
        // Fields() is declared once for reading and writing; the writer only reads through it.
        const_cast<T&>(value).Fields(writer);
        out += '}';
    } else {
        static_assert(kUnsupported<T>, "JsonUtility: unsupported field type");
    }
}

// Each Read leaves the target unchanged when the value is of the wrong JSON type or out of range.
template <class T>
bool ReadValue(const Node& node, T& out);

struct RecordReader {
    const Node& object;

    template <class U>
    void operator()(std::string_view name, U& field) {
        if (const Node* node = object.Find(name)) ReadValue(*node, field);
    }
};

template <class T>
bool ReadValue(const Node& node, T& out) {
    using Type = Node::Type;
    if constexpr (std::is_same_v<T, bool>) {
        if (node.type != Type::Bool) return false;
        out = node.boolean;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadValue(node, raw)) return false;
        out = static_cast<T>(raw);
    } else if constexpr (kIsIntegerField<T>) {
        // Integers only: 1.0 or 1e2 in an integer field is the wrong type, not a rounding question.
        if (node.type == Type::Integer && std::in_range<T>(node.integer))
            out = static_cast<T>(node.integer);
        else if (node.type == Type::Unsigned && std::in_range<T>(node.unsignedInteger))
            out = static_cast<T>(node.unsignedInteger);
        else
            return false;
    } else if constexpr (std::is_same_v<T, float>) {
        return ReadFloat(node, out);
    } else if constexpr (std::is_same_v<T, double>) {
        return ReadDouble(node, out);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (node.type != Type::String) return false;
        out = node.text;
    } else if constexpr (IsVector<T>::value) {
        if (node.type != Type::Array) return false;
        // An element of the wrong type becomes a default element, so parallel lists stay aligned.
        T items;
        items.reserve(node.items.size());
        for (const Node& item : node.items) {
            typename T::value_type element{};
            ReadValue(item, element);
            items.push_back(std::move(element));
        }
        out = std::move(items);
    } else if constexpr (JsonRecord<T>) {
        if (node.type != Type::Object) return false;
        RecordReader reader{node};
        out.Fields(reader);
    } else {
        static_assert(kUnsupported<T>, "JsonUtility: unsupported field type");
    }
    return true;
}

}  // namespace json_detail

// Records to and from compact JSON text, fields in declaration order. Reading starts from the record's
// own values (defaults for FromJson): missing keys keep them, unknown keys are ignored, and a value of
// the wrong JSON type leaves its field as it was. Malformed text is an error that gives the line and
// column, and text beyond the record limits (JsonLimits::Record) is refused unread; nothing throws.
//
// Floats and doubles are written in the shortest form that reads back to the same bits, always with a
// decimal point or exponent (so -0.0 keeps its sign). JSON has no NaN or infinity, so those are written
// as the strings "NaN", "Infinity" and "-Infinity", which float fields read back.
class JsonUtility {
  public:
    // Empty only when the text could not be built (out of memory).
    template <JsonRecord T>
    static std::string ToJson(const T& record) {
        try {
            std::string out;
            json_detail::WriteValue(out, record);
            return out;
        } catch (...) {
            return {};
        }
    }

    // The same text written into `out`, whose storage is reused: a text written again at a similar
    // length allocates nothing. False, with `out` empty, when it could not be built.
    template <JsonRecord T>
    static bool ToJson(const T& record, std::string& out) {
        out.clear();
        try {
            json_detail::WriteValue(out, record);
            return true;
        } catch (...) {
            out.clear();
            return false;
        }
    }

    template <JsonRecord T>
    static JsonResult<T> FromJson(std::string_view text) {
        JsonResult<T> result;
        result.ok = FromJsonOverwrite(text, result.value, &result.error);
        return result;
    }

    // Reads the text into an existing record. Text that does not parse, or whose top level is not an
    // object, leaves the record unchanged.
    template <JsonRecord T>
    static bool FromJsonOverwrite(std::string_view text, T& record, std::string* error = nullptr) {
        try {
            std::string message;
            json_detail::Node root;
            if (!json_detail::Parse(text, root, message)) {
                if (error) *error = std::move(message);
                return false;
            }
            if (root.type != json_detail::Node::Type::Object) {
                json_detail::SetError(error, "JSON text is not an object");
                return false;
            }
            json_detail::ReadValue(root, record);
            return true;
        } catch (const std::exception& e) {
            json_detail::SetError(error, e.what());
        } catch (...) {
            json_detail::SetError(error, "unknown error while reading JSON");
        }
        return false;
    }
};

}  // namespace engine
