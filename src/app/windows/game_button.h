#pragma once

#include <QPushButton>

namespace awacam {

// A game's start button. It looks pressed (checked) while its game runs, which only the
// program says: a click asks for the game and leaves the look alone, where Qt's own toggle
// would show a running game's button released for a frame and paint it twice.
class TGameButton : public QPushButton {
    Q_OBJECT
public:
    explicit TGameButton(QWidget* parent = nullptr);

protected:
    void nextCheckState() override {}
};

} // namespace awacam
