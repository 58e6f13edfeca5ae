#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace awacam::test {

// The window's component of that name; a missing one ends the test run at once.
template <class T> T* Child(const QWidget& form, const char* name) {
    T* child = form.findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr) {
        std::fprintf(stderr, "no component %s\n", name);
        std::abort();
    }
    return child;
}

// What a component shows as its text: a button's or label's caption, a memo's lines.
inline QString Caption(const QWidget* widget) {
    if (auto* button = qobject_cast<const QPushButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(widget))
        return memo->toPlainText();
    return {};
}

} // namespace awacam::test
