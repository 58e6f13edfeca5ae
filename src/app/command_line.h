#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace awacam {

// What the program was asked to do by its arguments.
struct TCommandLine {
    enum class TAction { Run, Help, Version, UsageError };

    static constexpr double DefaultFps = 30.0;
    static constexpr double MaxFps = 1000.0;

    TAction Action = TAction::Run;
    // Motion-JPEG files offered as cameras, in the order given; the bytes of each name
    // as the user typed it.
    std::vector<std::string> CameraFiles;
    double Fps = DefaultFps;
    // The help text, the version line, or what is wrong with the arguments.
    QString Text;
};

// Parses the program's arguments, arguments[0] being the program itself. Reads the
// application's name and version for the help and version texts.
TCommandLine ParseCommandLine(const QStringList& arguments);

// The exit code of a usage error, as command-line tools use it.
constexpr int UsageExitCode = 2;

} // namespace awacam
