// How every companion function refuses a design-time mistake.
#include "u25brivelx/exports.h"

std::int32_t RefuseCall(ParamBlock* block, CompanionError error) {
    StoreErrorNumber(block, error);
    return StatusValue(CallStatus::UserError);
}
