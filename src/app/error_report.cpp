/*
 * Sends errors to one replaceable reporter shared by the whole program, a critical message box
 * unless another is set.
 */
#include "error_report.h"

#include <QApplication>
#include <QMessageBox>
#include <utility>

namespace awacam {

namespace {

void ShowMessageBox(QWidget* parent, const QString& message) {
    QMessageBox::critical(parent, QApplication::applicationDisplayName(), message);
}

TErrorReporter& CurrentReporter() {
    static TErrorReporter reporter = ShowMessageBox;
    return reporter;
}

// True while a reporter runs. A message box has its own event loop, in which a handler may report
// again; that second report is dropped, not stacked.
bool Reporting = false;

} // namespace

TErrorReporter SetErrorReporter(TErrorReporter reporter) {
    if (!reporter)
        reporter = ShowMessageBox;
    return std::exchange(CurrentReporter(), std::move(reporter));
}

void ReportError(QWidget* parent, const QString& message) noexcept {
    if (Reporting)
        return;
    Reporting = true;
    try {
        CurrentReporter()(parent, message);
    } catch (...) {
        // Nothing is left to tell the user with; the program goes on.
    }
    Reporting = false;
}

} // namespace awacam
