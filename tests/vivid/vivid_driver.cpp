/*
 * Controls the vivid kernel driver for the tests and judges the pictures it delivers. Driver
 * controls are set through ioctls on the node, an unplug goes through sysfs, and a reload runs
 * modprobe with settings from the environment. SetVividControl looks the node up on each call,
 * because its number can change after a reload. A control that cannot be set or a missing setting
 * aborts the process, while a failed reload or a wrong picture is returned for the caller to
 * report.
 */
#include "vivid_driver.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

extern char** environ;

namespace awacam::test {

namespace {

// Prints errno as the reason, so a caller without a failed system call sets it first.
[[noreturn]] void Abort(const std::string& what) {
    std::fprintf(stderr, "vivid: %s: %s\n", what.c_str(), std::strerror(errno));
    std::abort();
}

// The driver's control name as v4l2-ctl spells it: lower case, words joined by '_'.
std::string ControlVariable(const char* name) {
    // Each run of other characters becomes one '_', with none left at either end: "Percentage of
    // Dropped Buffers" gives "percentage_of_dropped_buffers".
    std::string v;
    for (const char* c = name; *c != '\0'; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c)))
            v += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        else if (!v.empty() && v.back() != '_')
            v += '_';
    }
    while (!v.empty() && v.back() == '_')
        v.pop_back();
    return v;
}

using TBGR = std::array<int, 3>;

// The bars' colours in B,G,R at 75 %, left to right.
constexpr TBGR kBars[8] = {{191, 191, 191}, {0, 191, 191}, {191, 191, 0}, {0, 191, 0},
                           {191, 0, 191},   {0, 0, 191},   {191, 0, 0},   {0, 0, 0}};
constexpr int kBarWidth = 80;
// The text overlay ends above this row.
constexpr int kFirstPlainRow = 160;
// Studio-range YUV and 4:2:0 chroma lose a little on the way.
constexpr int kTolerance = 24;

int Luma(const TBGR& c) {
    // The weights are in B,G,R order and sum to 1000: yellow, {0, 191, 191}, gives 886 * 191 /
    // 1000 = 169.
    return (114 * c[0] + 587 * c[1] + 299 * c[2]) / 1000;
}

TBGR Expected(int x, bool mirrored, bool grey) {
    // x must be 0 to 639. At x 88 the bar is 1, yellow, or 7 - 1 = 6, blue, when mirrored.
    const int bar = mirrored ? 7 - x / kBarWidth : x / kBarWidth;
    if (!grey)
        return kBars[bar];
    const int y = Luma(kBars[bar]);
    return {y, y, y};
}

bool Near(const std::uint8_t* p, const TBGR& want) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(p[c] - want[c]) > kTolerance)
            return false;
    return true;
}

// Runs a program with its arguments, no shell between; true when it exits with 0.
bool Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    // argv points into the strings of args, so these must stay unchanged until the spawn.
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    // A program ended by a signal counts as failed too.
    return ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What the guest script hands over: where the modules are and how vivid is loaded.
std::string Setting(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) {
        errno = EINVAL;
        Abort(std::string("no ") + name + " from the guest script");
    }
    return value;
}

} // namespace

std::string VividNode() {
    std::vector<std::string> nodes;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev", ec))
        if (entry.path().filename().string().starts_with("video"))
            nodes.push_back(entry.path());
    // Directory order is unspecified, so sorting makes the choice repeatable. It goes by text:
    // video10 comes before video2.
    std::sort(nodes.begin(), nodes.end());
    return nodes.empty() ? std::string() : nodes.front();
}

void UnbindVivid() {
    const std::filesystem::path driver = "/sys/bus/platform/drivers/vivid";
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(driver, ec)) {
        const std::string name = entry.path().filename();
        if (!name.starts_with("vivid."))
            continue;
        // Writing a device's name to this file makes the kernel detach the driver from it.
        std::ofstream(driver / "unbind") << name << std::flush;
        return;
    }
    errno = ENODEV;
    Abort("no vivid device to unbind");
}

bool ReloadVivid() {
    const std::string modules = Setting("AWACAM_VIVID_MODULES");
    std::vector<std::string> load = {"modprobe", "-d", modules, "vivid"};
    std::istringstream options(Setting("AWACAM_VIVID_OPTIONS"));
    // With no shell to split them, the options must each become an argument of their own.
    for (std::string option; options >> option;)
        load.push_back(option);
    return Run({"modprobe", "-r", "-d", modules, "vivid"}) && Run(load);
}

void SetVividControl(const std::string& name, std::int32_t value) {
    const std::string node = VividNode();
    const int fd = ::open(node.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        Abort("open " + node);
    v4l2_queryctrl query{};
    // With this flag the driver finds the first control whose id is above the given one, here 0,
    // and writes that id back into query. The flag must therefore be set again for each step; the
    // ioctl fails after the last control.
    query.id = V4L2_CTRL_FLAG_NEXT_CTRL;
    while (::ioctl(fd, VIDIOC_QUERYCTRL, &query) == 0) {
        const std::string found = ControlVariable(reinterpret_cast<const char*>(query.name));
        // Class headings are enumerated with names too, but hold no value to set.
        if (query.type != V4L2_CTRL_TYPE_CTRL_CLASS && found == name) {
            v4l2_control control{query.id, value};
            if (::ioctl(fd, VIDIOC_S_CTRL, &control) < 0)
                Abort("set " + name);
            ::close(fd);
            return;
        }
        query.id |= V4L2_CTRL_FLAG_NEXT_CTRL;
    }
    errno = EINVAL;
    Abort("no control " + name);
}

int NodeDescriptors() {
    int count = 0;
    std::error_code ec;
    // Each entry is a link to what is open. The iterator's own descriptor leads to a directory in
    // /proc, so it does not add to the count.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec))
        if (std::filesystem::read_symlink(entry.path(), ec).string().starts_with("/dev/video"))
            ++count;
    return count;
}

std::string BarsMismatch(const TBitmap& picture, bool mirrored, bool grey) {
    if (picture.Width() != 8 * kBarWidth || picture.Height() != 480)
        return "size " + std::to_string(picture.Width()) + " x " + std::to_string(picture.Height());
    // Below the overlay every pixel away from a bar's edges has its bar's colour.
    for (int y = kFirstPlainRow; y < picture.Height(); y += 8)
        for (int x = 8; x < picture.Width(); x += 16) {
            // The columns read in each bar are 8, 24, 40, 56 and 72, clear of the edges where
            // shared chroma samples mix two colours.
            const std::uint8_t* p = picture.ScanLine(y) + 3 * x;
            const TBGR want = Expected(x, mirrored, grey);
            if (!Near(p, want)) {
                char text[160];
                std::snprintf(text, sizeof text,
                              "at x %d, y %d: B,G,R %d,%d,%d where the bars have %d,%d,%d", x, y,
                              p[0], p[1], p[2], want[0], want[1], want[2]);
                return text;
            }
        }
    // The overlay's first line of text: upside down it would be at the bottom.
    int text = 0;
    for (int y = 16; y < 32; ++y)
        for (int x = 0; x < picture.Width(); ++x)
            text += !Near(picture.ScanLine(y) + 3 * x, Expected(x, mirrored, grey));
    // Of the 16 x 640 = 10240 pixels compared, at least 100 must differ from the bars to count as
    // text.
    if (text < 100)
        return "no text overlay in the top rows";
    return {};
}

} // namespace awacam::test
