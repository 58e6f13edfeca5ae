/*
 * Checks capture from the vivid driver in the order a program uses it: list the camera and its
 * formats, then stream in each format and compare the picture with the known colour bars. The
 * fixture supplies the back end and the watched I/O, and checks after each test that no additional
 * node descriptor is left open.
 */
#include "vivid_fixture.h"

namespace awacam::test {
namespace {

TEST_F(TVividTest, ListsOneCameraWithIts640x480FormatsInTheDriversOrder) {
    const std::vector<TVideoDevice> devices = Backend.ListDevices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].FriendlyName, "vivid");
    EXPECT_EQ(devices[0].Id, kVividNode);
    std::vector<std::string> got;
    for (const TVideoFormat& f : Backend.ListFormats(devices[0])) {
        got.push_back(FourCCText(f.FourCC));
        EXPECT_EQ(f.Width, 640);
        EXPECT_EQ(f.Height, 480);
    }
    // Of the driver's many formats, those we decode, in its order.
    const std::vector<std::string> want = {"YUYV", "UYVY", "YU12", "NV12", "GREY", "RGB3", "BGR3"};
    EXPECT_EQ(got, want);
}

// Each format gives the bars upright, not mirrored, in B,G,R, whether the driver packs its
// lines or pads them.
TEST_F(TVividTest, EveryFormatShowsTheBars) {
    const std::uint32_t formats[] = {V4L2_PIX_FMT_YUYV, V4L2_PIX_FMT_UYVY, V4L2_PIX_FMT_YUV420,
                                     V4L2_PIX_FMT_NV12, V4L2_PIX_FMT_GREY, V4L2_PIX_FMT_RGB24,
                                     V4L2_PIX_FMT_BGR24};
    // 2048 is more than the widest packed row, 640 x 3 = 1920 bytes, so a line of that length has
    // padding in every format.
    for (const std::uint32_t bytesPerLine : {0u, 2048u}) {
        for (const std::uint32_t fourCC : formats) {
            SCOPED_TRACE(FourCCText(fourCC) + ", " + std::to_string(bytesPerLine) +
                         " bytes per line asked");
            Io->AskBytesPerLine = bytesPerLine;
            // The stream lives for one pass, so it is destroyed before the next one starts on the
            // same node.
            auto stream = Start(fourCC);
            if (bytesPerLine != 0) {
                EXPECT_EQ(Io->GotBytesPerLine, bytesPerLine);
            }
            ASSERT_TRUE(NextFrame(*stream));
            TBitmap bmp;
            stream->GetBitmap(bmp);
            const bool grey = fourCC == V4L2_PIX_FMT_GREY;
            EXPECT_EQ(BarsMismatch(bmp, false, grey), "");
            EXPECT_EQ(TakenError(*stream), "");
        }
    }
}

} // namespace
} // namespace awacam::test
