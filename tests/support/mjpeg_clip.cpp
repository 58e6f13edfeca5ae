#include "mjpeg_clip.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "frame_fixtures.h"

namespace awacam::testclip {

int SquareLeft(int frame) {
    return 16 + 48 * (frame % Places);
}

std::vector<std::uint8_t> EncodeFrame(int frame, int width, int height, bool progressive) {
    TBitmap picture = test::Filled(width, height, {Background, Background, Background});
    const int left = SquareLeft(frame);
    for (int y = SquareTop; y < std::min(height, SquareTop + SquareSize); ++y) {
        for (int x = left; x < std::min(width, left + SquareSize); ++x) {
            test::SetPixel(picture, x, y, {255, 255, 255});
        }
    }
    return test::EncodeJpeg(picture, 90, progressive);
}

std::vector<std::uint8_t> MakeClip(int count, int width, int height) {
    std::vector<std::uint8_t> clip;
    for (int i = 0; i < count; ++i) {
        const std::vector<std::uint8_t> frame = EncodeFrame(i, width, height);
        clip.insert(clip.end(), frame.begin(), frame.end());
    }
    return clip;
}

std::vector<std::uint8_t> WithSegment(std::vector<std::uint8_t> jpeg, std::uint8_t marker,
                                      const std::vector<std::uint8_t>& payload) {
    const std::size_t length = payload.size() + 2;
    std::vector<std::uint8_t> segment{0xFF, marker, static_cast<std::uint8_t>(length >> 8),
                                      static_cast<std::uint8_t>(length & 0xFF)};
    segment.insert(segment.end(), payload.begin(), payload.end());
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

void WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

} // namespace awacam::testclip
