#include "format_names.h"

#include <linux/videodev2.h>

#include <iterator>

namespace awacam {

namespace {

struct TFormatName {
    std::uint32_t FourCC;
    const char* SubType;
    const char* Compression; // "RGB" for uncompressed B,G,R, else the four-character code
    int BitCount;
};

// The RGB24 of other systems' capture dialogs keeps its bytes as B,G,R, which is V4L2's BGR24;
// V4L2's RGB24 (R,G,B) has no name there, so it goes by its own code.
constexpr TFormatName kNames[] = {
    {V4L2_PIX_FMT_YUYV, "YUY2", "YUY2", 16},  {V4L2_PIX_FMT_UYVY, "UYVY", "UYVY", 16},
    {V4L2_PIX_FMT_MJPEG, "MJPG", "MJPG", 24}, {V4L2_PIX_FMT_JPEG, "JPEG", "JPEG", 24},
    {V4L2_PIX_FMT_BGR24, "RGB24", "RGB", 24}, {V4L2_PIX_FMT_RGB24, "RGB3", "RGB3", 24},
    {V4L2_PIX_FMT_NV12, "NV12", "NV12", 12},  {V4L2_PIX_FMT_YUV420, "I420", "I420", 12},
    {V4L2_PIX_FMT_GREY, "Y800", "Y800", 8},
};

const TFormatName* Find(std::uint32_t fourCC) {
    for (const TFormatName& n : kNames)
        if (n.FourCC == fourCC)
            return &n;
    return nullptr;
}

} // namespace

std::string FourCCText(std::uint32_t fourCC) {
    std::string s;
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>((fourCC >> (8 * i)) & 0xff);
        s += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    return s;
}

int FormatBitCount(std::uint32_t fourCC) {
    const TFormatName* n = Find(fourCC);
    return n != nullptr ? n->BitCount : 0;
}

std::string DescribeFormat(std::uint32_t fourCC, int width, int height) {
    const TFormatName* n = Find(fourCC);
    const std::string subType = n != nullptr ? n->SubType : "UnKnown ";
    const std::string compression = n != nullptr ? n->Compression : FourCCText(fourCC);
    return "Major Type: Video - Sub Type: " + subType + " Format: VideoInfo " + compression + " " +
           std::to_string(width) + "X" + std::to_string(height) + ", " +
           std::to_string(FormatBitCount(fourCC)) + " bits";
}

} // namespace awacam
