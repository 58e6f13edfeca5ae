#pragma once

#include <QObject>
#include <QTimer>
#include <vector>

#include "frame_tick.h"

class QLabel;

namespace awacam {

class TFullScreenView;
class TGameButton;
class TGameSound;

// How the window answers what its games do: a sound for each pop, loss and end, a sign over
// the picture when a game ends (in the full-screen view too), and each start button showing
// whether its game runs.
class TGameAnswer : public QObject {
    Q_OBJECT
public:
    // buttons: the start buttons, one per entry of GameList(), checked while their games
    // run; sign: a label over the window's picture.
    TGameAnswer(TGameSound& sound, std::vector<TGameButton*> buttons, QLabel& sign,
                TFullScreenView& fullScreen, QObject* parent);

    // After each tick, with what its games did.
    void Answer(const TFrameTick& tick);
    // After a start button, and after each tick: which games run.
    void ShowRunning(const TFrameTick& tick);

private:
    void ShowEnd(std::size_t game);

    TGameSound& FSound;
    std::vector<TGameButton*> FButtons;
    std::vector<QString> FTips;
    std::vector<bool> FTipSaysRunning; // per button, whether its tip tells the game runs
    QLabel& FSign;
    TFullScreenView& FFullScreen;
    QTimer FSignTimer;
};

} // namespace awacam
