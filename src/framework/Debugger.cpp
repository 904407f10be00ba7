/*
 * Puts a time and frame prefix on each message and routes the line by level. While useLog is true,
 * lines go to the engine log and plain ones also to the console sink; otherwise they go to logger
 * along with threadStack. The exception overloads fill threadStack with the exception's type
 * before they log.
 */
#include "framework/Debugger.h"

#include <cxxabi.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <typeinfo>

#include "engine/core/Time.h"
#include "framework/StringBuilderCache.h"

namespace {

// A function-local static is built on first use, so logging from another static's constructor
// finds it ready. Source() works the same way.
Debugger::ConsoleSink& Console() {
    static Debugger::ConsoleSink sink;
    return sink;
}

Debugger::StampSource& Source() {
    static Debugger::StampSource source;
    return source;
}

// C++ exceptions carry no stack trace; their dynamic type is the best context there is.
std::string ExceptionContext(const std::exception& e) {
    const char* mangled = typeid(e).name();
    int status = 0;
    // The returned buffer comes from malloc and is null on failure. It is copied into name before
    // being freed, and freeing null does nothing.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    return name;
}

// Without a logger the line is dropped.
void ToLogger(const std::string& line, engine::LogType type) {
    if (Debugger::logger) Debugger::logger->Log(line, Debugger::threadStack, type);
}

}  // namespace

void Debugger::SetConsole(ConsoleSink sink) {
    Console() = std::move(sink);
}

void Debugger::SetStampSource(StampSource source) {
    Source() = std::move(source);
}

Debugger::Stamp Debugger::Now() {
    // An installed source supplies the whole stamp, frame count included.
    if (Source()) return Source()();
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    // Fills the caller's struct, where plain localtime would use a shared static buffer.
    localtime_r(&t, &local);
    // tm has no milliseconds, so they come from the time since the epoch: a count ending in 1234
    // gives 234.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return Stamp{local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(ms), engine::Time::frameCount()};
}

std::string Debugger::GetLogFormat(std::string_view message) {
    Stamp s = Now();
    std::string sb = StringBuilderCache::Acquire(256);
    // Fields are not padded and the frame wraps at 999: 9:05:07.004 in frame 1000 prints as
    // "9:5:7.4-1: ".
    fmt::format_to(std::back_inserter(sb), "{}:{}:{}.{}-{}: ", s.hour, s.minute, s.second, s.millisecond,
                   s.frameCount % 999);
    // Appended and not formatted, so braces in the message stay as they are.
    sb.append(message);
    return StringBuilderCache::GetStringAndRelease(std::move(sb));
}

void Debugger::Log(std::string_view message) {
    std::string line = GetLogFormat(message);
    if (useLog) {
        // Tested first because calling an empty std::function throws. isShowStack gates only the
        // engine log of plain lines; warnings and errors ignore it.
        if (Console()) Console()(line);
        if (isShowStack) engine::Debug::Log(line);
    } else {
        ToLogger(line, engine::LogType::Log);
    }
}

void Debugger::LogWarning(std::string_view message) {
    std::string line = GetLogFormat(message);
    if (useLog)
        engine::Debug::LogWarning(line);
    else
        ToLogger(line, engine::LogType::Warning);
}

void Debugger::LogError(std::string_view message) {
    std::string line = GetLogFormat(message);
    if (useLog)
        engine::Debug::LogError(line);
    else
        ToLogger(line, engine::LogType::Error);
}

void Debugger::LogException(const std::exception& exception) {
    threadStack = ExceptionContext(exception);
    std::string line = GetLogFormat(exception.what());
    if (useLog)
        engine::Debug::LogError(line);
    else
        ToLogger(line, engine::LogType::Exception);
}

void Debugger::LogException(std::string_view message, const std::exception& exception) {
    threadStack = ExceptionContext(exception);
    std::string text(message);
    // Joined without a separator, so the caller's message has to end with one if it is wanted.
    text += exception.what();
    std::string line = GetLogFormat(text);
    if (useLog)
        engine::Debug::LogError(line);
    else
        ToLogger(line, engine::LogType::Exception);
}
