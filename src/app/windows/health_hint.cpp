/*
 * Maps a hint to its sentence and keeps no state; only the noisy hint uses the offer and
 * fullScreen.
 */
#include "health_hint.h"

#include "shown_sentence.h"

namespace awacam {

QString HealthHintText(THealthHint hint, int offer, bool fullScreen) {
    switch (hint) {
    case THealthHint::None:
        return {};
    case THealthHint::Dark:
        return ShownSentence(sentences::HealthDark);
    case THealthHint::Covered:
        return ShownSentence(sentences::HealthCovered);
    case THealthHint::Noisy:
        // Both noisy sentences need a place marker such as %1, which arg replaces with the offer.
        return ShownSentence(fullScreen ? sentences::HealthNoisyFullScreen : sentences::HealthNoisy)
            .arg(offer);
    case THealthHint::TooNoisy:
        return ShownSentence(sentences::HealthTooNoisy);
    case THealthHint::BigChange:
        return ShownSentence(sentences::HealthBigChange);
    case THealthHint::BigChangePopped:
        return ShownSentence(sentences::HealthBigChangePopped);
    }
    // Reached only by a value that no case names.
    return {};
}

} // namespace awacam
