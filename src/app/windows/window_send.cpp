#include "window_send.h"

#include <QAbstractEventDispatcher>
#include <QBackingStore>
#include <QWidget>

namespace awacam {

TWindowSend& TWindowSend::Of(QWidget& window) {
    if (auto* send = window.findChild<TWindowSend*>(QString(), Qt::FindDirectChildrenOnly))
        return *send;
    return *new TWindowSend(window);
}

TWindowSend::TWindowSend(QWidget& window) : QObject(&window), FWindow(window) {
    // Sent when the event loop has run the handlers it woke for: one signal or the other
    // comes between those and its next wait, whichever dispatcher it is. A posted event
    // would wake the loop once more for each picture.
    const QAbstractEventDispatcher* loop = QAbstractEventDispatcher::instance(window.thread());
    connect(loop, &QAbstractEventDispatcher::awake, this, &TWindowSend::Send);
    connect(loop, &QAbstractEventDispatcher::aboutToBlock, this, &TWindowSend::Send);
}

void TWindowSend::Add(const QRect& rect) {
    FRects += rect;
}

void TWindowSend::Send() {
    if (FRects.isEmpty())
        return;
    // Hidden meanwhile, the window is painted whole when it is shown again.
    QBackingStore* store = FWindow.backingStore();
    if (store != nullptr && FWindow.windowHandle() != nullptr && FWindow.isVisible())
        store->flush(FRects, FWindow.windowHandle());
    FRects = QRegion();
}

} // namespace awacam
