#include "U_main.h"

#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QShortcut>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string_view>

#include "U_SelectVideoDevice.h"
#include "bubble_sprite.h"
#include "error_report.h"
#include "full_screen_keys.h"
#include "full_screen_view.h"
#include "game_answer.h"
#include "game_button.h"
#include "game_list.h"
#include "game_sound.h"
#include "health_hint.h"
#include "health_report.h"
#include "play_rules.h"
#include "shown_sentence.h"
#include "sound_toggle.h"
#include "text_box_label.h"
#include "ui_U_main.h"
#include "window_fonts.h"

namespace awacam {

namespace {

// The small live picture: about as often as a camera delivers, at its own size. The tick
// shows the first of each tick's pictures itself, in its own paint; the timer, restarted
// by each tick, shows the others. A little over a third of a tick, so that the next tick
// restarts it before it would fire a third time.
constexpr int PreviewsPerTick = 3;
constexpr int PreviewInterval = TickPeriodMs / PreviewsPerTick + 1; // ms

QKeySequence ScreenKey(TScreenKeyAction action) {
    return QKeySequence(QString::fromLatin1(ScreenKeyFor(action)), QKeySequence::PortableText);
}

} // namespace

TForm1::TForm1(std::unique_ptr<TCaptureBackend> backend, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TForm1>()), FBackend(std::move(backend)) {
    BuildWidgets();
    MakeTimers();
    ConnectControls();
    ConnectFullScreen();
    ConnectHealthOffer();
    ConnectQuit();
    ConnectAnswers();

    FormCreate();
    FSelectVideo = std::make_unique<TF_SelectVideo>(
        [this](int device, QListWidget& formats) { GetVideoMediaTypes(device, formats); }, this);
}

void TForm1::BuildWidgets() {
    setFont(MainWindowFont());
    QPalette background = palette();
    background.setColor(QPalette::Window, background.color(QPalette::Button));
    setPalette(background);

    ui->setupUi(this);
    // The label starts at the scroll bar's start position; no change has run yet.
    ui->L_kando->setText(QString::number(ui->SB_kando->Position()));
    // Labels size themselves to their text.
    ui->Label1->adjustSize();
    ui->L_kando->adjustSize();
    QPalette black = ui->VideoWindow1->palette();
    black.setColor(QPalette::Window, Qt::black);
    ui->VideoWindow1->setPalette(black);

    const QImage bubble = LoadBubbleImage();
    ui->I_Awa->setPixmap(QPixmap::fromImage(bubble));
    FSprite = SpriteFromImage(bubble);
}

void TForm1::MakeTimers() {
    Timer_muda = new QTimer(this);
    Timer_muda->setObjectName(QStringLiteral("Timer_muda"));
    Timer_muda->setInterval(TickPeriodMs);
    connect(Timer_muda, &QTimer::timeout, this, &TForm1::Timer_mudaTimer);
    // Once the event loop is over no tick may run, whatever still processes events.
    connect(qApp, &QCoreApplication::aboutToQuit, Timer_muda, &QTimer::stop);

    Timer_preview = new QTimer(this);
    Timer_preview->setObjectName(QStringLiteral("Timer_preview"));
    Timer_preview->setInterval(PreviewInterval);
    connect(Timer_preview, &QTimer::timeout, this, &TForm1::Timer_previewTimer);
    connect(qApp, &QCoreApplication::aboutToQuit, Timer_preview, &QTimer::stop);

    Timer_comeback = new QTimer(this);
    Timer_comeback->setObjectName(QStringLiteral("Timer_comeback"));
    Timer_comeback->setInterval(ComebackLookMs);
    connect(Timer_comeback, &QTimer::timeout, this, &TForm1::Timer_comebackTimer);
    connect(qApp, &QCoreApplication::aboutToQuit, Timer_comeback, &QTimer::stop);
}

void TForm1::ConnectControls() {
    connect(ui->B_VFW_Connect, &QPushButton::clicked, this,
            [this] { RunHandler(this, [this] { B_VFW_ConnectClick(); }); });

    connect(ui->SB_kando, &TThresholdScrollBar::positionChanged, this,
            [this] { RunHandler(this, [this] { SB_kandoChange(); }); });
    for (std::size_t game = 0; game < GameList().size(); ++game) {
        const std::string_view name = GameList()[game].Button;
        auto* button = findChild<TGameButton*>(
            QLatin1String(name.data(), static_cast<qsizetype>(name.size())));
        FGameButtons.push_back(button);
        connect(button, &QPushButton::clicked, this,
                [this, game] { RunHandler(this, [this, game] { StartGameClick(game); }); });
    }
}

void TForm1::ConnectFullScreen() {
    FFullScreen = new TFullScreenView(*ui->I_Me, this);
    // F11 may reach the window's shortcut also while the view is up: it toggles.
    connect(new QShortcut(ScreenKey(TScreenKeyAction::FullScreen), this), &QShortcut::activated,
            this, [this] {
                if (FFullScreen->isVisible())
                    LeaveFullScreen();
                else
                    EnterFullScreen();
            });
    ui->I_Me->installEventFilter(this);
    connect(FFullScreen, &TFullScreenView::leaveRequested, this, &TForm1::LeaveFullScreen);
    // The buttons' own clicks, so that their rules hold.
    connect(FFullScreen, &TFullScreenView::startRequested, this,
            [this](std::size_t game) { FGameButtons[game]->click(); });
    connect(FFullScreen, &TFullScreenView::thresholdKey, this, [this](int key) {
        // The scroll bar's own keys, so that it steps and clamps as it always does.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(ui->SB_kando, &press);
    });
    connect(ui->SB_kando, &TThresholdScrollBar::positionChanged, this, [this] {
        if (FFullScreen->isVisible())
            ShowFullScreenHint();
    });
}

void TForm1::ConnectHealthOffer() {
    // The noisy hint's offer: a click on the hint, or T in the window or the view.
    ui->L_health->installEventFilter(this);
    connect(new QShortcut(ScreenKey(TScreenKeyAction::Offer), this), &QShortcut::activated, this,
            &TForm1::TakeHealthOffer);
    connect(FFullScreen, &TFullScreenView::offerRequested, this, &TForm1::TakeHealthOffer);
}

void TForm1::ConnectQuit() {
    // Ctrl+Q closes the window, as in every desktop program; from the full-screen view too,
    // which is a window of its own and would keep the program running. A modal dialog
    // still holds it off.
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), this);
    quit->setContext(Qt::ApplicationShortcut);
    connect(quit, &QShortcut::activated, this, [this] {
        LeaveFullScreen();
        close();
    });
}

void TForm1::ConnectAnswers() {
    FSound = new TGameSound(false, this);
    new TSoundToggle(*ui->B_Sound, *FSound, *this);
    auto* sign = new TTextBoxLabel(12, QMargins(24, 12, 24, 12), ui->I_Me);
    sign->setObjectName(QStringLiteral("L_end"));
    sign->setAlignment(Qt::AlignCenter);
    QFont font = sign->font();
    font.setPixelSize(EndSignTextPixels);
    font.setBold(true);
    sign->setFont(font);
    FAnswer = new TGameAnswer(*FSound, FGameButtons, *sign, *FFullScreen, this);
}

TForm1::~TForm1() {
    FormDestroy();
    // Before the members its handler reaches.
    FSelectVideo.reset();
}

void TForm1::FormCreate() {
    // A fresh tick state: FrameCount 0, empty history, no game.
    FTick = std::make_unique<TFrameTick>();

    ui->I_Me->Picture() = TFrameTick::StartPicture();
    ui->I_Me->PictureChanged();
}

void TForm1::FormDestroy() {
    // The camera first, so its light goes off whatever follows.
    Timer_muda->stop();
    Timer_preview->stop();
    Timer_comeback->stop();
    FStream.reset();
    FTick.reset();
    VideoDevices.clear();
    VideoMediaTypes.clear();
}

void TForm1::SB_kandoChange() {
    ui->L_kando->setText(QString::number(ui->SB_kando->Position()));
    ui->L_kando->adjustSize();
}

void TForm1::StartGameClick(std::size_t game) {
    FTick->Start(game);
    FAnswer->ShowRunning(*FTick);
}

void TForm1::GetVideoDevides(std::vector<TVideoDevice>& vd) {
    vd = FBackend->ListDevices();
}

void TForm1::GetVideoMediaTypes(int Selected, QListWidget& stl) {
    VideoMediaTypes = FBackend->ListFormats(VideoDevices.at(static_cast<std::size_t>(Selected)));
    FMediaDevice = Selected;
    stl.clear();
    for (const TVideoFormat& format : VideoMediaTypes)
        stl.addItem(QString::fromStdString(format.Description));
    if (VideoMediaTypes.empty()) {
        if (const std::optional<TMessage> why =
                FBackend->WhyNoFormats(VideoDevices.at(static_cast<std::size_t>(Selected))))
            ReportError(stl.window(), *why);
    }
}

void TForm1::B_VFW_ConnectClick() {
    Disconnect();
    QListWidget& devices = FSelectVideo->LB_VideoDevice();
    QListWidget& formats = FSelectVideo->LB_VideoMediaType();
    devices.clear();
    formats.clear();

    GetVideoDevides(VideoDevices);
    if (VideoDevices.empty()) {
        ReportError(this, ShownSentence(sentences::NoCamera), QMessageBox::Warning);
        return;
    }
    for (const TVideoDevice& device : VideoDevices)
        devices.addItem(QString::fromStdString(device.FriendlyName));

    if (FSelectVideo->exec() != QDialog::Accepted)
        return;
    // The dialog accepts only with a format selected, so a device's formats are listed.
    StartStream(VideoDevices.at(static_cast<std::size_t>(FMediaDevice)),
                VideoMediaTypes.at(static_cast<std::size_t>(SelectedIndex(formats))));
}

void TForm1::StartStream(const TVideoDevice& device, const TVideoFormat& format) {
    FStream = FBackend->Start(device, format);
    FStreamDevice = device;
    FStreamFormat = format;
    FPreviewsShown = 0;
    Timer_preview->start();
    if (!Timer_muda->isActive())
        Timer_muda->start();
}

void TForm1::Disconnect() {
    // The player's own choice of camera, or a failure, ends any watch for the last one.
    Timer_comeback->stop();
    FComeback.reset();
    Timer_preview->stop();
    FStream.reset();
    ui->VideoWindow1->Picture() = TBitmap();
    ui->VideoWindow1->PictureChanged();
}

void TForm1::Timer_previewTimer() {
    RunHandler(this, [this] {
        if (!FStream)
            return;
        if (const std::optional<TMessage> error = FStream->TakeError()) {
            // Released before the message, which waits for the user.
            Disconnect();
            if (CanComeBack(*error)) {
                FComeback =
                    std::make_unique<TCameraComeback>(*FBackend, FStreamDevice, FStreamFormat);
                FComebackMessage = *error;
                Timer_comeback->start();
            }
            ReportError(this, *error);
            return;
        }
        // The tick showed the first of its pictures; the timer shows the rest, and all of
        // them while no tick runs.
        if (FPreviewsShown < PreviewsPerTick || !Timer_muda->isActive()) {
            ShowPreview();
            ++FPreviewsShown;
        }
    });
}

void TForm1::ShowPreview() {
    // Behind the full-screen view or minimized nobody sees it: no decode for it.
    if (FFullScreen->isVisible() || isMinimized())
        return;
    if (FStream->GetPreview(ui->VideoWindow1->Picture(), ui->VideoWindow1->width(),
                            ui->VideoWindow1->height()))
        ui->VideoWindow1->PictureChangedLive();
}

void TForm1::Timer_comebackTimer() {
    RunHandler(this, [this] {
        if (!FComeback)
            return;
        std::unique_ptr<TCaptureStream> stream = FComeback->Look();
        if (!stream)
            return;
        Timer_comeback->stop();
        FStream = std::move(stream);
        FStreamDevice = FComeback->Device();
        FComeback.reset();
        Timer_preview->start();
        WithdrawReport(FComebackMessage);
    });
}

void TForm1::Timer_mudaTimer() {
    RunHandler(this, [this] { ShowWebCam(); });
    // What the tick got through before a failure stands, so it is shown either way.
    RunHandler(this, [this] { ShowTickResult(); });
    if (!FStream)
        return;
    // Together with the tick's picture.
    RunHandler(this, [this] { ShowPreview(); });
    FPreviewsShown = 1;
    Timer_preview->start();
}

void TForm1::ShowWebCam() {
    if (!FStream)
        return;
    FTick->ShowWebCam(*FStream, ui->SB_kando->Position(), ui->I_Me->Picture(),
                      ui->Image2->Picture(), FSprite);
    // Only after a tick that ran: its events are this tick's.
    FAnswer->Answer(*FTick);
}

void TForm1::ShowTickResult() {
    ui->I_Me->PictureChangedLive();
    FFullScreen->PictureChanged();
    ui->Image2->PictureChanged();

    // Append what the tick added; lines dropped from the list meanwhile are gone.
    const TMemoLines& memo = FTick->Memo1;
    const auto fresh = static_cast<std::size_t>(
        std::min<std::uint64_t>(memo.Added() - FMemoShown, memo.Lines().size()));
    // In one append: each append lays the list out again, shown or not.
    QStringList lines;
    for (auto line = memo.Lines().end() - static_cast<std::ptrdiff_t>(fresh);
         line != memo.Lines().end(); ++line)
        lines << QString::fromStdString(*line);
    if (!lines.isEmpty())
        ui->Memo1->appendPlainText(lines.join(QLatin1Char('\n')));
    FMemoShown = memo.Added();
    ShowHealth();
}

void TForm1::ShowHealth() {
    const TCameraHealth& health = FTick->Health;
    if (health.Hint() == FHealthShown && health.Offer() == FOfferShown)
        return;
    FHealthShown = health.Hint();
    FOfferShown = health.Offer();
    if (FHealthLog)
        std::fprintf(stderr, "awacam: %s\n",
                     HealthReport(health, ui->SB_kando->Position()).c_str());
    ui->L_health->setText(HealthHintText(FHealthShown, FOfferShown, false));
    ui->L_health->setVisible(FHealthShown != THealthHint::None);
    ui->L_health->setCursor(FHealthShown == THealthHint::Noisy ? Qt::PointingHandCursor
                                                               : Qt::ArrowCursor);
    FFullScreen->SetHealthHint(HealthHintText(FHealthShown, FOfferShown, true));
}

void TForm1::TakeHealthOffer() {
    if (FTick->Health.Hint() != THealthHint::Noisy)
        return;
    const int offer = FTick->Health.Offer();
    TThresholdScrollBar& bar = *ui->SB_kando;
    // Each step is one of the scroll bar's own keys; it stops at either end.
    for (int last = -1; bar.Position() != offer && bar.Position() != last;) {
        last = bar.Position();
        QKeyEvent press(QEvent::KeyPress, offer > last ? Qt::Key_Right : Qt::Key_Left,
                        Qt::NoModifier);
        QCoreApplication::sendEvent(&bar, &press);
    }
}

void TForm1::EnterFullScreen() {
    if (FFullScreen->isVisible())
        return;
    FFullScreen->setScreen(screen());
    FFullScreen->setGeometry(screen()->geometry());
    FFullScreen->showFullScreen();
    FFullScreen->activateWindow();
    // The view covers the window on its screen: painting the window meanwhile would be
    // work nobody sees. It is painted whole again on the way back.
    setUpdatesEnabled(false);
    ShowFullScreenHint();
}

void TForm1::LeaveFullScreen() {
    if (!FFullScreen->isVisible())
        return;
    setUpdatesEnabled(true);
    FFullScreen->hide();
    activateWindow();
}

void TForm1::ShowFullScreenHint() {
    FFullScreen->ShowHint(ShownSentence(sentences::FullScreenHint).arg(ui->SB_kando->Position()));
}

bool TForm1::event(QEvent* event) {
    // A message is read where the controls are.
    if (event->type() == ReportEventType())
        LeaveFullScreen();
    return QWidget::event(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->I_Me && event->type() == QEvent::MouseButtonDblClick)
        EnterFullScreen();
    if (watched == ui->L_health && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        TakeHealthOffer();
    return QWidget::eventFilter(watched, event);
}

} // namespace awacam
