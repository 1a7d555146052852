/*
 * Passes each log line to stderr and then to the registered listeners, in the order they were
 * added. Info, Warning and Error all go through Write, and the console settings affect only the
 * printing. The shared state sits in one function-local LogState made on first use. LogCapture is
 * a listener that stores lines from its construction to its destruction.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::vector<std::pair<int, Log::Listener>> listeners;
    int next_id = 1;
    LogLevel console_level = LogLevel::Info;
    bool console_enabled = true;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& state = State();
    const std::string line(text);
    if (state.console_enabled && level >= state.console_level) {
        std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), line.c_str());
    }
    // A snapshot, so that a listener may remove itself while being called.
    const auto listeners = state.listeners;
    // A listener removed during this loop still gets this line, and one added during it gets only
    // later lines.
    for (const auto& [id, listener] : listeners) listener(level, line);
}

int Log::AddListener(Listener listener) {
    LogState& state = State();
    const int id = state.next_id++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id) {
    auto& listeners = State().listeners;
    std::erase_if(listeners, [id](const auto& entry) { return entry.first == id; });
}

void Log::SetConsoleLevel(LogLevel level) { State().console_level = level; }
void Log::SetConsoleEnabled(bool enabled) { State().console_enabled = enabled; }

// entries_ is declared before id_, so the vector already exists when the listener that fills it is
// registered.
LogCapture::LogCapture()
    : id_(Log::AddListener([this](LogLevel level, const std::string& text) {
          entries_.push_back({level, text});
      })) {}

// The listener holds this object's address, so it is removed before the members are destroyed.
LogCapture::~LogCapture() { Log::RemoveListener(id_); }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& entry : entries_)
        if (entry.level == level && entry.text == text) return true;
    return false;
}

bool LogCapture::ContainsPrefix(LogLevel level, std::string_view prefix) const {
    for (const auto& entry : entries_)
        if (entry.level == level && std::string_view(entry.text).starts_with(prefix)) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    int count = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& entry : entries_) count += entry.level == level;
    return count;
}

}  // namespace engine
