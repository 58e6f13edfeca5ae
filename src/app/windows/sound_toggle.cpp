/*
 * Keeps a button in step with the muted state, which is held by FSound and not copied here. A
 * click and the key both ask FSound to flip it; the button is redrawn when MutedChanged calls
 * Show, so a change made elsewhere reaches it too.
 */
#include "sound_toggle.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QShortcut>
#include <QToolButton>

#include "game_sound.h"
#include "shown_sentence.h"

namespace awacam {

namespace {

// A loudspeaker, with its sound waves, or struck through when muted; drawn, so that no
// icon theme is needed.
QIcon SpeakerIcon(bool muted, const QColor& ink) {
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath speaker;
    speaker.moveTo(8, 24);
    speaker.lineTo(20, 24);
    speaker.lineTo(34, 10);
    speaker.lineTo(34, 54);
    speaker.lineTo(20, 40);
    speaker.lineTo(8, 40);
    speaker.closeSubpath();
    p.fillPath(speaker, ink);
    p.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap));
    if (muted) {
        p.drawLine(42, 22, 58, 42);
        p.drawLine(58, 22, 42, 42);
    } else {
        // Qt counts arc angles in sixteenths of a degree: from -60 over 120 degrees, each wave
        // bulges to the right, away from the cone.
        p.drawArc(QRectF(30, 20, 16, 24), -60 * 16, 120 * 16);
        p.drawArc(QRectF(28, 10, 28, 44), -60 * 16, 120 * 16);
    }
    return QIcon(pixmap);
}

} // namespace

TSoundToggle::TSoundToggle(QToolButton& button, TGameSound& sound, QWidget& window)
    : QObject(&window), FButton(button), FSound(sound) {
    connect(&button, &QToolButton::clicked, this, [this] { FSound.SetMuted(!FSound.Muted()); });
    auto* key = new QShortcut(QKeySequence(Qt::Key_M), &window);
    key->setContext(Qt::ApplicationShortcut);
    connect(key, &QShortcut::activated, this, [this] { FSound.SetMuted(!FSound.Muted()); });
    connect(&sound, &TGameSound::MutedChanged, this, &TSoundToggle::Show);
    // The signal tells only of changes, so the state at the start is shown here.
    Show();
}

void TSoundToggle::Show() {
    const bool muted = FSound.Muted();
    // setChecked does not emit clicked, so this cannot flip the sound again.
    FButton.setChecked(muted);
    FButton.setIcon(SpeakerIcon(muted, FButton.palette().color(QPalette::ButtonText)));
    const QString tip = ShownSentence(muted ? sentences::SoundOn : sentences::SoundOff);
    FButton.setToolTip(tip);
    FButton.setAccessibleName(tip);
}

} // namespace awacam
