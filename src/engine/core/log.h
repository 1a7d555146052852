#pragma once
// The engine log: three levels, fixed texts passed through verbatim, and
// listeners (tests assert exact texts; diagnostics show them on screen).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

class Log {
public:
    using Listener = std::function<void(LogLevel, const std::string&)>;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);

    // Lines below this level are not printed to stderr (listeners still get them).
    static void SetConsoleLevel(LogLevel level);
    static void SetConsoleEnabled(bool enabled);
};

struct LogEntry {
    LogLevel level;
    std::string text;
};

// Records every line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(LogLevel level, std::string_view text) const;
    bool ContainsPrefix(LogLevel level, std::string_view prefix) const;
    int Count(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    int id_;
};

}  // namespace engine
