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
// Where the screen is touched instead: the view's own buttons start the games and step the
// threshold, whose names the buttons carry for screen readers.
inline constexpr TSentence FullScreenTouchHint{
    "fullScreen.touchHint",
    SHARED_SENTENCE("awacam::TForm1", "－ ＋: 閾値 %1　　ダブルタップ: ウィンドウに戻る")};
inline constexpr TSentence ThresholdDown{"fullScreen.thresholdDown",
                                         SHARED_SENTENCE("awacam::TForm1", "閾値を下げる")};
inline constexpr TSentence ThresholdUp{"fullScreen.thresholdUp",
                                       SHARED_SENTENCE("awacam::TForm1", "閾値を上げる")};

// The speaker toggle's tooltip, by what a press does.
inline constexpr TSentence SoundOff{"sound.off",
                                    SHARED_SENTENCE("awacam::TForm1", "音を消す（M キー）")};
inline constexpr TSentence SoundOn{"sound.on",
                                   SHARED_SENTENCE("awacam::TForm1", "音を出す（M キー）")};

// The sign over the picture when a game ends, "end." and the game's id: each game of the
// list has one, in EndSigns.
inline constexpr TSentence EndPop{"end.pop", SHARED_SENTENCE("TGameAnswer", "ぜんぶ割れた！")};
inline constexpr TSentence EndFloat{"end.float", SHARED_SENTENCE("TGameAnswer", "おしまい")};
inline constexpr const TSentence* EndSigns[] = {&EndPop, &EndFloat};
// After a running game's tooltip.
inline constexpr TSentence GameRunning{"game.running",
                                       SHARED_SENTENCE("TGameAnswer", "（いま遊んでいます）")};

// What the camera's health tells the player; the noisy hint has %1, the threshold it
// offers, and a shorter form for the full-screen view, where only the key takes it. Noise
// that no threshold quiets gets advice instead of an offer.
inline constexpr TSentence HealthDark{
    "health.dark",
    SHARED_SENTENCE("THealth", "暗すぎて動きがよく見えません。部屋を明るくするか、窓ではなく"
                               "明かりの方を向いてください。")};
inline constexpr TSentence HealthCovered{
    "health.covered", SHARED_SENTENCE("THealth", "カメラのレンズがふさがれているようです。")};
inline constexpr TSentence HealthNoisy{
    "health.noisy",
    SHARED_SENTENCE("THealth", "映像がざらついていて、だれも動かなくても動きが見えます。ここを"
                               "クリック（または T キー）で閾値を %1 にします。")};
inline constexpr TSentence HealthNoisyFullScreen{
    "health.noisyFullScreen",
    SHARED_SENTENCE("THealth", "映像がざらついていて、だれも動かなくても動きが見えます。T "
                               "キーで閾値を %1 にします。")};
inline constexpr TSentence HealthTooNoisy{
    "health.tooNoisy",
    SHARED_SENTENCE("THealth", "映像がざらつきすぎていて、だれも動かなくても泡が割れます。閾値を"
                               "上げても防げないので、部屋を明るくしてください。")};
// A big change, and the same where bubbles popped with it.
inline constexpr TSentence HealthBigChange{
    "health.bigChange",
    SHARED_SENTENCE("THealth", "画面の大部分が一度に変わりました（明かりやカメラの明るさ調整）。")};
inline constexpr TSentence HealthBigChangePopped{
    "health.bigChangePopped",
    SHARED_SENTENCE("THealth", "画面の大部分が一度に変わりました（明かりやカメラの明るさ調整）。"
                               "いま割れた泡はそのためです。")};

} // namespace awacam::sentences
