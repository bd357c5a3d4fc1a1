// A device personality: the part the design targets, read from its "family-package-speed" text.
#pragma once
#include <string>
#include <vector>

// Holds its own lower-case copies of the part's fields; an unknown part keeps none of them.
class PM_PIC {
public:
    PM_PIC();
    // Letter case is ignored; the speed grade may be left out ("aurelia-cg196").
    explicit PM_PIC(const std::string& part);

    // The package inside this object, or null when the part is not one of the device table.
    char* get_package();
    // Gives a part without a speed grade its family's default grade; 1 when it filled one.
    unsigned char fill_defaults();

    const std::string& FamilyName() const { return family_; }
    const std::string& Package() const { return package_; }
    // Empty until a grade is given or filled in.
    const std::string& SpeedGrade() const { return speedGrade_; }
    bool IsKnown() const { return !family_.empty(); }

    static bool IsKnownPart(const std::string& part);
    // Every part of the device table with its speed grade, "family-package-speed".
    static std::vector<std::string> KnownParts();

private:
    std::string family_;
    std::string package_;
    std::string speedGrade_;
};
