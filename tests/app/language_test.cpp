// The window in the user's language. Each ctest entry runs this with a language setting
// in the environment and the language it must give in AWACAM_EXPECT (ja or en): every
// caption, tooltip and message, in Japanese byte for byte as ever, in English none cut.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QToolTip>
#include <cerrno>
#include <memory>

#include "U_SelectVideoDevice.h"
#include "U_main.h"
#include "camera_errors.h"
#include "capture_stack.h"
#include "form_children.h"
#include "glyphs.h"
#include "language.h"
#include "message_reports.h"
#include "mjpeg_file.h"

using namespace awacam;
using namespace awacam::test;

namespace {

struct TText {
    const char* Widget;
    const char* What; // "text", "toolTip" or "title"
    const char* Japanese;
    const char* English;
};

constexpr TText WindowTexts[] = {
    {"Form1", "title", "Webカメラを使った体感ゲーム", "Webcam Motion Game"},
    {"B_VFW_Connect", "text", "カメラに接続", "Connect\ncamera"},
    {"B_VFW_Connect", "toolTip", "カメラに接続して表示します",
     "Connect to a camera and show its picture"},
    {"Label1", "text", "閾値調整", "Threshold"},
    {"L_kando", "text", "40", "40"},
    {"B_Go", "text", "泡を割ろう", "Pop the bubbles"},
    {"B_Go", "toolTip", "泡に手などを当てて全て割ろう",
     "Touch the bubbles with your hands to pop them all"},
    {"B_Go2", "text", "泡を風で浮かせる", "Float the bubbles"},
    {"B_Go2", "toolTip", "泡をゆっくり手で扇いで、泡を浮かせよう",
     "Fan the bubbles gently with your hands to keep them afloat"},
    {"Memo1", "text", "Memo1", "Memo1"},
};

constexpr TText DialogTexts[] = {
    {"F_SelectVideo", "title", "ビデオデバイスとメディアタイプの選択",
     "Select video device and media type"},
    {"Label1", "text", "ビデオデバイスの選択", "Select a video device"},
    {"Label2", "text", "ビデオメディアタイプの選択（高解像度を選択すると、こま落ちなどします）",
     "Select a video media type (high resolutions may drop frames)"},
    {"B_Ok", "text", "Ok(&O)", "&OK"},
    {"B_Cancel", "text", "Cancel(&C)", "&Cancel"},
};

// Where each label may reach before it runs into its neighbour or the window's edge.
struct TRoom {
    const char* Label;
    int Right;
};
constexpr TRoom WindowRoom[] = {{"Label1", 361}, {"L_kando", 361}};
constexpr TRoom DialogRoom[] = {{"Label1", 508}, {"Label2", 508}};

bool HasJapanese(const QString& text) {
    for (QChar c : text)
        if (c.unicode() >= 0x3000)
            return true;
    return false;
}

} // namespace

class TLanguageTest : public QObject {
    Q_OBJECT

    bool FEnglish = false;
    std::unique_ptr<QTranslator> FTranslator;
    std::unique_ptr<TForm1> FForm;

    QString Expected(const TText& text) const {
        return QString::fromUtf8(FEnglish ? text.English : text.Japanese);
    }
    static QString Shown(const QWidget& window, const TText& text) {
        if (window.objectName() == QLatin1String(text.Widget))
            return window.windowTitle();
        const QWidget* widget = Child<QWidget>(window, text.Widget);
        return qstrcmp(text.What, "toolTip") == 0 ? widget->toolTip() : Caption(widget);
    }
    void CompareTexts(const QWidget& window, const TText* begin, const TText* end) {
        for (const TText* text = begin; text != end; ++text) {
            QString shown = Shown(window, *text);
            // Byte for byte, which QString's comparison is for valid UTF-8.
            QCOMPARE(shown.toUtf8(), Expected(*text).toUtf8());
            const QFont font =
                qstrcmp(text->What, "toolTip") == 0 ? QToolTip::font() : window.font();
            // Line breaks and mnemonic marks are not drawn.
            shown.remove(QLatin1Char('&')).remove(QLatin1Char('\n'));
            QCOMPARE(Missing(shown, font), QString());
        }
    }
    static void CheckButtonsFit(const QWidget& window) {
        for (const QPushButton* button : window.findChildren<QPushButton*>()) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect room =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
            QVERIFY2(text.width() <= room.width() && text.height() <= room.height(),
                     qPrintable(button->objectName()));
        }
    }
    static void CheckLabelsFit(const QWidget& window, const TRoom* begin, const TRoom* end) {
        for (const TRoom* room = begin; room != end; ++room) {
            const QLabel* label = Child<QLabel>(window, room->Label);
            QVERIFY2(label->geometry().right() < room->Right, room->Label);
            QVERIFY(label->width() >= label->sizeHint().width());
        }
    }
    QString Reported(const std::string& message) {
        TReports reports;
        ReportError(FForm.get(), QString::fromUtf8(message));
        return reports.messages.value(0);
    }

private slots:
    void initTestCase() {
        const QByteArray expect = qgetenv("AWACAM_EXPECT");
        QVERIFY2(expect == "ja" || expect == "en", "AWACAM_EXPECT must be ja or en");
        FEnglish = expect == "en";
        FTranslator = InstallLanguage(TLanguage::System);
        QCOMPARE(FTranslator != nullptr, FEnglish);
    }
    void init() {
        FForm = std::make_unique<TForm1>(std::make_unique<TCaptureStack>());
        FForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    }
    void cleanup() { FForm.reset(); }

    void windowTextsFit() {
        CompareTexts(*FForm, std::begin(WindowTexts), std::end(WindowTexts));
        CheckButtonsFit(*FForm);
        CheckLabelsFit(*FForm, std::begin(WindowRoom), std::end(WindowRoom));
    }

    void dialogTextsFit() {
        TF_SelectVideo& dialog = FForm->F_SelectVideo();
        CompareTexts(dialog, std::begin(DialogTexts), std::end(DialogTexts));
        CheckButtonsFit(dialog);
        CheckLabelsFit(dialog, std::begin(DialogRoom), std::end(DialogRoom));
    }

    void windowMessages() {
        TReports reports;
        // No camera at all.
        QTest::mouseClick(Child<QPushButton>(*FForm, "B_VFW_Connect"), Qt::LeftButton);
        // OK with nothing chosen.
        TF_SelectVideo& dialog = FForm->F_SelectVideo();
        dialog.show();
        QTest::mouseClick(Child<QPushButton>(dialog, "B_Ok"), Qt::LeftButton);
        dialog.hide();
        const QStringList expected =
            FEnglish ? QStringList{"No usable camera found", "Select a device and a media type."}
                     : QStringList{"有効なカメラがありません",
                                   "デバイスと、メディアタイプを選択してください。"};
        QCOMPARE(reports.messages, expected);
    }

    // The camera layer's messages as the window shows them: their sentences translated,
    // the names and what the system said as they were.
    void cameraMessages_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("english");
        const std::string dev = "/dev/video0 (HD: Cam %2)";
        const auto row = [](const char* name, const std::string& message, const char* english) {
            QTest::newRow(name) << QString::fromUtf8(message) << QString::fromUtf8(english);
        };
        row("no permission", NoPermissionError(dev, EACCES).what(),
            "No permission to use the camera. Add this user to the video group (sudo usermod "
            "-aG video USERNAME), then log in again.\n/dev/video0 (HD: Cam %2): Permission "
            "denied");
        row("busy", CallError("VIDIOC_STREAMON", dev, EBUSY).what(),
            "Another program is using the camera. Quit that program, then connect again.\n"
            "/dev/video0 (HD: Cam %2): Device or resource busy");
        row("bandwidth", CallError("VIDIOC_STREAMON", dev, ENOSPC).what(),
            "Not enough USB bandwidth. Choose an MJPG media type, or unplug other devices on the "
            "same USB port.\n/dev/video0 (HD: Cam %2): No space left on device");
        row("unplugged", CallError("VIDIOC_DQBUF", dev, ENODEV).what(),
            "The camera was unplugged. Plug it in again, then connect again.\n"
            "/dev/video0 (HD: Cam %2): No such device");
        row("other call", CallError("VIDIOC_S_FMT", dev, EINVAL).what(),
            "The camera operation VIDIOC_S_FMT failed.\n/dev/video0 (HD: Cam %2): Invalid "
            "argument");
        row("refused format", RefusedFormatError(dev, "MJPG 640x480", "YUYV 320x240").what(),
            "The camera did not accept this media type. Choose another media type.\n"
            "/dev/video0 (HD: Cam %2): asked for MJPG 640x480, got YUYV 320x240");
        row("stream failed", StreamFailedMessage(dev, EIO),
            "The camera stopped sending pictures with an error. Connect again.\n"
            "/dev/video0 (HD: Cam %2): Input/output error");
        row("silent", SilentStreamMessage(dev),
            "No picture comes from the camera. Reconnect the camera or choose another media "
            "type.\n/dev/video0 (HD: Cam %2)");
        try {
            TCaptureStack().ListFormats({"Gone", "7:x"});
        } catch (const TCameraError& e) {
            row("not found", e.what(), "Camera not found.\nGone");
        }
        try {
            TMjpegFile("/nonexistent/clip.mjpeg");
        } catch (const TCameraError& e) {
            row("camera file", e.what(), "");
        }
    }
    void cameraMessages() {
        QFETCH(QString, message);
        QFETCH(QString, english);
        const QString shown = Reported(message.toStdString());
        if (!FEnglish) {
            QCOMPARE(shown.toUtf8(), message.toUtf8());
            return;
        }
        QVERIFY2(!HasJapanese(shown), qPrintable(shown));
        QCOMPARE(shown.count(QLatin1Char('\n')), message.count(QLatin1Char('\n')));
        if (!english.isEmpty())
            QCOMPARE(shown, english);
    }

    // Today's Japanese sentences, spelled out, so that marking them changed no byte.
    void cameraSentencesAreTheSameJapanese() {
        if (FEnglish)
            QSKIP("the Japanese run checks this");
        QCOMPARE(QString::fromUtf8(CallError("open", "d", EINVAL).what()),
                 QStringLiteral("カメラの操作 open に失敗しました。\nd: Invalid argument"));
        QCOMPARE(QString::fromUtf8(RefusedFormatError("d", "A 1x1", "B 2x2").what()),
                 QStringLiteral("カメラがこのメディアタイプを受け付けませんでした。"
                                "別のメディアタイプを選んでください。\n"
                                "d: A 1x1 を求めましたが、B 2x2 が返されました"));
    }

    void languageChoice_data() {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<bool>("english");
        const int system = int(TLanguage::System);
        QTest::newRow("none") << system << QStringList{} << false;
        QTest::newRow("C") << system << QStringList{"C"} << false;
        QTest::newRow("POSIX") << system << QStringList{"POSIX"} << false;
        QTest::newRow("Japanese") << system << QStringList{"ja-JP", "ja-Jpan-JP", "ja"} << false;
        QTest::newRow("Japanese first") << system << QStringList{"ja", "en-US"} << false;
        QTest::newRow("English") << system << QStringList{"en-US", "en"} << true;
        QTest::newRow("French, then Japanese") << system << QStringList{"fr", "ja"} << true;
        QTest::newRow("German") << system << QStringList{"de-DE"} << true;
        QTest::newRow("--lang ja over German")
            << int(TLanguage::Japanese) << QStringList{"de-DE"} << false;
        QTest::newRow("--lang en over Japanese")
            << int(TLanguage::English) << QStringList{"ja-JP"} << true;
        QTest::newRow("--lang en over C") << int(TLanguage::English) << QStringList{"C"} << true;
    }
    void languageChoice() {
        QFETCH(int, chosen);
        QFETCH(QStringList, uiLanguages);
        QFETCH(bool, english);
        QCOMPARE(UsesEnglish(static_cast<TLanguage>(chosen), uiLanguages), english);
    }
};

QTEST_MAIN(TLanguageTest)
#include "language_test.moc"
