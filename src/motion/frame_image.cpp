/*
 * Stores images in reference-counted blocks that copies share until one is written. Writers either
 * take rows from the non-const ScanLine, which detaches first, or call SetSize, which leaves a
 * block no other image holds. A row pointer therefore lasts only until its image is resized,
 * reassigned or detached.
 */
#include "frame_image.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

#include "field.h"
#include "motion_rows.h"
#include "sprite.h"

namespace awacam {

namespace {

// Blocks start on a cache line, as do rows of 640 pixels: the row kernels' wide loads and
// stores then never split one.
constexpr std::align_val_t BlockAlign{64};

// Memory from aligned new must go back through the aligned operator delete, hence the custom
// deleter.
std::shared_ptr<std::uint8_t[]> NewBlock(std::size_t bytes) {
    return std::shared_ptr<std::uint8_t[]>(
        new (BlockAlign) std::uint8_t[bytes],
        [](std::uint8_t* p) { operator delete[](p, BlockAlign); });
}

} // namespace

void TBitmap::SetSize(int w, int h) {
    w = std::max(w, 0);
    h = std::max(h, 0);
    const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3;
    // Reuse the block when it is ours alone and large enough: frames change size rarely.
    if (bytes > FCapacity || (FData && FData.use_count() > 1)) {
        // Not cleared: every writer fills what it sizes.
        FData = bytes ? NewBlock(bytes) : nullptr;
        FCapacity = bytes;
    }
    // A kept block keeps its capacity: an unshared 640 x 480 image (921600 bytes) set to 0 x 0 and
    // back allocates nothing.
    FWidth = w;
    FHeight = h;
}

void TBitmap::CopyFrom(const TBitmap& source) {
    // Sharing a block means the same size; no block (an empty image) says nothing of it.
    if (FData && source.FData == FData)
        return Detach();
    // This lets go of a block shared with a third image, so the copy below cannot overwrite that
    // image's pixels.
    SetSize(source.FWidth, source.FHeight);
    if (!Empty())
        std::memcpy(FData.get(), source.FData.get(),
                    RowBytes() * static_cast<std::size_t>(FHeight));
}

void TBitmap::CopyMirrored(const TBitmap& source) {
    if (source.FData == FData)
        return Mirror();
    SetSize(source.FWidth, source.FHeight);
    // The block is unshared after SetSize, so rows are written directly, without ScanLine's
    // detach.
    for (int y = 0; y < FHeight; ++y)
        MirrorCopyRow(source.ScanLine(y), FData.get() + static_cast<std::size_t>(y) * RowBytes(),
                      FWidth);
}

void TBitmap::RowOutside(int y) const {
    throw std::out_of_range("ScanLine: row " + std::to_string(y) + " outside 0.." +
                            std::to_string(FHeight - 1));
}

std::uint8_t* TBitmap::ScanLine(int y) {
    if (y < 0 || y >= FHeight)
        RowOutside(y);
    // Must come before the address is taken, since detaching moves the pixels to another block.
    Detach();
    return FData.get() + static_cast<std::size_t>(y) * RowBytes();
}

void TBitmap::Detach() {
    // A count of 0 means no block and 1 a sole owner; neither needs a copy.
    if (FData.use_count() <= 1)
        return;
    const std::size_t bytes = RowBytes() * static_cast<std::size_t>(FHeight);
    std::shared_ptr<std::uint8_t[]> own = NewBlock(bytes);
    std::memcpy(own.get(), FData.get(), bytes);
    FData = std::move(own);
    FCapacity = bytes;
}

void TBitmap::Mirror() {
    for (int y = 0; y < FHeight; ++y)
        MirrorRow(ScanLine(y), FWidth);
}

void TBitmap::AndCombine(const TBitmap& source) {
    // Pixels outside the common area keep their values.
    const int w = std::min({FieldWidth, FWidth, source.FWidth});
    const int h = std::min({FieldHeight, FHeight, source.FHeight});
    for (int y = 0; y < h; ++y) {
        std::uint8_t* dst = ScanLine(y);
        const std::uint8_t* src = source.ScanLine(y);
        for (int i = 0; i < w * 3; ++i)
            dst[i] &= src[i];
    }
}

void TBitmap::DrawSprite(const TSprite& sprite, int x, int y) {
    if (sprite.Width < 0 || sprite.Height < 0 ||
        sprite.BGRA.size() < static_cast<std::size_t>(sprite.Width) * sprite.Height * 4)
        throw std::invalid_argument("DrawSprite: sprite data shorter than its size");
    // Clipping also shifts the source: at x = -10, x0 is 0 and reading starts 10 pixels into the
    // sprite's row.
    const int x0 = std::max(x, 0), x1 = std::min(x + sprite.Width, FWidth);
    const int y0 = std::max(y, 0), y1 = std::min(y + sprite.Height, FHeight);
    for (int ty = y0; ty < y1; ++ty) {
        std::uint8_t* dst = ScanLine(ty) + 3 * x0;
        const std::uint8_t* src =
            sprite.BGRA.data() + 4 * (static_cast<std::size_t>(ty - y) * sprite.Width + (x0 - x));
        for (int tx = x0; tx < x1; ++tx, dst += 3, src += 4) {
            // Colours are weighted by alpha here, and adding 127 rounds to nearest: 100 under 200
            // at alpha 128 gives 38427 / 255 = 150. Alpha 0 keeps the picture's byte, 255 takes
            // the sprite's.
            const unsigned a = src[3];
            for (int c = 0; c < 3; ++c)
                dst[c] = static_cast<std::uint8_t>((dst[c] * (255 - a) + src[c] * a + 127) / 255);
        }
    }
}

} // namespace awacam
