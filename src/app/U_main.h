#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>

#include "frame_source.h"
#include "frame_tick.h"
#include "sprite.h"

class QTimer;
namespace Ui {
class TForm1;
}

namespace awacam {

// The main window: the mirrored camera picture with the bubbles, the threshold control
// and the buttons; it owns the state of the frame tick.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Where the tick takes its frames from; none until a camera is connected. The source
    // must outlive the window or be replaced first.
    void SetFrameSource(TFrameSource* source);
    // Starts the 100 ms frame tick; the camera connection does this once it streams.
    void EnableFrameTimer();

    const TFrameTick& Tick() const { return *FTick; }

    // The frame timer's handler, and the tick it runs.
    void Timer_mudaTimer();
    void ShowWebCam();

private:
    void FormCreate();
    void FormDestroy();
    void SB_kandoChange();
    void B_GoClick();
    void B_Go2Click();
    // Brings the views up to date with what the tick left.
    void ShowTickResult();

    std::unique_ptr<Ui::TForm1> ui;
    QTimer* Timer_muda = nullptr;
    TSprite FSprite;
    std::unique_ptr<TFrameTick> FTick;
    TFrameSource* FSource = nullptr;
    std::uint64_t FMemoShown = 0;
};

} // namespace awacam
