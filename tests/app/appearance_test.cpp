// What the player sees besides the layout: the bubble sprite and the captions' glyphs.
#include <QLabel>
#include <QPushButton>
#include <QRawFont>
#include <QTest>
#include <QToolTip>

#include "U_main.h"
#include "bubble_sprite.h"
#include "capture_stack.h"
#include "form_children.h"
#include "glyphs.h"

using namespace awacam;
using awacam::test::Child;
using awacam::test::Missing;

class TAppearanceTest : public QObject {
    Q_OBJECT
private slots:
    void bubbleSpriteIsEmbedded() {
        const TSprite sprite = SpriteFromImage(LoadBubbleImage());
        QCOMPARE(sprite.Width, 32);
        QCOMPARE(sprite.Height, 32);
        QCOMPARE(sprite.BGRA.size(), std::size_t{32 * 32 * 4});
        int transparent = 0, opaque = 0;
        for (std::size_t i = 3; i < sprite.BGRA.size(); i += 4) {
            transparent += sprite.BGRA[i] == 0;
            opaque += sprite.BGRA[i] == 255;
        }
        QCOMPARE(transparent, 485);
        QCOMPARE(opaque, 82);
        auto pixel = [&](int x, int y) { return &sprite.BGRA[(y * 32 + x) * 4]; };
        // Transparent outside the circle; bytes in B, G, R, A order: a cyan rim (blue
        // and green, little red) and a white highlight at the upper left.
        QCOMPARE(pixel(0, 0)[3], 0);
        QCOMPARE(pixel(31, 31)[3], 0);
        const std::uint8_t* rim = pixel(27, 15);
        QCOMPARE(rim[3], 255);
        QVERIFY(rim[0] == 255 && rim[1] > 150 && rim[2] < 50);
        const std::uint8_t* highlight = pixel(10, 10);
        QVERIFY(highlight[0] == 255 && highlight[1] == 255 && highlight[2] == 255);
        QCOMPARE(highlight[3], 255);
    }

    void captionsHaveGlyphsInTheWindowFont() {
        TForm1 form(std::make_unique<TCaptureStack>());
        QCOMPARE(Missing(form.windowTitle(), form.font()), QString());
        for (const char* name : {"B_VFW_Connect", "B_Go", "B_Go2"}) {
            auto* button = Child<QPushButton>(form, name);
            QCOMPARE(Missing(button->text(), button->font()), QString());
            QCOMPARE(Missing(button->toolTip(), QToolTip::font()), QString());
        }
        for (const char* name : {"Label1", "L_kando"}) {
            auto* label = Child<QLabel>(form, name);
            QCOMPARE(Missing(label->text(), label->font()), QString());
        }
        // The captions' own font covers them, not only a distant fallback.
        const QRawFont primary = QRawFont::fromFont(form.font());
        for (QChar c : QStringLiteral("泡を割ろう風で浮かせるカメラに接続閾値調整"))
            QVERIFY2(primary.supportsCharacter(c), qPrintable(primary.familyName()));
    }
};

QTEST_MAIN(TAppearanceTest)
#include "appearance_test.moc"
