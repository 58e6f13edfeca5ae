/*
 * Checks that TCaptureStack merges the cameras of several back ends and sends later calls to the
 * right one. Each back end is a TV4l2Backend on its own fake kernel, whose counters show which of
 * them a call reached.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "capture_stack.h"
#include "fake_kernel.h"
#include "v4l2_backend.h"

namespace awacam::test {
namespace {

std::shared_ptr<TFakeKernel> KernelWith(const std::string& card, std::uint32_t fourCC,
                                        int openError = 0) {
    auto kernel = std::make_shared<TFakeKernel>();
    auto nodes = UvcCamera(0, card, "usb-1", {{fourCC, Discrete({{640, 480}})}});
    // The error goes on both nodes of the camera, so neither can be opened; 0 leaves them usable.
    nodes[0].OpenError = nodes[1].OpenError = openError;
    kernel->AddNodes(nodes);
    return kernel;
}

// Two back ends that both call their camera /dev/video0: each call reaches the one that
// listed the device.
TEST(CaptureStack, RoutesEachDeviceToItsBackend) {
    auto first = KernelWith("Cam A", V4L2_PIX_FMT_YUYV);
    auto second = KernelWith("Cam B", V4L2_PIX_FMT_MJPEG);
    TCaptureStack stack;
    stack.Add(std::make_unique<TV4l2Backend>(first));
    stack.Add(std::make_unique<TV4l2Backend>(second));

    const std::vector<TVideoDevice> devices = stack.ListDevices();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].FriendlyName, "Cam A");
    EXPECT_EQ(devices[1].FriendlyName, "Cam B");
    const std::vector<TVideoFormat> formats = stack.ListFormats(devices[1]);
    ASSERT_EQ(formats.size(), 1u);
    EXPECT_EQ(formats[0].FourCC, V4L2_PIX_FMT_MJPEG);
    // The stream is dropped at once, as the kernels' counters are all that is needed.
    stack.Start(devices[1], formats[0]).reset();
    EXPECT_TRUE(first->Counts().SetFormats.empty());
    EXPECT_EQ(second->Counts().SetFormats, std::vector<std::uint32_t>{V4L2_PIX_FMT_MJPEG});

    // A listed id starts with its back end's number, as in 0:/dev/video0. Number 7 was never
    // added, and the second id has no number, so both must throw.
    EXPECT_THROW(stack.ListFormats({"Cam C", "7:/dev/video0"}), TCameraError);
    EXPECT_THROW(stack.ListFormats({"Cam C", "/dev/video0"}), TCameraError);
}

// A back end that cannot list does not hide the others; alone, its error is the answer.
TEST(CaptureStack, ListingErrorOnlyWhenNothingIsListed) {
    TCaptureStack stack;
    stack.Add(std::make_unique<TV4l2Backend>(KernelWith("Locked", V4L2_PIX_FMT_YUYV, EACCES)));
    EXPECT_THROW(stack.ListDevices(), TCameraError);
    // The first back end still fails, but now one camera is listed, so its error no longer
    // surfaces.
    stack.Add(std::make_unique<TV4l2Backend>(KernelWith("Cam B", V4L2_PIX_FMT_YUYV)));
    const std::vector<TVideoDevice> devices = stack.ListDevices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].FriendlyName, "Cam B");
}

} // namespace
} // namespace awacam::test
