// The message manager: one process-wide sink, replaceable by a host or a test.
#include "Port/MsgMan.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace {

// The sink is read and replaced only under the mutex. The debug flag is atomic so that it can be
// read without taking the mutex.
struct MsgManState {
    std::mutex mutex;
    Port_MsgSink sink;
    std::atomic<bool> debug{false};
};

// Never destroyed: messages may be issued from static destructors of other libraries.
MsgManState& State() {
    static MsgManState* state = new MsgManState;
    return *state;
}

// Status messages print as "note". A value outside the four cases falls back to "error".
const char* SeverityWord(Port_Message::Severity s) {
    switch (s) {
    case Port_Message::Severity::Error:
        return "error";
    case Port_Message::Severity::Warning:
        return "warning";
    case Port_Message::Severity::Status:
        return "note";
    case Port_Message::Severity::Debug:
        return "debug";
    }
    return "error";
}

// The output reads "component: severity: text", for example "CitP: error: ...".
void DefaultSink(const Port_Message& m) {
    std::fprintf(stderr, "%s: %s: %s\n", m.component.c_str(), SeverityWord(m.severity),
                 m.text.c_str());
}

// The arguments can be walked only once, so a copy is used to measure first. The buffer has room
// for the NUL that vsnprintf writes, and that NUL is then cut off. For example, "%d" with 42 gives
// n = 2, a 3-byte buffer and "42". A formatting error or an empty result gives an empty text.
std::string Format(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    const int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (n <= 0)
        return std::string();
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    std::vsnprintf(&text[0], text.size(), format, args);
    text.resize(static_cast<std::size_t>(n));
    return text;
}

// The sink is copied under the lock and called after unlocking. A sink can therefore issue
// messages or call SetSink itself without deadlocking on the non-recursive mutex. With no sink
// set, the message goes to stderr.
void Deliver(const Port_Message& message) {
    MsgManState& state = State();
    Port_MsgSink sink;
    {
        std::lock_guard<std::mutex> lock(state.mutex);
        sink = state.sink;
    }
    if (sink)
        sink(message);
    else
        DefaultSink(message);
}

} // namespace

Port_MsgManData::Port_MsgManData(const char* component, const char* file, int line,
                                 const char* revision)
    : component_(component ? component : ""), file_(file ? file : ""), line_(line),
      revision_(revision ? revision : "") {}

Port_MsgManData Port_MsgManData::createObject(const char* component, const char* file, int line,
                                              const char* revision) {
    return Port_MsgManData(component, file, line, revision);
}

// The message carries the component, file, line and revision fixed when this object was created,
// not the caller's own location.
void Port_MsgManData::Issue(Port_Message::Severity severity, const char* format,
                            va_list args) const {
    Port_Message m;
    m.severity = severity;
    m.component = component_;
    m.sourceFile = file_;
    m.sourceLine = line_;
    m.revision = revision_;
    m.text = Format(format ? format : "", args);
    Deliver(m);
}

void Port_MsgManData::issueError(const char* format, ...) const {
    va_list args;
    va_start(args, format);
    Issue(Port_Message::Severity::Error, format, args);
    va_end(args);
}

void Port_MsgManData::issueWarning(const char* format, ...) const {
    va_list args;
    va_start(args, format);
    Issue(Port_Message::Severity::Warning, format, args);
    va_end(args);
}

void Port_MsgManData::issueStatus(const char* format, ...) const {
    va_list args;
    va_start(args, format);
    Issue(Port_Message::Severity::Status, format, args);
    va_end(args);
}

// When debug output is off, nothing is formatted. Otherwise the message leaves the component and
// source fields at their defaults.
void Port_MsgManData::debugStub(const char* format, ...) {
    if (!IsDebugEnabled())
        return;
    va_list args;
    va_start(args, format);
    Port_Message m;
    m.severity = Port_Message::Severity::Debug;
    m.text = Format(format ? format : "", args);
    va_end(args);
    Deliver(m);
}

// The previous sink is returned so that a caller can restore it later. Setting an empty sink
// brings back the stderr default.
Port_MsgSink Port_MsgManData::SetSink(Port_MsgSink sink) {
    MsgManState& state = State();
    std::lock_guard<std::mutex> lock(state.mutex);
    Port_MsgSink old = std::move(state.sink);
    state.sink = std::move(sink);
    return old;
}

void Port_MsgManData::SetDebugEnabled(bool enabled) {
    State().debug = enabled;
}

bool Port_MsgManData::IsDebugEnabled() {
    return State().debug;
}

// Forces the shared state to be created early, since it is never destroyed.
Port_MsgManInit::Port_MsgManInit() {
    State();
}
