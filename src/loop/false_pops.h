#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace awacam {

// How often the noise of a still picture would pop a bubble with nobody moving, from the
// three-frame differences m on its still parts (a bubble pops when m exceeds the threshold
// anywhere in its square). Those are seen on a sparse grid, and such a pop is far rarer
// than anything the grid sees, so the tail is extrapolated: each block's noise has the
// shape of a camera's grain, scaled by the block's mean m, and all blocks together are
// scaled to the share of samples the picture really shows above 1 in 1000.
class TFalsePops {
public:
    // histogram: the still samples' m, by value; blockMeans: each still block's mean m.
    TFalsePops(const std::array<std::uint32_t, 256>& histogram,
               const std::vector<double>& blockMeans);

    // False pops in a minute of a pop game with the most bubbles, at that threshold.
    double PerMinute(int threshold) const;
    // The lowest threshold at which they fall below one a minute; 255 where none does.
    int QuietThreshold() const;

private:
    // The blocks' scales, those within 1 % of each other as one, with their share of blocks.
    struct TScale {
        double Scale;
        double Share;
    };
    std::vector<TScale> FScales;
};

} // namespace awacam
