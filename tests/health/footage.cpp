/*
 * Makes test footage by running ffmpeg as a child process. The strings and functions at the top
 * build filter graphs; TFootage hands one to ffmpeg and reads the JPEG frames back through a pipe.
 * GetBitmap takes the next frame on each call, and the destructor drains the pipe before it waits
 * for the child.
 */
#include "footage.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <stdexcept>

#include "field.h"
#include "jpeg_decode.h"

extern char** environ;

namespace awacam::health {

namespace {

std::string Factor(double factor) {
    std::ostringstream s;
    s << factor;
    return s.str();
}

} // namespace

// One frame is looped without end, and setpts stamps frame N at N/10 s, so that time-based filters
// added later see t advance.
const std::string Still = "testsrc2=s=640x480:r=10,trim=end_frame=1,loop=loop=-1:size=1,"
                          "setpts=N/10/TB";
const std::string Photo = "movie=/usr/share/backgrounds/Kleiber_by_Lukas_Baubkus.jpg,"
                          "scale=-2:480,crop=640:480,loop=loop=-1:size=1,setpts=N/10/TB,fps=10";
const std::string Grey = "color=0x808080:s=640x480:r=10";
const std::string Moving = "testsrc2=s=640x480:r=10";
// The block swings left and right over the card's middle, about once every 1.6 s.
const std::string Hand = Still + "[card];color=0xd8c0a8:s=120x160:r=10[hand];"
                                 "[card][hand]overlay=x='260-220*cos(t*4)':y=160";

std::string Noisy(const std::string& scene, int strength) {
    return scene + ",noise=alls=" + std::to_string(strength) + ":allf=t";
}

std::string NoisyUntil(const std::string& scene, int strength, double until) {
    // The option attaches to noise because that is the last filter in Noisy's graph. The quotes
    // keep the comma in lt() from ending the filter.
    return Noisy(scene, strength) + ":enable='lt(t," + Factor(until) + ")'";
}

std::string Scaled(const std::string& scene, double factor, double until) {
    const std::string f = Factor(factor);
    std::string graph = scene + ",lutrgb=r=val*" + f + ":g=val*" + f + ":b=val*" + f;
    // A negative until leaves out the condition, so the scaling lasts for the whole clip.
    if (until >= 0)
        graph += ":enable='lt(t," + Factor(until) + ")'";
    return graph;
}

std::string HalvedAt(const std::string& scene, double at) {
    return scene + ",lutrgb=r=val/2:g=val/2:b=val/2:enable='gte(t," + Factor(at) + ")'";
}

std::string FadedAt(const std::string& scene, double at) {
    // Brightness is 0 up to at, -0.3 at 0.15 s after it and -0.6 from 0.3 s on; eval=frame makes
    // eq work it out anew for each frame.
    return scene + ",eq=eval=frame:brightness='-0.6*clip((t-" + Factor(at) + ")/0.3,0,1)'";
}

TFootage::TFootage(const std::string& graph, int frames) {
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("footage: pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    const std::string count = std::to_string(frames);
    std::vector<std::string> args{"ffmpeg", "-nostdin", "-loglevel", "error",     "-f",
                                  "lavfi",  "-i",       graph,       "-frames:v", count,
                                  "-q:v",   "3",        "-f",        "mjpeg",     "-"};
    std::vector<char*> argv;
    // The pointers lead into args, which must stay unchanged until the spawn.
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, "ffmpeg", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held this end open, reading would never meet the end of the stream.
    close(fds[1]);
    if (rc != 0) {
        // The destructor does not run for an object whose constructor throws.
        close(fds[0]);
        throw std::runtime_error("footage: cannot start ffmpeg");
    }
    FPid = pid;
    FPipe = fdopen(fds[0], "rb");
}

TFootage::~TFootage() {
    // Read to the end, so that ffmpeg finishes its clip instead of meeting a closed pipe.
    if (FPipe) {
        char rest[65536];
        while (std::fread(rest, 1, sizeof rest, FPipe) > 0) {
        }
        std::fclose(FPipe);
    }
    if (FPid > 0)
        waitpid(FPid, nullptr, 0);
}

// ffmpeg's frames hold no thumbnail and stuff every FF in their scans, so a frame ends at
// the first FF D9 after its FF D8.
bool TFootage::NextJpeg(std::vector<std::uint8_t>& jpeg) {
    jpeg.clear();
    int previous = -1, c = 0;
    while ((c = std::fgetc(FPipe)) != EOF) {
        jpeg.push_back(static_cast<std::uint8_t>(c));
        if (previous == 0xFF && c == 0xD9)
            return true;
        previous = c;
    }
    return false;
}

void TFootage::GetBitmap(TBitmap& bmp) {
    std::vector<std::uint8_t> jpeg;
    // At the end of the clip bmp stays as it was, and bytes of an unfinished frame are dropped.
    if (!FPipe || !NextJpeg(jpeg))
        return;
    if (!DecodeJpeg(jpeg.data(), jpeg.size(), FieldWidth, FieldHeight, FieldWidth, FieldHeight,
                    bmp))
        throw std::runtime_error("footage: a frame does not decode");
}

} // namespace awacam::health
