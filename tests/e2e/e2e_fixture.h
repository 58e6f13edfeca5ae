#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "U_main.h"
#include "error_report.h"
#include "frame_image.h"

class QListWidget;
class QPushButton;

namespace awacam {
class TF_SelectVideo;
}

namespace awacam::e2e {

using Bytes = std::vector<std::uint8_t>;

// The real program from its command line on: arguments parsed as main parses them, the
// cameras made as main makes them (a fake UVC camera on a fake kernel standing in for the
// V4L2 ones, then the camera files, stepping one frame per fetch), the main window shown
// offscreen. Message boxes are caught instead of shown.
class Program : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a clip into this test's folder and returns its path.
    std::string Write(const std::string& name, const Bytes& bytes);
    std::string Path(const std::string& name) const;

    // Starts the program with these arguments (after the program's own name), as bytes,
    // and waits for the camera files' check.
    void Start(const std::vector<std::string>& args);
    TForm1& Form() { return *FForm; }
    const TFrameTick& Tick() const { return FForm->Tick(); }

    // Presses カメラに接続 and, inside the dialog's own modal loop, runs inDialog on it.
    // A dialog still open afterwards fails the test and is closed, so nothing hangs.
    void PressConnect(const std::function<void(TF_SelectVideo&)>& inDialog);
    // Connects the device in that row with its first format, by mouse, through the dialog.
    void Connect(int deviceRow);
    // In the open dialog: click a row of a list, or a button.
    static void ClickRow(QListWidget& list, int row);
    static void ClickOk(TF_SelectVideo& dialog);
    static void ClickCancel(TF_SelectVideo& dialog);
    static QStringList Lines(const QListWidget& list);

    void Click(const char* button);
    // One frame tick, as the timer runs it.
    void Step() { FForm->Timer_mudaTimer(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            Step();
    }
    const TBitmap& Shown() const;
    bool TimerRuns() const;

    QStringList FReports;
    QString FStartUpProblems;

private:
    std::filesystem::path FDir;
    TErrorReporter FPreviousReporter;
    std::unique_ptr<TForm1> FForm;
};

} // namespace awacam::e2e

namespace awacam::e2e {

// Frames for clips of our own: grey, with white squares where asked.
TBitmap Grey();
TBitmap WithSquare(TBitmap picture, int left, int top);
Bytes Clip(const std::vector<TBitmap>& frames);

// The region of the picture, as bytes.
Bytes Region(const TBitmap& picture, int left, int top, int width, int height);

} // namespace awacam::e2e
