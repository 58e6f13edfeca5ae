// Runs arbitrary sequences of sizing, sharing, copying into a kept block, writing and
// moving over three pictures, and after every step compares each with a plain model of
// its size and bytes: a copy never changes its source, and a kept block never shows
// through. Input: one step per three bytes (what, which picture, a value).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "frame_image.h"

namespace {

struct TModel {
    int Width = 0, Height = 0;
    std::vector<std::uint8_t> Bytes;
};

void Check(const awacam::TBitmap& bmp, const TModel& model) {
    if (bmp.Width() != model.Width || bmp.Height() != model.Height)
        std::abort();
    for (int y = 0; bmp.Width() > 0 && y < bmp.Height(); ++y)
        if (std::memcmp(bmp.ScanLine(y), model.Bytes.data() + y * bmp.RowBytes(), bmp.RowBytes()) !=
            0)
            std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    awacam::TBitmap bmp[3];
    TModel model[3];
    for (std::size_t i = 0; i + 3 <= size; i += 3) {
        const int a = data[i + 1] % 3, b = data[i + 1] / 3 % 3;
        const std::uint8_t value = data[i + 2];
        switch (data[i] % 6) {
        case 0: { // a fresh size, filled
            const int w = value % 9, h = value / 9 % 7;
            bmp[a].SetSize(w, h);
            model[a] = {w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 3)};
            for (std::size_t k = 0; k < model[a].Bytes.size(); ++k)
                model[a].Bytes[k] = static_cast<std::uint8_t>(value + k);
            for (int y = 0; w > 0 && y < h; ++y)
                std::memcpy(bmp[a].ScanLine(y), model[a].Bytes.data() + y * bmp[a].RowBytes(),
                            bmp[a].RowBytes());
            break;
        }
        case 1:
            bmp[a].Assign(bmp[b]);
            model[a] = model[b];
            break;
        case 2:
            bmp[a].CopyFrom(bmp[b]);
            model[a] = model[b];
            break;
        case 3: // one byte written
            if (!model[a].Bytes.empty()) {
                const std::size_t at = value % model[a].Bytes.size();
                const int y = static_cast<int>(at / bmp[a].RowBytes());
                bmp[a].ScanLine(y)[at % bmp[a].RowBytes()] = value;
                model[a].Bytes[at] = value;
            }
            break;
        case 4:
            bmp[a].Swap(bmp[b]);
            std::swap(model[a], model[b]);
            break;
        case 5: // moved from: empty
            if (a != b) {
                bmp[a] = std::move(bmp[b]);
                model[a] = std::exchange(model[b], TModel{});
            }
            break;
        }
        for (int k = 0; k < 3; ++k)
            Check(bmp[k], model[k]);
    }
    return 0;
}
