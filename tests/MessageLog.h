// Collects what the message manager sends while a test runs, for tests linked to the port layer.
#pragma once
#include "Port/MsgMan.h"

#include <functional>
#include <string>
#include <vector>

namespace VorT {

inline bool NotDebug(const Port_Message& m) {
    return m.severity != Port_Message::Severity::Debug;
}

// Keeps the texts of the messages keep accepts (all without it), and restores the sink after.
class MessageLog {
public:
    explicit MessageLog(std::function<bool(const Port_Message&)> keep = {}) {
        previous_ = Port_MsgManData::SetSink([this, keep](const Port_Message& m) {
            if (!keep || keep(m))
                texts.push_back(m.text);
        });
    }
    ~MessageLog() { Port_MsgManData::SetSink(previous_); }
    MessageLog(const MessageLog&) = delete;
    MessageLog& operator=(const MessageLog&) = delete;
    std::vector<std::string> texts;

private:
    Port_MsgSink previous_;
};

} // namespace VorT
