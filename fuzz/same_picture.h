#pragma once

#include <cstring>

#include "frame_image.h"

// Whether two pictures are the same size and the same bytes, row by row.
inline bool SamePicture(const awacam::TBitmap& a, const awacam::TBitmap& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.ScanLine(y), b.ScanLine(y), a.RowBytes()) != 0)
            return false;
    return true;
}
