// Feeds arbitrary argument lists (the input split at NUL bytes) through the path main takes:
// the split before Qt, then the parser. Checks that Qt is never handed one of our options
// or its value, that the camera files, taken from the bytes, are the values the parser
// itself saw, and that a usage error shows no control character.
#include <QCommandLineParser>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "argument_split.h"
#include "command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> args{"awacam"};
    std::string arg;
    for (std::size_t i = 0; i < size && args.size() < 32; ++i) {
        if (data[i] == 0) {
            args.push_back(arg);
            arg.clear();
        } else {
            arg += static_cast<char>(data[i]);
        }
    }
    args.push_back(arg);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());

    awacam::TArgumentSplit split(static_cast<int>(argv.size()), argv.data());
    if (split.All() != args || split.Remaining() != args || split.QtArgv()[split.QtArgc()])
        std::abort();
    // Qt gets no argument that our parser would read as one of our options' values.
    std::vector<std::string> forQt(split.QtArgv(), split.QtArgv() + split.QtArgc());
    for (std::size_t i = 1; i < forQt.size(); ++i) {
        if (forQt[i] == "--" || awacam::ValueOptionSpan(forQt, i) != 0)
            std::abort();
    }

    QCommandLineParser parser;
    const awacam::TCommandLine line = awacam::ParseCommandLine(parser, split.Remaining());
    // A usage error quotes what was typed, but never a control character of it.
    if (line.Action == awacam::TCommandLine::TAction::UsageError &&
        std::any_of(line.Text.begin(), line.Text.end(),
                    [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; }))
        std::abort();
    if (line.Action != awacam::TCommandLine::TAction::Run)
        return 0;
    const QStringList values = parser.values(QStringLiteral("camera-file"));
    if (values.size() != static_cast<qsizetype>(line.CameraFiles.size()))
        std::abort();
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (QString::fromLocal8Bit(line.CameraFiles[static_cast<std::size_t>(i)]) != values[i])
            std::abort();
    }
    return 0;
}
