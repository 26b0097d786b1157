/*
 * Adds up the length of finished holds, overlapping reasons counting as one, and subtracts it from
 * real time.
 */
#include "frontend/clock_hold.h"

namespace veldoria {

void ClockHold::Hold(HoldReason why, bool on, double now) {
    const bool wasHeld = Held();
    if (on)
        reasons_ |= static_cast<unsigned>(why);
    else
        reasons_ &= ~static_cast<unsigned>(why);
    if (!wasHeld && Held()) heldSince_ = now;
    // A now earlier than heldSince_ adds nothing, so heldTotal_ never shrinks.
    if (wasHeld && !Held() && now > heldSince_) heldTotal_ += now - heldSince_;
}

double ClockHold::Seconds(double now) const {
    return (Held() ? heldSince_ : now) - heldTotal_;
}

}  // namespace veldoria
