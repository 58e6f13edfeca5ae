#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "camera_health.h"
#include "frame_image.h"
#include "frame_source.h"
#include "game.h"
#include "game_list.h"
#include "memo_lines.h"
#include "motion_tracker.h"
#include "sprite.h"

namespace awacam {

// What a game did on a tick; Game is its entry in GameList().
struct TTickEvent {
    std::size_t Game = 0;
    TGameEvent Event;
};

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

    // A start button, game its entry in GameList(): only once a frame is stored and while
    // that game is not running.
    bool Start(std::size_t game);

    // The games' pops, losses and ends on the last tick, in the order they happened.
    const std::vector<TTickEvent>& Events() const { return FEvents; }

    // The running game of type T, or null (tests and scripted play).
    template <typename T> T* Game() const {
        for (const auto& game : Games)
            if (auto* found = dynamic_cast<T*>(game.get()))
                return found;
        return nullptr;
    }

    int FrameCount = 0;
    TBitmap PrevBmp1;
    TBitmap PrevBmp2;
    TMemoLines Memo1; // before the games, which write to it, so it outlives them
    // The running games, one place per entry of GameList(); empty for a game not running.
    std::vector<std::unique_ptr<TGame>> Games =
        std::vector<std::unique_ptr<TGame>>(GameList().size());
    // Rates the picture each tick; it only reads. Off for a tick without the measure.
    TCameraHealth Health;
    bool WatchHealth = true;

private:
    void JudgeAndDraw(const TBitmap& mask, TBitmap& shown, const TSprite& sprite);

    std::vector<TTickEvent> FEvents;
    TBitmap FCur;
    TBitmap FMask;
    TBitmap FMaskSpare;
    TMotionTracker FTracker;
    TCameraHealth::TSamples FSamples;
};

} // namespace awacam
