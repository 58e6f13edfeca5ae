#include "bubble_sprite.h"

#include <stdexcept>

// The resource lives in a static library, whose registration the linker would drop
// unless something refers to it.
static void InitResources() {
    Q_INIT_RESOURCE(resources);
}

namespace awacam {

QImage LoadBubbleImage() {
    InitResources();
    QImage image(QStringLiteral(":/bubble.png"));
    if (image.isNull())
        throw std::runtime_error("the embedded bubble picture cannot be read");
    return image;
}

TSprite SpriteFromImage(const QImage& image) {
    // ARGB32 is straight alpha; qRed & co. read it independent of byte order.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    TSprite sprite;
    sprite.Width = argb.width();
    sprite.Height = argb.height();
    sprite.BGRA.reserve(static_cast<std::size_t>(sprite.Width) * sprite.Height * 4);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            sprite.BGRA.push_back(static_cast<std::uint8_t>(qBlue(row[x])));
            sprite.BGRA.push_back(static_cast<std::uint8_t>(qGreen(row[x])));
            sprite.BGRA.push_back(static_cast<std::uint8_t>(qRed(row[x])));
            sprite.BGRA.push_back(static_cast<std::uint8_t>(qAlpha(row[x])));
        }
    }
    return sprite;
}

} // namespace awacam
