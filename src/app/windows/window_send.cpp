#include "window_send.h"

#include <QBackingStore>
#include <QWidget>

namespace awacam {

TWindowSend& TWindowSend::Of(QWidget& window) {
    if (auto* send = window.findChild<TWindowSend*>(QString(), Qt::FindDirectChildrenOnly))
        return *send;
    return *new TWindowSend(window);
}

TWindowSend::TWindowSend(QWidget& window) : QObject(&window), FWindow(window) {}

void TWindowSend::Add(const QRect& rect) {
    if (FRects.isEmpty())
        QMetaObject::invokeMethod(this, &TWindowSend::Send, Qt::QueuedConnection);
    FRects += rect;
}

void TWindowSend::Send() {
    // Hidden meanwhile, the window is painted whole when it is shown again.
    QBackingStore* store = FWindow.backingStore();
    if (store != nullptr && FWindow.windowHandle() != nullptr && FWindow.isVisible())
        store->flush(FRects, FWindow.windowHandle());
    FRects = QRegion();
}

} // namespace awacam
