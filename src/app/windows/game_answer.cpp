/*
 * Turns the events of one tick into sounds, a timed end sign and the look of the start buttons.
 * Answer handles the events first, then hands the same tick to ShowRunning, which can also be
 * called alone. Buttons, kept tips, tip flags and tick.Games share one index, so their order must
 * match. A timer hides the sign again, not a later tick.
 */
#include "game_answer.h"

#include <QLabel>

#include "full_screen_view.h"
#include "game_button.h"
#include "game_list.h"
#include "game_sound.h"
#include "game_sounds.h"
#include "play_rules.h"
#include "shown_sentence.h"

namespace awacam {

namespace {

// The end sign of the game of that id; every game has one (a test holds the list to it).
QString EndSign(std::string_view id) {
    // The first four characters of a key are skipped: a key "abcdpop" would match the id "pop".
    for (const sentences::TSentence* sign : sentences::EndSigns)
        if (std::string_view(sign->Key).substr(4) == id)
            return ShownSentence(*sign);
    return {};
}

} // namespace

TGameAnswer::TGameAnswer(TGameSound& sound, std::vector<TGameButton*> buttons, QLabel& sign,
                         TFullScreenView& fullScreen, QObject* parent)
    : QObject(parent), FSound(sound), FButtons(std::move(buttons)), FSign(sign),
      FFullScreen(fullScreen) {
    // The tips are kept as they stand now; one set on a button later is lost at the next change.
    for (const TGameButton* button : FButtons) {
        FTips.push_back(button->toolTip());
        FTipSaysRunning.push_back(false);
    }
    FSign.hide();
    FSignTimer.setSingleShot(true);
    FSignTimer.setInterval(EndSignMs);
    connect(&FSignTimer, &QTimer::timeout, &FSign, &QWidget::hide);
}

void TGameAnswer::Answer(const TFrameTick& tick) {
    for (const TTickEvent& e : tick.Events()) {
        FSound.Play(SoundOf(e.Event.Kind));
        if (e.Event.Kind == TGameEvent::Ended)
            ShowEnd(e.Game);
    }
    ShowRunning(tick);
}

void TGameAnswer::ShowRunning(const TFrameTick& tick) {
    for (std::size_t i = 0; i < FButtons.size(); ++i) {
        const bool running = tick.Games[i] != nullptr;
        FButtons[i]->setChecked(running);
        // Written only when it changes: this runs on every tick.
        if (FTipSaysRunning[i] == running)
            continue;
        FTipSaysRunning[i] = running;
        FButtons[i]->setToolTip(running ? FTips[i] + QLatin1Char('\n') +
                                              ShownSentence(sentences::GameRunning)
                                        : FTips[i]);
    }
}

void TGameAnswer::ShowEnd(std::size_t game) {
    const QString text = EndSign(GameList()[game].Id);
    FSign.setText(text);
    // Sized to the new text before it is centred: 200 wide in a picture 640 wide, it goes to x =
    // 220.
    FSign.adjustSize();
    const QWidget& picture = *FSign.parentWidget();
    FSign.move((picture.width() - FSign.width()) / 2, (picture.height() - FSign.height()) / 2);
    FSign.show();
    FSign.raise();
    // Starting a running timer restarts it, so a second end gets its full time.
    FSignTimer.start();
    FFullScreen.ShowSign(text, EndSignMs);
}

} // namespace awacam
