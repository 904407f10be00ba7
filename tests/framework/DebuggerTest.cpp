/*
 * Checks how a log call becomes a stamped line and which outputs receive it. With useLog on, lines
 * go to the console callback and the engine log; with it off, they go to the logger object, if
 * there is one. All of this is static state, so the fixture installs recorders and a fixed stamp
 * before a test and puts defaults back afterwards. The tables reuse that fixture and compare the
 * recorded lines with the expected ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "framework/BigInteger.h"
#include "framework/Debugger.h"

namespace {

using engine::LogType;

// One record type serves both the engine log and the logger, so whole sequences can be compared
// with a single vector equality.
struct Line {
    std::string text;
    std::string stack;
    LogType type;
    bool operator==(const Line&) const = default;
};

// GoogleTest finds this operator when a comparison fails and prints readable lines instead of raw
// bytes. The level appears as its number.
std::ostream& operator<<(std::ostream& os, const Line& l) {
    return os << '[' << static_cast<int>(l.type) << "] " << l.text << " | " << l.stack;
}

struct RecordingLogger : ILogger {
    void Log(const std::string& message, const std::string& stackTrace, LogType type) override {
        lines.push_back({message, stackTrace, type});
    }
    std::vector<Line> lines;
};

// Fixed clock 09:05:03.042 in frame 1017; captures the engine log and the console.
class DebuggerFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Debug::SetEchoToStderr(false);
        // The callback captures this, so the returned id is kept and the hook is removed in
        // TearDown, before the fixture is destroyed.
        hook_ = engine::Debug::AddLogHook([this](const std::string& c, const std::string& s, LogType t) {
            engine.push_back({c, s, t});
        });
        Debugger::SetConsole([this](const std::string& line) { console.push_back(line); });
        SetStamp({9, 5, 3, 42, 1017});
    }
    // The statics outlive the fixture. A console callback left in place would point to a destroyed
    // object, and changed flags, a logger or entries in threadStack would carry over into the next
    // test.
    void TearDown() override {
        engine::Debug::RemoveLogHook(hook_);
        engine::Debug::SetEchoToStderr(true);
        Debugger::SetConsole(nullptr);
        Debugger::SetStampSource(nullptr);
        Debugger::useLog = true;
        Debugger::isShowStack = true;
        Debugger::logger.reset();
        Debugger::threadStack.clear();
    }
    void SetStamp(Debugger::Stamp s) {
        // The stamp is captured by value, because the source is called long after this function
        // has returned.
        Debugger::SetStampSource([s] { return s; });
    }

    // The member shares its name with the namespace. engine::Debug still works inside the fixture
    // because lookup before :: ignores variables.
    std::vector<Line> engine;
    std::vector<std::string> console;

  private:
    int hook_ = 0;
};

struct FormatCase {
    std::string name;
    Debugger::Stamp stamp;
    std::string message;
    std::string line;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second Test base
// beside the one from the fixture.
class DebuggerFormat : public DebuggerFixture, public ::testing::WithParamInterface<FormatCase> {};

// The line is checked twice, once straight from GetLogFormat and once as it reaches the console,
// so both paths must agree.
TEST_P(DebuggerFormat, TimeAndFrameWithoutLeadingZeros) {
    const FormatCase& c = GetParam();
    SetStamp(c.stamp);
    EXPECT_EQ(Debugger::GetLogFormat(c.message), c.line);
    Debugger::Log(c.message);
    ASSERT_EQ(console.size(), 1u);
    EXPECT_EQ(console[0], c.line);
}

// The frame is shown modulo 999: 1017 gives 18, 998 stays 998, and 999 and 1998 both give 0. The
// last row shows that a message without arguments is not treated as a format string, so its braces
// survive.
INSTANTIATE_TEST_SUITE_P(
    Cases, DebuggerFormat,
    ::testing::Values(FormatCase{"Example", {9, 5, 3, 42, 1017}, "abc", "9:5:3.42-18: abc"},
                      FormatCase{"SingleDigits", {12, 5, 7, 9, 3}, "x", "12:5:7.9-3: x"},
                      FormatCase{"Frame998", {0, 0, 0, 0, 998}, "m", "0:0:0.0-998: m"},
                      FormatCase{"Frame999Wraps", {0, 0, 0, 0, 999}, "m", "0:0:0.0-0: m"},
                      FormatCase{"Frame1998Wraps", {23, 59, 59, 999, 1998}, "m", "23:59:59.999-0: m"},
                      FormatCase{"EmptyMessage", {1, 2, 3, 4, 5}, "", "1:2:3.4-5: "},
                      FormatCase{"Braces", {1, 2, 3, 4, 5}, "{0} {}", "1:2:3.4-5: {0} {}"}),
    [](const auto& info) { return info.param.name; });

TEST_F(DebuggerFixture, EngineFrameCountIsTheDefaultFrameSource) {
    // Clearing the source set in SetUp makes the stamp fall back to its default, which takes the
    // frame from the engine's counter.
    Debugger::SetStampSource(nullptr);
    engine::Time::Reset();
    for (int i = 0; i < 1000; ++i)
        engine::Time::BeginFrame(0.016, 0.016 * (i + 1));
    std::string line = Debugger::GetLogFormat("abc");
    engine::Time::Reset();
    // 1000 frames mod 999.
    EXPECT_EQ(line.substr(line.find('-')), "-1: abc");
}

// The log call is stored as a closure so that it runs in the test body, after SetUp has installed
// the recorders and the test has set isShowStack.
struct RouteCase {
    std::string name;
    bool isShowStack;
    std::function<void()> call;
    std::vector<std::string> console;
    std::vector<Line> engine;
};

class DebuggerRoute : public DebuggerFixture, public ::testing::WithParamInterface<RouteCase> {};

// Plain log lines reach the console, and the engine log as well when isShowStack is on. Warnings
// and errors skip the console and go to the engine log.
TEST_P(DebuggerRoute, LevelsReachConsoleAndEngineLog) {
    const RouteCase& c = GetParam();
    Debugger::isShowStack = c.isShowStack;
    c.call();
    EXPECT_EQ(console, c.console);
    EXPECT_EQ(engine, c.engine);
}

// Must stay in step with the stamp in SetUp, where frame 1017 gives 18.
const std::string P = "9:5:3.42-18: ";

// On this route an exception arrives as an Error carrying its what() text, after the message if
// one was given. The streamed row uses 10 to the 20th, which is too large for a 64-bit integer, so
// the text has to come from BigInteger itself.
INSTANTIATE_TEST_SUITE_P(
    Cases, DebuggerRoute,
    ::testing::Values(
        RouteCase{"Log", true, [] { Debugger::Log("hi"); }, {P + "hi"}, {{P + "hi", "", LogType::Log}}},
        RouteCase{"LogWithoutShowStack", false, [] { Debugger::Log("hi"); }, {P + "hi"}, {}},
        RouteCase{"Warning", true, [] { Debugger::LogWarning("w"); }, {}, {{P + "w", "", LogType::Warning}}},
        RouteCase{"Error", true, [] { Debugger::LogError("e"); }, {}, {{P + "e", "", LogType::Error}}},
        RouteCase{"ExceptionAsError",
                  true,
                  [] { Debugger::LogException(std::runtime_error("boom")); },
                  {},
                  {{P + "boom", "", LogType::Error}}},
        RouteCase{"MessageThenException",
                  true,
                  [] { Debugger::LogException("while saving: ", std::out_of_range("bad index")); },
                  {},
                  {{P + "while saving: bad index", "", LogType::Error}}},
        RouteCase{"FormatArguments",
                  true,
                  [] { Debugger::Log("{0} of {1}", 3, "five"); },
                  {P + "3 of five"},
                  {{P + "3 of five", "", LogType::Log}}},
        RouteCase{"FormatWarning",
                  true,
                  [] { Debugger::LogWarning("id {} missing, {}, {}, {}", 7, 'a', 2.5, "z"); },
                  {},
                  {{P + "id 7 missing, a, 2.5, z", "", LogType::Warning}}},
        RouteCase{"Value", true, [] { Debugger::Log(42); }, {P + "42"}, {{P + "42", "", LogType::Log}}},
        RouteCase{"StreamedValue",
                  true,
                  [] { Debugger::LogError(BigInteger::Pow(10, 20)); },
                  {},
                  {{P + "100000000000000000000", "", LogType::Error}}}),
    [](const auto& info) { return info.param.name; });

// Unlike the useLog route, the logger receives an exception at its own level, with the type name
// in the stack field.
TEST_F(DebuggerFixture, WithoutUseLogLinesGoToTheLoggerOnly) {
    auto sink = std::make_shared<RecordingLogger>();
    // Ownership is shared, so the test can still read the recorded lines through sink.
    Debugger::logger = sink;
    Debugger::useLog = false;
    Debugger::Log("a");
    Debugger::LogWarning("b");
    Debugger::LogError("c");
    Debugger::LogException(std::invalid_argument("d"));
    Debugger::Log("e");
    EXPECT_TRUE(console.empty());
    EXPECT_TRUE(engine.empty());
    EXPECT_EQ(sink->lines, (std::vector<Line>{{P + "a", "", LogType::Log},
                                              {P + "b", "", LogType::Warning},
                                              {P + "c", "", LogType::Error},
                                              {P + "d", "std::invalid_argument", LogType::Exception},
                                              // The exception's context stays for the next line.
                                              {P + "e", "std::invalid_argument", LogType::Log}}));
}

// No logger is set here, so the test relies on the reset in TearDown. Each kind of call must then
// return quietly, including those with format arguments or an exception.
TEST_F(DebuggerFixture, WithoutUseLogOrLoggerNothingIsWritten) {
    Debugger::useLog = false;
    Debugger::Log("a");
    Debugger::Log("{}", 1);
    Debugger::LogWarning("b");
    Debugger::LogError("c");
    Debugger::LogException(std::runtime_error("d"));
    Debugger::LogException("e", std::runtime_error("f"));
    EXPECT_TRUE(console.empty());
    EXPECT_TRUE(engine.empty());
}

}  // namespace
