#pragma once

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

} // namespace awacam::test
