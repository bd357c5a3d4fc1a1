// Exceptions of the utilities library.
#pragma once
#include "Port/Exception.h"

namespace Util {

// Thrown when an operation is used in a state that forbids it. What() is the message.
class IllegalMethodCalledException : public Port::Exception {
public:
    using Port::Exception::Exception;
    IllegalMethodCalledException(const char* component, const char* file,
                                 const char* identification, int line, const char* message)
        : Port::Exception(message ? message : ""), component_(component ? component : ""),
          file_(file ? file : ""), identification_(identification ? identification : ""),
          line_(line) {}
    const std::string& Component() const { return component_; }
    const std::string& File() const { return file_; }
    const std::string& Identification() const { return identification_; }
    int Line() const { return line_; }

private:
    std::string component_;
    std::string file_;
    std::string identification_;
    int line_ = 0;
};

} // namespace Util
