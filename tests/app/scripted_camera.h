#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "capture.h"

namespace awacam::test {

// One camera whose stream hands each fetch on to whatever source the test points feed at,
// so a window reaches a script through the dialog, as it reaches a player's camera. It
// counts the small live pictures asked of it in previews, each a decode for a real camera.
class TScriptedCamera : public TCaptureBackend {
public:
    TScriptedCamera(TFrameSource*& feed, int& previews) : FFeed(feed), FPreviews(previews) {}

    std::vector<TVideoDevice> ListDevices() override { return {{"Scripted camera", "script"}}; }
    std::vector<TVideoFormat> ListFormats(const TVideoDevice&) override {
        return {{0, 640, 480, 24, "Scripted 640 x 480"}};
    }
    std::unique_ptr<TCaptureStream> Start(const TVideoDevice&, const TVideoFormat&) override {
        return std::make_unique<TStream>(FFeed, FPreviews);
    }

private:
    class TStream : public TCaptureStream {
    public:
        TStream(TFrameSource*& feed, int& previews) : FFeed(feed), FPreviews(previews) {}
        void GetBitmap(TBitmap& bmp) override { FFeed->GetBitmap(bmp); }
        bool GetPreview(TBitmap&, int, int) override {
            ++FPreviews;
            return false;
        }
        std::optional<TMessage> TakeError() override { return std::nullopt; }

    private:
        TFrameSource*& FFeed;
        int& FPreviews;
    };

    TFrameSource*& FFeed;
    int& FPreviews;
};

} // namespace awacam::test
