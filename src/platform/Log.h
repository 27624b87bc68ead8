#pragma once
// The game's log: single diagnostic lines, never shown to the player.
//
// Lines keep the exact text the game writes. Sinks receive every line as it is written; the
// runner prints them with the simulated time, tests capture them.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Verbose, Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
    double time;  // scaled time when written
};

class Log {
public:
    static constexpr std::size_t kMaxCaptured = 4096;
    using Sink = std::function<void(const LogLine&)>;

    void verbose(std::string text) { write(LogLevel::Verbose, std::move(text)); }
    void info(std::string text) { write(LogLevel::Info, std::move(text)); }
    void warning(std::string text) { write(LogLevel::Warning, std::move(text)); }
    void error(std::string text) { write(LogLevel::Error, std::move(text)); }
    void write(LogLevel level, std::string text);

    int addSink(Sink sink);
    void removeSink(int id);
    void setClock(std::function<double()> clock) { clock_ = std::move(clock); }

    // Capture for tests: while capturing is on (the default), the latest kMaxCaptured lines at
    // Info or above are kept, a window that a long run cannot grow. contains and count read it.
    void setCapture(bool on) { capture_ = on; }
    const std::deque<LogLine>& captured() const { return captured_; }
    void clearCaptured() { captured_.clear(); }
    bool contains(std::string_view text) const;  // a captured line equals text
    int count(std::string_view text) const;

private:
    std::vector<std::pair<int, Sink>> sinks_;
    int nextSink_ = 1;
    std::function<double()> clock_;
    bool capture_ = true;
    std::deque<LogLine> captured_;
};

}  // namespace platform
