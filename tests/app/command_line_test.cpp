// The command line: camera files and their rate, help, version and usage errors.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTest>

#include "argument_split.h"
#include "command_line.h"
#include "language.h"

using namespace awacam;
using TAction = TCommandLine::TAction;

namespace {

// The arguments as main hands them over: bytes, after the program's name.
std::vector<std::string> Argv(const QStringList& args) {
    // The program's name takes index 0 even when args is empty, as in a real argv. The tests below
    // count on it and start at index 1.
    std::vector<std::string> argv{"awacam"};
    for (const QString& arg : args)
        argv.push_back(arg.toStdString());
    return argv;
}

} // namespace

// QTest's data columns need TAction to be a known metatype. The macro has to stand outside any
// namespace and ahead of the class that uses the type.
Q_DECLARE_METATYPE(TAction)

class TCommandLineTest : public QObject {
    Q_OBJECT

private slots:
    // QTest runs this once, before the first test. QCommandLineParser reads the name and version
    // from the application when it writes its help and version texts.
    void initTestCase() {
        QCoreApplication::setApplicationName(QStringLiteral("awacam"));
        QCoreApplication::setApplicationVersion(QStringLiteral("1.2.3"));
    }

    void runs_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<double>("fps");
        // With no arguments the program still runs, with no camera files and a rate of 30.
        QTest::newRow("nothing") << QStringList{} << QStringList{} << 30.0;
        // Names are data: spaces, quotes, shell syntax and a leading dash reach the file
        // list untouched and in order.
        QTest::newRow("files in order")
            << QStringList{"--camera-file", "b c.mjpeg", "--camera-file=a;$(rm -rf x)'\".mjpeg",
                           "--camera-file", "-dash.mjpeg"}
            << QStringList{"b c.mjpeg", "a;$(rm -rf x)'\".mjpeg", "-dash.mjpeg"} << 30.0;
        QTest::newRow("fraction") << QStringList{"--fps", "12.5"} << QStringList{} << 12.5;
        // The upper limit itself is accepted; usageErrors has 1000.5 refused. At the lower end 0
        // is refused while 0.01 passes, so only that end is exclusive.
        QTest::newRow("upper end") << QStringList{"--fps=1000"} << QStringList{} << 1000.0;
        QTest::newRow("tiny") << QStringList{"--fps", "0.01"} << QStringList{} << 0.01;
        QTest::newRow("Japanese name")
            << QStringList{"--camera-file", "/tmp/泡 clip.mjpeg", "--fps", "5"}
            << QStringList{"/tmp/泡 clip.mjpeg"} << 5.0;
    }
    // Both spellings, "--fps 5" and "--fps=5", must give the same result. The names are turned
    // back from UTF-8 here because Argv encoded them that way.
    void runs() {
        QFETCH(QStringList, args);
        QFETCH(QStringList, files);
        QFETCH(double, fps);
        QCommandLineParser parser;
        const TCommandLine line = ParseCommandLine(parser, Argv(args));
        QCOMPARE(line.Action, TAction::Run);
        QStringList got;
        for (const std::string& file : line.CameraFiles)
            got << QString::fromUtf8(file);
        QCOMPARE(got, files);
        QCOMPARE(line.Fps, fps);
    }

    // Names are bytes: one that is not UTF-8 (Latin-1 "café", stray bytes) reaches the
    // file list exactly as given, not as the text Qt would make of it.
    void fileNamesAreTheBytesGiven() {
        // In UTF-8 the byte E9 opens a three-byte sequence, and the dot after it cannot continue
        // one. FF and FE in the next name occur nowhere in UTF-8. Decoding either name to a
        // QString and encoding it again would change its bytes.
        const std::string latin1 = "caf\xE9.mjpeg";
        const std::string stray = "\xFF\xFE\x80.mjpeg";
        QCommandLineParser parser;
        // A file option takes the next argument whatever it looks like. The third one takes
        // "--fps" as its name, so the second "--fps" is the real option, with 5 as its value.
        // "--camera-file=" gives an empty name, and the last option takes "--", which therefore
        // doesn't end the options.
        const TCommandLine line = ParseCommandLine(
            parser, {"awacam", "--camera-file", latin1, "--camera-file=" + stray, "--camera-file",
                     "--fps", "--fps", "5", "--camera-file=", "--camera-file", "--"});
        QCOMPARE(line.Action, TAction::Run);
        QVERIFY(line.CameraFiles == (std::vector<std::string>{latin1, stray, "--fps", "", "--"}));
        QCOMPARE(line.Fps, 5.0);
    }

    // What main hands Qt: everything but our options and their values, whatever those look
    // like, so Qt cannot take a file named like one of its options, nor the name after it.
    // Past "--" nothing goes to Qt.
    void qtIsGivenAllButOurOptions_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QStringList>("forQt");
        QTest::newRow("file named like a Qt option")
            << QStringList{"--camera-file", "-reverse"} << QStringList{};
        QTest::newRow("Qt option taking the next file")
            << QStringList{"--camera-file", "-qwindowtitle", "--camera-file", "clip.mjpeg"}
            << QStringList{};
        // "--camera-file=-style" goes as one argument, "--fps" and "-5" as a pair. The split
        // doesn't judge the value: -5 is no valid rate, yet it is still kept from Qt.
        QTest::newRow("Qt's own options stay Qt's")
            << QStringList{"-platform", "offscreen", "--camera-file=-style", "-reverse", "--fps",
                           "-5",        "--help"}
            << QStringList{"-platform", "offscreen", "-reverse", "--help"};
        QTest::newRow("language named like a Qt option")
            << QStringList{"--lang", "-reverse", "--lang=-style"} << QStringList{};
        // An option with its value missing is still ours and is held back; reporting the missing
        // value is left to the parser.
        QTest::newRow("file option last")
            << QStringList{"-reverse", "--camera-file"} << QStringList{"-reverse"};
        // Only the whole option name counts as ours, so a longer name that merely begins with it
        // goes to Qt like any other argument.
        QTest::newRow("not quite ours") << QStringList{"--camera-files", "x", "--fpsx=1"}
                                        << QStringList{"--camera-files", "x", "--fpsx=1"};
        QTest::newRow("after --") << QStringList{"-reverse", "--", "-reverse", "x"}
                                  << QStringList{"-reverse"};
    }
    // Splits the arguments, checks what Qt would see, then plays Qt's part by removing one
    // argument and checks what is left for the parser.
    void qtIsGivenAllButOurOptions() {
        QFETCH(QStringList, args);
        QFETCH(QStringList, forQt);
        // argv holds pointers into these strings, so text must be neither changed nor destroyed
        // while they are in use.
        std::vector<std::string> text = Argv(args);
        std::vector<char*> argv;
        for (std::string& arg : text)
            argv.push_back(arg.data());
        // Unlike main's argv, this vector has no null pointer after its last entry, so the
        // constructor must go by the count. The null checked below is one the split adds itself.
        TArgumentSplit split(static_cast<int>(argv.size()), argv.data());
        QStringList qt;
        for (int i = 1; i < split.QtArgc(); ++i)
            qt << QString::fromLocal8Bit(split.QtArgv()[i]);
        QCOMPARE(qt, forQt);
        QCOMPARE(split.QtArgv()[split.QtArgc()], nullptr);
        QVERIFY(split.All() == text);
        // Qt takes what it handles out of its argv; the rest, ours included, is parsed in
        // the order given.
        if (split.QtArgc() > 1) {
            char** qtArgv = split.QtArgv();
            // Removes the first argument as Qt would. With five entries, indices 2 to 5 move down
            // by one, the closing null included, and the count, which QtArgc() gives by reference,
            // drops to 4.
            std::copy(qtArgv + 2, qtArgv + split.QtArgc() + 1, qtArgv + 1);
            --split.QtArgc();
            std::vector<std::string> remaining = text;
            // Only the first match after the program's name goes. In the "after --" row the second
            // "-reverse" therefore has to survive, in its place behind "--".
            remaining.erase(std::find(remaining.begin() + 1, remaining.end(),
                                      forQt.constFirst().toStdString()));
            QVERIFY(split.Remaining() == remaining);
        } else {
            // Qt was given nothing but the program's name, so it can have taken nothing and the
            // parser must get every argument.
            QVERIFY(split.Remaining() == text);
        }
    }

    void usageErrors_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("says");
        const QString badFps = QStringLiteral("for --fps: give a number above 0 and at most 1000");
        for (const char* value : {"0", "-1", "1000.5", "abc", "nan", "inf", "", "30fps"})
            QTest::newRow(*value ? value : "empty")
                << QStringList{"--fps", value}
                << QStringLiteral("Invalid value '%1' ").arg(value) + badFps;
        QTest::newRow("unknown option")
            << QStringList{"--bogus"} << QStringLiteral("Unknown option 'bogus'.");
        QTest::newRow("file without option")
            << QStringList{"clip.mjpeg"} << QStringLiteral("Unexpected argument 'clip.mjpeg'");
        QTest::newRow("file option without file")
            << QStringList{"--camera-file"} << QStringLiteral("Missing value after");
        // The list of languages is asked from the program, so a new translation needs no change
        // here. The help text checked in helpAndVersion spells the list out and does need one.
        const QString badLang = QStringLiteral("for --lang: give one of %1.")
                                    .arg(Languages().join(QStringLiteral(", ")));
        // A language must match exactly: capitals and region suffixes are refused, not reduced to
        // "ja" or "en".
        for (const char* value : {"fr", "JA", "", "en_US", "ja-JP"})
            QTest::newRow(qPrintable(QStringLiteral("--lang '%1'").arg(value)))
                << QStringList{"--lang", value}
                << QStringLiteral("Invalid value '%1' ").arg(value) + badLang;
        // What was typed is quoted with its control characters escaped, as names are.
        QTest::newRow("--fps with ESC and BEL")
            << QStringList{"--fps", "3\x1b[2J\x07"}
            << QStringLiteral("Invalid value '3\\x1B[2J\\x07' ") + badFps;
        QTest::newRow("--lang with a newline")
            << QStringList{"--lang", "en\nja"}
            << QStringLiteral("Invalid value 'en\\x0Aja' ") + badLang;
        QTest::newRow("argument with ESC")
            << QStringList{"clip\x1b]0;x\x07"}
            << QStringLiteral("Unexpected argument 'clip\\x1B]0;x\\x07'");
    }
    // Looks for the sentence inside the text, which may hold more around it, and expects no camera
    // files from a refused line.
    void usageErrors() {
        QFETCH(QStringList, args);
        QFETCH(QString, says);
        QCommandLineParser parser;
        const TCommandLine line = ParseCommandLine(parser, Argv(args));
        QCOMPARE(line.Action, TAction::UsageError);
        QVERIFY2(line.Text.contains(says), qPrintable(line.Text));
        QVERIFY(line.CameraFiles.empty());
    }

    // Help and version win over everything else, a bad value included, as with Qt's own.
    void language_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<TAction>("action");
        QTest::addColumn<QString>("language");
        QTest::newRow("none") << QStringList{} << TAction::Run << QString();
        QTest::newRow("ja") << QStringList{"--lang", "ja"} << TAction::Run << "ja";
        QTest::newRow("en") << QStringList{"--lang=en"} << TAction::Run << "en";
        // A repeated --lang replaces the earlier one, while a repeated --camera-file adds to its
        // list.
        QTest::newRow("the last one")
            << QStringList{"--lang", "ja", "--lang", "en"} << TAction::Run << "en";
        // Help is given in the language asked for.
        QTest::newRow("help in English")
            << QStringList{"--help", "--lang", "en"} << TAction::Help << "en";
    }
    void language() {
        QFETCH(QStringList, args);
        QFETCH(TAction, action);
        QFETCH(QString, language);
        QCommandLineParser parser;
        const TCommandLine line = ParseCommandLine(parser, Argv(args));
        QCOMPARE(line.Action, action);
        QCOMPARE(line.Language, language);
    }

    void helpAndVersion_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<TAction>("action");
        // A rate of 0 is a usage error by itself; next to --help it must not be reported.
        QTest::newRow("help") << QStringList{"--help", "--fps", "0"} << TAction::Help;
        QTest::newRow("-h") << QStringList{"-h"} << TAction::Help;
        QTest::newRow("help-all") << QStringList{"--help-all"} << TAction::Help;
        QTest::newRow("version") << QStringList{"--camera-file", "a", "--version"}
                                 << TAction::Version;
    }
    void helpAndVersion() {
        QFETCH(QStringList, args);
        QFETCH(TAction, action);
        QCommandLineParser parser;
        QCOMPARE(ParseCommandLine(parser, Argv(args)).Action, action);
        // The parser belongs to the test so that its help can be read here. ParseCommandLine adds
        // the options to it, so this has to come after that call.
        const QString help = parser.helpText();
        for (const char* shown :
             {"--camera-file <FILE>", "--fps <N>", "--lang <LANG>", "--version"})
            QVERIFY2(help.contains(QLatin1String(shown)), qPrintable(help));
        // Japanese and every translation built into the program.
        QVERIFY2(help.contains(QStringLiteral("language: ja, en")), qPrintable(help));
    }
};

// Parsing needs no window system, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(TCommandLineTest)
#include "command_line_test.moc"
