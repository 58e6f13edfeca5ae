#include <gtest/gtest.h>
#include <linux/videodev2.h>

#include <algorithm>

#include "format_names.h"
#include "frame_convert.h"
#include "frame_fixtures.h"

namespace awacam::test {
namespace {

struct TRawCase {
    std::uint32_t FourCC;
    int Tolerance; // YUV goes through fixed-point BT.601 and chroma subsampling
};

const TRawCase kRawCases[] = {
    {V4L2_PIX_FMT_YUYV, 6},   {V4L2_PIX_FMT_UYVY, 6},  {V4L2_PIX_FMT_NV12, 6},
    {V4L2_PIX_FMT_YUV420, 6}, {V4L2_PIX_FMT_RGB24, 0}, {V4L2_PIX_FMT_BGR24, 0},
    {V4L2_PIX_FMT_GREY, 1},
};

int MinStride(std::uint32_t fourCC, int w) {
    if (fourCC == V4L2_PIX_FMT_YUYV || fourCC == V4L2_PIX_FMT_UYVY)
        return (w + 1) / 2 * 4;
    if (fourCC == V4L2_PIX_FMT_RGB24 || fourCC == V4L2_PIX_FMT_BGR24)
        return w * 3;
    if (fourCC == V4L2_PIX_FMT_NV12 || fourCC == V4L2_PIX_FMT_YUV420)
        return (w + 1) / 2 * 2;
    return w;
}

// Every raw format, packed and with padded lines, at the game's size and at an odd one,
// comes out upright, unmirrored and in the right colours.
TEST(ConvertFrame, RawFormatsHonourStrideAndOrientation) {
    const std::pair<int, int> sizes[] = {{640, 480}, {33, 17}};
    for (const TRawCase& c : kRawCases)
        for (auto [w, h] : sizes)
            for (int padding : {0, 40}) {
                SCOPED_TRACE(FourCCText(c.FourCC) + " " + std::to_string(w) + "x" +
                             std::to_string(h) + " padding " + std::to_string(padding));
                const int stride = padding == 0 ? 0 : MinStride(c.FourCC, w) + padding;
                const auto frame = EncodeFrame(c.FourCC, Quadrants(w, h), stride);
                TBitmap out;
                ASSERT_TRUE(
                    ConvertFrame({c.FourCC, w, h, stride}, frame.data(), frame.size(), out));
                ASSERT_EQ(out.Width(), w);
                ASSERT_EQ(out.Height(), h);
                EXPECT_LE(QuadrantError(out, c.FourCC == V4L2_PIX_FMT_GREY), c.Tolerance);
            }
}

// A buffer one byte short, or a stride shorter than a line, is refused before any read,
// and the picture the caller holds stays as it was.
TEST(ConvertFrame, ShortInputLeavesPictureUnchanged) {
    const TBitmap before = Noise(8, 8, 1);
    for (const TRawCase& c : kRawCases) {
        SCOPED_TRACE(FourCCText(c.FourCC));
        const auto frame = EncodeFrame(c.FourCC, Quadrants(640, 480));
        TBitmap out = before;
        EXPECT_FALSE(ConvertFrame({c.FourCC, 640, 480, 0}, frame.data(), frame.size() - 1, out));
        EXPECT_FALSE(ConvertFrame({c.FourCC, 640, 480, MinStride(c.FourCC, 640) - 1}, frame.data(),
                                  frame.size(), out));
        EXPECT_FALSE(ConvertFrame({c.FourCC, 0, 480, 0}, frame.data(), frame.size(), out));
        EXPECT_TRUE(SameBytes(out, before));
    }
    const std::uint8_t byte = 0;
    TBitmap out = before;
    EXPECT_FALSE(ConvertFrame({V4L2_PIX_FMT_H264, 1, 1, 0}, &byte, 1, out));
    EXPECT_TRUE(SameBytes(out, before));
}

TEST(ConvertFrame, JpegDecodesToBgr) {
    const auto jpeg = EncodeJpeg(Quadrants(640, 480));
    for (std::uint32_t fourCC : {V4L2_PIX_FMT_MJPEG, V4L2_PIX_FMT_JPEG}) {
        TBitmap out;
        ASSERT_TRUE(ConvertFrame({fourCC, 640, 480, 0}, jpeg.data(), jpeg.size(), out));
        EXPECT_EQ(out.Width(), 640);
        EXPECT_EQ(out.Height(), 480);
        EXPECT_LE(QuadrantError(out), 8);
    }
}

// A JPEG cut short or damaged would decode into a half-grey picture; it must be refused
// whole, as must one whose header gives another size than the stream's. Each comes after
// a good frame, whose tables a frame lacking its own must not borrow.
TEST(ConvertFrame, DamagedJpegIsRefusedWhole) {
    const auto jpeg = EncodeJpeg(Noise(640, 480, 7), 90);
    std::vector<std::vector<std::uint8_t>> bad;
    for (std::size_t keep : {std::size_t{2}, std::size_t{200}, jpeg.size() / 2, jpeg.size() - 2})
        bad.emplace_back(jpeg.begin(), jpeg.begin() + static_cast<long>(keep));
    auto marker = jpeg; // a restart marker where none belongs
    marker[jpeg.size() / 2] = 0xFF;
    marker[jpeg.size() / 2 + 1] = 0xD3;
    bad.push_back(marker);
    bad.push_back(std::vector<std::uint8_t>(5000, 0x42));
    auto untabled = jpeg; // the first quantisation table renamed: table 0 is never given
    const std::uint8_t dqt[] = {0xFF, 0xDB};
    const auto at = std::search(untabled.begin(), untabled.end(), dqt, dqt + 2);
    ASSERT_NE(at, untabled.end());
    ASSERT_EQ(at[4], 0x00);
    at[4] = 0x01;
    bad.push_back(untabled);

    const TBitmap before = Noise(8, 8, 2);
    for (std::size_t i = 0; i < bad.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        TBitmap good;
        ASSERT_TRUE(
            ConvertFrame({V4L2_PIX_FMT_MJPEG, 640, 480, 0}, jpeg.data(), jpeg.size(), good));
        TBitmap out = before;
        EXPECT_FALSE(
            ConvertFrame({V4L2_PIX_FMT_MJPEG, 640, 480, 0}, bad[i].data(), bad[i].size(), out));
        EXPECT_TRUE(SameBytes(out, before));
    }
    TBitmap out = before;
    EXPECT_FALSE(ConvertFrame({V4L2_PIX_FMT_MJPEG, 320, 240, 0}, jpeg.data(), jpeg.size(), out));
    EXPECT_TRUE(SameBytes(out, before));
}

TEST(ConvertPreview, SmallUprightPicture) {
    const TBitmap picture = Quadrants(640, 480);
    const auto jpeg = EncodeJpeg(picture);
    const auto yuyv = EncodeFrame(V4L2_PIX_FMT_YUYV, picture);
    TBitmap out;
    ASSERT_TRUE(
        ConvertPreview({V4L2_PIX_FMT_MJPEG, 640, 480, 0}, jpeg.data(), jpeg.size(), 61, 44, out));
    EXPECT_EQ(out.Width(), 61);
    EXPECT_EQ(out.Height(), 44);
    EXPECT_LE(QuadrantError(out), 12);
    ASSERT_TRUE(
        ConvertPreview({V4L2_PIX_FMT_YUYV, 640, 480, 0}, yuyv.data(), yuyv.size(), 61, 44, out));
    EXPECT_EQ(out.Width(), 61);
    EXPECT_LE(QuadrantError(out), 6);
    EXPECT_FALSE(ConvertPreview({V4L2_PIX_FMT_MJPEG, 640, 480, 0}, jpeg.data(), jpeg.size() / 2, 61,
                                44, out));
}

} // namespace
} // namespace awacam::test
