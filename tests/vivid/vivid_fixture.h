#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "format_names.h"
#include "taken_error.h"
#include "v4l2_backend.h"
#include "vivid_driver.h"
#include "wait_until.h"
#include "watched_io.h"

namespace awacam::test {

// The real back end on the VM's vivid camera. Every test must leave the node as it found
// it: no descriptor of ours still open on it.
class TVividTest : public ::testing::Test {
protected:
    void SetUp() override { FOpenBefore = NodeDescriptors(); }
    void TearDown() override { EXPECT_EQ(NodeDescriptors(), FOpenBefore) << "left open"; }

    TVideoDevice Camera() {
        const std::vector<TVideoDevice> devices = Backend.ListDevices();
        if (devices.size() != 1)
            throw std::runtime_error("expected one camera, found " +
                                     std::to_string(devices.size()));
        return devices[0];
    }

    std::unique_ptr<TCaptureStream> Start(std::uint32_t fourCC = V4L2_PIX_FMT_YUYV) {
        const TVideoDevice camera = Camera();
        for (const TVideoFormat& f : Backend.ListFormats(camera))
            if (f.FourCC == fourCC)
                return Backend.Start(camera, f);
        throw std::runtime_error(FourCCText(fourCC) + " is not offered");
    }

    // Waits for a frame that came after the last call; false when none does.
    static bool NextFrame(TCaptureStream& stream) {
        TBitmap preview;
        return Within([&] { return stream.GetPreview(preview, 61, 44); });
    }

    static std::string NextError(TCaptureStream& stream) {
        std::string error;
        Within([&] { return !(error = TakenError(stream)).empty(); });
        return error;
    }

    // Generous: the VM emulates its processor and vivid sends 5 frames a second.
    template <class F> static bool Within(F cond) {
        return WaitUntil(cond, std::chrono::seconds(30));
    }

    // A connection after a fault gets the bars again.
    void ExpectConnectsAgain() {
        auto stream = Start();
        ASSERT_TRUE(NextFrame(*stream));
        TBitmap bmp;
        stream->GetBitmap(bmp);
        EXPECT_EQ(BarsMismatch(bmp, false), "");
        EXPECT_EQ(TakenError(*stream), "");
    }

    std::shared_ptr<TWatchedIo> Io = std::make_shared<TWatchedIo>();
    TV4l2Backend Backend{Io};

private:
    int FOpenBefore = 0;
};

} // namespace awacam::test
