#pragma once

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <functional>

#include "U_SelectVideoDevice.h"
#include "U_main.h"
#include "form_children.h"

namespace awacam::test {

inline QStringList Lines(const QListWidget& list) {
    QStringList lines;
    for (int i = 0; i < list.count(); ++i)
        lines << list.item(i)->text();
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

} // namespace awacam::test
