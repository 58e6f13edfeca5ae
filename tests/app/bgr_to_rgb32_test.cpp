// Every converter the processor has against libyuv's, byte for byte, on widths that leave
// every kind of remainder of a vector, on parts at odd offsets and down to the last row.
#include <QTest>
#include <random>
#include <vector>

#include "bgr_to_rgb32.h"

namespace awacam {

class BgrToRgb32Test : public QObject {
    Q_OBJECT
private slots:
    void everyFormConvertsAsLibyuv_data() {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("part");
        for (int w : {1, 7, 8, 9, 15, 16, 17, 63, 64, 65, 127, 128, 129})
            QTest::addRow("%d wide, whole", w) << QSize(w, 3) << QRect(0, 0, w, 3);
        QTest::newRow("the game picture") << QSize(640, 480) << QRect(0, 0, 640, 480);
        QTest::newRow("odd x, inside") << QSize(129, 5) << QRect(1, 1, 127, 3);
        QTest::newRow("odd x to the last pixel of the last row")
            << QSize(640, 4) << QRect(333, 3, 307, 1);
        QTest::newRow("one pixel, bottom right") << QSize(65, 2) << QRect(64, 1, 1, 1);
        QTest::newRow("a vector and one, from odd x") << QSize(100, 2) << QRect(17, 0, 17, 2);
    }
    void everyFormConvertsAsLibyuv() {
        QFETCH(QSize, picture);
        QFETCH(QRect, part);
        std::mt19937 gen(11);
        TBitmap bgr;
        bgr.SetSize(picture.width(), picture.height());
        for (int y = 0; y < bgr.Height(); ++y)
            for (std::size_t i = 0; i < bgr.RowBytes(); ++i)
                bgr.ScanLine(y)[i] = static_cast<std::uint8_t>(gen());
        // The part lands a row down and a vector's width in inside a larger block, whose
        // every other byte must stay as it was: a store past the part stays in the block.
        const qsizetype margin = 64;
        const qsizetype stride = 4 * part.width() + 2 * margin;
        const std::vector<uchar> untouched(static_cast<std::size_t>(stride * (part.height() + 2)),
                                           0xA5);
        const auto convert = [&](TBgrForm form) {
            std::vector<uchar> out = untouched;
            BgrToRgb32(bgr, part, out.data() + stride + margin, stride, form);
            return out;
        };
        const std::vector<uchar> expected = convert(TBgrForm::Libyuv);
        for (qsizetype i = 0; i < qsizetype(expected.size()); ++i) {
            const qsizetype row = i / stride - 1, byte = i % stride - margin;
            if (row < 0 || row >= part.height() || byte < 0 || byte >= 4 * part.width())
                QCOMPARE(expected[std::size_t(i)], uchar(0xA5));
        }
        for (const auto& [form, name] :
             {std::pair{TBgrForm::Widest, "widest"}, std::pair{TBgrForm::Avx512, "avx512"},
              std::pair{TBgrForm::Avx2, "avx2"}}) {
            if (Has(form))
                QVERIFY2(convert(form) == expected, name);
        }
    }
};

} // namespace awacam

QTEST_APPLESS_MAIN(awacam::BgrToRgb32Test)
#include "bgr_to_rgb32_test.moc"
