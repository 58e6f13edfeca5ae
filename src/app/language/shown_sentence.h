#pragma once

#include <QCoreApplication>
#include <QString>

#include "shared_sentences.h"

namespace awacam {

// A sentence of the shared table in the window's language; without a translation it is
// the Japanese.
inline QString ShownSentence(const sentences::TSentence& sentence) {
    return QCoreApplication::translate(sentence.Context, sentence.Japanese);
}

} // namespace awacam
