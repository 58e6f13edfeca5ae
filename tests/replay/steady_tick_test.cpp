// A camera played as the window plays it (three previews and one tick of both games a
// tick period) allocates no picture once it is running: every frame, preview and shown
// picture is written into a block kept from the tick before.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <unistd.h>

#include "awa.h"
#include "frame_tick.h"
#include "mjpeg_clip.h"
#include "replay_backend.h"

namespace {

// The smallest picture the game makes is the 61 x 44 preview; smaller blocks are the
// games' own bookkeeping.
constexpr std::size_t PictureBytes = 61 * 44 * 3;
std::atomic<bool> gCounting{false};
std::atomic<int> gPictures{0};

} // namespace

void* operator new(std::size_t size) {
    if (gCounting && size >= PictureBytes)
        ++gPictures;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace awacam {
namespace {

const std::size_t Pop = *FindGame("pop");
const std::size_t Float = *FindGame("float");

using namespace std::chrono_literals;

TEST(SteadyTick, AllocatesNoPicture) {
    namespace fs = std::filesystem;
    const fs::path clip = fs::temp_directory_path() / ("awacam-steady-" + std::to_string(getpid()));
    testclip::WriteFile(clip.string(), testclip::MakeClip(testclip::Places));
    std::chrono::nanoseconds now = 1s;
    TReplayBackend backend({clip.string()}, 30, false, [&] { return now; });
    auto stream = backend.Start(backend.ListDevices()[0], TReplayBackend::MjpegFormat());
    fs::remove(clip);
    ASSERT_NE(stream, nullptr);

    TFrameTick tick;
    const TSprite sprite{32, 32, std::vector<std::uint8_t>(32 * 32 * 4, 255)};
    TBitmap shown = TFrameTick::StartPicture(), mask, preview;
    auto period = [&] {
        for (int i = 0; i < 3; ++i) {
            now += 34ms; // a little over a frame at 30 fps
            ASSERT_TRUE(stream->GetPreview(preview, 61, 44));
        }
        tick.ShowWebCam(*stream, 40, shown, mask, sprite);
    };
    for (int i = 0; i < 3; ++i)
        period();
    ASSERT_TRUE(tick.Start(Pop));
    ASSERT_TRUE(tick.Start(Float));
    for (int i = 0; i < 3; ++i)
        period();

    gCounting = true;
    for (int i = 0; i < 30; ++i)
        period();
    gCounting = false;
    EXPECT_EQ(gPictures, 0);
    EXPECT_EQ(tick.FrameCount, 2);
    EXPECT_NE(tick.Game<TAwa>(), nullptr);
}

} // namespace
} // namespace awacam
