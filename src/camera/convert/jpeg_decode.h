#pragma once

#include <cstddef>
#include <cstdint>

#include "frame_image.h"

namespace awacam {

// Decodes a JPEG of exactly width x height into out's own block (kept when large enough),
// scaled down by the smallest factor the decoder offers that still gives at least
// minWidth x minHeight (pass the full size for no scaling). Any decoder warning
// (truncated or corrupt data) counts as failure; out may be partly written then, so a
// caller that must keep its picture decodes into another.
bool DecodeJpeg(const std::uint8_t* data, std::size_t size, int width, int height, int minWidth,
                int minHeight, TBitmap& out);

} // namespace awacam
