// Root of the platform's exception types.
#pragma once
#include <string>

namespace Port {

class Exception {
public:
    explicit Exception(std::string what = "") : what_(std::move(what)) {}
    virtual ~Exception() = default;
    const std::string& What() const { return what_; }

private:
    std::string what_;
};

} // namespace Port
