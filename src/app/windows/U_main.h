#pragma once

#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "camera_comeback.h"
#include "capture.h"
#include "frame_tick.h"
#include "sprite.h"

class QListWidget;
class QTimer;
namespace Ui {
class TForm1;
}

namespace awacam {

class TF_SelectVideo;
class TFullScreenView;
class TGameAnswer;
class TGameButton;
class TGameSound;

// The main window: the mirrored camera picture with the bubbles, the threshold control
// and the buttons; it owns the state of the frame tick.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // backend: where the cameras come from.
    explicit TForm1(std::unique_ptr<TCaptureBackend> backend, QWidget* parent = nullptr);
    ~TForm1() override;

    // The cameras of the last connection attempt, and the formats of the device selected
    // last in the dialog; entry i is line i of the dialog's format list.
    std::vector<TVideoDevice> VideoDevices;
    std::vector<TVideoFormat> VideoMediaTypes;

    // Replaces vd with a fresh listing of the cameras.
    void GetVideoDevides(std::vector<TVideoDevice>& vd);
    // Lists the 640 x 480 formats of device Selected into VideoMediaTypes and their
    // descriptions into stl.
    void GetVideoMediaTypes(int Selected, QListWidget& stl);

    TF_SelectVideo& F_SelectVideo() { return *FSelectVideo; }

    const TFrameTick& Tick() const { return *FTick; }
    TGameSound& Sound() { return *FSound; }
    // Writes the camera health's figures to standard error whenever its hint changes.
    void SetHealthLog(bool on) { FHealthLog = on; }

    // The frame timer's handler, and the tick it runs.
    void Timer_mudaTimer();
    void ShowWebCam();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The constructor's parts, in their order: the widgets from the layout, the timers,
    // the controls' handlers, the full-screen view and the noisy hint's offer.
    void BuildWidgets();
    void MakeTimers();
    void ConnectControls();
    void ConnectFullScreen();
    void ConnectHealthOffer();
    void ConnectQuit();
    void ConnectAnswers();
    void FormCreate();
    void FormDestroy();
    void SB_kandoChange();
    // A start button of GameList()'s entry game.
    void StartGameClick(std::size_t game);
    void B_VFW_ConnectClick();
    // Ends the capture, if any: the device is released and the small picture goes dark.
    void Disconnect();
    // Starts streaming device in format, watched by the small picture.
    void StartStream(const TVideoDevice& device, const TVideoFormat& format);
    // The small live picture's handler: shows the newest frame and notices a failed
    // capture; an unplugged camera is then watched for.
    void Timer_previewTimer();
    // The newest frame in the small live picture, where it can be seen.
    void ShowPreview();
    // Looks for the unplugged camera; once it is back it streams again and the message
    // about it goes.
    void Timer_comebackTimer();
    // Brings the views up to date with what the tick left.
    void ShowTickResult();
    // The game picture alone on the window's screen, and back; the window itself stays
    // as it is meanwhile.
    void EnterFullScreen();
    void LeaveFullScreen();
    void ShowFullScreenHint();
    // The camera health's hint beside the picture and over the full-screen view.
    void ShowHealth();
    // Moves SB_kando to the noisy hint's offer, step by step as the player's keys would.
    void TakeHealthOffer();

    std::unique_ptr<Ui::TForm1> ui;
    QTimer* Timer_muda = nullptr;
    QTimer* Timer_preview = nullptr;
    // The small pictures shown since the last tick.
    int FPreviewsShown = 0;
    QTimer* Timer_comeback = nullptr;
    TSprite FSprite;
    std::unique_ptr<TFrameTick> FTick;
    std::unique_ptr<TCaptureBackend> FBackend;
    std::unique_ptr<TCaptureStream> FStream;
    // What FStream streams, to be found again after an unplug.
    TVideoDevice FStreamDevice;
    TVideoFormat FStreamFormat;
    // The unplugged camera being watched for, and what the player was told of it.
    std::unique_ptr<TCameraComeback> FComeback;
    TMessage FComebackMessage{};
    // The device whose formats VideoMediaTypes holds: a failed listing leaves the
    // previous device's formats, and those are only ever started on their own device.
    int FMediaDevice = -1;
    std::unique_ptr<TF_SelectVideo> FSelectVideo;
    TFullScreenView* FFullScreen = nullptr;
    // The start buttons, one per entry of GameList().
    std::vector<TGameButton*> FGameButtons;
    TGameSound* FSound = nullptr;
    TGameAnswer* FAnswer = nullptr;
    std::uint64_t FMemoShown = 0;
    THealthHint FHealthShown = THealthHint::None;
    int FOfferShown = 0;
    bool FHealthLog = false;
};

} // namespace awacam
