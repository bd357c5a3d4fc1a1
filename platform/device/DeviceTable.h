// The device data of every family: packages, speed grades and operating conditions. Private to
// the device library; the personality and the delay calculator both read it.
#pragma once
#include <string>
#include <vector>

namespace Device {

// Which temperature and voltage limits a speed grade is qualified for.
enum class TemperatureClass { Commercial, Industrial };

struct SpeedGrade {
    std::string name;
    TemperatureClass temperature;
};

struct FamilyDevices {
    std::string family;
    double coreVolts; // nominal core supply
    std::vector<std::string> packages;
    std::vector<SpeedGrade> grades; // slowest first; the first is the default grade
};

struct OperatingRange {
    double low;
    double high;
};

// Limits that hold for any device, used when the device is not known.
constexpr OperatingRange kWidestVoltage{0.9, 3.63};
constexpr OperatingRange kWidestTemperature{-40.0, 100.0};

// Every family of PM::kFamilies, in the same order.
const std::vector<FamilyDevices>& DeviceTable();

// The entry of a lower-case family name, or null.
const FamilyDevices* FindFamily(const std::string& family);
bool OffersPackage(const FamilyDevices& devices, const std::string& package);
// The grade of that name, or null.
const SpeedGrade* FindGrade(const FamilyDevices& devices, const std::string& grade);

OperatingRange VoltageRange(double coreVolts, TemperatureClass temperature);
OperatingRange TemperatureRange(TemperatureClass temperature);

} // namespace Device
