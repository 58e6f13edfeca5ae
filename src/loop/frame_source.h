#pragma once

#include "frame_image.h"

namespace awacam {

// Where the tick's frames come from: fills bmp with a copy of the newest frame (upright,
// 24-bit, 640 x 480) or leaves it as it was when there is none.
class TFrameSource {
public:
    virtual ~TFrameSource() = default;
    virtual void GetBitmap(TBitmap& bmp) = 0;
    // The same frame flipped left-right, as the tick takes it. A source that copies its
    // frame out flips it while copying; this one flips the copy.
    virtual void GetMirroredBitmap(TBitmap& bmp) {
        GetBitmap(bmp);
        bmp.Mirror();
    }
};

} // namespace awacam
