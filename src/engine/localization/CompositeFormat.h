#pragma once
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

// One argument of a composite format: an integer, a floating-point number, a bool or a text.
class FormatArg {
  public:
    template <class T, std::enable_if_t<
                           std::is_integral_v<T> && !std::is_same_v<T, bool> && std::is_signed_v<T>, int> = 0>
    FormatArg(T v) : value_(static_cast<int64_t>(v)) {}
    template <
        class T,
        std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_signed_v<T>, int> = 0>
    FormatArg(T v) : value_(static_cast<uint64_t>(v)) {}
    FormatArg(bool v) : value_(v) {}
    FormatArg(float v) : value_(v) {}
    FormatArg(double v) : value_(v) {}
    FormatArg(const char* v) : value_(std::string(v ? v : "")) {}
    FormatArg(std::string_view v) : value_(std::string(v)) {}
    FormatArg(const std::string& v) : value_(v) {}
    FormatArg(const std::optional<std::string>& v) : value_(v.value_or(std::string())) {}

    using Value = std::variant<int64_t, uint64_t, bool, float, double, std::string>;
    const Value& value() const { return value_; }

  private:
    Value value_;
};

// Fills translator texts: "{0}", "{1,5}", "{0:D2}", "{0:F1}", "{0:N0}", "{0:G}", with "{{" and "}}" for
// literal braces. Numbers are written as the game has always written them: invariant culture, a float
// with up to 7 significant digits and a double with up to 15 in their general form ("0.3333333",
// "1E+07"). A placeholder that is malformed, names a missing argument or has a format that does not
// suit its argument stays in the text as written; nothing throws.
//
// "{0,plural,one{# hour} other{# hours}}" takes the branch of the number's plural category in the
// locale (zero, one, two, few, many, other; "other" is required and stands in for a category the
// text lacks); "#" in it is the number in its plain form, and the branch may hold placeholders.
class CompositeFormat {
  public:
    static std::string Format(std::string_view format, std::initializer_list<FormatArg> args);
    template <class... A>
    static std::string Format(std::string_view format, const A&... args) {
        return Format(format, {FormatArg(args)...});
    }
    // As Format, with the plural rules of the given locale rather than the selected one.
    static std::string FormatIn(std::string_view localeCode, std::string_view format,
                                std::initializer_list<FormatArg> args);
    template <class... A>
    static std::string FormatIn(std::string_view localeCode, std::string_view format, const A&... args) {
        return FormatIn(localeCode, format, {FormatArg(args)...});
    }
    // A missing text (no entry for the key) formats as the empty text.
    template <class... A>
    static std::string FormatOrEmpty(const std::optional<std::string>& format, const A&... args) {
        return format ? Format(std::string_view(*format), {FormatArg(args)...}) : std::string();
    }

    // One value with a standard format string ("", "D2", "F1", "N0", "G"); nullopt when the format
    // does not suit the value.
    static std::optional<std::string> FormatValue(const FormatArg& arg, std::string_view specifier);
    // The general form of a float (7 significant digits) and of a double (15).
    static std::string ToGeneralString(float value);
    static std::string ToGeneralString(double value);
};

}  // namespace engine
