#pragma once

#include <memory>

#include "awa.h"
#include "camera_health.h"
#include "flow.h"
#include "frame_image.h"
#include "frame_source.h"
#include "memo_lines.h"
#include "motion_tracker.h"
#include "sprite.h"

namespace awacam {

// The state the frame tick keeps across ticks, and the tick itself.
class TFrameTick {
public:
    // Fetches, mirrors and remembers one frame; from the third frame on computes the motion
    // mask, shows the frame in shown with the bubbles of the running games drawn over it,
    // and copies the mask into maskView. Only 640 x 480 frames are taken.
    void ShowWebCam(TFrameSource& source, int threshold, TBitmap& shown, TBitmap& maskView,
                    const TSprite& sprite);

    // What shown holds until the third frame: white, StartPictureWidth x StartPictureHeight.
    static TBitmap StartPicture();

    // The start buttons: only once a frame is stored and while that game is not running.
    bool StartAwa();
    bool StartFlow();

    int FrameCount = 0;
    TBitmap PrevBmp1;
    TBitmap PrevBmp2;
    TMemoLines Memo1; // before Flow, which writes to it, so it outlives the game
    std::unique_ptr<TAwa> Awa;
    std::unique_ptr<TFlow> Flow;
    // Rates the picture each tick; it only reads. Off for a tick without the measure.
    TCameraHealth Health;
    bool WatchHealth = true;

private:
    TBitmap FCur;
    TBitmap FMask;
    TBitmap FMaskSpare;
    TMotionTracker FTracker;
};

} // namespace awacam
