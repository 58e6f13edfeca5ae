#pragma once

#include <QString>

#include "camera_health.h"

namespace awacam {

// What the player is told about the picture, in the window's language; empty for none.
// The noisy hint names its offer and how to take it: a click or T in the window, T in
// the full-screen view.
QString HealthHintText(THealthHint hint, int offer, bool fullScreen);

} // namespace awacam
