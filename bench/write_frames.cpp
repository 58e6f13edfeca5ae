// Writes the benchmark frames to stdout as raw B,G,R bytes, so that the WebAssembly tick
// in Node is timed on exactly the frames the native one is.
#include <cstdio>

#include "bench_frames.h"

int main() {
    for (const auto& frame : awacam::bench::Frames())
        if (std::fwrite(frame.data(), 1, frame.size(), stdout) != frame.size())
            return 1;
    return std::fflush(stdout) == 0 ? 0 : 1;
}
