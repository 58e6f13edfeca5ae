#include <gtest/gtest.h>

#include "camera_comeback.h"
#include "camera_errors.h"
#include "capture_stack.h"
#include "fake_kernel.h"
#include "frame_fixtures.h"
#include "v4l2_backend.h"
#include "wait_until.h"

namespace awacam::test {
namespace {

const std::vector<TFakeFormat> kFormats = {{V4L2_PIX_FMT_YUYV, Discrete({{640, 480}})},
                                           {V4L2_PIX_FMT_MJPEG, Discrete({{640, 480}})}};

class CameraComeback : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }

    // A fresh kernel with the camera streaming MJPEG, its second format, then unplugged.
    void Fresh() {
        Kernel = std::make_shared<TFakeKernel>();
        Stack = std::make_unique<TCaptureStack>();
        Stack->Add(std::make_unique<TV4l2Backend>(Kernel));
        Kernel->AddNodes(UvcCamera(0, "USB Camera", "usb-1", kFormats));
        Camera = Stack->ListDevices().at(0);
        Format = Stack->ListFormats(Camera).at(1);
        Kernel->Unplug("/dev/video0", ENODEV);
    }

    bool Released() const {
        const TFakeCounts c = Kernel->Counts();
        return c.Opens == c.Closes && c.Mmaps == c.Munmaps;
    }

    std::shared_ptr<TFakeKernel> Kernel;
    std::unique_ptr<TCaptureStack> Stack;
    TVideoDevice Camera;
    TVideoFormat Format;
};

// Only the camera that went comes back, on whatever node it gets, with its format: not
// another of the same model on another port, not another model on its port.
TEST_F(CameraComeback, TheSameCameraIsTakenBackWithItsFormatOnAnyNode) {
    for (const int node : {6, 0}) {
        SCOPED_TRACE(node);
        Fresh();
        TCameraComeback comeback(*Stack, Camera, Format);
        EXPECT_EQ(comeback.Look(), nullptr);
        Kernel->AddNodes(UvcCamera(2, "USB Camera", "usb-2", kFormats));
        Kernel->AddNodes(UvcCamera(4, "HD Webcam", "usb-1", kFormats));
        EXPECT_EQ(comeback.Look(), nullptr);
        EXPECT_TRUE(Released());

        const std::string path = "/dev/video" + std::to_string(node);
        Kernel->AddNodes(UvcCamera(node, "USB Camera", "usb-1", kFormats));
        const std::unique_ptr<TCaptureStream> stream = comeback.Look();
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(comeback.Device().Id, "0:" + path);
        EXPECT_EQ(Kernel->Counts().SetFormats.back(), V4L2_PIX_FMT_MJPEG);
        Kernel->PushFrame(path, EncodeJpeg(Quadrants(640, 480)));
        TBitmap bmp;
        ASSERT_TRUE(WaitUntil([&] {
            stream->GetBitmap(bmp);
            return !bmp.Empty();
        }));
        EXPECT_LE(QuadrantError(bmp), 8);
    }
}

// Back but not yet ours to open (udev still setting its group, another program first):
// each look fails quietly, leaves nothing open, and a later look takes it.
TEST_F(CameraComeback, ACameraNotReadyYetIsTriedAgain) {
    TCameraComeback comeback(*Stack, Camera, Format);
    const std::function<void(TFakeNode&)> notReady[] = {
        [](TFakeNode& n) { n.OpenError = EACCES; },
        [](TFakeNode& n) { n.SetFormatError = EBUSY; },
    };
    for (const auto& tweak : notReady) {
        auto nodes = UvcCamera(6, "USB Camera", "usb-1", kFormats);
        tweak(nodes[0]);
        Kernel->AddNodes(nodes);
        EXPECT_EQ(comeback.Look(), nullptr);
        EXPECT_TRUE(Released());
    }
    Kernel->AddNodes(UvcCamera(6, "USB Camera", "usb-1", kFormats));
    EXPECT_NE(comeback.Look(), nullptr);
}

// Only an unplug is waited out; and a device with nothing to know it by again (a camera
// file) is never looked for.
TEST_F(CameraComeback, OnlyAnUnpluggedCameraIsWaitedFor) {
    EXPECT_TRUE(CanComeBack(CallError("VIDIOC_DQBUF", "cam", ENODEV).Message()));
    EXPECT_FALSE(CanComeBack(CallError("open", "cam", EBUSY).Message()));
    EXPECT_FALSE(CanComeBack(SilentStreamMessage("cam")));
    EXPECT_FALSE(CanComeBack(StreamFailedMessage("cam", EIO)));

    TVideoDevice file = Camera;
    file.Hardware.clear();
    Kernel->AddNodes(UvcCamera(6, "USB Camera", "usb-1", kFormats));
    TCameraComeback comeback(*Stack, file, Format);
    EXPECT_EQ(comeback.Look(), nullptr);
}

} // namespace
} // namespace awacam::test
