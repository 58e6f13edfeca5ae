// Writes a few valid frames, in the fuzz target's input layout, as a starting corpus.
#include <turbojpeg.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

void Write(const std::string& path, std::vector<std::uint8_t> prefix,
           const std::vector<std::uint8_t>& frame) {
    prefix.insert(prefix.end(), frame.begin(), frame.end());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(prefix.data()),
               static_cast<std::streamsize>(prefix.size()));
}

std::vector<std::uint8_t> Jpeg(int w, int h, int subsamp) {
    std::vector<std::uint8_t> bgr(static_cast<std::size_t>(w) * h * 3);
    for (std::size_t i = 0; i < bgr.size(); ++i)
        bgr[i] = static_cast<std::uint8_t>(i * 7 + i / 97);
    tjhandle tj = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    tjCompress2(tj, bgr.data(), w, 0, h, TJPF_BGR, &out, &size, subsamp, 80, 0);
    std::vector<std::uint8_t> jpeg(out, out + size);
    tjFree(out);
    tjDestroy(tj);
    return jpeg;
}

} // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : ".";
    // Odd byte 1: the JPEG's own header gives the size.
    Write(dir + "/mjpeg-420", {0, 1, 0, 0}, Jpeg(32, 24, TJSAMP_420));
    Write(dir + "/mjpeg-422", {0, 1, 0, 0}, Jpeg(48, 16, TJSAMP_422));
    Write(dir + "/jpeg-grey", {1, 1, 0, 0}, Jpeg(16, 16, TJSAMP_GRAY));
    // Raw formats at 16 x 8 (bytes 1 and 2 are size - 1), packed lines.
    Write(dir + "/yuyv", {2, 15, 7, 0}, std::vector<std::uint8_t>(16 * 8 * 2, 0x80));
    Write(dir + "/nv12", {4, 15, 7, 0}, std::vector<std::uint8_t>(16 * 8 * 3 / 2, 0x60));
    Write(dir + "/yu12", {5, 15, 7, 0}, std::vector<std::uint8_t>(16 * 8 * 3 / 2, 0x40));
    Write(dir + "/rgb24", {6, 15, 7, 0}, std::vector<std::uint8_t>(16 * 8 * 3, 0x20));
    return 0;
}
