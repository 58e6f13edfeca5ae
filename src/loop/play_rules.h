#pragma once

#include "field.h"

namespace awacam {

// The rules and numbers both front ends play by; each reads them from here (the page
// through the binding), so a change here is a change in both.

// The frame tick runs this often once a camera streams.
inline constexpr int TickPeriodMs = 100;
// A camera that delivers nothing for this long counts as silent.
inline constexpr int SilenceLimitMs = 2000;

// A game's end is shown over the picture for this long, its text this many pixels high in
// the field's 480 rows (scaled with the picture in full screen).
inline constexpr int EndSignMs = 2000;
inline constexpr int EndSignTextPixels = 36;

// The threshold control: its position is the threshold. Arrows, keys and the track step
// it over the whole range; a drag of the thumb reaches only up to the drag limit.
inline constexpr int ThresholdMin = 20;
inline constexpr int ThresholdMax = 59;
inline constexpr int ThresholdStart = 40;
inline constexpr int ThresholdDragMax = 50;
inline constexpr int ThresholdStep = 1;
// The thumb's share of the track, in positions: what keeps a drag at the drag limit.
inline constexpr int ThresholdPageSize = ThresholdMax - ThresholdDragMax + 1;

// The shown picture until the tick shows its first frame: white, and shorter than the
// field, so the background shows below it.
inline constexpr int StartPictureWidth = 640;
inline constexpr int StartPictureHeight = 400;

// The full-screen view: the picture in the field's shape, as large as the screen takes; the
// hint of its keys for this long after each change; its texts a thirtieth of the screen's
// height, and never below the smallest size.
inline constexpr int FullScreenHintMs = 4000;
inline constexpr int FullScreenTextLines = 30;
inline constexpr int FullScreenTextMinPixels = 12;

} // namespace awacam
