#pragma once

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "U_SelectVideoDevice.h"
#include "U_main.h"
#include "capture_stack.h"
#include "error_report.h"
#include "fake_kernel.h"
#include "form_children.h"
#include "format_names.h"
#include "message_reports.h"
#include "v4l2_backend.h"

namespace awacam::test {

inline QStringList Lines(const QListWidget& list) {
    QStringList lines;
    for (int i = 0; i < list.count(); ++i)
        lines << list.item(i)->text();
    return lines;
}

inline QStringList Descriptions(std::initializer_list<std::uint32_t> fourCCs) {
    QStringList lines;
    for (std::uint32_t fourCC : fourCCs)
        lines << QString::fromStdString(DescribeFormat(fourCC, 640, 480));
    return lines;
}

inline void ClickRow(QListWidget& list, int row) {
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                      list.visualItemRect(list.item(row)).center());
}

// Presses the connect button and runs act inside the dialog's modal loop; a dialog that
// act leaves open is cancelled, so a failing test cannot hang. False when the dialog was
// never shown.
inline bool ConnectWith(TForm1& form, const std::function<void(TF_SelectVideo&)>& act) {
    TF_SelectVideo& dialog = form.F_SelectVideo();
    bool shown = false;
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (QApplication::activeModalWidget() != &dialog)
            return;
        driver.stop();
        shown = true;
        act(dialog);
        if (dialog.isVisible())
            dialog.reject();
    });
    driver.start(1);
    QTest::mouseClick(Child<QPushButton>(form, "B_VFW_Connect"), Qt::LeftButton);
    return shown;
}

// Picks device and format rows by mouse and presses OK.
inline bool Connect(TForm1& form, int device, int format) {
    return ConnectWith(form, [&](TF_SelectVideo& dialog) {
        ClickRow(dialog.LB_VideoDevice(), device);
        ClickRow(dialog.LB_VideoMediaType(), format);
        QTest::mouseClick(Child<QPushButton>(dialog, "B_Ok"), Qt::LeftButton);
    });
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

} // namespace awacam::test
