#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

// The engine log: every line goes to stderr, to player.log in the data directory when one is
// open, and to the hooks the game installs (condition, stack trace, type).
class Debug {
  public:
    using LogHook =
        std::function<void(const std::string& condition, const std::string& stackTrace, LogType type)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    // An exception caught by the engine; context says where it was thrown from.
    static void LogException(std::string_view message, std::string_view context = {});
    static void Write(LogType type, std::string_view message, std::string_view stackTrace = {});

    // Hooks are called in the order added; returns an id for RemoveLogHook.
    static int AddLogHook(LogHook hook);
    static void RemoveLogHook(int id);

    static void OpenLogFile(const std::string& path);
    static void CloseLogFile();
    static void SetEchoToStderr(bool on);
    // Lowest type (by severity) echoed to stderr; tests quieten the console with this.
    static void SetStderrFilter(std::function<bool(LogType)> filter);
};

}  // namespace engine
