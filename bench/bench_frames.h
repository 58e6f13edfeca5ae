#pragma once

#include <cstdint>
#include <vector>

namespace awacam::bench {

inline constexpr int W = 640, H = 480;
inline constexpr std::size_t FrameBytes = static_cast<std::size_t>(W) * H * 3;

// Camera-like frames: a smooth picture with sensor noise and a moving bright patch, the
// same for every benchmark.
inline std::vector<std::vector<std::uint8_t>> Frames(int count = 8) {
    std::vector<std::vector<std::uint8_t>> frames(count, std::vector<std::uint8_t>(FrameBytes));
    std::uint32_t seed = 1;
    for (int i = 0; i < count; ++i)
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                for (int c = 0; c < 3; ++c) {
                    seed = seed * 1664525u + 1013904223u;
                    const bool patch = x >= 40 * i && x < 40 * i + 80 && y >= 150 && y < 300;
                    const int base = patch ? 220 : (x + y + 40 * c) % 160;
                    frames[i][(static_cast<std::size_t>(y) * W + x) * 3 + c] =
                        static_cast<std::uint8_t>(base + (seed >> 28));
                }
    return frames;
}

} // namespace awacam::bench
