// The device's voltage and temperature ranges, from the speed controller of the design's
// device personality. Controllers are shared process-wide per personality: an engine takes
// one use of its personality's controller and gives it back, under the same personality, when
// it goes.
#include "design/SEngine.h"

#include "Dly/Dly_SpeedController.h"
#include "PM/PM_PIC.h"
#include "Port/MsgMan.h"
#include "Util/UtilSharedObject.h"

namespace VorC {
namespace Engine {

namespace {

using SharedSpeedController = Util::SharedObject<Dly_SpeedController, const PM_PIC*>;

} // namespace

const Dly_SpeedController* SEngine::SpeedController() {
    if (!netlistEngine_)
        return nullptr;
    PM_PIC* pic = netlistEngine_->GetDevicePersonality();
    if (!pic || !pic->get_package())
        return nullptr;
    pic->fill_defaults();
    if (!speedController_) {
        // A controller another engine made for this personality is shared, not made again.
        SharedSpeedController& shared = SharedSpeedController::Instance(pic);
        speedController_ = shared.Get(pic);
        if (!speedController_)
            speedController_ = shared.Create(pic);
        speedPersonality_ = pic;
    }
    return speedController_;
}

bool SEngine::GetDeviceVoltageRange(double* low, double* high) {
    if (!low || !high || !netlistEngine_)
        return false;
    PM_PIC* pic = netlistEngine_->GetDevicePersonality();
    if (!pic || !pic->get_package())
        return false;
    Port_MsgManData::createObject("VorpalC", "../s/SEngine", 744, "$Revision: 1.23 $")
        .issueStatus("Loading speed info...\n");
    const Dly_SpeedController* controller = SpeedController();
    if (!controller)
        return false;
    controller->GetVoltageRange(low, high);
    return true;
}

bool SEngine::GetDeviceTemperatureRange(double* low, double* high) {
    if (!low || !high)
        return false;
    const Dly_SpeedController* controller = SpeedController();
    if (!controller)
        return false;
    controller->GetTemperatureRange(low, high);
    return true;
}

void SEngine::ReleaseSpeedController() {
    if (!speedController_)
        return;
    SharedSpeedController::Instance(speedPersonality_).Release(speedController_);
    speedController_ = nullptr;
    speedPersonality_ = nullptr;
}

} // namespace Engine
} // namespace VorC
