// Decodes a run of frames of mixed formats and sizes into one picture and one preview, as
// a stream does, so that every decode lands in blocks earlier ones left. Each success
// must equal the same frame decoded afresh (JPEG by a decompressor that has seen nothing
// else, the rest into a new picture), and each failure must leave the picture as it was.
// Input: frames back to back, each a 5-byte head (format, width, height, length in two
// bytes) and its bytes. For JPEG an odd width byte takes the size from the JPEG header.
#include <linux/videodev2.h>
#include <turbojpeg.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "frame_convert.h"
#include "same_picture.h"

namespace {

constexpr std::uint32_t kFormats[] = {V4L2_PIX_FMT_MJPEG,  V4L2_PIX_FMT_YUYV,  V4L2_PIX_FMT_NV12,
                                      V4L2_PIX_FMT_YUV420, V4L2_PIX_FMT_BGR24, V4L2_PIX_FMT_GREY};

// The frame as a decompressor that has seen nothing else decodes it; false where it fails.
bool FreshJpeg(const std::uint8_t* data, std::size_t size, int w, int h, awacam::TBitmap& out) {
    tjhandle tj = tjInitDecompress();
    out.SetSize(w, h);
    const bool ok = tjDecompress2(tj, data, static_cast<unsigned long>(size), out.ScanLine(0), w,
                                  static_cast<int>(out.RowBytes()), h, TJPF_BGR,
                                  TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) == 0;
    tjDestroy(tj);
    return ok;
}

bool JpegSize(const std::uint8_t* data, std::size_t size, int& w, int& h) {
    tjhandle tj = tjInitDecompress();
    int subsamp = 0, colorspace = 0;
    const bool ok = tjDecompressHeader3(tj, data, static_cast<unsigned long>(size), &w, &h,
                                        &subsamp, &colorspace) == 0 &&
                    w <= 256 && h <= 256;
    tjDestroy(tj);
    return ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    awacam::TBitmap picture, preview;
    for (std::size_t at = 0; at + 5 <= size;) {
        const std::uint8_t* head = data + at;
        const std::size_t length = std::min<std::size_t>(head[3] | head[4] << 8, size - at - 5);
        const std::uint8_t* frame = head + 5;
        at += 5 + length;

        awacam::TFrameLayout layout;
        layout.FourCC = kFormats[head[0] % std::size(kFormats)];
        layout.Width = 1 + head[1] % 64;
        layout.Height = 1 + head[2] % 48;
        const bool jpeg = layout.FourCC == V4L2_PIX_FMT_MJPEG;
        if (jpeg && (head[1] & 1) && !JpegSize(frame, length, layout.Width, layout.Height))
            continue;

        // A copy of its own: one sharing the block would make the decode leave it.
        awacam::TBitmap before;
        before.CopyFrom(picture);
        const bool ok = awacam::ConvertFrame(layout, frame, length, picture);
        awacam::TBitmap fresh;
        int w = 0, h = 0;
        const bool freshOk = jpeg ? JpegSize(frame, length, w, h) && w == layout.Width &&
                                        h == layout.Height && FreshJpeg(frame, length, w, h, fresh)
                                  : awacam::ConvertFrame(layout, frame, length, fresh);
        if (ok != freshOk || !SamePicture(picture, ok ? fresh : before))
            std::abort();

        const int maxW = 1 + head[2] % 40, maxH = 1 + head[1] % 30;
        awacam::TBitmap freshPreview;
        const bool previewOk = awacam::ConvertPreview(layout, frame, length, maxW, maxH, preview);
        if (previewOk != awacam::ConvertPreview(layout, frame, length, maxW, maxH, freshPreview) ||
            (previewOk && !SamePicture(preview, freshPreview)))
            std::abort();
    }
    return 0;
}
