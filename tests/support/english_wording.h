#pragma once

#include <QTranslator>
#include <cstdlib>
#include <string>

#include "camera_error.h"
#include "message_wording.h"

namespace awacam::test {

// A camera message as the English window words it, from the build's compiled .ts
// (AWACAM_EN_QM), without an application object.
inline std::string English(const TMessage& message) {
    static QTranslator* const english = [] {
        auto* translator = new QTranslator;
        if (!translator->load(QStringLiteral(AWACAM_EN_QM)))
            std::abort();
        return translator;
    }();
    return Worded(message, [](const char* japanese) {
        return english->translate("camera", japanese).toStdString();
    });
}

} // namespace awacam::test
