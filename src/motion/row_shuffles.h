#pragma once

// Byte shuffle masks shared by the SIMD row kernels: a block of 16 pixels is held in three
// 16-byte vectors, and each mask picks bytes of one vector (-128 picks a zero).

#include <array>
#include <cstdint>

namespace awacam::rows {

using TMask = std::array<std::int8_t, 16>;

struct TShuffles {
    TMask reverse[3][3]; // [output vector][source vector]: pixel p <- pixel 15 - p
    TMask plane[3][3];   // [channel][source vector]: byte p <- that channel of pixel p
    TMask red[3];        // [output vector]: red byte of pixel p <- byte p of a flag vector

    TShuffles() {
        for (auto* table : {reverse, plane})
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j)
                    table[i][j].fill(-128);
        for (auto& m : red)
            m.fill(-128);
        for (int j = 0; j < 48; ++j) {
            const int p = j / 3, c = j % 3, src = 3 * (15 - p) + c;
            reverse[j / 16][src / 16][j % 16] = static_cast<std::int8_t>(src % 16);
            if (c == 2)
                red[j / 16][j % 16] = static_cast<std::int8_t>(p);
        }
        for (int c = 0; c < 3; ++c)
            for (int p = 0; p < 16; ++p) {
                const int src = 3 * p + c;
                plane[c][src / 16][p] = static_cast<std::int8_t>(src % 16);
            }
    }
};

inline const TShuffles& Shuffles() {
    static const TShuffles s;
    return s;
}

} // namespace awacam::rows
