// The keypad for fingers: where the picture and the on-screen keypad go when
// every key must be at least a given size (a finger's width on a touch
// screen), with the picture as large as the rest allows.  The keys come in
// as many columns as suit the space, beside the picture or below it.
#pragma once

#include "frontend/keypad.h"
#include "frontend/layout.h"

namespace veldoria {

struct FittedKeypad {
    Rect area;         // the area the picture is fitted into
    PadBox pad;        // the keypad
    PadLayout layout;  // its keys, in the keypad's own pixels (pad.w x pad.h)
};

// The keys of kPadKeys in an output of w x h pixels, each at least minKey
// pixels wide and high (and at most half as large again), a gap of gap
// pixels between them: of every number of columns, beside the picture or
// below it, the one that leaves the largest 4:3 picture, then the one with
// the largest keys.  When no arrangement fits, the keys are as large as the
// whole width allows below the picture.
FittedKeypad FitKeypad(int w, int h, int minKey, int gap);

}  // namespace veldoria
