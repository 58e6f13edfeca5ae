#pragma once

#include <QString>
#include <QStringList>

#include "error_report.h"

namespace awacam::test {

// Collects what would be shown in message boxes, for as long as it lives.
struct TReports {
    QStringList messages;
    TErrorReporter previous;
    TReports() {
        previous =
            SetErrorReporter([this](QWidget*, const QString& message) { messages << message; });
    }
    ~TReports() { SetErrorReporter(previous); }
    TReports(const TReports&) = delete;
    TReports& operator=(const TReports&) = delete;
};

} // namespace awacam::test
