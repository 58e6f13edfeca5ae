/*
 * Answers device calls such as open, ioctl, mmap and poll from memory, so V4L2 capture code can
 * run without a camera. A descriptor maps to an index in FNodes, and the node there holds the
 * format, the buffers and the queues. The expected order is S_FMT, REQBUFS, QUERYBUF and Mmap,
 * QBUF, then STREAMON. After that Pump pairs pushed frames with queued buffers, Poll reports a
 * filled one, DQBUF hands it out and QBUF gives it back. The private helpers rely on their caller
 * holding FMutex, while FChanged wakes threads waiting in Poll or WaitFor.
 */
#include "fake_kernel.h"

#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace awacam::test {

TFakeSizes Discrete(std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes) {
    TFakeSizes s;
    s.Discrete = std::move(sizes);
    return s;
}

TFakeSizes Stepwise(std::uint32_t minW, std::uint32_t maxW, std::uint32_t stepW, std::uint32_t minH,
                    std::uint32_t maxH, std::uint32_t stepH) {
    TFakeSizes s;
    // The values follow the field order of v4l2_frmsize_stepwise: minimum, maximum and step of the
    // width, then the same for the height.
    s.Stepwise = v4l2_frmsize_stepwise{minW, maxW, stepW, minH, maxH, stepH};
    return s;
}

TFakeSizes Unlisted(int err, std::vector<std::pair<std::uint32_t, std::uint32_t>> sizes) {
    // The sizes stay in the list although enumeration fails, so Takes still accepts them and
    // TRY_FMT and S_FMT work as for a listed format.
    TFakeSizes s = Discrete(std::move(sizes));
    s.EnumError = err;
    return s;
}

// Number 0 gives /dev/video0 for capture and /dev/video1 for metadata. Both report the same
// whole-device Capabilities, so only DeviceCaps tells a caller which of the two delivers pictures.
std::vector<TFakeNode> UvcCamera(int number, const std::string& card, const std::string& bus,
                                 std::vector<TFakeFormat> formats) {
    const std::uint32_t all =
        V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_META_CAPTURE | V4L2_CAP_STREAMING | V4L2_CAP_DEVICE_CAPS;
    TFakeNode capture;
    capture.Path = "/dev/video" + std::to_string(number);
    capture.Card = card;
    capture.Bus = bus;
    capture.Capabilities = all;
    capture.DeviceCaps = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
    capture.Formats = std::move(formats);
    // Copied once capture is complete, so both nodes share the card, bus and Capabilities; what
    // differs is set below.
    TFakeNode meta = capture;
    meta.Path = "/dev/video" + std::to_string(number + 1);
    meta.DeviceCaps = V4L2_CAP_META_CAPTURE | V4L2_CAP_STREAMING;
    meta.Formats.clear();
    return {capture, meta};
}

namespace {

// Bytes in one line of the first plane without padding; 0 marks a format that has no fixed line
// length, which Adjust relies on.
std::uint32_t BytesPerPixelLine(std::uint32_t fourCC, std::uint32_t width) {
    switch (fourCC) {
    case V4L2_PIX_FMT_YUYV:
    case V4L2_PIX_FMT_UYVY:
        // Two pixels share four bytes, so an odd width is rounded up to a whole pair: 33 pixels
        // take 34 / 2 * 4 = 68 bytes.
        return (width + 1) / 2 * 4;
    case V4L2_PIX_FMT_RGB24:
    case V4L2_PIX_FMT_BGR24:
        return width * 3;
    case V4L2_PIX_FMT_NV12:
    case V4L2_PIX_FMT_YUV420:
    case V4L2_PIX_FMT_GREY:
        return width;
    default: // compressed
        return 0;
    }
}

// True when the format offers exactly this size. A range takes a size only on its step grid,
// counted from the minimum: with widths 100 to 1000 in steps of 300, 640 fails because 540 % 300
// is 240.
bool Takes(const TFakeSizes& s, std::uint32_t w, std::uint32_t h) {
    if (s.Stepwise) {
        const v4l2_frmsize_stepwise& r = *s.Stepwise;
        // A step of 0 counts as 1, since the remainder below would otherwise divide by zero.
        const std::uint32_t sw = s.Continuous ? 1 : std::max<std::uint32_t>(r.step_width, 1);
        const std::uint32_t sh = s.Continuous ? 1 : std::max<std::uint32_t>(r.step_height, 1);
        // The minimum is tested before the subtraction, which is unsigned and would wrap for a
        // smaller width or height.
        return w >= r.min_width && w <= r.max_width && (w - r.min_width) % sw == 0 &&
               h >= r.min_height && h <= r.max_height && (h - r.min_height) % sh == 0;
    }
    return std::find(s.Discrete.begin(), s.Discrete.end(), std::pair{w, h}) != s.Discrete.end();
}

// What S_FMT and TRY_FMT make of a request: a format the node lacks becomes its first one,
// a size the format lacks its first size, as drivers adjust rather than fail.
void Adjust(const TFakeNode& node, v4l2_pix_format& pix) {
    // A scripted answer wins over the format list and is not checked against it, so a test can
    // make the driver reply with something it never listed.
    if (node.FormatAnswer) {
        std::tie(pix.pixelformat, pix.width, pix.height) = *node.FormatAnswer;
    } else if (!node.Formats.empty()) {
        auto f = std::find_if(node.Formats.begin(), node.Formats.end(),
                              [&](const TFakeFormat& x) { return x.FourCC == pix.pixelformat; });
        if (f == node.Formats.end())
            f = node.Formats.begin();
        pix.pixelformat = f->FourCC;
        if (!Takes(f->Sizes, pix.width, pix.height)) {
            if (f->Sizes.Stepwise)
                std::tie(pix.width, pix.height) =
                    std::pair{f->Sizes.Stepwise->min_width, f->Sizes.Stepwise->min_height};
            else if (!f->Sizes.Discrete.empty())
                std::tie(pix.width, pix.height) = f->Sizes.Discrete.front();
        }
    }
    // Computed from the adjusted format and width, not the requested ones, so the line length and
    // image size match what the caller is told.
    const std::uint32_t line = BytesPerPixelLine(pix.pixelformat, pix.width);
    // Compressed formats keep 0 here, without padding, and the size below is chosen by that 0.
    pix.bytesperline = line == 0 ? 0 : line + node.PaddingPerLine;
    const bool planar420 =
        pix.pixelformat == V4L2_PIX_FMT_NV12 || pix.pixelformat == V4L2_PIX_FMT_YUV420;
    // At 640 x 480 without padding, MJPEG gets 640 * 480 * 3 = 921600 bytes, NV12 640 * 480 * 3 /
    // 2 = 460800 and YUYV 1280 * 480 = 614400. The 3 / 2 adds the two quarter-size chroma planes
    // to the luma plane.
    if (line == 0)
        pix.sizeimage = pix.width * pix.height * 3; // room for the largest JPEG
    else if (planar420)
        pix.sizeimage = pix.bytesperline * pix.height * 3 / 2;
    else
        pix.sizeimage = pix.bytesperline * pix.height;
    pix.field = V4L2_FIELD_NONE;
}

// Fills a fixed-size text field of a V4L2 struct. At most N - 1 bytes are copied over the zeroed
// field, so a longer name is cut and the text still ends in a zero byte.
template <std::size_t N> void Copy(__u8 (&field)[N], const std::string& s) {
    std::memset(field, 0, N);
    std::memcpy(field, s.data(), std::min(s.size(), N - 1));
}

} // namespace

void TFakeKernel::AddNode(TFakeNode node) {
    std::lock_guard lock(FMutex);
    // Older nodes at the path are only marked, never erased, because FFds stores indices into
    // FNodes and open descriptors must keep reaching their old device. The marking comes before
    // the push, or the new node would mark itself.
    for (TNodeState& n : FNodes)
        n.Replaced = n.Replaced || n.Node.Path == node.Path;
    FNodes.push_back({});
    FNodes.back().Node = std::move(node);
}

void TFakeKernel::AddNodes(const std::vector<TFakeNode>& nodes) {
    for (const TFakeNode& n : nodes)
        AddNode(n);
}

// The path must name a current node. A frame pushed before streaming starts, or while no buffer is
// queued, waits in Pending until QBUF or STREAMON runs Pump again.
void TFakeKernel::PushFrame(const std::string& path, std::vector<std::uint8_t> bytes,
                            std::uint32_t flags) {
    std::lock_guard lock(FMutex);
    TNodeState* n = NodeAt(path);
    n->Pending.push_back({std::move(bytes), flags});
    Pump(*n);
}

void TFakeKernel::Unplug(const std::string& path, int err) {
    std::lock_guard lock(FMutex);
    NodeAt(path)->UnplugError = err;
    FChanged.notify_all();
}

void TFakeKernel::SetSilent(const std::string& path, bool silent) {
    std::lock_guard lock(FMutex);
    NodeAt(path)->Silent = silent;
    FChanged.notify_all();
}

void TFakeKernel::FailPoll(const std::string& path) {
    std::lock_guard lock(FMutex);
    NodeAt(path)->PollError = true;
    FChanged.notify_all();
}

TFakeCounts TFakeKernel::Counts() const {
    std::lock_guard lock(FMutex);
    return FCounts;
}

// The predicate runs with FMutex held, so it must look only at the counts it is given; calling
// back into this object from it would lock the mutex twice.
bool TFakeKernel::WaitFor(const std::function<bool(const TFakeCounts&)>& pred,
                          std::chrono::seconds limit) const {
    std::unique_lock lock(FMutex);
    return FChanged.wait_for(lock, limit, [&] { return pred(FCounts); });
}

// Sets errno and returns -1, the way the system calls report failure, so a caller can write it as
// one return statement.
int TFakeKernel::Fail(int err) {
    errno = err;
    return -1;
}

// Finds the device behind a descriptor, even one whose path a later node has taken; null for a
// descriptor that is not open.
TFakeKernel::TNodeState* TFakeKernel::NodeOf(int fd) {
    const auto it = FFds.find(fd);
    return it == FFds.end() ? nullptr : &FNodes[it->second];
}

// Finds the current device at a path, skipping replaced ones. Tests act through this lookup, so
// after a replacement they reach the new device only.
TFakeKernel::TNodeState* TFakeKernel::NodeAt(const std::string& path) {
    for (TNodeState& n : FNodes)
        if (n.Node.Path == path && !n.Replaced)
            return &n;
    return nullptr;
}

// Moves pending frames into queued buffers while the node streams.
void TFakeKernel::Pump(TNodeState& n) {
    // Each round uses up one frame and one buffer, both oldest first. With three frames pending
    // and two buffers queued, two are filled and the third frame waits for the next QBUF.
    while (n.Streaming && !n.Pending.empty() && !n.Queued.empty()) {
        const std::uint32_t index = n.Queued.front();
        n.Queued.pop_front();
        TBuf& b = n.Bufs[index];
        const TFrame& f = n.Pending.front();
        // A frame larger than the buffer is cut to fit; a smaller one leaves old bytes behind it,
        // so only the first BytesUsed bytes belong to this frame.
        const std::size_t used = std::min(f.Bytes.size(), b.Memory.size());
        std::copy_n(f.Bytes.begin(), used, b.Memory.begin());
        b.BytesUsed = static_cast<std::uint32_t>(used);
        b.Flags = f.Flags;
        b.State = TBufState::Done;
        n.Done.push_back(index);
        // Popped last, because f refers to this element until here.
        n.Pending.pop_front();
    }
    FChanged.notify_all();
}

// Clearing StreamFd gives up ownership, so another descriptor may then set the format or request
// buffers. The format and the pending frames stay.
void TFakeKernel::FreeBuffers(TNodeState& n) {
    n.Streaming = false;
    n.Bufs.clear();
    n.Queued.clear();
    n.Done.clear();
    n.StreamFd = -1;
}

std::vector<std::string> TFakeKernel::ListNodes() {
    std::lock_guard lock(FMutex);
    std::vector<std::string> paths;
    for (const TNodeState& n : FNodes)
        if (!n.Replaced)
            paths.push_back(n.Node.Path);
    return paths;
}

int TFakeKernel::Open(const std::string& path, int /*flags*/) {
    std::lock_guard lock(FMutex);
    std::size_t index = 0;
    while (index < FNodes.size() && (FNodes[index].Node.Path != path || FNodes[index].Replaced))
        ++index;
    if (index == FNodes.size())
        return Fail(ENOENT);
    // A refused open returns before the count, so Opens holds successful ones only and can be
    // compared with Closes.
    if (FNodes[index].Node.OpenError != 0)
        return Fail(FNodes[index].Node.OpenError);
    // Numbers are handed out upwards and not reused, so a descriptor that was closed stays invalid
    // instead of reaching a later open.
    const int fd = FNextFd++;
    FFds[fd] = index;
    ++FCounts.Opens;
    FChanged.notify_all();
    return fd;
}

// Works on an unplugged node too, as UnplugError is not looked at: a caller can still release its
// descriptor after the device is gone.
int TFakeKernel::Close(int fd) {
    std::lock_guard lock(FMutex);
    TNodeState* n = NodeOf(fd);
    if (n == nullptr)
        return Fail(EBADF);
    // Closing the owner ends streaming and frees the buffers, as the kernel does.
    if (n->StreamFd == fd)
        FreeBuffers(*n);
    FFds.erase(fd);
    ++FCounts.Closes;
    FChanged.notify_all();
    return 0;
}

int TFakeKernel::Ioctl(int fd, unsigned long request, void* arg) {
    std::lock_guard lock(FMutex);
    TNodeState* n = NodeOf(fd);
    if (n == nullptr)
        return Fail(EBADF);
    // Checked ahead of the request itself, so an unplugged node fails them all alike, and
    // UnplugSeen lets a test wait until the caller has noticed.
    if (n->UnplugError != 0) {
        ++FCounts.UnplugSeen;
        FChanged.notify_all();
        return Fail(n->UnplugError);
    }
    const int r = DoIoctl(*n, fd, request, arg);
    // Wakes waiters after a failed request as well, since S_FMT records the format asked for even
    // when it is then refused.
    FChanged.notify_all();
    return r;
}

int TFakeKernel::DoIoctl(TNodeState& n, int fd, unsigned long request, void* arg) {
    const TFakeNode& node = n.Node;
    switch (request) {
    case VIDIOC_QUERYCAP: {
        auto* cap = static_cast<v4l2_capability*>(arg);
        *cap = {};
        Copy(cap->driver, "uvcvideo");
        Copy(cap->card, node.Card);
        Copy(cap->bus_info, node.Bus);
        cap->capabilities = node.Capabilities;
        // Without the DEVICE_CAPS flag the per-node field is reported as 0, as from an old driver,
        // and the caller has to go by capabilities.
        cap->device_caps = (node.Capabilities & V4L2_CAP_DEVICE_CAPS) ? node.DeviceCaps : 0;
        return 0;
    }
    case VIDIOC_ENUM_FMT: {
        auto* desc = static_cast<v4l2_fmtdesc*>(arg);
        // Callers count the index up from 0 until this EINVAL, which marks the end of the list.
        if (desc->type != V4L2_BUF_TYPE_VIDEO_CAPTURE || desc->index >= node.Formats.size())
            return Fail(EINVAL);
        desc->pixelformat = node.Formats[desc->index].FourCC;
        return 0;
    }
    case VIDIOC_ENUM_FRAMESIZES: {
        auto* size = static_cast<v4l2_frmsizeenum*>(arg);
        const auto f = std::find_if(node.Formats.begin(), node.Formats.end(),
                                    [&](const auto& x) { return x.FourCC == size->pixel_format; });
        if (f == node.Formats.end())
            return Fail(EINVAL);
        if (f->Sizes.EnumError != 0)
            return Fail(f->Sizes.EnumError);
        if (f->Sizes.Stepwise) {
            // A range is a single entry, so index 1 already ends the enumeration.
            if (size->index != 0)
                return Fail(EINVAL);
            size->type =
                f->Sizes.Continuous ? V4L2_FRMSIZE_TYPE_CONTINUOUS : V4L2_FRMSIZE_TYPE_STEPWISE;
            size->stepwise = *f->Sizes.Stepwise;
            return 0;
        }
        if (size->index >= f->Sizes.Discrete.size())
            return Fail(EINVAL);
        size->type = V4L2_FRMSIZE_TYPE_DISCRETE;
        size->discrete.width = f->Sizes.Discrete[size->index].first;
        size->discrete.height = f->Sizes.Discrete[size->index].second;
        return 0;
    }
    case VIDIOC_S_FMT: {
        auto* fmt = static_cast<v4l2_format*>(arg);
        if (fmt->type != V4L2_BUF_TYPE_VIDEO_CAPTURE)
            return Fail(EINVAL);
        // Recorded before the checks below and before Adjust, so it holds what was asked for,
        // including requests that fail.
        FCounts.SetFormats.push_back(fmt->fmt.pix.pixelformat);
        if (node.SetFormatError != 0)
            return Fail(node.SetFormatError);
        if (n.StreamFd >= 0 && n.StreamFd != fd)
            return Fail(EBUSY);
        Adjust(node, fmt->fmt.pix);
        // REQBUFS takes its buffer size from this stored format, while TRY_FMT leaves it alone.
        n.Format = fmt->fmt.pix;
        return 0;
    }
    case VIDIOC_TRY_FMT: {
        auto* fmt = static_cast<v4l2_format*>(arg);
        if (fmt->type != V4L2_BUF_TYPE_VIDEO_CAPTURE)
            return Fail(EINVAL);
        Adjust(node, fmt->fmt.pix);
        return 0;
    }
    case VIDIOC_REQBUFS: {
        auto* req = static_cast<v4l2_requestbuffers*>(arg);
        if (req->memory != V4L2_MEMORY_MMAP || req->type != V4L2_BUF_TYPE_VIDEO_CAPTURE)
            return Fail(EINVAL);
        if (n.StreamFd >= 0 && n.StreamFd != fd)
            return Fail(EBUSY);
        if (req->count == 0) {
            // The kernel refuses to free buffers that are still mapped.
            if (std::any_of(n.Bufs.begin(), n.Bufs.end(), [](const TBuf& b) { return b.Mapped; }))
                return Fail(EBUSY);
            FreeBuffers(n);
            ++FCounts.BuffersFreed;
            return 0;
        }
        if (n.Streaming)
            return Fail(EBUSY);
        // The driver may grant fewer buffers than requested: a request for 10 comes back as 4, and
        // the caller must use the count written here.
        req->count = std::min<std::uint32_t>(req->count, 4);
        n.Bufs.assign(req->count, TBuf{});
        // Before any S_FMT sizeimage is 0; one byte is the least, so that a buffer always has
        // memory to map.
        for (TBuf& b : n.Bufs)
            b.Memory.assign(std::max<std::uint32_t>(n.Format.sizeimage, 1), 0);
        // The descriptor that requests buffers becomes their owner; the queue and stream calls
        // from any other one are refused.
        n.StreamFd = fd;
        return 0;
    }
    case VIDIOC_QUERYBUF: {
        auto* buf = static_cast<v4l2_buffer*>(arg);
        if (n.StreamFd != fd || buf->index >= n.Bufs.size())
            return Fail(EINVAL);
        buf->length = static_cast<std::uint32_t>(n.Bufs[buf->index].Memory.size());
        // The offset is a token for the buffer, not a position in memory: buffer 2 gets 0x200000,
        // and Mmap divides by the same constant to get 2 back.
        buf->m.offset = buf->index * 0x100000;
        return 0;
    }
    case VIDIOC_QBUF: {
        auto* buf = static_cast<v4l2_buffer*>(arg);
        // Only a buffer in user hands may be queued, which keeps an index from standing in the
        // queues twice.
        if (n.StreamFd != fd || buf->index >= n.Bufs.size() ||
            n.Bufs[buf->index].State != TBufState::User)
            return Fail(EINVAL);
        TBuf& b = n.Bufs[buf->index];
        // Set by DQBUF alone, so the first queueing of an empty buffer does not count as a
        // returned frame.
        if (b.CarriedFrame)
            ++FCounts.FramesReturned;
        b.CarriedFrame = false;
        b.State = TBufState::Queued;
        n.Queued.push_back(buf->index);
        Pump(n);
        return 0;
    }
    case VIDIOC_DQBUF: {
        auto* buf = static_cast<v4l2_buffer*>(arg);
        if (n.StreamFd != fd)
            return Fail(EINVAL);
        // Never blocks: with nothing filled it fails at once, like a descriptor opened
        // non-blocking, and waiting is left to Poll.
        if (n.Done.empty())
            return Fail(EAGAIN);
        const std::uint32_t index = n.Done.front();
        n.Done.pop_front();
        TBuf& b = n.Bufs[index];
        b.State = TBufState::User;
        b.CarriedFrame = true;
        buf->index = index;
        buf->bytesused = b.BytesUsed;
        buf->flags = b.Flags | V4L2_BUF_FLAG_MAPPED | V4L2_BUF_FLAG_DONE;
        // Counts dequeued frames rather than pushed ones, and runs on across STREAMOFF and
        // STREAMON.
        buf->sequence = n.Sequence++;
        buf->length = static_cast<std::uint32_t>(b.Memory.size());
        return 0;
    }
    case VIDIOC_STREAMON:
        if (n.StreamFd != fd)
            return Fail(EINVAL);
        if (node.StreamOnError != 0)
            return Fail(node.StreamOnError);
        ++FCounts.StreamOns;
        n.Streaming = true;
        // Buffers are usually queued before streaming starts, so frames already pending can be
        // delivered right here.
        Pump(n);
        return 0;
    case VIDIOC_STREAMOFF:
        if (n.StreamFd != fd)
            return Fail(EINVAL);
        ++FCounts.StreamOffs;
        // Every buffer goes back to user space; filled ones are dropped.
        n.Streaming = false;
        for (TBuf& b : n.Bufs)
            b.State = TBufState::User;
        // Both queues are emptied along with the state reset, or an old index would remain queued
        // while QBUF accepts it again. Frames still in Pending survive for the next STREAMON.
        n.Queued.clear();
        n.Done.clear();
        return 0;
    default:
        return Fail(ENOTTY);
    }
}

void* TFakeKernel::Mmap(std::size_t length, int /*prot*/, int flags, int fd, off_t offset) {
    std::lock_guard lock(FMutex);
    TNodeState* n = NodeOf(fd);
    const std::size_t index = static_cast<std::size_t>(offset) / 0x100000;
    // The length must be exactly the one QUERYBUF reported, and only the owner of the buffers may
    // map them.
    if (n == nullptr || !(flags & MAP_SHARED) || n->StreamFd != fd || index >= n->Bufs.size() ||
        length != n->Bufs[index].Memory.size()) {
        errno = EINVAL;
        return MAP_FAILED;
    }
    n->Bufs[index].Mapped = true;
    ++FCounts.Mmaps;
    // Hands out the buffer's own storage, so what Pump copies in later is visible through the
    // mapping without another call.
    return n->Bufs[index].Memory.data();
}

int TFakeKernel::Munmap(void* addr, std::size_t length) {
    std::lock_guard lock(FMutex);
    // No descriptor is passed, so the mapping is searched by address and length over all nodes,
    // replaced ones included.
    for (TNodeState& n : FNodes)
        for (TBuf& b : n.Bufs)
            if (b.Mapped && b.Memory.data() == addr && b.Memory.size() == length) {
                b.Mapped = false;
                ++FCounts.Munmaps;
                FChanged.notify_all();
                return 0;
            }
    return Fail(EINVAL);
}

int TFakeKernel::Poll(pollfd* fds, nfds_t count, int timeoutMs) {
    if (count != 1)
        return Fail(EINVAL);
    std::unique_lock lock(FMutex);
    fds->revents = 0;
    // Conditions that end the wait early. The mutex is released while waiting, so a test can push
    // frames or unplug the node meanwhile. Silent is among them so that such a node times out
    // without using up real time.
    auto ready = [&] {
        TNodeState* n = NodeOf(fds->fd);
        return n == nullptr || n->UnplugError != 0 || !n->Done.empty() || n->Silent || n->PollError;
    };
    FChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready);
    // Looked up again, because another thread may have closed the descriptor during the wait.
    TNodeState* n = NodeOf(fds->fd);
    if (n == nullptr) {
        fds->revents = POLLNVAL;
        return 1;
    }
    // Unplugging hides frames that are already filled, whereas a poll error shows only once they
    // have all been dequeued.
    if (n->UnplugError != 0 || (n->PollError && n->Done.empty())) {
        fds->revents = POLLERR;
        return 1;
    }
    if (!n->Done.empty()) {
        fds->revents = POLLIN;
        return 1;
    }
    return 0;
}

} // namespace awacam::test
