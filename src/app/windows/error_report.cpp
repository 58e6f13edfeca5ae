#include "error_report.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>
#include <utility>

#include "shown_message.h"

namespace awacam {

namespace {

// The box on show, for WithdrawReport.
QPointer<QMessageBox> OpenBox;

void ShowMessageBox(QWidget* parent, const QString& message, QMessageBox::Icon icon) {
    QMessageBox box(icon, QApplication::applicationDisplayName(), message, QMessageBox::Ok, parent);
    OpenBox = &box;
    box.exec();
}

TErrorReporter& CurrentReporter() {
    static TErrorReporter reporter = ShowMessageBox;
    return reporter;
}

bool Reporting = false;

} // namespace

TErrorReporter SetErrorReporter(TErrorReporter reporter) {
    if (!reporter)
        reporter = ShowMessageBox;
    return std::exchange(CurrentReporter(), std::move(reporter));
}

QEvent::Type ReportEventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void ReportError(QWidget* parent, const QString& message, QMessageBox::Icon icon) noexcept {
    if (Reporting)
        return;
    Reporting = true;
    try {
        if (parent != nullptr) {
            QEvent notice(ReportEventType());
            QCoreApplication::sendEvent(parent->window(), &notice);
        }
        CurrentReporter()(parent, message, icon);
    } catch (...) {
        // Nothing is left to tell the user with; the program goes on.
    }
    Reporting = false;
}

void ReportError(QWidget* parent, const TMessage& message) noexcept {
    QString shown;
    try {
        shown = ShownMessage(message);
    } catch (...) {
        return; // out of memory: nothing is left to tell the user with
    }
    ReportError(parent, shown);
}

void WithdrawReport(const TMessage& message) noexcept {
    try {
        if (OpenBox && OpenBox->text() == ShownMessage(message))
            OpenBox->done(QMessageBox::Ok);
    } catch (...) {
        // Out of memory: the box stays until the player closes it.
    }
}

} // namespace awacam
