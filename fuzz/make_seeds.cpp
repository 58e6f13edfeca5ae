// Writes a few valid frames, in the frame fuzzer's input layout, as a starting corpus; and,
// when given a second folder, a few driver behaviours in the buffer fuzzer's layout, with
// a third, a few Motion-JPEG clips for the clip fuzzer, and with a fourth, runs of frames
// for the kept-blocks fuzzer.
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

// Flat frames are small: big inputs would slow every run of the clip fuzzer.
std::vector<std::uint8_t> Jpeg(int w, int h, int subsamp, bool flat = false) {
    std::vector<std::uint8_t> bgr(static_cast<std::size_t>(w) * h * 3);
    for (std::size_t i = 0; i < bgr.size(); ++i)
        bgr[i] = flat ? 0x80 : static_cast<std::uint8_t>(i * 7 + i / 97);
    tjhandle tj = tjInitCompress();
    unsigned char* out = nullptr;
    unsigned long size = 0;
    tjCompress2(tj, bgr.data(), w, 0, h, TJPF_BGR, &out, &size, subsamp, 80, 0);
    std::vector<std::uint8_t> jpeg(out, out + size);
    tjFree(out);
    tjDestroy(tj);
    return jpeg;
}

// A YUYV camera that sets 640 x 480 as asked and offers four full buffers.
std::vector<std::uint8_t> DriverOpening() {
    std::vector<std::uint8_t> s = {2};
    s.insert(s.end(), 10, 0); // S_FMT
    s.insert(s.end(), 2, 0);  // REQBUFS: four
    for (int i = 0; i < 4; ++i) {
        const std::uint32_t length = 640 * 480 * 2;
        s.insert(s.end(),
                 {0, static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                  static_cast<std::uint8_t>(length >> 16), 0}); // QUERYBUF
    }
    s.insert(s.end(), 5, 0); // QBUF each, STREAMON
    return s;
}

// Frames back to back, each after its head: format, width, height (odd width: the
// JPEG's own), length in two bytes.
void AddFrame(std::vector<std::uint8_t>& run, std::vector<std::uint8_t> head,
              const std::vector<std::uint8_t>& frame) {
    head.push_back(static_cast<std::uint8_t>(frame.size()));
    head.push_back(static_cast<std::uint8_t>(frame.size() >> 8));
    run.insert(run.end(), head.begin(), head.end());
    run.insert(run.end(), frame.begin(), frame.end());
}

void WriteRunSeeds(const std::string& dir) {
    const std::vector<std::uint8_t> big = Jpeg(64, 48, TJSAMP_420);
    const std::vector<std::uint8_t> small = Jpeg(16, 16, TJSAMP_422);
    std::vector<std::uint8_t> run;
    AddFrame(run, {0, 1, 0}, big);
    AddFrame(run, {0, 1, 0}, small);
    AddFrame(run, {0, 1, 0}, std::vector<std::uint8_t>(big.begin(), big.end() - big.size() / 3));
    AddFrame(run, {0, 1, 0}, big);
    AddFrame(run, {1, 15, 7}, std::vector<std::uint8_t>(16 * 8 * 2, 0x80));
    AddFrame(run, {0, 1, 0}, small);
    Write(dir + "/sizes-and-a-cut-frame", {}, run);
}

void WriteDriverSeeds(const std::string& dir) {
    // Delivers frames: poll ready, DQBUF buffer 0 full, DQBUF nothing more, QBUF.
    std::vector<std::uint8_t> frames = DriverOpening();
    for (int i = 0; i < 16; ++i)
        frames.insert(frames.end(), {0, 0, 0, 0x80, 0});
    Write(dir + "/frames", {}, frames);
    // Goes silent: poll times out until the stream restarts it and then gives up.
    std::vector<std::uint8_t> silent = DriverOpening();
    silent.insert(silent.end(), 64, 4);
    Write(dir + "/silent", {}, silent);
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
    // At the camera's 640 x 480 (byte 0 from 0x80 on).
    Write(dir + "/mjpeg-640x480", {0x80, 0, 0, 0}, Jpeg(640, 480, TJSAMP_422));
    Write(dir + "/yuyv-640x480", {0x82, 0, 0, 0}, std::vector<std::uint8_t>(640 * 480 * 2, 0x80));
    if (argc > 2)
        WriteDriverSeeds(argv[2]);
    if (argc > 3) {
        const std::string clips = argv[3];
        const std::vector<std::uint8_t> frame = Jpeg(640, 480, TJSAMP_420, true);
        std::vector<std::uint8_t> two = frame;
        two.insert(two.end(), frame.begin(), frame.end());
        Write(clips + "/two-frames", {}, two);
        Write(clips + "/small-frame", frame, Jpeg(32, 24, TJSAMP_422, true));
    }
    if (argc > 4)
        WriteRunSeeds(argv[4]);
    return 0;
}
