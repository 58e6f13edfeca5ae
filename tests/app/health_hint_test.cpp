// The camera's hint in the window and the full-screen view: beside the picture and never
// in it or over a control, in both languages, and the noisy hint's offer taken by a click
// or T as the player's own change of the threshold.
#include <QCommandLineParser>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryFile>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <unistd.h>

#include "U_main.h"
#include "bitmaps.h"
#include "command_line.h"
#include "form_children.h"
#include "full_screen_view.h"
#include "health_hint.h"
#include "image_view.h"
#include "language.h"
#include "play_rules.h"
#include "scripted_window.h"
#include "threshold_scroll_bar.h"

using namespace awacam;
using namespace awacam::test;

namespace {

// Grey with fresh noise of that standard deviation on every byte, as a cheap camera in dim
// light: enough to pop bubbles at the initial threshold, and quieted within the range.
TBitmap NoisyGrey(std::mt19937& gen, double spread) {
    TBitmap frame = Filled(640, 480, {120, 120, 120});
    std::normal_distribution<double> noise(0, spread);
    for (int y = 0; y < 480; ++y)
        for (std::size_t i = 0; i < frame.RowBytes(); ++i)
            frame.ScanLine(y)[i] =
                static_cast<std::uint8_t>(std::clamp(std::lround(120 + noise(gen)), 0L, 255L));
    return frame;
}
constexpr double Grain = 7;

} // namespace

class THealthHintTest : public TScriptedWindowTest {
    Q_OBJECT

    std::mt19937 FGen{5};

    QLabel* Hint() { return Child<QLabel>(*FForm, "L_health"); }
    TThresholdScrollBar* Bar() { return Child<TThresholdScrollBar>(*FForm, "SB_kando"); }
    TFullScreenView* View() { return FForm->findChild<TFullScreenView*>(); }
    // Ticks on noisy frames until the hint shows, for at most 5 s.
    void TickUntilNoisy() {
        for (int i = 0; i < 50 && FForm->Tick().Health.Hint() != THealthHint::Noisy; ++i)
            Tick(NoisyGrey(FGen, Grain));
        QCOMPARE(FForm->Tick().Health.Hint(), THealthHint::Noisy);
    }
    // The hint stands in the window, clear of the picture and of every control shown.
    void CheckPlace() {
        const QRect hint = Hint()->geometry();
        QVERIFY(FForm->rect().contains(hint));
        for (const QWidget* w : FForm->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != Hint() && !w->isWindow() && w->isVisible())
                QVERIFY2(!w->geometry().intersects(hint), qPrintable(w->objectName()));
        // The whole text fits the room it has.
        QVERIFY(Hint()->heightForWidth(hint.width()) <= hint.height());
    }

private slots:
    void init() { OpenWindow(); }
    void cleanup() { FForm.reset(); }

    // In the test-only pseudo-language too, whose texts are longer than any.
    void everyTextFitsBesideThePictureInEveryLanguage_data() {
        QTest::addColumn<QString>("language");
        for (const char* language : {"ja", "en", AWACAM_PSEUDO})
            QTest::newRow(language) << language;
    }
    void everyTextFitsBesideThePictureInEveryLanguage() {
        QFETCH(QString, language);
        const auto translator = InstallLanguage(language);
        for (THealthHint hint :
             {THealthHint::Dark, THealthHint::Covered, THealthHint::Noisy, THealthHint::TooNoisy,
              THealthHint::BigChange, THealthHint::BigChangePopped}) {
            const QString text = HealthHintText(hint, 59, false);
            QCOMPARE(
                text.contains(QStringLiteral("レンズ")) || text.contains(QStringLiteral("暗")) ||
                    text.contains(QStringLiteral("映像")) || text.contains(QStringLiteral("画面")),
                language == SourceLanguage);
            if (language == QLatin1String(AWACAM_PSEUDO))
                QVERIFY2(text.startsWith(QLatin1Char('[')), qPrintable(text));
            Hint()->setText(text);
            Hint()->show();
            CheckPlace();
        }
    }

    void theNoisyHintShowsOutsideThePictureAndAClickTakesItsOffer() {
        TickUntilNoisy();
        const int offer = FForm->Tick().Health.Offer();
        QVERIFY(offer > 40 && offer <= 59);
        QVERIFY(Hint()->isVisible());
        QCOMPARE(Hint()->text(), HealthHintText(THealthHint::Noisy, offer, false));
        QVERIFY(Hint()->text().contains(QString::number(offer)));
        CheckPlace();
        // The picture is the camera's alone.
        const TBitmap frame = NoisyGrey(FGen, Grain);
        Tick(frame);
        const TBitmap& shown = Child<TImageView>(*FForm, "I_Me")->Picture();
        const TBitmap expected = Mirrored(frame);
        QVERIFY(std::equal(shown.ScanLine(0), shown.ScanLine(0) + shown.RowBytes() * 480,
                           expected.ScanLine(0)));

        QTest::mouseClick(Hint(), Qt::LeftButton);
        QCOMPARE(Bar()->Position(), offer);
        QCOMPARE(Child<QLabel>(*FForm, "L_kando")->text(), QString::number(offer));
        Tick(NoisyGrey(FGen, Grain));
        QVERIFY(!Hint()->isVisible());
        // Nothing else moves the threshold.
        for (int i = 0; i < 10; ++i)
            Tick(NoisyGrey(FGen, Grain));
        QCOMPARE(Bar()->Position(), offer);
    }

    // Only the noisy hint has an offer: noise that no threshold quiets gets advice, which
    // a click or T leaves as it is, at the top of the range too.
    void aClickOnAHintWithoutAnOfferMovesNothing_data() {
        QTest::addColumn<bool>("noisy");
        QTest::newRow("dark") << false;
        QTest::newRow("too noisy") << true;
    }
    void aClickOnAHintWithoutAnOfferMovesNothing() {
        QFETCH(bool, noisy);
        const THealthHint hint = noisy ? THealthHint::TooNoisy : THealthHint::Dark;
        for (int i = 0; i < 40; ++i)
            Tick(noisy ? NoisyGrey(FGen, 3 * Grain) : Filled(640, 480, {15, 15, 15}));
        QCOMPARE(FForm->Tick().Health.Hint(), hint);
        QCOMPARE(Hint()->text(), HealthHintText(hint, FForm->Tick().Health.Offer(), false));
        QVERIFY(!Hint()->text().contains(QString::number(FForm->Tick().Health.Offer())));
        QTest::mouseClick(Hint(), Qt::LeftButton);
        QTest::keyClick(FForm.get(), Qt::Key_T);
        QCOMPARE(Bar()->Position(), TThresholdScrollBar::Initial);
        if (noisy) {
            QTest::keyClick(Bar(), Qt::Key_End);
            QCOMPARE(Bar()->Position(), ThresholdMax);
            for (int i = 0; i < 40; ++i)
                Tick(NoisyGrey(FGen, 3 * Grain));
            QCOMPARE(FForm->Tick().Health.Hint(), hint);
            QVERIFY(Hint()->isVisible());
        }
    }

    void theKeyTakesTheOfferInTheWindowAndInFullScreen_data() {
        QTest::addColumn<bool>("fullScreen");
        QTest::newRow("window") << false;
        QTest::newRow("full screen") << true;
    }
    void theKeyTakesTheOfferInTheWindowAndInFullScreen() {
        QFETCH(bool, fullScreen);
        if (fullScreen) {
            QTest::keyClick(FForm.get(), Qt::Key_F11);
            QVERIFY(View()->isVisible());
        }
        TickUntilNoisy();
        const int offer = FForm->Tick().Health.Offer();
        QCOMPARE(View()->HealthHint(), HealthHintText(THealthHint::Noisy, offer, true));
        QTest::keyClick(fullScreen ? static_cast<QWidget*>(View()) : FForm.get(), Qt::Key_T);
        QCOMPARE(Bar()->Position(), offer);
        Tick(NoisyGrey(FGen, Grain));
        QCOMPARE(View()->HealthHint(), QString());
    }

    // For testers: each change of the hint writes it with its figures to standard error.
    void theFiguresBehindEachHintGoToStandardError() {
        QTemporaryFile log;
        QVERIFY(log.open());
        std::fflush(stderr);
        const int saved = dup(2);
        dup2(log.handle(), 2);
        FForm->SetHealthLog(true);
        TickUntilNoisy();
        std::fflush(stderr);
        dup2(saved, 2);
        close(saved);
        log.seek(0); // the writes moved the shared offset
        const QString written = QString::fromUtf8(log.readAll());
        QVERIFY2(written.contains(QStringLiteral("awacam: health: noisy offer %1 | threshold 40 ")
                                      .arg(FForm->Tick().Health.Offer())),
                 qPrintable(written));
        QVERIFY(written.contains(QStringLiteral(" noise ")));
        QVERIFY(Child<QPlainTextEdit>(*FForm, "Memo1")->toPlainText() == QStringLiteral("Memo1"));
    }

    void theFiguresAreAskedForOnTheCommandLine() {
        QCommandLineParser parser;
        QVERIFY(ParseCommandLine(parser, {"awacam", "--health-figures"}).HealthFigures);
        QCommandLineParser plain;
        QVERIFY(!ParseCommandLine(plain, {"awacam"}).HealthFigures);
    }
};

QTEST_MAIN(THealthHintTest)
#include "health_hint_test.moc"
