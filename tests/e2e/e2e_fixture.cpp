/*
 * Drives the main window and its device dialog with simulated mouse clicks, on one QApplication
 * shared by the whole run. For each test it makes a temporary folder and catches error reports in
 * a list; Start then parses the arguments, builds the cameras, shows the window and waits for the
 * file check. The helpers that click or look things up need that window, so Start has to come
 * first. The functions at the end make pictures and clips and cut out regions to compare.
 */
#include "e2e_fixture.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>

#include "U_SelectVideoDevice.h"
#include "argument_split.h"
#include "command_line.h"
#include "fake_kernel.h"
#include "form_children.h"
#include "frame_fixtures.h"
#include "image_view.h"
#include "mjpeg_clip.h"
#include "shown_message.h"
#include "start_up.h"
#include "v4l2_backend.h"

namespace awacam::e2e {

namespace fs = std::filesystem;

namespace {

// One application for the whole run, as in the program, always offscreen. Made and
// destroyed inside the test run: left to static destruction it outlives parts of Qt.
class QtEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Qt reads the platform when the application is constructed, so this has to be set before
        // the next line.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        FApp = std::make_unique<QApplication>(FArgc, FArgv);
        QApplication::setApplicationName(QStringLiteral("awacam"));
    }
    void TearDown() override { FApp.reset(); }

private:
    // QApplication keeps references to the argument count and array, so they are members declared
    // before FApp and outlive it.
    int FArgc = 1;
    char FName[10] = "e2e_tests";
    char* FArgv[2] = {FName, nullptr};
    std::unique_ptr<QApplication> FApp;
};

// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// environment and deletes it.
[[maybe_unused]] const auto* const OneApplication =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

} // namespace

void Program::SetUp() {
    std::string pattern = (fs::temp_directory_path() / "awacam-e2e-XXXXXX").string();
    // mkdtemp writes the final name over the X characters, so the pattern must be writable and
    // FDir is set only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    FDir = pattern;
    // The reporter captures this fixture, so TearDown has to put the previous one back before the
    // fixture is gone.
    FPreviousReporter = SetErrorReporter(
        [this](QWidget*, const QString& message, QMessageBox::Icon) { FReports << message; });
}

void Program::TearDown() {
    // The window goes first, while the reporter and the folder it may still use are in place.
    FForm.reset();
    SetErrorReporter(FPreviousReporter);
    fs::remove_all(FDir);
}

std::string Program::Write(const std::string& name, const Bytes& bytes) {
    const std::string path = Path(name);
    testclip::WriteFile(path, bytes);
    return path;
}

std::string Program::Path(const std::string& name) const {
    return (FDir / name).string();
}

void Program::Start(const std::vector<std::string>& args) {
    std::vector<std::string> argvText{"awacam"};
    argvText.insert(argvText.end(), args.begin(), args.end());
    // These pointers lead into the strings of argvText, which must not change while argv is in
    // use.
    std::vector<char*> argv;
    for (std::string& arg : argvText)
        argv.push_back(arg.data());
    // The application exists already, so Qt takes nothing here.
    const TArgumentSplit split(static_cast<int>(argv.size()), argv.data());
    QCommandLineParser parser;
    const TCommandLine line = ParseCommandLine(parser, split.Remaining());
    ASSERT_EQ(line.Action, TCommandLine::TAction::Run) << line.Text.toStdString();

    auto kernel = std::make_shared<test::TFakeKernel>();
    kernel->AddNodes(test::UvcCamera(0, "USB Camera", "usb-1",
                                     {{V4L2_PIX_FMT_MJPEG, test::Discrete({{640, 480}})}}));
    TCameras cameras = MakeCameras(std::make_unique<TV4l2Backend>(kernel), line, /*stepping=*/true);
    FForm = std::make_unique<TForm1>(std::move(cameras.Backend));
    FForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FForm.get()));
    // Without camera files there is nothing to wait for, so the wait at the end succeeds at once.
    bool checked = line.CameraFiles.empty();
    CheckCameraFiles(FForm.get(), cameras.Clips,
                     [&, form = FForm.get()](const std::vector<TMessage>& problems) {
                         checked = true;
                         FStartUpProblems = ShownMessages(problems);
                         if (!problems.empty())
                             ReportError(form, FStartUpProblems);
                     });
    // Waiting this way keeps the event loop running, which the check needs to deliver its result.
    ASSERT_TRUE(QTest::qWaitFor([&] { return checked; }, 10000));
}

void Program::PressConnect(const std::function<void(TF_SelectVideo&)>& inDialog) {
    bool ran = false;
    // The click further down returns only when the modal dialog closes, so the work is queued
    // beforehand. The zero timer then fires inside the dialog's own event loop.
    QTimer::singleShot(0, FForm.get(), [&] {
        TF_SelectVideo& dialog = FForm->F_SelectVideo();
        ran = true;
        EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
        // The EXPECT above does not stop the lambda, so this keeps inDialog from running on a
        // dialog that is not showing.
        if (QApplication::activeModalWidget() == &dialog)
            inDialog(dialog);
        // A button pressed by its shortcut clicks once its pressed look has shown.
        if (!QTest::qWaitFor([&] { return !dialog.isVisible(); }, 5000)) {
            ADD_FAILURE() << "the dialog is still open";
            dialog.reject();
        }
    });
    QTest::mouseClick(test::Child<QPushButton>(*FForm, "B_VFW_Connect"), Qt::LeftButton);
    EXPECT_TRUE(ran) << "no dialog was shown";

    // The test ticks by hand; the timer stays on but would tick only after an hour.
    auto* timer = test::Child<QTimer>(*FForm, "Timer_muda");
    // The timer is slowed and not stopped, because TimerRuns takes an active timer as the sign of
    // a connection.
    if (timer->isActive() && timer->interval() == 100)
        timer->setInterval(3600 * 1000);
}

void Program::Connect(int deviceRow) {
    PressConnect([&](TF_SelectVideo& dialog) {
        ClickRow(dialog.LB_VideoDevice(), deviceRow);
        // A failure here leaves only the lambda; PressConnect then closes the dialog that is still
        // open.
        ASSERT_EQ(dialog.LB_VideoMediaType().count(), 1);
        ClickRow(dialog.LB_VideoMediaType(), 0);
        ClickOk(dialog);
    });
    ASSERT_TRUE(TimerRuns());
}

void Program::ClickRow(QListWidget& list, int row) {
    QListWidgetItem* item = list.item(row);
    ASSERT_NE(item, nullptr) << "no row " << row;
    // visualItemRect gives viewport coordinates, so the click goes to the viewport and not to the
    // list itself.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(item).center());
}

void Program::ClickOk(TF_SelectVideo& dialog) {
    QTest::mouseClick(test::Child<QPushButton>(dialog, "B_Ok"), Qt::LeftButton);
}

void Program::ClickCancel(TF_SelectVideo& dialog) {
    QTest::mouseClick(test::Child<QPushButton>(dialog, "B_Cancel"), Qt::LeftButton);
}

QStringList Program::Lines(const QListWidget& list) {
    QStringList lines;
    for (int i = 0; i < list.count(); ++i)
        lines << list.item(i)->text();
    return lines;
}

void Program::Click(const char* button) {
    QTest::mouseClick(test::Child<QPushButton>(*FForm, button), Qt::LeftButton);
}

// Returns a reference to the view's picture, so a test that compares across ticks has to keep a
// copy.
const TBitmap& Program::Shown() const {
    return test::Child<TImageView>(*FForm, "I_Me")->Picture();
}

bool Program::TimerRuns() const {
    return test::Child<QTimer>(*FForm, "Timer_muda")->isActive();
}

} // namespace awacam::e2e

namespace awacam::e2e {

TBitmap Grey() {
    const std::uint8_t g = testclip::Background;
    return test::Filled(640, 480, {g, g, g});
}

// Takes the picture by value, so the caller's stays unchanged. Nothing here clips the square: it
// has to fit inside the picture.
TBitmap WithSquare(TBitmap picture, int left, int top) {
    for (int y = top; y < top + testclip::SquareSize; ++y)
        for (int x = left; x < left + testclip::SquareSize; ++x)
            test::SetPixel(picture, x, y, {255, 255, 255});
    return picture;
}

// An MJPEG clip is just its JPEG images one after another, with no header or index. No frames give
// an empty clip.
Bytes Clip(const std::vector<TBitmap>& frames) {
    Bytes clip;
    for (const TBitmap& frame : frames) {
        const Bytes jpeg = test::EncodeJpeg(frame, 90);
        clip.insert(clip.end(), jpeg.begin(), jpeg.end());
    }
    return clip;
}

// Copies 3 bytes a pixel, row by row, so a region at left 304 starts 912 bytes into each row, and
// 32 x 32 pixels give 3072 bytes. The bounds are not checked: the region must lie inside the
// picture.
Bytes Region(const TBitmap& picture, int left, int top, int width, int height) {
    Bytes bytes;
    for (int y = top; y < top + height; ++y) {
        const std::uint8_t* row = picture.ScanLine(y) + 3 * left;
        bytes.insert(bytes.end(), row, row + 3 * width);
    }
    return bytes;
}

} // namespace awacam::e2e
