/*
 * Tests the playing of MJPEG files as if they were cameras, from raw bytes up to the pictures a
 * stream hands out. The first tests give built or damaged byte strings to SplitMjpeg; the later
 * ones write clips to a temporary directory, list them through TReplayBackend as devices, start a
 * stream and fetch pictures from it. Time is a plain variable that the streams read through a
 * clock function, so a test moves it by assignment, and in stepping mode the fetches alone advance
 * the clip. A bright square whose place depends on the frame tells which frame a picture shows.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <linux/videodev2.h>
#include <unistd.h>

#include "bitmaps.h"
#include "english_wording.h"
#include "mjpeg_clip.h"
#include "mjpeg_file.h"
#include "replay_backend.h"
#include "shown_name.h"
#include "taken_error.h"

namespace awacam {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using namespace std::chrono_literals;

// Joins the parts in order; an empty part adds nothing.
Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// The length is stored high byte first and counts its own two bytes but not the marker, so a
// payload of 4 bytes is written with length 00 06. The payload may be at most 65533 bytes, or the
// length no longer fits.
Bytes Segment(std::uint8_t marker, const Bytes& payload) {
    const std::size_t length = payload.size() + 2;
    return Cat({{0xFF, marker, static_cast<std::uint8_t>(length >> 8),
                 static_cast<std::uint8_t>(length & 0xFF)},
                payload});
}

// A frame built by hand to trip a splitter that searches for FF D9 or reads the scan
// naively: FF D9 inside a table segment and a segment between two scans, stuffed bytes,
// restart markers and fill bytes before the EOI. Its tables are not real, so it does not
// decode.
Bytes HandFrame() {
    const Bytes scanHeader{0x01, 0x01, 0x00, 0x00, 0x3F, 0x00};
    // The C0 segment gives the height as 01 E0 = 480 and the width as 02 80 = 640, so the splitter
    // reports the usual frame size although nothing here can be decoded.
    return Cat({{0xFF, 0xD8},
                Segment(0xDB, {0x00, 0xFF, 0xD9, 0x10}),
                Segment(0xC0, {0x08, 0x01, 0xE0, 0x02, 0x80, 0x01, 0x01, 0x11, 0x00}),
                Segment(0xDA, scanHeader),
                {0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56, 0xFF, 0xD7, 0x78},
                Segment(0xC4, {0xFF, 0xD9, 0xFF, 0xD8}),
                Segment(0xDA, scanHeader),
                {0x9A, 0xFF, 0xFF, 0xFF, 0xD9}});
}

// Returns the English text of the refusal. When nothing is thrown it returns a fixed text instead,
// so that a missing refusal shows up as a readable mismatch in the caller's check.
std::string SplitError(const Bytes& data) {
    try {
        SplitMjpeg(data.data(), data.size(), "clip.mjpeg");
    } catch (const TCameraError& e) {
        return test::English(e.Message());
    }
    return "(no error)";
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(MjpegSplit, WalksSegmentsAndScansInsteadOfSearchingForEndMarkers) {
    const Bytes a = testclip::EncodeFrame(0);
    // The comment segment has FF D9 in the middle of its text; a search for that pair would end
    // the frame there.
    const Bytes b = testclip::WithSegment(testclip::EncodeFrame(1), 0xFE, {'x', 0xFF, 0xD9, 'y'});
    const Bytes c = testclip::WithSegment(testclip::EncodeFrame(2, 640, 480, true), 0xE1,
                                          {0xFF, 0xD9, 0xFF, 0xD8});
    const Bytes hand = HandFrame();
    const Bytes clip = Cat({a, b, hand, c, hand});

    const std::vector<TMjpegFrame> frames = SplitMjpeg(clip.data(), clip.size(), "clip");

    const std::vector<std::size_t> sizes{a.size(), b.size(), hand.size(), c.size(), hand.size()};
    ASSERT_EQ(frames.size(), sizes.size());
    // The frames must lie end to end: each offset is the sum of the sizes before it, so no byte is
    // lost or counted twice between frames.
    std::size_t offset = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_EQ(frames[i].Offset, offset) << "frame " << i;
        EXPECT_EQ(frames[i].Size, sizes[i]) << "frame " << i;
        EXPECT_EQ(frames[i].Width, 640) << "frame " << i;
        EXPECT_EQ(frames[i].Height, 480) << "frame " << i;
        offset += sizes[i];
    }
}

TEST(MjpegSplit, DamagedDataIsRefusedWithWhatIsWrong) {
    const Bytes hand = HandFrame();
    // A complete scan segment with one byte of data but no frame header before it, used by the
    // last case.
    const Bytes scan = Cat({Segment(0xDA, {0x01, 0x01, 0x00, 0x00, 0x3F, 0x00}), {0x12}});
    // The same kind of junk gets a different message by its place: at the start the file holds no
    // JPEG frame, after a whole frame the message says which frame it follows. The length 00 01 is
    // refused because a length includes its own two bytes and so cannot be below 2.
    const struct {
        Bytes data;
        std::string says;
    } cases[] = {
        {{}, "is empty"},
        {{'h', 'e', 'l', 'l', 'o'}, "holds no JPEG frame"},
        {{0x00, 0x00, 0x00, 0x00}, "holds no JPEG frame"},
        {Cat({hand, {'x', 'y', 'z'}}), "not a JPEG frame after frame 1"},
        {Cat({hand, {0x00}}), "not a JPEG frame after frame 1"},
        {{0xFF, 0xD8, 0x12, 0x34}, "a marker was expected"},
        {{0xFF, 0xD8, 0xFF, 0xFE, 0x00, 0x01, 0xFF, 0xD9}, "segment length below 2"},
        {{0xFF, 0xD8, 0xFF, 0xD9}, "before any image data"},
        {{0xFF, 0xD8, 0xFF, 0xD8}, "second start of image"},
        {Cat({{0xFF, 0xD8}, scan, {0xFF, 0xD9}}), "image data before the frame header"},
    };
    for (const auto& c : cases) {
        const std::string message = SplitError(c.data);
        EXPECT_TRUE(Contains(message, "clip.mjpeg")) << message;
        EXPECT_TRUE(Contains(message, c.says)) << message;
    }
}

TEST(MjpegSplit, EveryCutInsideAFrameIsReportedAsCutShort) {
    const Bytes hand = HandFrame();
    const Bytes clip = Cat({hand, hand});
    // Starts at 2, where the first frame's start marker is whole.
    for (std::size_t cut = 2; cut < clip.size(); ++cut) {
        // A cut exactly between the frames leaves one complete frame, which is a valid clip.
        if (cut == hand.size())
            continue;
        const std::string message = SplitError(Bytes(clip.begin(), clip.begin() + cut));
        // The first cut past the boundary leaves a lone FF after frame 1, and even that has to be
        // reported as the beginning of frame 2.
        const std::string frame = cut < hand.size() ? "frame 1" : "frame 2";
        EXPECT_TRUE(Contains(message, "ends inside " + frame + " (the file is cut short)"))
            << "cut at " << cut << ": " << message;
    }
}

// Which place of the synthetic clip shows its square, or -1 for none or several.
int FrameShown(const TBitmap& bmp) {
    // Also keeps the reads below inside the image, since their positions are meant for 640 x 480;
    // an empty bitmap gives -1 here.
    if (bmp.Width() != 640 || bmp.Height() != 480)
        return -1;
    int shown = -1;
    for (int k = 0; k < testclip::Places; ++k) {
        // One pixel, 16 in from the square's left and top edges, stands for the whole square, away
        // from edges that JPEG compression may blur.
        const std::uint8_t* p =
            bmp.ScanLine(testclip::SquareTop + 16) + 3 * (testclip::SquareLeft(k) + 16);
        // The limit is 200 rather than 255 because JPEG is lossy and white may come back slightly
        // darker.
        if (p[0] > 200 && p[1] > 200 && p[2] > 200) {
            if (shown >= 0)
                return -1;
            shown = k;
        }
    }
    return shown;
}

// Gives each test a directory of its own and a clock that stands still until the test moves it.
class ReplayFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the XXXXXX in place, so it needs a writable string, and the result is
        // read back from that same string.
        std::string pattern = (fs::temp_directory_path() / "awacam-replay-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        FDir = pattern;
    }
    void TearDown() override { fs::remove_all(FDir); }

    // Creates missing parent directories, so a name may contain slashes. The returned path is what
    // a backend is given and what it uses as the device's Id.
    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = (FDir / name).string();
        fs::create_directories(fs::path(path).parent_path());
        testclip::WriteFile(path, bytes);
        return path;
    }
    // Only builds the path and creates nothing, which is how a test names a missing file.
    std::string Path(const std::string& name) const { return (FDir / name).string(); }

    fs::path FDir;
    // Starts at 5 s, so a test can also set the clock a little before a stream's start without
    // going below zero.
    std::chrono::nanoseconds FNow = 5s;
    // Reads FNow at every call, so an assignment reaches streams that are already running. It
    // refers to the fixture and must not be used after it is gone.
    TReplayClock FClock = [this] { return FNow; };
};

// Devices come in the order of the paths given. The name is the last part of the path, while the
// Id keeps the whole path, which tells apart files of the same name in different directories.
TEST_F(ReplayFiles, EachFileIsADeviceWithTheOneMjpegFormat) {
    const std::string a = Write("sub/dir/wave.mjpeg", testclip::MakeClip(2));
    const std::string b = Write("still", testclip::MakeClip(1));
    TReplayBackend backend({a, b});

    const std::vector<TVideoDevice> devices = backend.ListDevices();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].FriendlyName, "wave.mjpeg");
    EXPECT_EQ(devices[0].Id, a);
    EXPECT_EQ(devices[1].FriendlyName, "still");
    EXPECT_EQ(devices[1].Id, b);

    for (const TVideoDevice& device : devices) {
        const std::vector<TVideoFormat> formats = backend.ListFormats(device);
        ASSERT_EQ(formats.size(), 1u);
        EXPECT_EQ(formats[0].Description,
                  "Major Type: Video - Sub Type: MJPG Format: VideoInfo MJPG 640X480, 24 bits");
        EXPECT_EQ(formats[0].FourCC, static_cast<std::uint32_t>(V4L2_PIX_FMT_MJPEG));
        EXPECT_EQ(formats[0].Width, 640);
        EXPECT_EQ(formats[0].Height, 480);
        EXPECT_EQ(formats[0].BitCount, 24);
        EXPECT_NE(backend.Start(device, formats[0]), nullptr);
    }
}

TEST_F(ReplayFiles, OnlyItsOwnFilesAndFormatAreStarted) {
    const std::string a = Write("a.mjpeg", testclip::MakeClip(1));
    TReplayBackend backend({a});
    // The stranger is a good clip on disk, so it can only be refused for not being one of the
    // backend's files.
    const TVideoDevice stranger{"b.mjpeg", Write("b.mjpeg", testclip::MakeClip(1))};
    EXPECT_TRUE(backend.ListFormats(stranger).empty());
    EXPECT_THROW(backend.Start(stranger, TReplayBackend::MjpegFormat()), TCameraError);

    // Differs from the accepted format in FourCC alone, so that must be what refuses it.
    TVideoFormat yuyv = TReplayBackend::MjpegFormat();
    yuyv.FourCC = V4L2_PIX_FMT_YUYV;
    EXPECT_THROW(backend.Start(backend.ListDevices()[0], yuyv), TCameraError);
}

TEST_F(ReplayFiles, ARateOutsideItsRangeIsRefused) {
    // NaN is a case of its own because every ordered comparison with it is false, so a check
    // written as "too low or too high" would let it through. The empty file list leaves the rate
    // as the only possible cause.
    for (double fps : {0.0, -30.0, std::nan(""), 1e9}) {
        EXPECT_THROW(TReplayBackend({}, fps), std::invalid_argument) << fps;
    }
}

TEST_F(ReplayFiles, BadFilesAreListedWithoutFormatsAndRefusedWithTheirMessage) {
    const Bytes clip = testclip::MakeClip(3);
    const std::string big = Path("big.mjpeg");
    testclip::WriteFile(big, {});
    // One byte over the limit, the smallest size that has to be refused.
    fs::resize_file(big, TMjpegFile::MaxBytes + 1); // sparse: nothing is written
    fs::create_directory(Path("folder.mjpeg"));

    const struct {
        std::string path;
        std::string says;
    } cases[] = {
        {Path("missing.mjpeg"), "cannot be opened: No such file or directory"},
        {Write("empty.mjpeg", {}), "is empty"},
        {Write("cut.mjpeg", Bytes(clip.begin(), clip.end() - 1000)), "ends inside frame 3"},
        {Write("notes.txt", {'n', 'o', 't', ' ', 'v', 'i', 'd', 'e', 'o', '\n'}),
         "holds no JPEG frame"},
        {Write("small.mjpeg", testclip::MakeClip(2, 320, 240)),
         "has a frame of 320 x 240 pixels (frame 1); only 640 x 480"},
        {Write("mixed.mjpeg", Cat({testclip::MakeClip(1), testclip::EncodeFrame(1, 320, 240)})),
         "320 x 240 pixels (frame 2)"},
        {Path("folder.mjpeg"), "is not a regular file"},
        {big, "is more than 512 MiB; replay clips are read whole and may be at most 512 MiB"},
    };
    std::vector<std::pair<std::string, std::string>> all;
    for (const auto& c : cases)
        all.emplace_back(c.path, c.says);
    // Frames that split but do not decode: the first is tried when the file is read.
    const std::pair<const char*, testclip::TUndecodable> undecodable[] = {
        {"ycck.mjpeg", testclip::TUndecodable::Ycck},
        {"cmyk.mjpeg", testclip::TUndecodable::Cmyk},
        {"lossless.mjpeg", testclip::TUndecodable::Lossless},
        {"12bit.mjpeg", testclip::TUndecodable::TwelveBit},
        {"scan.mjpeg", testclip::TUndecodable::DamagedScan},
    };
    for (const auto& [name, kind] : undecodable) {
        const Bytes frame = testclip::UndecodableFrame(kind);
        // Shows that the splitter accepts the frame, so the refusal further down comes from
        // decoding it.
        ASSERT_EQ(SplitMjpeg(frame.data(), frame.size(), name).size(), 1u) << name;
        // Good frames follow the bad one, and the file is refused all the same: the first frame
        // decides.
        all.emplace_back(Write(name, Cat({frame, clip})), "cannot be decoded: its first frame");
    }
    // A bad file stays in the device list under its name, has no formats, and gives its reason
    // only when it is started.
    for (const auto& [path, says] : all) {
        TReplayBackend backend({path});
        const TVideoDevice device = backend.ListDevices().at(0);
        EXPECT_EQ(device.FriendlyName, fs::path(path).filename().string());
        EXPECT_TRUE(backend.ListFormats(device).empty()) << path;
        try {
            backend.Start(device, TReplayBackend::MjpegFormat());
            ADD_FAILURE() << path << " was started";
        } catch (const TCameraError& e) {
            const std::string message = test::English(e.Message());
            EXPECT_TRUE(Contains(message, "\"" + path + "\"")) << message;
            EXPECT_TRUE(Contains(message, says)) << message;
        }
    }
}

TEST_F(ReplayFiles, SteppingHandsEachFrameInTurnAndLoops) {
    Bytes clip = testclip::MakeClip(2);
    // This frame and the next carry an FF D9 inside a comment and another encoding, so stepping is
    // checked on more than plain frames.
    const Bytes commented = testclip::WithSegment(testclip::EncodeFrame(2), 0xFE, {0xFF, 0xD9});
    clip = Cat({clip, commented, testclip::EncodeFrame(3, 640, 480, true)});
    TReplayBackend backend({Write("steps.mjpeg", clip)}, 30, true, FClock);
    auto stream = backend.Start(backend.ListDevices()[0], TReplayBackend::MjpegFormat());

    std::vector<int> shown;
    for (int tick = 0; tick < 9; ++tick) {
        // A new bitmap at each tick: a fetch that delivered nothing would show as -1 instead of
        // repeating the last picture.
        TBitmap bmp;
        stream->GetBitmap(bmp); // the clock stands still: only the calls advance
        shown.push_back(FrameShown(bmp));
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0}));
    EXPECT_EQ(test::TakenError(*stream), "");
}

TEST_F(ReplayFiles, ADamagedFrameLeavesThePictureAsItWas) {
    const Bytes clip = Cat({testclip::EncodeFrame(0), HandFrame(), testclip::EncodeFrame(2)});
    TReplayBackend backend({Write("damaged.mjpeg", clip)}, 30, true, FClock);
    auto stream = backend.Start(backend.ListDevices()[0], TReplayBackend::MjpegFormat());

    std::vector<int> shown;
    // Kept across the ticks, unlike a bitmap made anew each time, so that an untouched picture can
    // be seen. Tick 1 meets the damaged frame and still shows 0, tick 2 shows 2, and tick 3 has
    // looped to 0.
    TBitmap bmp;
    for (int tick = 0; tick < 4; ++tick) {
        stream->GetBitmap(bmp);
        shown.push_back(FrameShown(bmp));
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 2, 0}));
    EXPECT_EQ(test::TakenError(*stream), "");
}

// The tick's fetch: the same frame in turn, flipped on the way, and a damaged one skipped.
TEST_F(ReplayFiles, AMirroredFetchIsThePlainOneFlipped) {
    const Bytes clip = Cat({testclip::EncodeFrame(0), HandFrame(), testclip::EncodeFrame(2)});
    const std::string path = Write("mirrored.mjpeg", clip);
    // In stepping mode each fetch moves its stream on by one frame, so the two kinds of fetch need
    // separate streams to stay at the same frame.
    TReplayBackend plainBackend({path}, 30, true, FClock),
        mirroredBackend({path}, 30, true, FClock);
    auto plain = plainBackend.Start(plainBackend.ListDevices()[0], TReplayBackend::MjpegFormat());
    auto mirrored =
        mirroredBackend.Start(mirroredBackend.ListDevices()[0], TReplayBackend::MjpegFormat());
    // Both bitmaps live through the loop. At tick 1 the damaged frame leaves them alone, and b
    // must stay flipped once; flipping it again would make it equal to a.
    TBitmap a, b;
    for (int tick = 0; tick < 4; ++tick) {
        plain->GetBitmap(a);
        mirrored->GetMirroredBitmap(b);
        EXPECT_TRUE(test::SameBytes(b, test::Mirrored(a))) << tick;
    }
}

// A clip that stops decoding is reported once, as a camera that goes silent is: after two
// seconds of its playing time with no frame shown, by the steps or by the clock.
TEST_F(ReplayFiles, AClipThatStopsDecodingIsReportedOnce) {
    Bytes clip = testclip::EncodeFrame(0);
    // The clip has 31 frames, of which only the first decodes.
    for (int i = 0; i < 30; ++i)
        clip = Cat({clip, testclip::UndecodableFrame(testclip::TUndecodable::DamagedScan)});
    const std::string path = Write("stops.mjpeg", clip);
    for (const bool stepping : {true, false}) {
        // At 10 fps two seconds are 20 frames: frame 0 is shown at tick 0, ticks 1 to 20 fail, and
        // the report is due at tick 20 in both modes.
        TReplayBackend backend({path}, 10, stepping, FClock);
        auto stream = backend.Start(backend.ListDevices()[0], TReplayBackend::MjpegFormat());
        std::vector<int> reportedAt;
        std::string message;
        for (int tick = 0; tick < 40; ++tick) {
            TBitmap bmp;
            stream->GetBitmap(bmp);
            // Tick 31 is the start of the second loop, where frame 0 decodes again; that must not
            // lead to another report in the remaining ticks.
            EXPECT_EQ(bmp.Empty(), tick % 31 != 0) << tick; // only frame 0 decodes
            if (const std::optional<TMessage> error = stream->TakeError()) {
                reportedAt.push_back(tick);
                message = test::English(*error);
            }
            if (!stepping)
                FNow += 100ms; // one frame at 10 fps
        }
        // The message counts frames from 1, so the first bad frame, at index 1, is called frame 2.
        EXPECT_EQ(reportedAt, std::vector<int>{20}) << "stepping " << stepping;
        EXPECT_TRUE(Contains(message, "\"" + path + "\" cannot be decoded from frame 2 on"))
            << message;
    }
}

// A clip where most frames fail is reported though some decode, at whatever phase the
// 10 Hz ticks meet its 30 fps frames: a cut scan whose first frame decodes once a loop
// would otherwise keep a silent camera's two seconds from running out. A few damaged
// frames are only skipped.
TEST_F(ReplayFiles, AClipThatMostlyFailsToDecodeIsReported) {
    const Bytes good = testclip::EncodeFrame(0);
    const Bytes bad = testclip::UndecodableFrame(testclip::TUndecodable::DamagedScan);
    // At 30 fps the 30 frames last one second and a 10 Hz tick meets every third of them. With a
    // phase of 10 ms those are frames 0, 3, 6 and so on: of ten fetches per loop 1 decodes in the
    // first case, 4 in the second and 7 in the third, which is the only one left unreported.
    const struct {
        const char* name;
        int goodFrames; // the clip's first frames decode, the rest of its 30 do not
        bool reported;
    } cases[] = {
        {"cut-after-1", 1, true},
        {"cut-after-10", 10, true},
        {"cut-after-20", 20, false},
    };
    for (const auto& c : cases) {
        Bytes clip;
        for (int i = 0; i < 30; ++i) {
            const Bytes& frame = i < c.goodFrames ? good : bad;
            clip.insert(clip.end(), frame.begin(), frame.end());
        }
        const std::string path = Write(std::string(c.name) + ".mjpeg", clip);
        for (const auto phase : {0ms, 10ms, 20ms, 33ms, 50ms, 99ms}) {
            TReplayBackend backend({path}, 30, false, FClock);
            const std::chrono::nanoseconds start = FNow;
            auto stream = backend.Start(backend.ListDevices()[0], TReplayBackend::MjpegFormat());
            // Moved after Start, so the stream's time zero lies before the first tick by the
            // phase.
            FNow = start + phase;
            int reports = 0;
            std::optional<int> firstAt;
            std::string message;
            // 100 ticks are 10 s, or ten loops of the clip, long enough for a second report to
            // appear if there were one.
            for (int tick = 0; tick < 100; ++tick, FNow += 100ms) {
                TBitmap bmp;
                stream->GetBitmap(bmp);
                if (const std::optional<TMessage> error = stream->TakeError()) {
                    ++reports;
                    // Keeps the first tick on which an error came; later ones do not replace it.
                    firstAt = firstAt.value_or(tick);
                    message = test::English(*error);
                }
            }
            // Put back before the checks, because the continue below would skip a reset at the end
            // of the loop.
            FNow = start;
            SCOPED_TRACE(std::string(c.name) + ", ticks from " + std::to_string(phase.count()) +
                         " ms: " + message);
            if (!c.reported) {
                EXPECT_EQ(reports, 0);
                continue;
            }
            // Once, after two seconds of play.
            EXPECT_EQ(reports, 1);
            // The optional is read on the next line, so the test has to end here if no report
            // came.
            ASSERT_TRUE(firstAt);
            EXPECT_LE(*firstAt, 20);
            EXPECT_TRUE(Contains(message, "\"" + path + "\" cannot be decoded"));
        }
    }
}

// Each file is read once, whoever asks (the start-up check, the listing, every start),
// until it changes on disk; a stream keeps the clip it started with.
TEST_F(ReplayFiles, EachFileIsReadOnceUntilItChanges) {
    const Bytes clip = testclip::MakeClip(2);
    const std::string path = Write("once.mjpeg", clip);
    int reads = 0;
    // Counts the reads and passes each one to the real reader, so the clips themselves are
    // genuine.
    auto clips = std::make_shared<TClipCache>(std::vector{path}, [&](const std::string& p) {
        ++reads;
        return TClipCache::ReadClip(p);
    });
    // The backend shares this cache with the test, so a direct Get and the backend's own requests
    // draw on the same entry.
    TReplayBackend backend(clips, 30, true, FClock);
    const TVideoDevice device = backend.ListDevices().at(0);
    const TVideoFormat format = TReplayBackend::MjpegFormat();

    const auto checked = clips->Get(path);
    EXPECT_EQ(backend.ListFormats(device).size(), 1u);
    auto playing = backend.Start(device, format);
    EXPECT_NE(backend.Start(device, format), nullptr);
    // Compares pointers: the cache has to hand out the very same clip, not an equal one read
    // again.
    EXPECT_EQ(clips->Get(path), checked);
    EXPECT_EQ(reads, 1);

    // Changed: read again, and what is wrong now is kept as well as a good clip is.
    Write("once.mjpeg", Bytes(clip.begin(), clip.begin() + 100));
    // Two rounds of listing and starting make four requests for the broken file, but the count
    // rises only from 1 to 2, since the failure is remembered too.
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(backend.ListFormats(device).empty());
        EXPECT_THROW(backend.Start(device, format), TCameraError);
    }
    EXPECT_EQ(reads, 2);
    TBitmap bmp;
    // This stream was started before the file was cut and still plays its first frame from the
    // clip it holds.
    playing->GetBitmap(bmp);
    EXPECT_EQ(FrameShown(bmp), 0);

    // The old bytes are back, but the file has changed once more, so it is read a third time and
    // the remembered failure is dropped.
    Write("once.mjpeg", clip);
    EXPECT_EQ(backend.ListFormats(device).size(), 1u);
    EXPECT_EQ(reads, 3);
}

// The start-up check reads on its own thread while the dialog may ask for the same file:
// both get the one clip, read once (ThreadSanitizer runs this too).
TEST_F(ReplayFiles, ClipsAskedForFromSeveralThreadsAreReadOnce) {
    const std::string path = Write("shared.mjpeg", testclip::MakeClip(2));
    // Atomic because the reader runs on whichever thread asks first.
    std::atomic<int> reads{0};
    TClipCache clips({path}, [&](const std::string& p) {
        ++reads;
        return TClipCache::ReadClip(p);
    });
    // Sized before the threads start, so each one writes its own element and the vector never
    // moves them.
    std::vector<std::shared_ptr<const TMjpegFile>> got(4);
    std::vector<std::thread> threads;
    for (auto& clip : got)
        threads.emplace_back([&] { clip = clips.Get(path); });
    // Joining comes before the results are read; until then a thread may still be writing its
    // element.
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(reads, 1);
    for (const auto& clip : got)
        EXPECT_EQ(clip, got[0]);
}

// File names are bytes; what the window shows of them is UTF-8, every byte that is not
// part of a valid character, or is a control character, shown as \xHH, so that a Latin-1
// name is still readable.
TEST(ShownName, InvalidUtf8BytesAreShownEscaped) {
    // Valid characters of two, three and four bytes pass unchanged. In a broken sequence each byte
    // is escaped by itself and reading goes on right after it, so the "a" behind a character cut
    // short survives. The last case gives its length of 5 because the string ends in a zero byte,
    // which would otherwise be lost.
    const std::pair<std::string, std::string> cases[] = {
        {"clip.mjpeg", "clip.mjpeg"},
        {"caf\xC3\xA9 \xE6\xB3\xA1 \xF0\x9F\xAB\xA7", "caf\xC3\xA9 \xE6\xB3\xA1 \xF0\x9F\xAB\xA7"},
        {"caf\xE9.mjpeg", "caf\\xE9.mjpeg"},
        {"\xC0\xAF", "\\xC0\\xAF"},                   // overlong "/"
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},          // a surrogate
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"}, // above U+10FFFF
        {"\xE6\xB3", "\\xE6\\xB3"},                   // cut short
        {"\xE6\xB3"
         "a",
         "\\xE6\\xB3a"},
        {"\x80\xBF\xFF", "\\x80\\xBF\\xFF"},
        // Control characters would break a message's lines or drive the terminal.
        {"a\x1B[31mb", "a\\x1B[31mb"},
        {"a\r\nb\tc", "a\\x0D\\x0Ab\\x09c"},
        {std::string("\x01\x1F\x7F \x00", 5), "\\x01\\x1F\\x7F \\x00"},
    };
    for (const auto& [bytes, shown] : cases)
        EXPECT_EQ(ShownName(bytes), shown);
}

TEST_F(ReplayFiles, ANameThatIsNotUtf8IsOpenedAsGivenAndShownReadably) {
    const std::string good = Write("caf\xE9.mjpeg", testclip::MakeClip(1));
    // The literal is in two pieces because the d is a hex digit and would otherwise be taken into
    // the escape.
    const std::string bad = Write("b\xE9"
                                  "d.mjpeg",
                                  {});
    TReplayBackend backend({good, bad});
    const std::vector<TVideoDevice> devices = backend.ListDevices();
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_EQ(devices[0].FriendlyName, "caf\\xE9.mjpeg");
    // The Id keeps the raw bytes, since the file is opened by it; only the shown name is escaped,
    // and it could not be used to find the file.
    EXPECT_EQ(devices[0].Id, good);
    EXPECT_NE(backend.Start(devices[0], TReplayBackend::MjpegFormat()), nullptr);
    try {
        backend.Start(devices[1], TReplayBackend::MjpegFormat());
        ADD_FAILURE() << "started";
    } catch (const TCameraError& e) {
        const std::string message = test::English(e.Message());
        EXPECT_TRUE(Contains(message, "b\\xE9d.mjpeg\" is empty")) << message;
    }
}

TEST_F(ReplayFiles, TimedModeHandsTheFrameDueByTheClock) {
    const std::string path = Write("timed.mjpeg", testclip::MakeClip(4));
    // The frame is the time since the start times the rate, rounded down and wrapped at 4 frames.
    // At 10 fps, 1350 ms gives 13.5, so 13, and 13 mod 4 = 1; at 30 fps, 33 ms gives 0.99 and is
    // still frame 0, while 34 ms gives 1.02 and is frame 1. A clock before the start gives frame
    // 0.
    const struct {
        double fps;
        std::chrono::milliseconds since;
        int frame;
    } cases[] = {
        {10, 0ms, 0},   {10, 99ms, 0},   {10, 100ms, 1},   {10, 399ms, 3},
        {10, 400ms, 0}, {10, 1350ms, 1}, {10, -50ms, 0},   {30, 33ms, 0},
        {30, 34ms, 1},  {30, 1000ms, 2}, {2.5, 1250ms, 3}, {2.5, 1700ms, 0},
    };
    for (const auto& c : cases) {
        TReplayBackend backend({path}, c.fps, false, FClock);
        const std::chrono::nanoseconds start = FNow;
        auto stream = backend.Start(backend.ListDevices()[0], TReplayBackend::MjpegFormat());
        // Set after Start, because the stream counts its time from the moment it is started.
        FNow = start + c.since;
        TBitmap bmp;
        stream->GetBitmap(bmp);
        EXPECT_EQ(FrameShown(bmp), c.frame) << c.fps << " fps at " << c.since.count() << " ms";
        FNow = start;
    }
}

TEST_F(ReplayFiles, PreviewIsASmallPictureOfEachNewFrame) {
    TReplayBackend backend({Write("preview.mjpeg", testclip::MakeClip(2))}, 10, false, FClock);
    auto stream = backend.Start(backend.ListDevices()[0], TReplayBackend::MjpegFormat());

    // Whether frame k's square is where the preview shows it.
    auto squareAt = [](const TBitmap& bmp, int k) {
        // Scales the centre of the sample from the 640 x 480 frame to the preview's size, rounding
        // down. One channel is enough to look at, as the square is white.
        const int x = (testclip::SquareLeft(k) + 16) * bmp.Width() / 640;
        const int y = (testclip::SquareTop + 16) * bmp.Height() / 480;
        return bmp.ScanLine(y)[3 * x] > 200;
    };

    TBitmap preview;
    // The preview takes exactly the size asked for, although 61 x 44 is not quite the frame's 4:3
    // shape.
    ASSERT_TRUE(stream->GetPreview(preview, 61, 44));
    EXPECT_EQ(preview.Width(), 61);
    EXPECT_EQ(preview.Height(), 44);
    EXPECT_TRUE(squareAt(preview, 0));
    EXPECT_FALSE(squareAt(preview, 1));

    EXPECT_FALSE(stream->GetPreview(preview, 61, 44)); // no new frame yet
    // One frame at 10 fps, so a new picture is due.
    FNow += 100ms;
    ASSERT_TRUE(stream->GetPreview(preview, 61, 44));
    EXPECT_TRUE(squareAt(preview, 1));
    EXPECT_FALSE(squareAt(preview, 0));

    FNow += 100ms;
    // A width of 0 gives no preview and must not use up the new frame: the next call, at the same
    // clock time, still gets it.
    EXPECT_FALSE(stream->GetPreview(preview, 0, 44));
    ASSERT_TRUE(stream->GetPreview(preview, 2000, 2000)); // never enlarged
    EXPECT_EQ(preview.Width(), 640);
    EXPECT_EQ(preview.Height(), 480);
    // The clock now stands 200 ms after the start, which is frame 2 and wraps to frame 0 in a clip
    // of two.
    EXPECT_EQ(FrameShown(preview), 0);
}

} // namespace
} // namespace awacam
