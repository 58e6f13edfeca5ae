#pragma once

#include <QObject>
#include <QRegion>

class QWidget;

namespace awacam {

// Rectangles written straight into a window's image, sent to the screen together once the
// handler that wrote them returns: a tick writes two pictures, and each request to send
// wakes the display server.
class TWindowSend : public QObject {
    Q_OBJECT
public:
    // The window's own, made on first use.
    static TWindowSend& Of(QWidget& window);
    void Add(const QRect& rect);

private:
    explicit TWindowSend(QWidget& window);
    void Send();

    QWidget& FWindow;
    QRegion FRects;
};

} // namespace awacam
