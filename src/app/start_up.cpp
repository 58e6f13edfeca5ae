/*
 * Joins the given cameras and the command line's files in one backend stack; separately, tries
 * each file and shows the problems once the event loop runs.
 */
#include "start_up.h"

#include <QTimer>
#include <QWidget>
#include <utility>

#include "capture_stack.h"
#include "error_report.h"
#include "mjpeg_file.h"
#include "replay_backend.h"

namespace awacam {

std::unique_ptr<TCaptureBackend> MakeCameras(std::unique_ptr<TCaptureBackend> cameras,
                                             const TCommandLine& line, bool stepping) {
    auto stack = std::make_unique<TCaptureStack>();
    stack->Add(std::move(cameras));
    if (!line.CameraFiles.empty())
        stack->Add(std::make_unique<TReplayBackend>(line.CameraFiles, line.Fps, stepping));
    return stack;
}

QString CameraFileProblems(const std::vector<std::string>& files) {
    QStringList problems;
    for (const std::string& file : files) {
        try {
            // Made only to see whether the constructor throws; the clip is dropped at once.
            // Exceptions other than TCameraError leave the function.
            TMjpegFile clip(file);
        } catch (const TCameraError& e) {
            problems << QString::fromUtf8(e.what());
        }
    }
    return problems.join(QStringLiteral("\n\n"));
}

void ReportAfterStart(QWidget* window, const QString& problems) {
    if (problems.isEmpty())
        return;
    // With window as the timer's context, the report is dropped if the window is destroyed first.
    QTimer::singleShot(0, window, [window, problems] { ReportError(window, problems); });
}

} // namespace awacam
