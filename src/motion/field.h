#pragma once

namespace awacam {

// The play field: every frame and mask in play is this size.
inline constexpr int FieldWidth = 640;
inline constexpr int FieldHeight = 480;

} // namespace awacam
