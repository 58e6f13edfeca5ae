// The window in the user's language. Each ctest entry runs this with a language setting
// in the environment and the language it must give in AWACAM_EXPECT: every caption,
// tooltip and message, in Japanese and English byte for byte as ever, in the test-only
// pseudo-language (AWACAM_PSEUDO) each one from its table; in every language none cut.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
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
#include "shown_message.h"

// Compares the texts of the main window, the device dialog and the error messages with tables of
// expected strings, and checks that they fit their place and that the font can draw them. The
// expected language is read once and the translator installed before a window is built; each test
// function and data row then gets a fresh window. Japanese and English are compared exactly, while
// a pseudo text is recognised by its brackets alone. The choice of a language is tested apart from
// this, on a list of its own. Declaring TMessage as a metatype lets it be a column of test data.
Q_DECLARE_METATYPE(awacam::TMessage)

using namespace awacam;
using namespace awacam::test;

namespace {

struct TText {
    // Object name of the component; an entry with the window's own object name is checked against
    // the window title instead.
    const char* Widget;
    const char* What; // "text", "toolTip" or "title"
    // Both texts are UTF-8. Where the two are identical, the entry is compared exactly in the
    // pseudo-language as well, so equal texts here mean a string that is not translated.
    const char* Japanese;
    const char* English;
};

// The line break in the English connect caption is part of the expected text, and the "40" is the
// threshold the window opens with, so a new starting value has to be entered here too.
constexpr TText WindowTexts[] = {
    {"Form1", "title", "Webカメラを使った体感ゲーム", "Webcam Motion Game"},
    {"B_VFW_Connect", "text", "カメラに接続", "Connect\ncamera"},
    {"B_VFW_Connect", "toolTip", "カメラに接続して表示します",
     "Connect to a camera and show its picture"},
    {"Label1", "text", "閾値調整", "Motion threshold"},
    {"L_kando", "text", "40", "40"},
    {"B_Go", "text", "泡を割ろう", "Pop the bubbles"},
    {"B_Go", "toolTip", "泡に手などを当てて全て割ろう",
     "Touch the bubbles with your hands to pop them all"},
    {"B_Go2", "text", "泡を風で浮かせる", "Float the bubbles"},
    {"B_Go2", "toolTip", "泡をゆっくり手で扇いで、泡を浮かせよう",
     "Fan the bubbles gently with your hands to keep them afloat"},
    {"Memo1", "text", "Memo1", "Memo1"},
};

// Names are looked up from the window being checked, so Label1 here is the dialog's label and not
// the main window's. The ampersands are compared too, which pins the shortcut letter of each
// button.
constexpr TText DialogTexts[] = {
    {"F_SelectVideo", "title", "ビデオデバイスとメディアタイプの選択",
     "Select a video device and format"},
    {"Label1", "text", "ビデオデバイスの選択", "Select a video device"},
    {"Label2", "text", "ビデオメディアタイプの選択（高解像度を選択すると、こま落ちなどします）",
     "Select a video format (high resolutions may drop frames)"},
    {"B_Ok", "text", "Ok(&O)", "&OK"},
    {"B_Cancel", "text", "Cancel(&C)", "&Cancel"},
};

// Where each label may reach before it runs into its neighbour or the window's edge.
struct TRoom {
    const char* Label;
    // First column the label may not touch: with 361, a label whose last column is 360 passes and
    // one reaching 361 fails.
    int Right;
};
constexpr TRoom WindowRoom[] = {{"Label1", 361}, {"L_kando", 361}};
constexpr TRoom DialogRoom[] = {{"Label1", 508}, {"Label2", 508}};

} // namespace

// QVERIFY and QCOMPARE return only from the function they stand in. A failure inside a helper
// therefore marks the test as failed, but the calling test function carries on with its next step.
class TLanguageTest : public QObject {
    Q_OBJECT

    QString FLanguage;
    // With both flags false the run is in Japanese; initTestCase sets them once for the whole run.
    bool FEnglish = false;
    bool FPseudo = false;
    // Must live as long as the texts are needed, since a QTranslator that is destroyed is also
    // removed from the application.
    std::unique_ptr<QTranslator> FTranslator;
    std::unique_ptr<TForm1> FForm;

    // Gives the Japanese text in a pseudo run as well, which does no harm because CompareText then
    // looks only at the brackets.
    QString Expected(const TText& text) const {
        return QString::fromUtf8(FEnglish ? text.English : text.Japanese);
    }
    // A pseudo text is bracketed whole, so a cut or an untranslated one shows.
    static bool IsPseudo(const QString& text) {
        return text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']'));
    }
    void CompareText(const QString& shown, const QString& expected) const {
        if (FPseudo)
            QVERIFY2(IsPseudo(shown), qPrintable(shown));
        else // Byte for byte, which QString's comparison is for valid UTF-8.
            QCOMPARE(shown.toUtf8(), expected.toUtf8());
    }
    // What matters only for a component: "toolTip" selects the tooltip, and any other value the
    // caption. For the window itself the name alone decides.
    static QString Shown(const QWidget& window, const TText& text) {
        if (window.objectName() == QLatin1String(text.Widget))
            return window.windowTitle();
        const QWidget* widget = Child<QWidget>(window, text.Widget);
        return qstrcmp(text.What, "toolTip") == 0 ? widget->toolTip() : Caption(widget);
    }
    void CompareTexts(const QWidget& window, const TText* begin, const TText* end) {
        for (const TText* text = begin; text != end; ++text) {
            QString shown = Shown(window, *text);
            // This test comes before the pseudo check because a name such as "Memo1" or a figure
            // such as "40" has no brackets in any language.
            if (QByteArray(text->Japanese) == text->English) // a name or a figure
                QCOMPARE(shown.toUtf8(), QByteArray(text->Japanese));
            else
                CompareText(shown, Expected(*text));
            // Tooltips are drawn in a font of their own, so a glyph has to be looked for in that
            // font and not in the window's.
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
            // The style tells how much of the button is left for the caption inside its frame, so
            // the result follows the style the test runs under.
            const QRect room =
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            // Measured as it is drawn: the mnemonic's ampersand takes no width, and a caption such
            // as "Connect\ncamera" counts as two lines, as wide as the wider one.
            const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
            QVERIFY2(text.width() <= room.width() && text.height() <= room.height(),
                     qPrintable(button->objectName()));
        }
    }
    static void CheckLabelsFit(const QWidget& window, const TRoom* begin, const TRoom* end) {
        for (const TRoom* room = begin; room != end; ++room) {
            const QLabel* label = Child<QLabel>(window, room->Label);
            // The two checks belong together: this one keeps the label off its neighbour, and the
            // next makes sure it was not kept off by being narrower than its text.
            QVERIFY2(label->geometry().right() < room->Right, room->Label);
            QVERIFY(label->width() >= label->sizeHint().width());
        }
    }

    // Every caption, title and tooltip the window shows, however it was set, is the
    // pseudo-language's: none is typed in the code or left out of the tables.
    static void CheckEveryTextPseudo(const QWidget& window) {
        QStringList shown{window.windowTitle()};
        for (const QWidget* widget : window.findChildren<QWidget*>()) {
            // Tooltips are gathered before the visibility check, so those of hidden components
            // count too, whereas captions are taken only from components that are showing.
            if (!widget->toolTip().isEmpty())
                shown << widget->toolTip();
            if (!widget->isVisible())
                continue;
            if (const auto* label = qobject_cast<const QLabel*>(widget))
                shown << label->text();
            if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
                shown << button->text();
        }
        // An icon's button (the speaker) shows no text.
        shown.removeAll(QString());
        for (const QString& text : shown) {
            bool figure = false;
            // Only the success flag is used: a text that is wholly a number, like the threshold's
            // "40", is accepted without brackets.
            text.toInt(&figure);
            QVERIFY2(figure || IsPseudo(text), qPrintable(text));
        }
    }
    // For looking at: build/test/screens/<window>-<language>.png.
    void Screenshot(QWidget& window, const char* name) const {
        // Without AWACAM_SCREENS in the environment no picture is written and the test goes on.
        const QString folder = qEnvironmentVariable("AWACAM_SCREENS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        QVERIFY(window.grab().save(QStringLiteral("%1/%2-%3.png").arg(folder, name, FLanguage)));
    }

private slots:
    void initTestCase() {
        FLanguage = qEnvironmentVariable("AWACAM_EXPECT");
        // A missing or misspelt setting fails here, and Qt Test then skips the test functions
        // instead of comparing with the wrong language.
        QVERIFY2(Languages().contains(FLanguage),
                 qPrintable(QStringLiteral("AWACAM_EXPECT must be one of ") +
                            Languages().join(QLatin1Char(' '))));
        FEnglish = FLanguage == QLatin1String("en");
        FPseudo = FLanguage == QLatin1String(AWACAM_PSEUDO);
        // Has to come before init() builds a window, so that the captions set during construction
        // are already translated.
        FTranslator = InstallLanguage(QString());
        // Only the source language does without a translator; for the others a null result means
        // that the language was not picked up.
        QCOMPARE(FTranslator != nullptr, FLanguage != SourceLanguage);
    }
    void init() {
        // Runs before each test function and each data row, so no text or state of one window
        // carries over to the next.
        FForm = std::make_unique<TForm1>(std::make_unique<TCaptureStack>());
        FForm->show();
        QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
    }
    // Qt Test calls this after a failed test too, so the window is gone before the next one is
    // built.
    void cleanup() { FForm.reset(); }

    void windowTextsFit() {
        CompareTexts(*FForm, std::begin(WindowTexts), std::end(WindowTexts));
        // The table covers only the entries someone listed; this pass also finds captions and
        // tooltips that were added to the window and not to the table.
        if (FPseudo)
            CheckEveryTextPseudo(*FForm);
        CheckButtonsFit(*FForm);
        CheckLabelsFit(*FForm, std::begin(WindowRoom), std::end(WindowRoom));
        Screenshot(*FForm, "window");
    }

    void dialogTextsFit() {
        TF_SelectVideo& dialog = FForm->F_SelectVideo();
        // Shown without its modal loop, so the test keeps control. It has to be on screen because
        // the pseudo check passes over captions of invisible components.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        CompareTexts(dialog, std::begin(DialogTexts), std::end(DialogTexts));
        if (FPseudo)
            CheckEveryTextPseudo(dialog);
        CheckButtonsFit(dialog);
        CheckLabelsFit(dialog, std::begin(DialogRoom), std::end(DialogRoom));
        Screenshot(dialog, "dialog");
        dialog.hide();
    }

    // Expects a machine with no usable camera, since the first message is the one the connect
    // button gives in that case.
    void windowMessages() {
        TReports reports;
        // No camera at all.
        QTest::mouseClick(Child<QPushButton>(*FForm, "B_VFW_Connect"), Qt::LeftButton);
        // OK with nothing chosen.
        TF_SelectVideo& dialog = FForm->F_SelectVideo();
        // show() returns at once, so the click on OK can come from here; a modal loop would hold
        // the test until the dialog closed.
        dialog.show();
        QTest::mouseClick(Child<QPushButton>(dialog, "B_Ok"), Qt::LeftButton);
        dialog.hide();
        const QStringList expected =
            FEnglish ? QStringList{"No usable camera found.", "Select a device and a video format."}
                     : QStringList{"有効なカメラがありません",
                                   "デバイスと、メディアタイプを選択してください。"};
        // Checked before the loop, which indexes the list and relies on both messages being there.
        QCOMPARE(reports.messages.size(), 2);
        for (int i = 0; i < 2; ++i)
            CompareText(reports.messages[i], expected[i]);
        // Nothing failed: a warning and a prompt, not the icon of a failure.
        QCOMPARE(reports.icons, (QList{QMessageBox::Warning, QMessageBox::Information}));
    }

    // The camera layer's messages as the window shows them: their texts translated, the
    // names and what the system said as they were; in Japanese byte for byte as ever.
    void cameraMessages_data() {
        QTest::addColumn<TMessage>("message");
        QTest::addColumn<QString>("japanese");
        QTest::addColumn<QString>("english");
        // The "%2" in the device name is there on purpose. If a message were filled in one
        // placeholder at a time, the name's "%2" would be taken for the next one and replaced; the
        // expected texts below all keep it as it is.
        const std::string dev = "/dev/video0 (HD: Cam %2)";
        const auto row = [](const char* name, const TMessage& message, const char* japanese,
                            const char* english) {
            QTest::newRow(name) << message << QString::fromUtf8(japanese)
                                << QString::fromUtf8(english);
        };
        // The first line is the program's advice and is translated; the second holds the device
        // name and the system's text for the error number, which stay in English in the Japanese
        // message too.
        row("no permission", NoPermissionError(dev, EACCES).Message(),
            "カメラを使う権限がありません。このユーザーを video グループに加えて（sudo usermod "
            "-aG video ユーザー名）、ログインし直してください。\n/dev/video0 (HD: Cam %2): "
            "Permission denied",
            "No permission to use the camera. Add this user to the video group (sudo usermod "
            "-aG video USERNAME), then log in again.\n/dev/video0 (HD: Cam %2): Permission "
            "denied");
        row("busy", CallError("VIDIOC_STREAMON", dev, EBUSY).Message(),
            "カメラは他のプログラムが使用中です。そのプログラムを終了してから、もう一度接続して"
            "ください。\n/dev/video0 (HD: Cam %2): Device or resource busy",
            "Another program is using the camera. Quit that program, then connect again.\n"
            "/dev/video0 (HD: Cam %2): Device or resource busy");
        // The system's words for ENOSPC speak of space on a device, so the translated line has to
        // explain that USB bandwidth is what ran out.
        row("bandwidth", CallError("VIDIOC_STREAMON", dev, ENOSPC).Message(),
            "USB の帯域が足りません。メディアタイプで MJPG を選ぶか、同じ USB ポートの他の機器を"
            "外してください。\n/dev/video0 (HD: Cam %2): No space left on device",
            "Not enough USB bandwidth. Choose the MJPG video format, or unplug other devices on "
            "the same USB port.\n/dev/video0 (HD: Cam %2): No space left on device");
        row("unplugged", CallError("VIDIOC_DQBUF", dev, ENODEV).Message(),
            "カメラが取り外されました。カメラを接続し直してから、もう一度接続してください。\n"
            "/dev/video0 (HD: Cam %2): No such device",
            "The camera was unplugged. Plug the camera back in, then connect again.\n"
            "/dev/video0 (HD: Cam %2): No such device");
        // EINVAL has no advice of its own here, so the message names the call that failed, which
        // the rows above do not.
        row("other call", CallError("VIDIOC_S_FMT", dev, EINVAL).Message(),
            "カメラの操作 VIDIOC_S_FMT に失敗しました。\n/dev/video0 (HD: Cam %2): Invalid "
            "argument",
            "The camera operation VIDIOC_S_FMT failed.\n/dev/video0 (HD: Cam %2): Invalid "
            "argument");
        // Three values go into this message, in the order device, format asked for, format
        // received, and the name comes first with its "%2".
        row("refused format", RefusedFormatError(dev, "MJPG 640x480", "YUYV 320x240").Message(),
            "カメラがこのメディアタイプを受け付けませんでした。別のメディアタイプを選んで"
            "ください。\n/dev/video0 (HD: Cam %2): MJPG 640x480 を求めましたが、YUYV 320x240 が"
            "返されました",
            "The camera did not accept this video format. Choose another video format.\n"
            "/dev/video0 (HD: Cam %2): asked for MJPG 640x480, got YUYV 320x240");
        row("stream failed", StreamFailedMessage(dev, EIO),
            "カメラが映像の送信をエラーで止めました。もう一度接続してください。\n"
            "/dev/video0 (HD: Cam %2): Input/output error",
            "The camera stopped sending pictures because of an error. Connect again.\n"
            "/dev/video0 (HD: Cam %2): Input/output error");
        // No call failed here, so there is no system text and the second line is the device name
        // alone.
        row("silent", SilentStreamMessage(dev),
            "カメラから映像が届きません。カメラを接続し直すか、別のメディアタイプを選んで"
            "ください。\n/dev/video0 (HD: Cam %2)",
            "No picture comes from the camera. Reconnect the camera or choose another video "
            "format.\n/dev/video0 (HD: Cam %2)");
        // The row is made from the exception that a device which does not exist causes; of the two
        // strings given, only the name "Gone" appears in the message.
        try {
            TCaptureStack().ListFormats({"Gone", "7:x"});
        } catch (const TCameraError& e) {
            row("not found", e.Message(), "カメラが見つかりません。\nGone",
                "Camera not found.\nGone");
        }
        try {
            TMjpegFile("/nonexistent/clip.mjpeg");
        } catch (const TCameraError& e) {
            // The detail in the window's language, the system's words as it gave them.
            row("camera file", e.Message(),
                "カメラの代わりの動画ファイルを再生できません。\n\"/nonexistent/clip.mjpeg\" "
                "を開けません: No such file or directory",
                "The video file given as a camera cannot be played.\n"
                "\"/nonexistent/clip.mjpeg\" cannot be opened: No such file or directory.");
        }
        // A name's control characters can neither break the box's lines nor drive a
        // terminal.
        row("control characters", SilentStreamMessage("a\x1B[2Jb\r\nc\td\x7F"),
            "カメラから映像が届きません。カメラを接続し直すか、別のメディアタイプを選んで"
            "ください。\na\\x1B[2Jb\\x0D\\x0Ac\\x09d\\x7F",
            "No picture comes from the camera. Reconnect the camera or choose another video "
            "format.\na\\x1B[2Jb\\x0D\\x0Ac\\x09d\\x7F");
    }
    void cameraMessages() {
        QFETCH(TMessage, message);
        QFETCH(QString, japanese);
        QFETCH(QString, english);
        TReports reports;
        // Passes through the same reporting call as the program's errors, so what is compared is
        // the text a user would see.
        ReportError(FForm.get(), message);
        // The system's words after the text stay as it gave them.
        const QString shown = reports.messages.value(0);
        // A pseudo message is bracketed only in its first line. The whole of it would end in
        // something like "Device or resource busy" and fail the check for the closing bracket.
        CompareText(FPseudo ? shown.section(QLatin1Char('\n'), 0, 0) : shown,
                    FEnglish ? english : japanese);
        // value(0) gives a default when nothing was reported, so a missing message shows as a
        // failed comparison and not as an index out of range.
        QCOMPARE(reports.icons.value(0), QMessageBox::Critical);
    }

    // The first of the user's languages that one of the program's serves, the narrowest
    // that does; Japanese when none does.
    void languageChoice_data() {
        QTest::addColumn<QStringList>("uiLanguages");
        QTest::addColumn<QString>("picked");
        // The expected values assume the program's list in languageChoice(): ja, en, pt-BR and pt.
        QTest::newRow("none") << QStringList{} << "ja";
        QTest::newRow("C") << QStringList{"C"} << "ja";
        QTest::newRow("POSIX") << QStringList{"POSIX"} << "ja";
        QTest::newRow("Japanese") << QStringList{"ja-JP", "ja-Jpan-JP", "ja"} << "ja";
        QTest::newRow("Japanese first") << QStringList{"ja", "en-US"} << "ja";
        QTest::newRow("English") << QStringList{"en-US", "en"} << "en";
        QTest::newRow("French, then Japanese") << QStringList{"fr", "ja"} << "ja";
        // The user's order decides: neither de-DE nor de is served, so en-GB is tried next and the
        // broader en serves it.
        QTest::newRow("German, then English") << QStringList{"de-DE", "de", "en-GB"} << "en";
        QTest::newRow("German only") << QStringList{"de-DE"} << "ja";
        // Letter case and the underscore must not matter, so "PT_br" counts as pt-BR.
        QTest::newRow("as the desktop writes it") << QStringList{"PT_br"} << "pt-BR";
        // Both pt-BR and pt would serve this user, and the closer one has to win.
        QTest::newRow("the narrowest") << QStringList{"pt-BR"} << "pt-BR";
        // pt-BR is a different region and does not serve pt-PT, but plain pt does.
        QTest::newRow("the broader") << QStringList{"pt-PT"} << "pt";
        // pt-BR stands before pt in the program's list, yet a user who asks for plain pt must not
        // be given the regional form.
        QTest::newRow("not a narrower one") << QStringList{"pt"} << "pt";
        QTest::newRow("not a prefix") << QStringList{"jam", "ptx"} << "ja";
    }
    void languageChoice() {
        QFETCH(QStringList, uiLanguages);
        QFETCH(QString, picked);
        // The list is written out here, so the regional cases do not depend on which languages the
        // program has tables for.
        QCOMPARE(PickLanguage({"ja", "en", "pt-BR", "pt"}, uiLanguages), picked);
    }
};

// Creates the QApplication the windows need and runs the private slots. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TLanguageTest)
#include "language_test.moc"
