// Codes the constraints engine's creating operations take.
#pragma once

namespace EceI {

// A kind of design object, as FROM:TO groups and typed TIMEGRPs name them.
enum ResSpecDesignObjectType : int {
    DESOBJ_NET = 0,
    DESOBJ_INST = 1,
    DESOBJ_PIN = 2,
    DESOBJ_FFS = 3,
    DESOBJ_LATCHES = 4,
    DESOBJ_RAMS = 5,
    DESOBJ_PADS = 6, // also any kind without a code of its own
    DESOBJ_DSPS = 12,
    DESOBJ_MULTS = 13,
    DESOBJ_HSIOS = 14,
    DESOBJ_CPUS = 15,
};

// The operator of a relative PERIOD or FROM:TO.
enum PeriodFactorOp : int { FACTOR_MULTIPLY = 0, FACTOR_DIVIDE = 1 };

// OFFSET direction and timing codes.
enum OffsetDirection : int { OFFSET_IN = 0, OFFSET_OUT = 1 };
enum OffsetTiming : int { OFFSET_BEFORE = 0, OFFSET_AFTER = 1 };

} // namespace EceI
