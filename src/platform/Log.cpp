/*
 * Stamps each line with the clock's time (0 without a clock), hands it to the sinks, then keeps it
 * in a bounded window that contains and count search for exact matches.
 */
#include "platform/Log.h"

#include <algorithm>

namespace platform {

void Log::write(LogLevel level, std::string text) {
    LogLine line{level, std::move(text), clock_ ? clock_() : 0.0};
    for (auto& [id, sink] : sinks_) sink(line);
    // Sinks have already had the line, so Verbose text reaches them but never the window.
    if (!capture_ || level == LogLevel::Verbose) return;
    captured_.push_back(std::move(line));
    if (captured_.size() > kMaxCaptured) captured_.pop_front();
}

int Log::addSink(Sink sink) {
    sinks_.emplace_back(nextSink_, std::move(sink));
    // Ids only count up, so removing an old id cannot hit a newer sink.
    return nextSink_++;
}

void Log::removeSink(int id) {
    std::erase_if(sinks_, [id](auto& s) { return s.first == id; });
}

bool Log::contains(std::string_view text) const { return count(text) > 0; }

int Log::count(std::string_view text) const {
    return static_cast<int>(
        std::count_if(captured_.begin(), captured_.end(), [&](const LogLine& l) { return l.text == text; }));
}

}  // namespace platform
