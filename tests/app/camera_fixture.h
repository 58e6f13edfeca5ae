#pragma once

#include <QObject>
#include <QStringList>
#include <QTest>
#include <functional>
#include <memory>

#include "U_main.h"
#include "capture_stack.h"
#include "dialog_driver.h"
#include "error_report.h"
#include "fake_kernel.h"
#include "format_names.h"
#include "message_reports.h"
#include "v4l2_backend.h"

namespace awacam::test {

inline QStringList Descriptions(std::initializer_list<std::uint32_t> fourCCs) {
    QStringList lines;
    for (std::uint32_t fourCC : fourCCs)
        lines << QString::fromStdString(DescribeFormat(fourCC, 640, 480));
    return lines;
}

// Three cameras behind the V4L2 back end on a scripted kernel: one with two 640 x 480
// formats, one with one, one with none.
struct TFakeCameras {
    static constexpr const char* Node0 = "/dev/video0";

    explicit TFakeCameras(const std::function<void(TFakeNode&)>& tweakFirst = {}) {
        auto first = UvcCamera(0, "USB Camera", "usb-1",
                               {{V4L2_PIX_FMT_YUYV, Discrete({{640, 480}})},
                                {V4L2_PIX_FMT_MJPEG, Discrete({{640, 480}, {1280, 720}})}});
        if (tweakFirst)
            tweakFirst(first[0]);
        Kernel->AddNodes(first);
        Kernel->AddNodes(UvcCamera(2, "HD Webcam", "usb-2",
                                   {{V4L2_PIX_FMT_YUYV, Discrete({{320, 240}})},
                                    {V4L2_PIX_FMT_MJPEG, Discrete({{640, 480}})}}));
        Kernel->AddNodes(
            UvcCamera(4, "Wide Cam", "usb-3", {{V4L2_PIX_FMT_NV12, Discrete({{1280, 720}})}}));
    }

    std::unique_ptr<TCaptureBackend> Backend() const {
        auto stack = std::make_unique<TCaptureStack>();
        stack->Add(std::make_unique<TV4l2Backend>(Kernel));
        return stack;
    }

    // Every node opened has been closed again and no buffer is left mapped.
    bool Released() const {
        const TFakeCounts c = Kernel->Counts();
        return c.Opens == c.Closes && c.Mmaps == c.Munmaps;
    }

    std::shared_ptr<TFakeKernel> Kernel = std::make_shared<TFakeKernel>();
};

// Tests of a main window, shown, over the three fake cameras.
class TFakeCamerasWindowTest : public QObject {
protected:
    std::unique_ptr<TFakeCameras> FCams;
    std::unique_ptr<TForm1> FForm;

    // A fresh window over fresh cameras; tweakFirst may change the first camera's node.
    void Open(const std::function<void(TFakeNode&)>& tweakFirst = {}) {
        FForm.reset();
        FCams = std::make_unique<TFakeCameras>(tweakFirst);
        FForm = std::make_unique<TForm1>(FCams->Backend());
        FForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    }
    // The window first, which releases the cameras it holds.
    void Close() {
        FForm.reset();
        FCams.reset();
    }
};

} // namespace awacam::test
