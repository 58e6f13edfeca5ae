#include "health_hint.h"

#include <QCoreApplication>

namespace awacam {

QString HealthHintText(THealthHint hint, int offer, bool fullScreen) {
    switch (hint) {
    case THealthHint::None:
        return {};
    case THealthHint::Dark:
        return QCoreApplication::translate(
            "THealth",
            "暗すぎて動きがよく見えません。部屋を明るくするか、窓ではなく明かりの方を向いてく"
            "ださい。");
    case THealthHint::Covered:
        return QCoreApplication::translate("THealth", "カメラのレンズがふさがれているようです。");
    case THealthHint::Noisy:
        return (fullScreen
                    ? QCoreApplication::translate(
                          "THealth", "映像がざらついていて、だれも動かなくても動きが見えます。T "
                                     "キーで閾値を %1 にします。")
                    : QCoreApplication::translate(
                          "THealth",
                          "映像がざらついていて、だれも動かなくても動きが見えます。ここをクリ"
                          "ック（または T キー）で閾値を %1 にします。"))
            .arg(offer);
    case THealthHint::BigChange:
        return QCoreApplication::translate(
            "THealth",
            "画面の大部分が一度に変わりました（明かりやカメラの明るさ調整）。いま割れた泡はそ"
            "のためです。");
    }
    return {};
}

} // namespace awacam
