#include "error_report.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>
#include <utility>

#include "message_translation.h"

namespace awacam {

namespace {

void ShowMessageBox(QWidget* parent, const QString& message) {
    QMessageBox::critical(parent, QApplication::applicationDisplayName(), message);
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

void ReportError(QWidget* parent, const QString& message) noexcept {
    if (Reporting)
        return;
    Reporting = true;
    try {
        if (parent != nullptr) {
            QEvent notice(ReportEventType());
            QCoreApplication::sendEvent(parent->window(), &notice);
        }
        CurrentReporter()(parent, TranslatedMessage(message));
    } catch (...) {
        // Nothing is left to tell the user with; the program goes on.
    }
    Reporting = false;
}

} // namespace awacam
