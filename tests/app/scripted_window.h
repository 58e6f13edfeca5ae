#pragma once

#include <QObject>
#include <QTest>
#include <memory>

#include "U_main.h"
#include "capture_stack.h"
#include "scripted_source.h"

namespace awacam::test {

// Tests of a main window with no camera, whose tick takes its frames from a script.
class TScriptedWindowTest : public QObject {
protected:
    TScriptedSource FSource; // before the window, which reads it
    std::unique_ptr<TForm1> FForm;

    // A fresh window, shown, with an empty script.
    void OpenWindow() {
        FSource = TScriptedSource();
        FForm = std::make_unique<TForm1>(std::make_unique<TCaptureStack>());
        FForm->SetFrameSource(&FSource);
        FForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    }
    // One frame tick on that frame.
    void Tick(const TBitmap& frame) {
        FSource.Push(frame);
        FForm->Timer_mudaTimer();
    }
};

} // namespace awacam::test
