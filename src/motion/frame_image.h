#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace awacam {

struct TSprite;

enum class TPixelFormat { pf24bit };

// The 24-bit frame image: bytes B, G, R per pixel, row 0 at the top.
// Copies share storage until one of them is written, so a copy never changes its source.
class TBitmap {
public:
    TBitmap() = default;
    TBitmap(const TBitmap&) = default;
    TBitmap& operator=(const TBitmap&) = default;
    // A moved-from image is empty, never a size without storage.
    TBitmap(TBitmap&& other) noexcept { Swap(other); }
    TBitmap& operator=(TBitmap&& other) noexcept {
        TBitmap(std::move(other)).Swap(*this);
        return *this;
    }
    void Swap(TBitmap& other) noexcept {
        std::swap(FWidth, other.FWidth);
        std::swap(FHeight, other.FHeight);
        std::swap(FCapacity, other.FCapacity);
        FData.swap(other.FData);
    }

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Empty() const { return FWidth == 0 || FHeight == 0; }
    TPixelFormat PixelFormat() const { return TPixelFormat::pf24bit; }

    // Resizing keeps no promise about the content; a negative size counts as 0.
    void SetWidth(int w) { SetSize(w, FHeight); }
    void SetHeight(int h) { SetSize(FWidth, h); }
    void SetSize(int w, int h);

    // Row y for writing (detaches shared storage) and for reading; a row outside the
    // image throws std::out_of_range.
    std::uint8_t* ScanLine(int y);
    // Inline: the games read pixel by pixel through it.
    const std::uint8_t* ScanLine(int y) const {
        if (y < 0 || y >= FHeight)
            RowOutside(y);
        return FData.get() + static_cast<std::size_t>(y) * RowBytes();
    }
    // Bytes per row: 3 * Width, rows stored top to bottom without padding.
    std::size_t RowBytes() const { return static_cast<std::size_t>(FWidth) * 3; }

    void Assign(const TBitmap& source) { *this = source; }
    // Copies source's pixels into this image's own block, which is kept when it is large
    // enough: for a picture written next, where sharing would only move the copy into a
    // fresh block.
    void CopyFrom(const TBitmap& source);
    // The same, flipped left-right on the way: one pass instead of a copy and a flip.
    void CopyMirrored(const TBitmap& source);

    // Left-right flip of the whole image in place.
    void Mirror();
    // Bytewise AND of source into this image over (0,0)-(640,480), clipped to both images.
    void AndCombine(const TBitmap& source);
    // Composites the sprite with its alpha, top-left corner at (x, y), clipped to the image.
    void DrawSprite(const TSprite& sprite, int x, int y);

private:
    [[noreturn]] void RowOutside(int y) const;
    void Detach();

    int FWidth = 0;
    int FHeight = 0;
    std::size_t FCapacity = 0;
    std::shared_ptr<std::uint8_t[]> FData;
};

} // namespace awacam
