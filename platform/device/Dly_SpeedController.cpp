// Operating ranges from the device table, by family and speed grade.
#include "Dly/Dly_SpeedController.h"
#include "DeviceTable.h"
#include "PM/PM_PIC.h"

namespace {

// Writes only when the caller passed a place for the value, so either bound can be asked for alone
// with null for the other.
void Store(double value, double* target) {
    if (target)
        *target = value;
}

// The grade the part names, or the family default when it names none.
const Device::SpeedGrade& EffectiveGrade(const Device::FamilyDevices& devices,
                                         const PM_PIC& personality) {
    // A part with no grade, or a grade the family lacks, falls back to the family's first listed
    // grade; front() needs the family to list at least one grade.
    const Device::SpeedGrade* grade = Device::FindGrade(devices, personality.SpeedGrade());
    return grade ? *grade : devices.grades.front();
}

} // namespace

// Fields start at the widest ranges, and the constructor keeps them when there is no personality
// or the table lacks its family.
Dly_SpeedController::Dly_SpeedController(const PM_PIC* personality)
    : voltageLow_(Device::kWidestVoltage.low), voltageHigh_(Device::kWidestVoltage.high),
      temperatureLow_(Device::kWidestTemperature.low),
      temperatureHigh_(Device::kWidestTemperature.high) {
    // The personality is dereferenced only when it is not null and its family was found.
    const Device::FamilyDevices* devices =
        personality ? Device::FindFamily(personality->FamilyName()) : nullptr;
    if (!devices)
        return;
    // The grade's temperature class picks the temperature range and, with the family's core
    // voltage, the voltage range.
    const Device::TemperatureClass temperature = EffectiveGrade(*devices, *personality).temperature;
    const Device::OperatingRange voltage = Device::VoltageRange(devices->coreVolts, temperature);
    const Device::OperatingRange celsius = Device::TemperatureRange(temperature);
    voltageLow_ = voltage.low;
    voltageHigh_ = voltage.high;
    temperatureLow_ = celsius.low;
    temperatureHigh_ = celsius.high;
}

Dly_SpeedController::~Dly_SpeedController() = default;

void Dly_SpeedController::GetVoltageRange(double* low, double* high) const {
    Store(voltageLow_, low);
    Store(voltageHigh_, high);
}

void Dly_SpeedController::GetTemperatureRange(double* low, double* high) const {
    Store(temperatureLow_, low);
    Store(temperatureHigh_, high);
}
