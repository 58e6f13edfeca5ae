/*
 * Makes the button checkable, without which setChecked would do nothing.
 */
#include "game_button.h"

namespace awacam {

TGameButton::TGameButton(QWidget* parent) : QPushButton(parent) {
    setCheckable(true);
}

} // namespace awacam
