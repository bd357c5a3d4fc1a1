#include "Dly/Dly_SpeedController.h"
#include "DeviceTable.h"
#include "PM/PM_PIC.h"

namespace {

constexpr double kVoltageTolerance = 0.05;
// Without a known device: the widest ranges of the table.
constexpr double kWidestVoltageLow = 0.85 * (1 - kVoltageTolerance);
constexpr double kWidestVoltageHigh = 3.3 * (1 + kVoltageTolerance);
constexpr double kWidestTemperatureLow = -40;
constexpr double kWidestTemperatureHigh = 100;

} // namespace

Dly_SpeedController::Dly_SpeedController(const PM_PIC* personality)
    : voltageLow_(kWidestVoltageLow), voltageHigh_(kWidestVoltageHigh),
      temperatureLow_(kWidestTemperatureLow), temperatureHigh_(kWidestTemperatureHigh) {
    const PM::FamilyDevices* devices =
        personality && personality->IsKnown() ? PM::FindFamily(personality->GetFamily()) : nullptr;
    if (!devices)
        return;
    voltageLow_ = devices->coreVoltage * (1 - kVoltageTolerance);
    voltageHigh_ = devices->coreVoltage * (1 + kVoltageTolerance);
    const int grade = PM::GradeIndex(*devices, personality->GetSpeedGrade());
    const bool industrial = devices->industrialGrade[grade < 0 ? 0 : grade];
    temperatureLow_ = industrial ? -40 : 0;
    temperatureHigh_ = industrial ? 100 : 85;
}

void Dly_SpeedController::GetVoltageRange(double* low, double* high) const {
    if (low)
        *low = voltageLow_;
    if (high)
        *high = voltageHigh_;
}

void Dly_SpeedController::GetTemperatureRange(double* low, double* high) const {
    if (low)
        *low = temperatureLow_;
    if (high)
        *high = temperatureHigh_;
}
