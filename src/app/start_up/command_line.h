#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <vector>

#include "language.h"

class QCommandLineParser;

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
    // One of Languages(), or empty for the user's.
    QString Language;
    // The games' sounds off from the start.
    bool Muted = false;
    // The camera health's figures on standard error, for testers.
    bool HealthFigures = false;
    // What is wrong with the arguments.
    QString Text;
};

// Parses the program's arguments as the bytes of argv, arguments[0] being the program
// itself, with the program's options defined on parser. For help and version the caller
// lets the parser answer (QCommandLineParser::process), which alone knows the Qt options
// of --help-all.
TCommandLine ParseCommandLine(QCommandLineParser& parser,
                              const std::vector<std::string>& arguments);

// How many arguments from arguments[i] on make one of our options that take a value: 2
// for "--fps N", 1 for "--fps=N" or for "--fps" with nothing after it, 0 for anything
// else. The value is taken whatever it looks like, as the parser takes it.
std::size_t ValueOptionSpan(const std::vector<std::string>& arguments, std::size_t i);

// The exit code of a usage error, as command-line tools use it.
constexpr int UsageExitCode = 2;

} // namespace awacam
