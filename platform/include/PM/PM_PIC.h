// The device personality: which device a design is placed into, from a part text
// "family-package-speed" such as "aurelia-cg196-2" (letter case ignored).
#pragma once
#include <string>

class PM_PIC {
public:
    PM_PIC() = default;
    explicit PM_PIC(const std::string& part);

    // The package, or null when the device is not known (unknown family or package, or a
    // malformed part text).
    char* get_package();
    // Completes the default settings: without a speed grade, the family's slowest. 1 when
    // something was filled, 0 otherwise.
    unsigned char fill_defaults();

    const std::string& GetFamily() const { return family_; }
    const std::string& GetPackage() const { return package_; }
    const std::string& GetSpeedGrade() const { return speed_; }
    bool IsKnown() const { return known_; }

    static bool IsKnownPart(const std::string& part);

private:
    std::string family_;
    std::string package_;
    std::string speed_;
    bool known_ = false;
};
