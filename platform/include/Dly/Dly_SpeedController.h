// The delay calculator's operating conditions for one device personality.
#pragma once

class PM_PIC;

// Copies the ranges at construction; it neither keeps nor owns the personality.
class Dly_SpeedController {
public:
    // A null or unknown personality gets the limits that hold for every device.
    explicit Dly_SpeedController(const PM_PIC* personality);
    ~Dly_SpeedController();

    // Core supply in volts; a null pointer is left alone.
    void GetVoltageRange(double* low, double* high) const;
    // Junction temperature in degrees Celsius; a null pointer is left alone.
    void GetTemperatureRange(double* low, double* high) const;

private:
    double voltageLow_;
    double voltageHigh_;
    double temperatureLow_;
    double temperatureHigh_;
};
