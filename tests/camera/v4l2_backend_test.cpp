/*
 * Checks how the V4L2 back end lists cameras, lists their formats and starts a stream, and how
 * formats are described in text. Each back end test scripts a TFakeKernel, hands it to a
 * TV4l2Backend and compares the results with what the script should lead to. The fake's counts
 * then show the side effects: which pixel formats were set, and whether every descriptor opened
 * was closed again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fake_kernel.h"
#include "format_names.h"
#include "v4l2_backend.h"

namespace awacam::test {
namespace {

using ::testing::HasSubstr;

// A single node whose DeviceCaps stays 0. With caps that lack V4L2_CAP_DEVICE_CAPS, as in the
// calls below, the back end has only the capabilities field to judge it by.
TFakeNode PlainNode(const std::string& path, const std::string& card, std::uint32_t caps) {
    TFakeNode n;
    n.Path = path;
    n.Card = card;
    n.Bus = "platform:" + card;
    n.Capabilities = caps;
    return n;
}

// Capture nodes are listed once per camera, by node number; metadata, output and
// non-streaming nodes are not; a shared card name gets the bus added.
TEST(V4l2Backend, ListsCaptureNodesInNumberOrder) {
    // Cameras are added as 10, 2, 0 so that insertion order cannot pass for sorting. Comparing
    // paths as text would fail too, since it puts /dev/video10 before /dev/video2.
    auto kernel = std::make_shared<TFakeKernel>();
    const std::vector<TFakeFormat> yuyv = {{V4L2_PIX_FMT_YUYV, Discrete({{640, 480}})}};
    kernel->AddNodes(UvcCamera(10, "USB Camera", "usb-0000:00:14.0-5", yuyv));
    kernel->AddNodes(UvcCamera(2, "HD Webcam", "usb-0000:00:14.0-2", yuyv));
    kernel->AddNodes(UvcCamera(0, "USB Camera", "usb-0000:00:14.0-1", yuyv));
    // An old driver without per-node caps.
    kernel->AddNode(
        PlainNode("/dev/video4", "Old Cam", V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING));
    // The encoder streams but does not capture, and the next node captures but does not stream;
    // each lacks one of the two capabilities needed.
    kernel->AddNode(
        PlainNode("/dev/video5", "Encoder", V4L2_CAP_VIDEO_OUTPUT | V4L2_CAP_STREAMING));
    kernel->AddNode(PlainNode("/dev/video6", "Read-only", V4L2_CAP_VIDEO_CAPTURE));
    TFakeNode locked = PlainNode("/dev/video7", "Locked", V4L2_CAP_VIDEO_CAPTURE);
    // One node that may not be opened is left out quietly as long as others can be listed; the
    // next test covers the case where none can.
    locked.OpenError = EACCES;
    kernel->AddNode(locked);

    TV4l2Backend backend(kernel);
    const std::vector<TVideoDevice> devices = backend.ListDevices();
    std::vector<std::pair<std::string, std::string>> got;
    for (const TVideoDevice& d : devices)
        got.emplace_back(d.FriendlyName, d.Id);
    const std::vector<std::pair<std::string, std::string>> want = {
        {"USB Camera (usb-0000:00:14.0-1)", "/dev/video0"},
        {"HD Webcam", "/dev/video2"},
        {"Old Cam", "/dev/video4"},
        {"USB Camera (usb-0000:00:14.0-5)", "/dev/video10"},
    };
    EXPECT_EQ(got, want);
    // The fake counts successful opens only, so the refused one does not upset the balance, and
    // equal numbers mean that listing leaves no descriptor open.
    EXPECT_EQ(kernel->Counts().Opens, kernel->Counts().Closes);
}

TEST(V4l2Backend, NoPermissionOnEveryNodeIsReported) {
    auto kernel = std::make_shared<TFakeKernel>();
    auto nodes = UvcCamera(0, "USB Camera", "usb-1", {});
    // Both the capture and the metadata node refuse, so nothing at all can be opened.
    for (TFakeNode& n : nodes)
        n.OpenError = EACCES;
    kernel->AddNodes(nodes);
    TV4l2Backend backend(kernel);
    // Caught by hand because the text matters: it has to name the video group, which gives access,
    // and a device path.
    try {
        backend.ListDevices();
        FAIL() << "no error";
    } catch (const TCameraError& e) {
        EXPECT_THAT(e.what(), HasSubstr("video グループ"));
        EXPECT_THAT(e.what(), HasSubstr("/dev/video"));
    }
    // A machine without any video node is no error, just an empty list.
    EXPECT_TRUE(TV4l2Backend(std::make_shared<TFakeKernel>()).ListDevices().empty());
}

// Only formats that hold 640 x 480 (discretely or inside a stepwise range) and that we
// decode are offered, in the camera's order; choosing one applies that pixel format.
TEST(V4l2Backend, ListsDecodable640x480FormatsAndAppliesTheChosenOne) {
    // Two of the six pass. The MJPEG range holds the size, as (640 - 160) % 16 and (480 - 120) % 8
    // are both 0. The GREY range fails on width alone: (640 - 100) % 300 is 240, while (480 - 100)
    // % 20 is 0. H264 has the size but is not decoded, and RGB24 and NV12 lack it.
    auto kernel = std::make_shared<TFakeKernel>();
    kernel->AddNodes(UvcCamera(0, "USB Camera", "usb-1",
                               {
                                   {V4L2_PIX_FMT_RGB24, Discrete({{320, 240}})},
                                   {V4L2_PIX_FMT_YUYV, Discrete({{320, 240}, {640, 480}})},
                                   {V4L2_PIX_FMT_H264, Discrete({{640, 480}})},
                                   {V4L2_PIX_FMT_MJPEG, Stepwise(160, 1280, 16, 120, 720, 8)},
                                   {V4L2_PIX_FMT_NV12, Discrete({{1280, 720}})},
                                   {V4L2_PIX_FMT_GREY, Stepwise(100, 1000, 300, 100, 1000, 20)},
                               }));
    TV4l2Backend backend(kernel);
    const TVideoDevice camera = backend.ListDevices().at(0);
    const std::vector<TVideoFormat> formats = backend.ListFormats(camera);
    ASSERT_EQ(formats.size(), 2u);
    EXPECT_EQ(formats[0].FourCC, V4L2_PIX_FMT_YUYV);
    EXPECT_EQ(formats[0].Description,
              "Major Type: Video - Sub Type: YUY2 Format: VideoInfo YUY2 640X480, 16 bits");
    EXPECT_EQ(formats[1].FourCC, V4L2_PIX_FMT_MJPEG);
    EXPECT_EQ(formats[1].Description,
              "Major Type: Video - Sub Type: MJPG Format: VideoInfo MJPG 640X480, 24 bits");
    EXPECT_EQ(formats[1].Width, 640);
    EXPECT_EQ(formats[1].Height, 480);

    {
        // The inner block ends the stream's life, so that the descriptor count after it sees
        // everything released.
        auto stream = backend.Start(camera, formats[1]);
        ASSERT_FALSE(kernel->Counts().SetFormats.empty());
        EXPECT_EQ(kernel->Counts().SetFormats.back(), V4L2_PIX_FMT_MJPEG);
    }
    EXPECT_EQ(kernel->Counts().Opens, kernel->Counts().Closes);
}

// Listing sizes is optional for a driver: a format it lists none for is offered when the
// driver takes 640 x 480 on a try, and starts like any other.
TEST(V4l2Backend, FormatsWithoutSizeListsAreTriedAt640x480) {
    // On a try the fake changes NV12 to 1280 x 720, its only size, so that format is dropped. GREY
    // is kept although 640 x 480 comes second in its list, because a size the format has is
    // answered unchanged. Both ENOTTY and EINVAL must lead to the try.
    auto kernel = std::make_shared<TFakeKernel>();
    kernel->AddNodes(UvcCamera(0, "Old Cam", "usb-1",
                               {
                                   {V4L2_PIX_FMT_YUYV, Unlisted(ENOTTY, {{640, 480}})},
                                   {V4L2_PIX_FMT_NV12, Unlisted(EINVAL, {{1280, 720}})},
                                   {V4L2_PIX_FMT_MJPEG, Discrete({{640, 480}})},
                                   {V4L2_PIX_FMT_GREY, Unlisted(EINVAL, {{320, 240}, {640, 480}})},
                               }));
    TV4l2Backend backend(kernel);
    const TVideoDevice camera = backend.ListDevices().at(0);
    const std::vector<TVideoFormat> formats = backend.ListFormats(camera);
    std::vector<std::uint32_t> got;
    for (const TVideoFormat& f : formats)
        got.push_back(f.FourCC);
    EXPECT_EQ(got, (std::vector<std::uint32_t>{V4L2_PIX_FMT_YUYV, V4L2_PIX_FMT_MJPEG,
                                               V4L2_PIX_FMT_GREY}));
    ASSERT_FALSE(formats.empty());
    EXPECT_EQ(formats[0].Description, DescribeFormat(V4L2_PIX_FMT_YUYV, 640, 480));
    EXPECT_TRUE(kernel->Counts().SetFormats.empty()); // a try changes nothing

    // The returned stream is not kept, so it is destroyed at the end of this statement, before the
    // counts are read.
    backend.Start(camera, formats[0]);
    // Compares the whole list, so a second S_FMT or one with another format would fail here.
    EXPECT_EQ(kernel->Counts().SetFormats, std::vector<std::uint32_t>{V4L2_PIX_FMT_YUYV});
    EXPECT_EQ(kernel->Counts().Opens, kernel->Counts().Closes);
}

// Pins the exact wording, spaces included: the H264 row, a format without a known subtype, has two
// blanks after UnKnown and 0 bits. The rows leave out the beginning that all descriptions share,
// which is put back before comparing.
TEST(FormatNames, DescriptionLines) {
    const std::pair<std::uint32_t, const char*> cases[] = {
        {V4L2_PIX_FMT_YUYV, "Sub Type: YUY2 Format: VideoInfo YUY2 640X480, 16 bits"},
        // B,G,R in memory is what other systems' capture dialogs call RGB24.
        {V4L2_PIX_FMT_BGR24, "Sub Type: RGB24 Format: VideoInfo RGB 640X480, 24 bits"},
        {V4L2_PIX_FMT_RGB24, "Sub Type: RGB3 Format: VideoInfo RGB3 640X480, 24 bits"},
        {V4L2_PIX_FMT_MJPEG, "Sub Type: MJPG Format: VideoInfo MJPG 640X480, 24 bits"},
        {V4L2_PIX_FMT_UYVY, "Sub Type: UYVY Format: VideoInfo UYVY 640X480, 16 bits"},
        {V4L2_PIX_FMT_NV12, "Sub Type: NV12 Format: VideoInfo NV12 640X480, 12 bits"},
        {V4L2_PIX_FMT_YUV420, "Sub Type: I420 Format: VideoInfo I420 640X480, 12 bits"},
        {V4L2_PIX_FMT_GREY, "Sub Type: Y800 Format: VideoInfo Y800 640X480, 8 bits"},
        {V4L2_PIX_FMT_H264, "Sub Type: UnKnown  Format: VideoInfo H264 640X480, 0 bits"},
    };
    for (const auto& [fourCC, tail] : cases)
        EXPECT_EQ(DescribeFormat(fourCC, 640, 480), std::string("Major Type: Video - ") + tail);
}

} // namespace
} // namespace awacam::test
