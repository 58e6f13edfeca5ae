#include "frame_tick.h"

#include <cstring>
#include <utility>

#include "play_rules.h"
#include "random.h"

namespace awacam {

namespace {

template <typename TGame>
void JudgeAndDraw(std::unique_ptr<TGame>& game, const TBitmap& mask, TBitmap& shown,
                  const TSprite& sprite) {
    if (!game)
        return;
    if (game->hantei(mask)) {
        game.reset();
        return;
    }
    for (const auto& bubble : game->AAwa())
        if (bubble.flag)
            shown.DrawSprite(sprite, bubble.x, bubble.y);
}

} // namespace

void TFrameTick::ShowWebCam(TFrameSource& source, int threshold, TBitmap& shown, TBitmap& maskView,
                            const TSprite& sprite) {
    FCur.SetSize(0, 0);
    source.GetBitmap(FCur);
    // A frame of another size would be compared past the ends of the history; it counts as
    // no frame.
    if (FCur.Width() != FieldWidth || FCur.Height() != FieldHeight)
        return;
    if (FrameCount < 2) {
        FCur.Mirror();
        (FrameCount == 0 ? PrevBmp2 : PrevBmp1).Assign(FCur);
        ++FrameCount;
        return;
    }

    FTracker.MirrorAndCompute(FCur, PrevBmp1, PrevBmp2, threshold, FMask);
    // Into shown's own block: the bubbles are drawn into it next.
    shown.CopyFrom(FCur);
    JudgeAndDraw(Awa, FMask, shown, sprite);
    JudgeAndDraw(Flow, FMask, shown, sprite);
    maskView.Assign(FMask);
    if (WatchHealth)
        Health.Watch(FCur, PrevBmp1, threshold);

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

bool TFrameTick::StartAwa() {
    if (FrameCount < 1 || Awa)
        return false;
    Awa = std::make_unique<TAwa>();
    Awa->SetAwa(Random(20) + 10);
    return true;
}

bool TFrameTick::StartFlow() {
    if (FrameCount < 1 || Flow)
        return false;
    Flow = std::make_unique<TFlow>(Memo1);
    Flow->SetFlow(3);
    return true;
}

} // namespace awacam
