/*
 * Draws test frames, joins them into a Motion-JPEG clip and makes frames that fail to decode.
 * EncodeFrame supplies the ordinary frames and the base of most bad ones. Where UndecodableFrame
 * patches a JPEG, it overwrites bytes in place, so the length and the segment layout stay as they
 * were.
 */
#include "mjpeg_clip.h"

#include <turbojpeg.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "frame_fixtures.h"

namespace awacam::testclip {

int SquareLeft(int frame) {
    // Frame 0 starts at x 16, frame 11 at 544 and frame 12 at 16 again; the last place ends at
    // 576, inside the default width of 640.
    return 16 + 48 * (frame % Places);
}

std::vector<std::uint8_t> EncodeFrame(int frame, int width, int height, bool progressive) {
    TBitmap picture = test::Filled(width, height, {Background, Background, Background});
    const int left = SquareLeft(frame);
    // The minimum clips the square to the picture: a height of 240 keeps 16 of its 32 rows, 224 or
    // less keeps none.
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
    // The length counts its own two bytes but not the marker: 300 bytes of payload give 302,
    // written 01 2E. The field has 16 bits, so a payload may have at most 65533 bytes.
    const std::size_t length = payload.size() + 2;
    std::vector<std::uint8_t> segment{0xFF, marker, static_cast<std::uint8_t>(length >> 8),
                                      static_cast<std::uint8_t>(length & 0xFF)};
    segment.insert(segment.end(), payload.begin(), payload.end());
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());
    return jpeg;
}

namespace {

std::vector<std::uint8_t> EncodeCmyk() {
    const int w = 640, h = 480;
    const std::vector<std::uint8_t> cmyk(static_cast<std::size_t>(w) * h * 4, 0x40);
    return test::CompressJpeg(cmyk.data(), w, w * 4, h, TJPF_CMYK, TJSAMP_444, 90);
}

// The offset of the first FF `marker` segment in a JPEG's header.
std::size_t SegmentAt(const std::vector<std::uint8_t>& jpeg, std::uint8_t marker) {
    for (std::size_t p = 2; p + 4 <= jpeg.size();) {
        if (jpeg[p + 1] == marker)
            return p;
        // Two marker bytes plus the length: a segment at 2 with length 16 leads to 20. This works
        // only in the header, as scan data carries no lengths.
        p += 2 + ((jpeg[p + 2] << 8) | jpeg[p + 3]);
    }
    throw std::runtime_error("no such segment");
}

} // namespace

std::vector<std::uint8_t> UndecodableFrame(TUndecodable kind) {
    if (kind == TUndecodable::Ycck || kind == TUndecodable::Cmyk) {
        std::vector<std::uint8_t> jpeg = EncodeCmyk();
        if (kind == TUndecodable::Cmyk) {
            // Adobe's transform flag, the last byte of its APP14: 2 YCCK, 0 none.
            const std::size_t app14 = SegmentAt(jpeg, 0xEE);
            jpeg[app14 + 15] = 0;
        }
        return jpeg;
    }
    std::vector<std::uint8_t> jpeg = EncodeFrame(0);
    if (kind == TUndecodable::DamagedScan) {
        const std::size_t sos = SegmentAt(jpeg, 0xDA);
        const std::size_t scan = sos + 2 + ((jpeg[sos + 2] << 8) | jpeg[sos + 3]);
        // The last two bytes are left alone to keep the EOI that ends the frame.
        for (std::size_t p = scan; p + 2 < jpeg.size(); ++p)
            jpeg[p] = (p - scan) % 2 == 0 ? 0xFF : 0x00;
        return jpeg;
    }
    // The precision byte is at offset 4, after the marker and the length.
    const std::size_t sof = SegmentAt(jpeg, 0xC0);
    if (kind == TUndecodable::Lossless)
        jpeg[sof + 1] = 0xC3;
    else
        jpeg[sof + 4] = 12;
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
