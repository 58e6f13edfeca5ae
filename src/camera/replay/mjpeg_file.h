#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace awacam {

// Where one JPEG frame lies in a Motion-JPEG stream, and its size in pixels.
struct TMjpegFrame {
    std::size_t Offset = 0;
    std::size_t Size = 0;
    int Width = 0;
    int Height = 0;
};

// Splits JPEG frames stored back to back (SOI ... EOI each) by walking their markers, so
// bytes inside a segment or the entropy-coded data are never taken for a marker. Throws
// TCameraError, naming `name`, when the data is empty, holds no JPEG frame, is damaged,
// ends inside a frame or has a frame without a size.
std::vector<TMjpegFrame> SplitMjpeg(const std::uint8_t* data, std::size_t size,
                                    const std::string& name);

// A Motion-JPEG clip read whole into memory and split into its frames, all 640 x 480,
// the first of which decodes.
class TMjpegFile {
public:
    // Clips are short; a larger file is refused rather than read into memory.
    static constexpr std::size_t MaxBytes = std::size_t{512} << 20;

    // Throws TCameraError naming the file and what is wrong with it.
    explicit TMjpegFile(const std::string& path);

    const std::string& Path() const { return FPath; }
    std::size_t FrameCount() const { return FFrames.size(); }
    // Frame i's bytes, from its SOI to its EOI; i below FrameCount().
    const std::uint8_t* FrameData(std::size_t i) const { return FData.data() + FFrames[i].Offset; }
    std::size_t FrameSize(std::size_t i) const { return FFrames[i].Size; }

private:
    std::string FPath;
    std::vector<std::uint8_t> FData;
    std::vector<TMjpegFrame> FFrames;
};

} // namespace awacam
