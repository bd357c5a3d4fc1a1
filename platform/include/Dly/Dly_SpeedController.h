// The delay calculator's speed data of one device: its operating ranges.
#pragma once

class PM_PIC;

class Dly_SpeedController {
public:
    // An unknown personality gives the widest ranges of the device table.
    explicit Dly_SpeedController(const PM_PIC* personality);

    // Null pointers are ignored.
    void GetVoltageRange(double* low, double* high) const;
    void GetTemperatureRange(double* low, double* high) const;

private:
    double voltageLow_;
    double voltageHigh_;
    double temperatureLow_;
    double temperatureHigh_;
};
