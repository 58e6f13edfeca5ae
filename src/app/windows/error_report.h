#pragma once

#include <QEvent>
#include <QMessageBox>
#include <QString>
#include <exception>
#include <functional>

#include "camera_error.h"

class QWidget;

namespace awacam {

// Where a handler's failure is shown. The program shows a modal message box with the
// icon; tests put their own reporter in to read the message without a modal loop.
using TErrorReporter =
    std::function<void(QWidget* parent, const QString& message, QMessageBox::Icon icon)>;

// Replaces the reporter and returns the previous one; an empty reporter restores the box.
TErrorReporter SetErrorReporter(TErrorReporter reporter);

// Sent to the parent's window just before a report shows, so that the window can make
// itself seen first (the main window leaves full screen).
QEvent::Type ReportEventType();

// Shows message through the current reporter: with the critical icon for something that
// failed, information or warning for a prompt where nothing did. While a report is open (a
// message box runs its own event loop, where the timer keeps ticking) further reports are
// dropped, so a failure repeating every tick cannot pile up boxes.
void ReportError(QWidget* parent, const QString& message,
                 QMessageBox::Icon icon = QMessageBox::Critical) noexcept;

// A camera message, in the window's language.
void ReportError(QWidget* parent, const TMessage& message) noexcept;

// Closes the message box while it shows message: what it told of has passed (the camera
// is back). Nothing happens when another report or none is on show.
void WithdrawReport(const TMessage& message) noexcept;

// The boundary of every event handler: an exception is reported and the handler
// abandoned, so none reaches the Qt event loop.
template <class Handler> void RunHandler(QWidget* parent, Handler&& handler) noexcept {
    try {
        handler();
    } catch (const TCameraError& e) {
        ReportError(parent, e.Message());
    } catch (const std::exception& e) {
        ReportError(parent, QString::fromUtf8(e.what()));
    } catch (...) {
        ReportError(parent, QStringLiteral("Unknown error"));
    }
}

} // namespace awacam
