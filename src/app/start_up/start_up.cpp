/*
 * Builds the capture back end from the command line and tries its camera files in the background.
 * MakeCameras shares one clip cache between the replay back end and its caller, which can hand it
 * to CheckCameraFiles, so a clip is read for both.
 */
#include "start_up.h"

#include <QFutureWatcher>
#include <QPromise>
#include <thread>
#include <utility>

#include "camera_errors.h"
#include "capture_stack.h"
#include "replay_backend.h"

namespace awacam {

TCameras MakeCameras(std::unique_ptr<TCaptureBackend> cameras, const TCommandLine& line,
                     bool stepping) {
    TCameras made;
    auto stack = std::make_unique<TCaptureStack>();
    stack->Add(std::move(cameras));
    // Without files Clips stays null, which CheckCameraFiles takes as nothing to check.
    if (!line.CameraFiles.empty()) {
        made.Clips = std::make_shared<TClipCache>(line.CameraFiles);
        stack->Add(std::make_unique<TReplayBackend>(made.Clips, line.Fps, stepping));
    }
    made.Backend = std::move(stack);
    return made;
}

void CheckCameraFiles(QObject* receiver, std::shared_ptr<TClipCache> clips,
                      std::function<void(const std::vector<TMessage>& problems)> done) {
    if (!clips || clips->Files().empty())
        return;
    // The watcher goes with the receiver; the thread needs neither, only the clips and
    // the promise, so it may outlive both.
    auto* watcher = new QFutureWatcher<std::vector<TMessage>>(receiver);
    // Connected before setFuture, so that even a check that ends at once is reported.
    QObject::connect(watcher, &QFutureWatcherBase::finished, receiver,
                     [watcher, done = std::move(done)] {
                         // Deletion waits for the event loop, so result() below is still valid.
                         watcher->deleteLater();
                         done(watcher->result());
                     });
    QPromise<std::vector<TMessage>> promise;
    watcher->setFuture(promise.future());
    std::thread([promise = std::move(promise), clips = std::move(clips)]() mutable {
        promise.start();
        std::vector<TMessage> problems;
        for (const std::string& file : clips->Files()) {
            try {
                // Called only to load the clip or throw; with the second of three files bad,
                // problems gets one entry.
                clips->Get(file);
            } catch (const TCameraError& e) {
                problems.push_back(e.Message());
            } catch (const std::exception& e) {
                // Out of memory for a big clip; nothing may leave the thread.
                problems.push_back(ClipProblem(file, TMessageText::ClipNoMemory, {}, e.what()));
            }
        }
        // Must come before finish, as the finished handler reads the result.
        promise.addResult(std::move(problems));
        promise.finish();
    }).detach();
}

} // namespace awacam
