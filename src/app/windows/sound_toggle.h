#pragma once

#include <QObject>

class QToolButton;

namespace awacam {

class TGameSound;

// The speaker button and the M key: sound on and off, the button showing which.
class TSoundToggle : public QObject {
    Q_OBJECT
public:
    // window: where M works, in any of the program's windows but under a modal dialog.
    TSoundToggle(QToolButton& button, TGameSound& sound, QWidget& window);

private:
    void Show();

    QToolButton& FButton;
    TGameSound& FSound;
};

} // namespace awacam
