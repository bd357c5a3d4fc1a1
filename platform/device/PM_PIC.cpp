#include "PM/PM_PIC.h"
#include "DeviceTable.h"

#include <cctype>

namespace {

std::string Lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

} // namespace

PM_PIC::PM_PIC(const std::string& part) {
    const std::string text = Lower(part);
    const auto first = text.find('-');
    if (first == std::string::npos)
        return;
    const auto second = text.find('-', first + 1);
    family_ = text.substr(0, first);
    package_ = text.substr(first + 1,
                           second == std::string::npos ? std::string::npos : second - first - 1);
    speed_ = second == std::string::npos ? "" : text.substr(second + 1);
    const PM::FamilyDevices* devices = PM::FindFamily(family_);
    known_ = devices && PM::HasPackage(*devices, package_) &&
             (speed_.empty() || PM::HasGrade(*devices, speed_));
}

char* PM_PIC::get_package() {
    return known_ ? &package_[0] : nullptr;
}

unsigned char PM_PIC::fill_defaults() {
    const PM::FamilyDevices* devices = known_ ? PM::FindFamily(family_) : nullptr;
    if (!devices || !speed_.empty())
        return 0;
    speed_ = devices->grades[0];
    return 1;
}

bool PM_PIC::IsKnownPart(const std::string& part) {
    return PM_PIC(part).IsKnown();
}
