#include "clip_cache.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <utility>

#include <sys/stat.h>

#include "camera_errors.h"
#include "capture.h"

namespace awacam {
namespace {

// What tells one version of a file from another without reading it.
struct TStamp {
    dev_t Device;
    ino_t Inode;
    off_t Size;
    timespec Modified;
    timespec Changed;

    bool operator==(const TStamp& o) const {
        return Device == o.Device && Inode == o.Inode && Size == o.Size &&
               Modified.tv_sec == o.Modified.tv_sec && Modified.tv_nsec == o.Modified.tv_nsec &&
               Changed.tv_sec == o.Changed.tv_sec && Changed.tv_nsec == o.Changed.tv_nsec;
    }
};

std::optional<TStamp> StampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return TStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

} // namespace

struct TClipCache::TEntry {
    std::mutex Mutex;            // held while the file is read
    std::optional<TStamp> Stamp; // of the file as last read; none: read it
    std::shared_ptr<const TMjpegFile> Clip;
    std::optional<TMessage> Error; // what reading it threw, when Clip is none
};

std::shared_ptr<const TMjpegFile> TClipCache::ReadClip(const std::string& path) {
    return std::make_shared<const TMjpegFile>(path);
}

TClipCache::TClipCache(std::vector<std::string> files, TReader read)
    : FFiles(std::move(files)), FRead(std::move(read)) {
    for (std::size_t i = 0; i < FFiles.size(); ++i)
        FEntries.push_back(std::make_unique<TEntry>());
}

TClipCache::~TClipCache() = default;

bool TClipCache::Holds(const std::string& path) const {
    return std::find(FFiles.begin(), FFiles.end(), path) != FFiles.end();
}

std::shared_ptr<const TMjpegFile> TClipCache::Get(const std::string& path) {
    const auto at = std::find(FFiles.begin(), FFiles.end(), path);
    if (at == FFiles.end())
        throw TCameraError(ClipProblem(path, TMessageText::ClipNotListed));
    TEntry& entry = *FEntries[static_cast<std::size_t>(at - FFiles.begin())];
    const std::lock_guard lock(entry.Mutex);

    // Stamped before the read: a change during it shows as a change next time.
    const std::optional<TStamp> now = StampOf(path);
    if (!now || now != entry.Stamp) {
        entry.Stamp.reset();
        entry.Clip.reset();
        entry.Error.reset();
        try {
            entry.Clip = FRead(path);
        } catch (const TCameraError& e) {
            entry.Error = e.Message();
        }
        entry.Stamp = now; // not reached when the read failed otherwise (no memory)
    }
    if (!entry.Clip)
        throw TCameraError(*entry.Error);
    return entry.Clip;
}

} // namespace awacam
