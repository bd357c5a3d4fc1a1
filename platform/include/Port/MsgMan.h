// The message manager: every note for the user and every debug trace goes through it.
#pragma once
#include <cstdarg>
#include <functional>
#include <string>

struct Port_Message {
    enum class Severity { Error, Warning, Status, Debug };
    Severity severity = Severity::Error;
    std::string component; // "VorpalC" for the engine library
    std::string sourceFile;
    int sourceLine = 0;
    std::string revision;
    std::string text;
};

// Receives every message; the default sink writes errors, warnings and status notes to
// standard error as one line each, and debug traces only when they are turned on.
using Port_MsgSink = std::function<void(const Port_Message&)>;

class Port_MsgManData {
public:
    // A message origin: the component and the place in its source code.
    static Port_MsgManData createObject(const char* component, const char* file, int line,
                                        const char* revision);

    void issueError(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    void issueWarning(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    void issueStatus(const char* format, ...) const __attribute__((format(printf, 2, 3)));
    static void debugStub(const char* format, ...) __attribute__((format(printf, 1, 2)));

    // Installs a sink for every later message; an empty one restores the default.
    // Gives the sink it replaced (empty when it was the default).
    static Port_MsgSink SetSink(Port_MsgSink sink);
    static void SetDebugEnabled(bool enabled);
    static bool IsDebugEnabled();

private:
    Port_MsgManData(const char* component, const char* file, int line, const char* revision);
    void Issue(Port_Message::Severity severity, const char* format, va_list args) const;

    std::string component_;
    std::string file_;
    int line_;
    std::string revision_;
};

// Load-time guard: makes sure the message manager exists before any component uses it.
class Port_MsgManInit {
public:
    Port_MsgManInit();
};
