#pragma once

// The sentences both front ends show that no .ui file holds, in Japanese, the language of
// the source texts; %1 stands for a figure that stays as it is. The window translates each
// under its context; scripts/web-build makes the page's copy from this table, so each
// entry is one constant of its own, its texts C strings in double quotes.
namespace awacam::sentences {

struct TSentence {
    const char* Key; // the id in the web page's texts
    const char* Context;
    const char* Japanese;
};

// Marks a sentence for translation under a context: lupdate reads it as QT_TRANSLATE_NOOP.
#define SHARED_SENTENCE(context, text) context, text

inline constexpr TSentence NoCamera{"message.noCamera",
                                    SHARED_SENTENCE("awacam::TForm1", "有効なカメラがありません")};
inline constexpr TSentence SelectBoth{
    "message.selectBoth",
    SHARED_SENTENCE("awacam::TF_SelectVideo", "デバイスと、メディアタイプを選択してください。")};
inline constexpr TSentence FullScreenHint{
    "fullScreen.hint",
    SHARED_SENTENCE("awacam::TForm1", "1: 泡を割ろう　　2: 泡を風で浮かせる　　←→: 閾値 %1"
                                      "　　F11 / Esc: ウィンドウに戻る")};

} // namespace awacam::sentences
