/*
 * Runs capture streams of the V4L2 backend against a fake kernel, so that frames, damaged buffers,
 * lost devices, silence and refused starts can be produced on demand and the calls made can be
 * counted. A test describes a camera node, starts a stream in one of its formats, then pushes
 * frames or injects a failure through the kernel and reads pictures and errors back from the
 * stream. Tests wait for a picture, an error or a count before they judge, as a pushed frame need
 * not have arrived when the push returns.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "fake_kernel.h"
#include "format_names.h"
#include "frame_fixtures.h"
#include "taken_error.h"
#include "v4l2_backend.h"
#include "wait_until.h"

namespace awacam::test {
namespace {

using ::testing::HasSubstr;

const std::string kNode = "/dev/video0";
// The device as error messages must show it: its name, then its node in brackets.
const std::string kLabel = "USB Camera (/dev/video0)";

class V4l2Stream : public ::testing::Test {
protected:
    // Gives the kernel one camera with two formats and lists it as a program would, filling Camera
    // and Formats for Start. The tweak changes the node before the kernel receives it. It returns
    // void because ASSERT needs that, and a failed ASSERT leaves only this helper.
    void SetUpCamera(const std::function<void(TFakeNode&)>& tweak = {}) {
        auto nodes = UvcCamera(0, "USB Camera", "usb-1",
                               {{V4L2_PIX_FMT_YUYV, Discrete({{640, 480}})},
                                {V4L2_PIX_FMT_MJPEG, Discrete({{640, 480}})}});
        nodes[0].PaddingPerLine = 64; // the stride comes from the driver, not the width
        if (tweak)
            tweak(nodes[0]);
        Kernel->AddNodes(nodes);
        Camera = Backend.ListDevices().at(0);
        Formats = Backend.ListFormats(Camera);
        ASSERT_EQ(Formats.size(), 2u);
    }

    // Picks the first listed format with this pixel code, so Formats must be filled first. An
    // unlisted code throws, since ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<TCaptureStream> Start(std::uint32_t fourCC) {
        for (const TVideoFormat& f : Formats)
            if (f.FourCC == fourCC)
                return Backend.Start(Camera, f);
        throw std::logic_error("format not offered");
    }

    int Returned() const { return Kernel->Counts().FramesReturned; }

    // Everything the stream took is given back: the node closed, no buffer mapped.
    void ExpectReleased() const {
        // These are totals since the kernel was made, so the stream must be destroyed before this
        // is called.
        const TFakeCounts c = Kernel->Counts();
        EXPECT_EQ(c.Opens, c.Closes);
        EXPECT_EQ(c.Mmaps, c.Munmaps);
    }

    // Declared before Backend, which is built from it: members are initialised in this order.
    std::shared_ptr<TFakeKernel> Kernel = std::make_shared<TFakeKernel>();
    TV4l2Backend Backend{Kernel};
    TVideoDevice Camera;
    std::vector<TVideoFormat> Formats;
};

std::vector<std::uint8_t> Padded(const TBitmap& picture) {
    // YUYV takes 2 bytes a pixel, so a line is 640 * 2 + 64 = 1344 bytes. The 64 must match
    // PaddingPerLine in SetUpCamera.
    return EncodeFrame(V4L2_PIX_FMT_YUYV, picture, 640 * 2 + 64);
}

TEST_F(V4l2Stream, FramesReachGetBitmapUprightAndConverted) {
    SetUpCamera();
    const TBitmap picture = Quadrants(640, 480);
    const std::pair<std::uint32_t, std::vector<std::uint8_t>> cases[] = {
        {V4L2_PIX_FMT_YUYV, Padded(picture)},
        {V4L2_PIX_FMT_MJPEG, EncodeJpeg(picture)},
    };
    for (const auto& [fourCC, frame] : cases) {
        SCOPED_TRACE(FourCCText(fourCC));
        {
            // The inner block ends the stream's life before the counts after it are read.
            auto stream = Start(fourCC);
            TBitmap bmp;
            stream->GetBitmap(bmp);
            EXPECT_TRUE(bmp.Empty()); // nothing before the first frame
            Kernel->PushFrame(kNode, frame);
            ASSERT_TRUE(WaitUntil([&] {
                stream->GetBitmap(bmp);
                return !bmp.Empty();
            }));
            EXPECT_EQ(bmp.Width(), 640);
            EXPECT_EQ(bmp.Height(), 480);
            // Colour conversion and JPEG both lose a little, so a small error is allowed instead
            // of asking for equal bytes.
            EXPECT_LE(QuadrantError(bmp), 8);
            EXPECT_EQ(TakenError(*stream), "");
        }
        // Both cases share one kernel, so on the second pass these totals cover two streams.
        // Comparing them in pairs holds for either pass.
        const TFakeCounts c = Kernel->Counts();
        EXPECT_EQ(c.Mmaps, c.Munmaps);
        EXPECT_GT(c.Mmaps, 0);
        EXPECT_EQ(c.StreamOffs, c.StreamOns);
        EXPECT_EQ(c.BuffersFreed, c.StreamOns);
        ExpectReleased();
    }
}

// Buffers the driver flags as damaged are skipped, even when their picture decodes, and a
// corrupt JPEG is dropped: the picture the tick holds stays the last good one.
TEST_F(V4l2Stream, DamagedFramesAreNotShown) {
    SetUpCamera();
    auto stream = Start(V4L2_PIX_FMT_MJPEG);
    const auto good = EncodeJpeg(Quadrants(640, 480));
    Kernel->PushFrame(kNode, good);
    // Once the buffer is back with the driver the picture must be ready, so GetBitmap is called
    // once here and not polled.
    ASSERT_TRUE(Kernel->WaitFor([](const TFakeCounts& c) { return c.FramesReturned >= 1; }));
    TBitmap bmp;
    stream->GetBitmap(bmp);
    ASSERT_FALSE(bmp.Empty());
    TBitmap preview;
    // GetBitmap has already fetched this frame, yet it must still count as new for the preview.
    // Neither 640 / 61 nor 480 / 44 is a whole number, so the scaling cannot simply take every nth
    // pixel.
    EXPECT_TRUE(stream->GetPreview(preview, 61, 44));
    EXPECT_EQ(preview.Width(), 61);
    EXPECT_LE(QuadrantError(preview), 12);
    EXPECT_FALSE(stream->GetPreview(preview, 61, 44)); // no new frame since

    const TBitmap shown = bmp;
    // Noise looks nothing like the picture shown, so a frame wrongly let through would change the
    // bytes. It also compresses badly, which leaves well over the 3000 bytes that the cut case
    // keeps.
    const auto other = EncodeJpeg(Noise(640, 480, 3));
    const struct {
        const char* Name;
        std::vector<std::uint8_t> Bytes;
        std::uint32_t Flags;
    } damaged[] = {
        {"flagged", other, V4L2_BUF_FLAG_ERROR},
        {"cut short", {other.begin(), other.begin() + 3000}, 0},
    };
    // The good frame is already counted, so the flagged one waits for a total of 2 and the cut one
    // for 3. Skipped buffers must go back to the driver too, or these waits would run out.
    int returned = 1;
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.Name);
        Kernel->PushFrame(kNode, d.Bytes, d.Flags);
        ++returned;
        ASSERT_TRUE(
            Kernel->WaitFor([&](const TFakeCounts& c) { return c.FramesReturned >= returned; }));
        stream->GetBitmap(bmp);
        EXPECT_TRUE(SameBytes(bmp, shown));
        EXPECT_FALSE(stream->GetPreview(preview, 61, 44));
    }
    EXPECT_EQ(TakenError(*stream), "");
}

struct TLossCase {
    const char* Name;
    std::function<void(TFakeKernel&)> Break;
};

// Unplugged (the calls fail), or woken by poll with an error and no buffer to take.
TEST_F(V4l2Stream, LostDeviceMidStreamIsReportedOnce) {
    const TLossCase cases[] = {
        {"ENODEV", [](TFakeKernel& k) { k.Unplug(kNode, ENODEV); }},
        {"EIO", [](TFakeKernel& k) { k.Unplug(kNode, EIO); }},
        {"poll error only", [](TFakeKernel& k) { k.FailPoll(kNode); }},
    };
    for (const TLossCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new kernel has the node back and its counts at zero. Backend is replaced as well,
        // since the old one was made from the previous kernel.
        Kernel = std::make_shared<TFakeKernel>();
        Backend = TV4l2Backend(Kernel);
        SetUpCamera();
        {
            auto stream = Start(V4L2_PIX_FMT_YUYV);
            Kernel->PushFrame(kNode, Padded(Quadrants(640, 480)));
            ASSERT_TRUE(
                Kernel->WaitFor([](const TFakeCounts& c) { return c.FramesReturned >= 1; }));
            c.Break(*Kernel);
            std::string error;
            // Reading the error also takes it, so the condition keeps the text as it tests it. A
            // second read must come back empty.
            ASSERT_TRUE(WaitUntil([&] { return !(error = TakenError(*stream)).empty(); }));
            EXPECT_THAT(error, HasSubstr("取り外されました"));
            EXPECT_THAT(error, HasSubstr(kLabel));
            EXPECT_EQ(TakenError(*stream), "");
            TBitmap bmp;
            stream->GetBitmap(bmp);
            EXPECT_FALSE(bmp.Empty()); // the last picture stays available
        }
        ExpectReleased();
    }
}

// A stream that delivers nothing is restarted once; if it stays silent the user hears
// of it once.
TEST_F(V4l2Stream, SilentStreamIsRestartedOnceThenReported) {
    SetUpCamera();
    auto stream = Start(V4L2_PIX_FMT_YUYV);
    Kernel->SetSilent(kNode, true);
    std::string error;
    // The silence before the restart and the one after it must both run out within WaitUntil's 20
    // seconds.
    ASSERT_TRUE(WaitUntil([&] { return !(error = TakenError(*stream)).empty(); }));
    EXPECT_THAT(error, HasSubstr("映像が届きません"));
    const TFakeCounts c = Kernel->Counts();
    // One STREAMON from the start and one from the restart; the single STREAMOFF lies between
    // them, as the stream is still running.
    EXPECT_EQ(c.StreamOns, 2);
    EXPECT_EQ(c.StreamOffs, 1);
    EXPECT_EQ(TakenError(*stream), "");

    // The restart handed the buffers back to the driver, so pictures flow again.
    Kernel->SetSilent(kNode, false);
    Kernel->PushFrame(kNode, Padded(Quadrants(640, 480)));
    TBitmap bmp;
    ASSERT_TRUE(WaitUntil([&] {
        stream->GetBitmap(bmp);
        return !bmp.Empty();
    }));
    EXPECT_LE(QuadrantError(bmp), 8);
}

// One way for a start to fail: Tweak prepares the node for it, and Phrase is a part of the message
// that the user must then see.
struct TStartCase {
    const char* Name;
    std::function<void(TFakeNode&)> Tweak;
    const char* Phrase;
};

TEST_F(V4l2Stream, StartFailuresExplainThemselves) {
    const TStartCase cases[] = {
        {"no permission", [](TFakeNode& n) { n.OpenError = EACCES; }, "video グループ"},
        {"busy at open", [](TFakeNode& n) { n.OpenError = EBUSY; }, "他のプログラムが使用中"},
        {"busy at S_FMT", [](TFakeNode& n) { n.SetFormatError = EBUSY; }, "他のプログラムが使用中"},
        {"busy at STREAMON", [](TFakeNode& n) { n.StreamOnError = EBUSY; },
         "他のプログラムが使用中"},
        {"no bandwidth", [](TFakeNode& n) { n.StreamOnError = ENOSPC; }, "MJPG を選ぶ"},
        {"refused format",
         [](TFakeNode& n) {
             // A driver may accept S_FMT and still answer with another format, so success of the
             // call is not enough: the answer has to be compared with the 640x480 YUYV asked for.
             n.FormatAnswer = {V4L2_PIX_FMT_MJPEG, 1280, 720};
         },
         "MJPG 1280x720 が返されました"},
        {"refused pixel format only",
         [](TFakeNode& n) {
             // The size matches here, so only a comparison of the pixel format notices the
             // difference.
             n.FormatAnswer = {V4L2_PIX_FMT_MJPEG, 640, 480};
         },
         "MJPG 640x480 が返されました"},
        {"refused size only",
         [](TFakeNode& n) {
             // Only the height differs, 360 against 480, so the size has to be compared as well.
             n.FormatAnswer = {V4L2_PIX_FMT_YUYV, 640, 360};
         },
         "YUYV 640x360 が返されました"},
        {"other failure", [](TFakeNode& n) { n.SetFormatError = EINVAL; }, "VIDIOC_S_FMT"},
    };
    for (const TStartCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Kernel = std::make_shared<TFakeKernel>();
        Backend = TV4l2Backend(Kernel);
        auto nodes =
            UvcCamera(0, "USB Camera", "usb-1", {{V4L2_PIX_FMT_YUYV, Discrete({{640, 480}})}});
        c.Tweak(nodes[0]);
        Kernel->AddNodes(nodes);
        // As the dialog listed them before the camera turned out busy or locked.
        Camera = {"USB Camera", kNode};
        Formats = {{V4L2_PIX_FMT_YUYV, 640, 480, 16, ""}};
        // Only a TCameraError counts as an explained failure; an exception of an unrelated type is
        // not caught here and fails the test.
        try {
            Start(V4L2_PIX_FMT_YUYV);
            ADD_FAILURE() << "started";
        } catch (const TCameraError& e) {
            EXPECT_THAT(e.what(), HasSubstr(c.Phrase));
            EXPECT_THAT(e.what(), HasSubstr(kLabel));
        }
        // Some cases fail after the node was opened, so a start that throws must also close and
        // unmap what it had taken.
        ExpectReleased();
    }
}

} // namespace
} // namespace awacam::test
