#pragma once

#include <QFont>

namespace awacam {

// The main window's font: the design font does not exist on Linux, so a Japanese sans
// with its metrics stands in.
QFont MainWindowFont();

// The device dialog's font: its design font for the Latin text, the main window's
// Japanese sans for the captions' Japanese.
QFont DialogFont();

} // namespace awacam
