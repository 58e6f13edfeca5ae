#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "capture.h"
#include "command_line.h"

class QWidget;

namespace awacam {

// The cameras the program offers: those of `cameras`, then one device per camera file
// of the command line. Stepping files hand one frame per fetch (tests).
std::unique_ptr<TCaptureBackend> MakeCameras(std::unique_ptr<TCaptureBackend> cameras,
                                             const TCommandLine& line, bool stepping = false);

// What is wrong with each camera file that cannot be played, one paragraph per file and
// each naming it; empty when all of them can. Nothing else changes for a bad file: it is
// still listed, without a format.
QString CameraFileProblems(const std::vector<std::string>& files);

// Shows the problems in a message box once the event loop runs; the caller has put them
// on stderr already, for whoever started the program from a terminal.
void ReportAfterStart(QWidget* window, const QString& problems);

} // namespace awacam
