// Parses a part text against the device table.
#include "PM/PM_PIC.h"
#include "DeviceTable.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace {

std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Splits on every '-' and keeps empty fields: "a--b" gives "a", "", "b". Text without a dash gives
// one field, because substr with npos takes the rest.
std::vector<std::string> SplitFields(const std::string& text) {
    std::vector<std::string> fields;
    std::string::size_type start = 0;
    for (;;) {
        auto dash = text.find('-', start);
        fields.push_back(text.substr(start, dash - start));
        if (dash == std::string::npos)
            return fields;
        start = dash + 1;
    }
}

// Family, package and speed grade ("" when left out); empty when the part is not in the table.
std::vector<std::string> KnownFields(const std::string& part) {
    // Lowercased before matching, so "ABC-pkg" and "abc-PKG" give the same lowercase fields.
    auto fields = SplitFields(LowerCase(part));
    // Only "family-package" or "family-package-grade" is accepted; four fields or one is refused.
    if (fields.size() < 2 || fields.size() > 3)
        return {};
    // Refuses empty fields such as the one after a trailing dash in "fam-pkg-".
    if (std::any_of(fields.begin(), fields.end(), [](const std::string& f) { return f.empty(); }))
        return {};
    // Pads a two-field part with "" as its grade, so callers can always index fields 0 to 2.
    fields.resize(3);
    const Device::FamilyDevices* devices = Device::FindFamily(fields[0]);
    if (!devices || !Device::OffersPackage(*devices, fields[1]))
        return {};
    // A missing grade is accepted, but a named grade must exist in that family.
    if (!fields[2].empty() && !Device::FindGrade(*devices, fields[2]))
        return {};
    return fields;
}

} // namespace

PM_PIC::PM_PIC() = default;

// An unknown part leaves family, package and grade empty, as the default constructor does.
PM_PIC::PM_PIC(const std::string& part) {
    auto fields = KnownFields(part);
    if (fields.empty())
        return;
    family_ = fields[0];
    package_ = fields[1];
    speedGrade_ = fields[2];
}

char* PM_PIC::get_package() {
    // Gives null, not an empty string, when no package was parsed.
    return package_.empty() ? nullptr : package_.data();
}

// Gives 1 only when it filled an empty grade with the family's first grade, the same default
// EffectiveGrade uses; gives 0 otherwise.
unsigned char PM_PIC::fill_defaults() {
    if (!IsKnown() || !speedGrade_.empty())
        return 0;
    speedGrade_ = Device::FindFamily(family_)->grades.front().name;
    return 1;
}

bool PM_PIC::IsKnownPart(const std::string& part) {
    return !KnownFields(part).empty();
}

// Lists every family, package and grade combination in table order, always with the grade: a
// family with 2 packages and 3 grades adds 6 parts.
std::vector<std::string> PM_PIC::KnownParts() {
    std::vector<std::string> parts;
    for (const Device::FamilyDevices& family : Device::DeviceTable())
        for (const std::string& package : family.packages)
            for (const Device::SpeedGrade& grade : family.grades)
                parts.push_back(family.family + "-" + package + "-" + grade.name);
    return parts;
}
