#include "frame_tick.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "play_rules.h"

namespace awacam {

void TFrameTick::ShowWebCam(TFrameSource& source, int threshold, TBitmap& shown, TBitmap& maskView,
                            const TSprite& sprite) {
    FEvents.clear();
    FCur.SetSize(0, 0);
    source.GetMirroredBitmap(FCur);
    // A frame of another size would be compared past the ends of the history; it counts as
    // no frame.
    if (FCur.Width() != FieldWidth || FCur.Height() != FieldHeight)
        return;
    if (FrameCount < 2) {
        (FrameCount == 0 ? PrevBmp2 : PrevBmp1).Assign(FCur);
        ++FrameCount;
        return;
    }

    // Bubbles are drawn over a copy of the frame, made row by row in the mask's pass while
    // the rows are in the cache; with no game running the picture shares the frame.
    const bool playing =
        std::any_of(Games.begin(), Games.end(), [](const auto& game) { return game != nullptr; });
    std::uint8_t* shownRows = nullptr;
    if (playing) {
        shown.SetSize(FieldWidth, FieldHeight);
        shownRows = shown.ScanLine(0);
    } else
        shown.Assign(FCur);
    const std::size_t rowBytes = FCur.RowBytes();
    FTracker.Compute(FCur, PrevBmp1, PrevBmp2, threshold, FMask, [&](int y) {
        const std::uint8_t* row = std::as_const(FCur).ScanLine(y);
        if (shownRows)
            std::memcpy(shownRows + y * rowBytes, row, rowBytes);
        if (WatchHealth)
            FSamples.Take(y, row, std::as_const(PrevBmp1).ScanLine(y));
    });
    JudgeAndDraw(FMask, shown, sprite);
    maskView.Assign(FMask);
    if (WatchHealth)
        Health.Watch(FSamples, threshold,
                     std::any_of(FEvents.begin(), FEvents.end(), [](const TTickEvent& e) {
                         return e.Event.Kind == TGameEvent::Popped;
                     }));

    // Shift the history and keep the storage that drops out of it (and the mask's previous
    // block) for the next tick, so a steady tick allocates nothing.
    TBitmap spare = std::move(PrevBmp2);
    PrevBmp2 = std::move(PrevBmp1);
    PrevBmp1.Assign(FCur);
    FCur = std::move(spare);
    std::swap(FMask, FMaskSpare);
    FTracker.Shifted();
}

TBitmap TFrameTick::StartPicture() {
    TBitmap picture;
    picture.SetSize(StartPictureWidth, StartPictureHeight);
    for (int y = 0; y < picture.Height(); ++y)
        std::memset(picture.ScanLine(y), 0xFF, picture.RowBytes());
    return picture;
}

void TFrameTick::JudgeAndDraw(const TBitmap& mask, TBitmap& shown, const TSprite& sprite) {
    for (std::size_t i = 0; i < Games.size(); ++i) {
        std::unique_ptr<TGame>& game = Games[i];
        if (!game)
            continue;
        const bool over = game->hantei(mask);
        for (const TGameEvent& event : game->TakeEvents())
            FEvents.push_back({i, event});
        if (over) {
            FEvents.push_back({i, {TGameEvent::Ended}});
            game.reset();
            continue;
        }
        for (int b = 0; b < game->ALen(); ++b) {
            const TBubble& bubble = game->Bubble(b);
            if (bubble.flag)
                shown.DrawSprite(sprite, bubble.x, bubble.y);
        }
    }
}

bool TFrameTick::Start(std::size_t game) {
    if (FrameCount < 1 || game >= Games.size() || Games[game])
        return false;
    Games[game] = GameList()[game].Start(Memo1);
    return true;
}

} // namespace awacam
