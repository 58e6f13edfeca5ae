/*
 * Words a message through a callback that looks up Japanese text in the "camera" context; several
 * are joined with a blank line between, and an empty list gives an empty string.
 */
#include "shown_message.h"

#include <QCoreApplication>
#include <QStringList>

#include "message_wording.h"

namespace awacam {

QString ShownMessage(const TMessage& message) {
    return QString::fromStdString(Worded(message, [](const char* japanese) {
        return QCoreApplication::translate("camera", japanese).toStdString();
    }));
}

QString ShownMessages(const std::vector<TMessage>& messages) {
    QStringList shown;
    for (const TMessage& message : messages)
        shown << ShownMessage(message);
    return shown.join(QStringLiteral("\n\n"));
}

} // namespace awacam
