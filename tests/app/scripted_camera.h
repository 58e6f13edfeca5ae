#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "capture.h"

namespace awacam::test {

// One camera whose stream hands each fetch on to whatever source the test points feed at,
// so a window reaches a script through the dialog, as it reaches a player's camera.
class TScriptedCamera : public TCaptureBackend {
public:
    explicit TScriptedCamera(TFrameSource*& feed) : FFeed(feed) {}

    std::vector<TVideoDevice> ListDevices() override { return {{"Scripted camera", "script"}}; }
    std::vector<TVideoFormat> ListFormats(const TVideoDevice&) override {
        return {{0, 640, 480, 24, "Scripted 640 x 480"}};
    }
    std::unique_ptr<TCaptureStream> Start(const TVideoDevice&, const TVideoFormat&) override {
        return std::make_unique<TStream>(FFeed);
    }

private:
    class TStream : public TCaptureStream {
    public:
        explicit TStream(TFrameSource*& feed) : FFeed(feed) {}
        void GetBitmap(TBitmap& bmp) override { FFeed->GetBitmap(bmp); }
        bool GetPreview(TBitmap&, int, int) override { return false; }
        std::optional<TMessage> TakeError() override { return std::nullopt; }

    private:
        TFrameSource*& FFeed;
    };

    TFrameSource*& FFeed;
};

} // namespace awacam::test
