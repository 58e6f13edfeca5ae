#include "U_main.h"

#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <algorithm>
#include <cstring>
#include <iterator>

#include "bubble_sprite.h"
#include "error_report.h"
#include "ui_U_main.h"

namespace awacam {

namespace {

constexpr int TickInterval = 100; // ms

// The design font does not exist on Linux; IPAPGothic has its metrics, and any
// Japanese sans does after that.
QFont WindowFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                      QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                      QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
                      QStringLiteral("VL PGothic"), QStringLiteral("TakaoPGothic")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(13);
    return font;
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::TForm1>())
{
    setFont(WindowFont());
    QPalette background = palette();
    background.setColor(QPalette::Window, background.color(QPalette::Button));
    setPalette(background);

    ui->setupUi(this);
    // Labels size themselves to their text.
    ui->Label1->adjustSize();
    ui->L_kando->adjustSize();
    QPalette black = ui->VideoWindow1->palette();
    black.setColor(QPalette::Window, Qt::black);
    ui->VideoWindow1->setPalette(black);

    const QImage bubble = LoadBubbleImage();
    ui->I_Awa->setPixmap(QPixmap::fromImage(bubble));
    FSprite = SpriteFromImage(bubble);

    Timer_muda = new QTimer(this);
    Timer_muda->setObjectName(QStringLiteral("Timer_muda"));
    Timer_muda->setInterval(TickInterval);
    connect(Timer_muda, &QTimer::timeout, this, &TForm1::Timer_mudaTimer);
    // Once the event loop is over no tick may run, whatever still processes events.
    connect(qApp, &QCoreApplication::aboutToQuit, Timer_muda, &QTimer::stop);

    connect(ui->SB_kando, &TThresholdScrollBar::positionChanged, this,
            [this] { RunHandler(this, [this] { SB_kandoChange(); }); });
    connect(ui->B_Go, &QPushButton::clicked, this,
            [this] { RunHandler(this, [this] { B_GoClick(); }); });
    connect(ui->B_Go2, &QPushButton::clicked, this,
            [this] { RunHandler(this, [this] { B_Go2Click(); }); });

    FormCreate();
}

TForm1::~TForm1()
{
    FormDestroy();
}

void TForm1::FormCreate()
{
    // A fresh tick state: FrameCount 0, empty history, no game.
    FTick = std::make_unique<TFrameTick>();

    // White until the third frame is shown; 400 rows, so the background shows below.
    TBitmap& shown = ui->I_Me->Picture();
    shown.SetWidth(640);
    shown.SetHeight(400);
    for (int y = 0; y < shown.Height(); ++y)
        std::memset(shown.ScanLine(y), 0xFF, shown.RowBytes());
}

void TForm1::FormDestroy()
{
    Timer_muda->stop();
    FSource = nullptr;
    FTick.reset();
}

void TForm1::SetFrameSource(TFrameSource* source)
{
    FSource = source;
}

void TForm1::EnableFrameTimer()
{
    Timer_muda->start();
}

void TForm1::SB_kandoChange()
{
    ui->L_kando->setText(QString::number(ui->SB_kando->Position()));
    ui->L_kando->adjustSize();
}

void TForm1::B_GoClick()
{
    FTick->StartAwa();
}

void TForm1::B_Go2Click()
{
    FTick->StartFlow();
}

void TForm1::Timer_mudaTimer()
{
    RunHandler(this, [this] { ShowWebCam(); });
    // What the tick got through before a failure stands, so it is shown either way.
    RunHandler(this, [this] { ShowTickResult(); });
}

void TForm1::ShowWebCam()
{
    if (FSource == nullptr)
        return;
    FTick->ShowWebCam(*FSource, ui->SB_kando->Position(), ui->I_Me->Picture(),
                      ui->Image2->Picture(), FSprite);
}

void TForm1::ShowTickResult()
{
    ui->I_Me->update();
    ui->Image2->update();

    // Append what the tick added; lines dropped from the list meanwhile are gone.
    const TMemoLines& memo = FTick->Memo1;
    const auto fresh = static_cast<std::size_t>(
        std::min<std::uint64_t>(memo.Added() - FMemoShown, memo.Lines().size()));
    for (auto line = memo.Lines().end() - static_cast<std::ptrdiff_t>(fresh);
         line != memo.Lines().end(); ++line)
        ui->Memo1->appendPlainText(QString::fromStdString(*line));
    FMemoShown = memo.Added();
}

} // namespace awacam
