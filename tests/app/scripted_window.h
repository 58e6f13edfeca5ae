#pragma once

#include <QApplication>
#include <QObject>
#include <QTest>
#include <memory>

#include "U_main.h"
#include "dialog_driver.h"
#include "scripted_camera.h"
#include "scripted_source.h"

namespace awacam::test {

// Tests of a main window whose camera's frames come from a script.
class TScriptedWindowTest : public QObject {
protected:
    TScriptedSource FSource; // before the window, which reads it
    // What the camera hands out: the script, or a source a test puts in its place.
    TFrameSource* FFeed = &FSource;
    // The small live pictures the window has asked its camera for.
    int FPreviews = 0;
    std::unique_ptr<TForm1> FForm;

    // A fresh window, shown and active, with an empty script; connected to the camera
    // through the dialog unless asked not to be. Once the dialog has closed, keys go to
    // the window as a player's do.
    void OpenWindow(bool connected = true) {
        FForm.reset();
        FSource = TScriptedSource();
        FFeed = &FSource;
        FForm = std::make_unique<TForm1>(std::make_unique<TScriptedCamera>(FFeed, FPreviews));
        FForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
        if (connected)
            QVERIFY(Connect(*FForm, 0, 0));
        QApplication::setActiveWindow(FForm.get());
    }
    // One frame tick on that frame.
    void Tick(const TBitmap& frame) {
        FSource.Push(frame);
        FForm->Timer_mudaTimer();
    }
};

} // namespace awacam::test
