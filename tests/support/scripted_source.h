#pragma once

#include <deque>
#include <optional>

#include "frame_source.h"

namespace awacam::test {

// Hands out the queued frames one per fetch; an empty slot, or an empty queue, is a fetch
// with no frame.
class TScriptedSource : public TFrameSource {
public:
    void Push(const TBitmap& frame) { FFrames.emplace_back(frame); }
    void PushNothing() { FFrames.emplace_back(std::nullopt); }
    void GetBitmap(TBitmap& bmp) override {
        if (FFrames.empty())
            return;
        if (FFrames.front())
            bmp.Assign(*FFrames.front());
        FFrames.pop_front();
    }

private:
    std::deque<std::optional<TBitmap>> FFrames;
};

} // namespace awacam::test
