#pragma once

#include <linux/videodev2.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "v4l2_io.h"

namespace awacam::test {

// The frame sizes one pixel format offers: a list of discrete sizes, or one stepwise
// (or continuous) range. S_FMT and TRY_FMT answer a size outside them with the first one
// (the smallest of a range).
struct TFakeSizes {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> Discrete;
    std::optional<v4l2_frmsize_stepwise> Stepwise;
    bool Continuous = false;
    int EnumError = 0; // ENUM_FRAMESIZES fails with this, as from a driver that lists no sizes
};

TFakeSizes Discrete(std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes);
TFakeSizes Stepwise(std::uint32_t minW, std::uint32_t maxW, std::uint32_t stepW, std::uint32_t minH,
                    std::uint32_t maxH, std::uint32_t stepH);
// Sizes the driver takes but will not enumerate: ENUM_FRAMESIZES fails with err.
TFakeSizes Unlisted(int err, std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes);

struct TFakeFormat {
    std::uint32_t FourCC = 0;
    TFakeSizes Sizes;
};

struct TFakeNode {
    std::string Path;
    std::string Card;
    std::string Bus;
    std::uint32_t Capabilities = 0; // the whole device's
    std::uint32_t DeviceCaps = 0;   // this node's; used when Capabilities has DEVICE_CAPS
    std::vector<TFakeFormat> Formats;

    // Scripted failures: the errno that call fails with, 0 for none.
    int OpenError = 0;
    int SetFormatError = 0;
    int StreamOnError = 0;
    // What S_FMT answers instead of the request: pixel format, width, height.
    std::optional<std::tuple<std::uint32_t, std::uint32_t, std::uint32_t>> FormatAnswer;
    std::uint32_t PaddingPerLine = 0; // added to bytesperline of packed formats
};

// A UVC camera: a capture node and, one number up, its metadata node.
std::vector<TFakeNode> UvcCamera(int number, const std::string& card, const std::string& bus,
                                 std::vector<TFakeFormat> formats);

// What the fake has been asked to do so far.
struct TFakeCounts {
    int Opens = 0;
    int Closes = 0;
    int Mmaps = 0;
    int Munmaps = 0;
    int StreamOns = 0;
    int StreamOffs = 0;
    int BuffersFreed = 0;   // successful REQBUFS with count 0
    int FramesReturned = 0; // buffers requeued after they carried a frame to user space
    int UnplugSeen = 0;     // calls that failed because the device was unplugged
    std::vector<std::uint32_t> SetFormats; // pixel formats asked for by S_FMT
};

// A scripted kernel: device nodes, formats, buffer queues and failures, answering the
// calls the V4L2 back end makes. Safe to drive from the test while a capture thread runs.
class TFakeKernel : public TV4l2Io {
public:
    // A node at the path of an earlier one replaces it, as a device plugged in again on
    // the node number the kernel freed: descriptors still open keep the old device.
    void AddNode(TFakeNode node);
    void AddNodes(const std::vector<TFakeNode>& nodes);

    // Queues a frame; it fills the next buffer the streaming node has queued.
    void PushFrame(const std::string& path, std::vector<std::uint8_t> bytes,
                   std::uint32_t flags = 0);
    // From now on the node's calls fail with err (ENODEV, EIO) and poll reports POLLERR.
    void Unplug(const std::string& path, int err);
    // A silent node delivers nothing and its poll times out at once.
    void SetSilent(const std::string& path, bool silent);
    // From now on poll reports POLLERR whenever no buffer is ready, while DQBUF only finds
    // none: a driver that stopped its queue without failing the calls.
    void FailPoll(const std::string& path);

    TFakeCounts Counts() const;
    // Waits until pred holds for the counts; false when it did not within the limit.
    bool WaitFor(const std::function<bool(const TFakeCounts&)>& pred,
                 std::chrono::seconds limit = std::chrono::seconds(20)) const;

    std::vector<std::string> ListNodes() override;
    int Open(const std::string& path, int flags) override;
    int Close(int fd) override;
    int Ioctl(int fd, unsigned long request, void* arg) override;
    void* Mmap(std::size_t length, int prot, int flags, int fd, off_t offset) override;
    int Munmap(void* addr, std::size_t length) override;
    int Poll(pollfd* fds, nfds_t count, int timeoutMs) override;

private:
    enum class TBufState { User, Queued, Done };
    struct TFrame {
        std::vector<std::uint8_t> Bytes;
        std::uint32_t Flags = 0;
    };
    struct TBuf {
        std::vector<std::uint8_t> Memory;
        TBufState State = TBufState::User;
        std::uint32_t BytesUsed = 0;
        std::uint32_t Flags = 0;
        bool CarriedFrame = false;
        bool Mapped = false;
    };
    struct TNodeState {
        TFakeNode Node;
        v4l2_pix_format Format{};
        std::vector<TBuf> Bufs;
        std::deque<std::uint32_t> Queued;
        std::deque<std::uint32_t> Done;
        std::deque<TFrame> Pending;
        bool Streaming = false;
        int StreamFd = -1; // the fd that owns the buffers
        int UnplugError = 0;
        bool Silent = false;
        bool PollError = false;
        std::uint32_t Sequence = 0;
        bool Replaced = false; // a later node took its path
    };

    int Fail(int err);
    TNodeState* NodeOf(int fd);
    TNodeState* NodeAt(const std::string& path);
    void Pump(TNodeState& n);
    void FreeBuffers(TNodeState& n);
    int DoIoctl(TNodeState& n, int fd, unsigned long request, void* arg);

    mutable std::mutex FMutex;
    mutable std::condition_variable FChanged;
    std::deque<TNodeState> FNodes;
    std::map<int, std::size_t> FFds; // fd -> node index
    int FNextFd = 100;
    TFakeCounts FCounts;
};

} // namespace awacam::test
