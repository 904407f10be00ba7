#pragma once
#include <fmt/format.h>

#include <concepts>
#include <exception>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "framework/ILogger.h"

namespace detail {
template <class T>
concept LoggableValue =
    !std::convertible_to<const T&, std::string_view> &&
    (fmt::is_formattable<T>::value || requires(std::ostream & os, const T& v) { os << v; });

template <class T>
std::string ValueText(const T& v) {
    if constexpr (fmt::is_formattable<T>::value) {
        return fmt::format("{}", v);
    } else {
        std::ostringstream os;
        os << v;
        return os.str();
    }
}
}  // namespace detail

// The game's logging facade. Every line starts with the local time and the frame number:
// "h:m:s.ms-frame: message".
class Debugger {
  public:
    // What the line prefix is made of; tests fix it.
    struct Stamp {
        int hour = 0;
        int minute = 0;
        int second = 0;
        int millisecond = 0;
        int frameCount = 0;
    };
    using StampSource = std::function<Stamp()>;
    using ConsoleSink = std::function<void(const std::string& line)>;

    // Route lines to the developer console and the engine log; while false, to `logger`.
    static inline bool useLog = true;
    // Also write plain log lines to the engine log.
    static inline bool isShowStack = true;
    // Stack context passed to `logger` with the next line (set by the exception level).
    static inline std::string threadStack;
    static inline std::shared_ptr<ILogger> logger;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& exception);
    static void LogException(std::string_view message, const std::exception& exception);

    template <detail::LoggableValue T>
    static void Log(const T& value) {
        Log(std::string_view(detail::ValueText(value)));
    }
    template <detail::LoggableValue T>
    static void LogWarning(const T& value) {
        LogWarning(std::string_view(detail::ValueText(value)));
    }
    template <detail::LoggableValue T>
    static void LogError(const T& value) {
        LogError(std::string_view(detail::ValueText(value)));
    }
    // Positional or plain placeholders: Log("{0} of {1}", a, b).
    template <class... Args>
    requires(sizeof...(Args) > 0) static void Log(fmt::format_string<Args...> format, Args&&... args) {
        Log(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
    template <class... Args>
    requires(sizeof...(Args) > 0) static void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
        LogWarning(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }
    template <class... Args>
    requires(sizeof...(Args) > 0) static void LogError(fmt::format_string<Args...> format, Args&&... args) {
        LogError(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
    }

    static std::string GetLogFormat(std::string_view message);

    // Where plain log lines go besides the engine log (the developer console); none by default.
    static void SetConsole(ConsoleSink sink);
    // Replaces the local clock and the engine's frame count; an empty source restores them.
    static void SetStampSource(StampSource source);

  private:
    static Stamp Now();
};
