#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "capture.h"
#include "clip_cache.h"
#include "command_line.h"

class QObject;

namespace awacam {

struct TCameras {
    std::unique_ptr<TCaptureBackend> Backend;
    // The camera files' clips, which the back end reads through; none without files.
    std::shared_ptr<TClipCache> Clips;
};

// The cameras the program offers: those of `cameras`, then one device per camera file
// of the command line. Stepping files hand one frame per fetch (tests).
TCameras MakeCameras(std::unique_ptr<TCaptureBackend> cameras, const TCommandLine& line,
                     bool stepping = false);

// Reads every camera file on a worker thread, so that a big one does not hold up the
// window, and then runs `done` in `receiver`'s thread with what is wrong with each file
// that cannot be played, one message per file and each naming it; none when all of them
// can. Nothing else changes for a bad file: it is still listed, without a format.
// The clips read stay in `clips`, so the dialog and the connection do not read them
// again. Without files, or once receiver is gone, `done` does not run.
void CheckCameraFiles(QObject* receiver, std::shared_ptr<TClipCache> clips,
                      std::function<void(const std::vector<TMessage>& problems)> done);

} // namespace awacam
