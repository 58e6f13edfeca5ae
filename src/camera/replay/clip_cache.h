#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "mjpeg_file.h"

namespace awacam {

// The camera files' clips, each read once and shared by whoever needs it (the start-up
// check, the format listing, the streams): a big clip takes seconds and its size in
// memory. A file is read again only once it has changed on disk (another size or time,
// or another file under its name). Safe to use from several threads; a file being read
// is waited for, not read twice.
class TClipCache {
public:
    // Reads one clip; throws TCameraError. Tests count the reads through it.
    using TReader = std::function<std::shared_ptr<const TMjpegFile>(const std::string& path)>;
    static std::shared_ptr<const TMjpegFile> ReadClip(const std::string& path);

    explicit TClipCache(std::vector<std::string> files, TReader read = ReadClip);
    ~TClipCache();

    const std::vector<std::string>& Files() const { return FFiles; }
    bool Holds(const std::string& path) const;
    // The clip of path, one of Files(). Throws TCameraError naming the file and what is
    // wrong with it.
    std::shared_ptr<const TMjpegFile> Get(const std::string& path);

private:
    struct TEntry;

    std::vector<std::string> FFiles;
    std::vector<std::unique_ptr<TEntry>> FEntries; // one per file, in the same order
    TReader FRead;
};

} // namespace awacam
