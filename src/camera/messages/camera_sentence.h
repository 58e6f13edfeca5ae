#pragma once

#include <string>
#include <vector>

namespace awacam {

// Marks a Japanese sentence of a camera message for translation (context is always
// "camera"). The camera layer knows no Qt: the window translates each line of a message
// where it shows it.
#define CAMERA_SENTENCE(context, text) text

// The lines of camera messages that carry values, as patterns: %1, %2... stand for
// names and figures that stay as they are, in that order. The window matches a line
// against these to translate it.
inline constexpr const char* FailedCallLine =
    CAMERA_SENTENCE("camera", "カメラの操作 %1 に失敗しました。");
inline constexpr const char* RefusedFormatLine =
    CAMERA_SENTENCE("camera", "%1: %2 を求めましたが、%3 が返されました");
inline constexpr const char* PatternLines[] = {FailedCallLine, RefusedFormatLine};

// pattern with %1, %2... replaced by values, in one pass so that a value holding "%2"
// stays as it is.
std::string FillPattern(const std::string& pattern, const std::vector<std::string>& values);

} // namespace awacam
