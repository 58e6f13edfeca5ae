#pragma once

#include <QString>
#include <QStringList>

#include "error_report.h"

namespace awacam::test {

// Collects what would be shown in message boxes, and their icons, for as long as it lives.
struct TReports {
    QStringList messages;
    QList<QMessageBox::Icon> icons;
    TErrorReporter previous;
    TReports() {
        previous =
            SetErrorReporter([this](QWidget*, const QString& message, QMessageBox::Icon icon) {
                messages << message;
                icons << icon;
            });
    }
    ~TReports() { SetErrorReporter(previous); }
    TReports(const TReports&) = delete;
    TReports& operator=(const TReports&) = delete;
};

} // namespace awacam::test
