// The scaler's vector forms against its plain loop, byte for byte, on sizes that leave
// every kind of remainder, up and down.
#include <QTest>
#include <random>

#include "bilinear_scale.h"

namespace awacam {

// Scales pictures with the plain loop, the SSE2 form and the default form, taking the plain loop's
// result as the reference. That shows only that the forms agree, so a second test scales a white
// picture, whose right result is known without a reference. Each test builds its own pictures.
class BilinearScaleTest : public QObject {
    Q_OBJECT
private slots:
    void everyFormScalesAlike_data() {
        QTest::addColumn<QSize>("from");
        QTest::addColumn<QSize>("to");
        // The target keeps the window's 4:3 shape at the screen's full height: 480 to 1080 is 2.25
        // times, and 640 x 2.25 = 1440.
        QTest::newRow("window to 1920 x 1080") << QSize(640, 480) << QSize(1440, 1080);
        QTest::newRow("window to 2560 x 1440") << QSize(640, 480) << QSize(1920, 1440);
        QTest::newRow("odd widths") << QSize(641, 37) << QSize(1001, 75);
        QTest::newRow("one column") << QSize(1, 3) << QSize(7, 5);
        QTest::newRow("to fewer pixels") << QSize(640, 480) << QSize(333, 250);
        QTest::newRow("three wide") << QSize(5, 5) << QSize(3, 9);
    }
    void everyFormScalesAlike() {
        QFETCH(QSize, from);
        QFETCH(QSize, to);
        std::mt19937 gen(5);
        QImage source(from, QImage::Format_RGB32);
        for (int y = 0; y < from.height(); ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(source.scanLine(y));
            for (int x = 0; x < from.width(); ++x)
                row[x] = 0xFF000000u | (gen() & 0xFFFFFFu);
        }
        QImage plain, sse2, widest;
        TBilinearScale(TBilinearScale::TForm::Plain).Scale(source, from, to, plain);
        TBilinearScale(TBilinearScale::TForm::Sse2).Scale(source, from, to, sse2);
        TBilinearScale().Scale(source, from, to, widest);
        // Equal images have equal sizes, so checking the reference's size here covers the two
        // compared with it below.
        QCOMPARE(plain.size(), to);
        QVERIFY(sse2 == plain);
        QVERIFY(widest == plain);
    }

    void aFlatPictureStaysItsColour() {
        QImage white(640, 480, QImage::Format_RGB32);
        white.fill(Qt::white);
        for (const auto form : {TBilinearScale::TForm::Plain, TBilinearScale::TForm::Sse2,
                                TBilinearScale::TForm::Widest}) {
            QImage out;
            // Weights that don't add up to one would darken white. 1437 is 4 x 359 + 1, so a row
            // leaves one pixel over after groups of four.
            TBilinearScale(form).Scale(white, white.size(), QSize(1437, 1079), out);
            for (int y = 0; y < out.height(); y += 97)
                for (int x = 0; x < out.width(); ++x)
                    QCOMPARE(out.pixel(x, y), 0xFFFFFFFFu);
        }
    }
};

} // namespace awacam

QTEST_APPLESS_MAIN(awacam::BilinearScaleTest)
#include "bilinear_scale_test.moc"
