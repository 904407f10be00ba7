/*
 * Formats each message once and sends it to stderr, to the log file if one is open, and to the
 * installed hooks. Write does this in two stages: the output under the mutex, then the hooks from
 * a copied list with the mutex released. The other methods change the shared state under the same
 * mutex.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

namespace {
struct LogState {
    std::mutex mutex;
    std::vector<std::pair<int, Debug::LogHook>> hooks;
    int nextId = 1;
    std::FILE* file = nullptr;
    bool echo = true;
    std::function<bool(LogType)> filter;
    // Set while Write is calling the hooks; messages written meanwhile reach stderr and the file
    // but not the hooks.
    bool inHook = false;
};
LogState& State() {
    static LogState s;
    return s;
}
}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

void Debug::Log(std::string_view message) {
    Write(LogType::Log, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogType::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogType::Error, message);
}
void Debug::LogException(std::string_view message, std::string_view context) {
    Write(LogType::Exception, message, context);
}

void Debug::Write(LogType type, std::string_view message, std::string_view stackTrace) {
    LogState& s = State();
    std::vector<LogHook> hooks;
    {
        std::lock_guard lock(s.mutex);
        // The filter runs with the mutex held, so it must not log or call other methods of this
        // class: the mutex is not recursive. It limits stderr only; the file gets every type.
        bool echo = s.echo && (!s.filter || s.filter(type));
        if (echo || s.file) {
            std::string line = std::string("[") + LogTypeName(type) + "] " + std::string(message);
            if (!stackTrace.empty()) line += "\n  at " + std::string(stackTrace);
            line += '\n';
            if (echo) std::fwrite(line.data(), 1, line.size(), stderr);
            if (s.file) {
                std::fwrite(line.data(), 1, line.size(), s.file);
                // Flushed after each message, so the file holds what was logged up to a crash.
                std::fflush(s.file);
            }
        }
        // A hook that logs must not recurse into the hooks.
        if (s.inHook) return;
        // The hooks are copied and then called without the lock, so a hook may log, or add and
        // remove hooks, without deadlock. One removed during the calls is still called this time.
        hooks.reserve(s.hooks.size());
        for (auto& [id, h] : s.hooks)
            hooks.push_back(h);
        s.inHook = true;
    }
    std::string cond(message), stack(stackTrace);
    for (auto& h : hooks) {
        try {
            h(cond, stack, type);
        } catch (...) {
            // A failing hook must not take the log down with it.
        }
    }
    std::lock_guard lock(s.mutex);
    s.inHook = false;
}

int Debug::AddLogHook(LogHook hook) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.hooks.emplace_back(id, std::move(hook));
    return id;
}

void Debug::RemoveLogHook(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.hooks, [id](const auto& p) { return p.first == id; });
}

void Debug::OpenLogFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // Mode "w" empties an existing file. If opening fails, file is null and Write leaves it out.
    s.file = std::fopen(path.c_str(), "w");
}

void Debug::CloseLogFile() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

void Debug::SetEchoToStderr(bool on) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = on;
}

void Debug::SetStderrFilter(std::function<bool(LogType)> filter) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.filter = std::move(filter);
}

}  // namespace engine
