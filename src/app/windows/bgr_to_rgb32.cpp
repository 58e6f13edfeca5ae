#include "bgr_to_rgb32.h"

#include <libyuv.h>

#include <array>
#include <cstdint>

#if defined(__x86_64__) || defined(__i386__)
#define AWACAM_X86_BGR 1
#include <immintrin.h>
#endif

namespace awacam {

namespace {

#ifdef AWACAM_X86_BGR

#define AVX512 __attribute__((target("avx512f,avx512bw,avx512vbmi")))
#define AVX2 __attribute__((target("avx2")))

// Byte i of 16 pixels' 32-bit form comes from byte Spread[i] of their 48; every fourth,
// the alpha, is taken from elsewhere.
constexpr std::array<std::uint8_t, 64> Spread = [] {
    std::array<std::uint8_t, 64> s{};
    for (int i = 0; i < 64; ++i)
        s[i] = static_cast<std::uint8_t>(3 * (i / 4) + i % 4);
    return s;
}();

AVX512 inline __m512i Spread16(const std::uint8_t* bgr, __mmask64 bytes, __m512i spread) {
    const __m512i alpha = _mm512_set1_epi32(static_cast<int>(0xFF000000u));
    return _mm512_mask_permutexvar_epi8(alpha, 0x7777777777777777u, spread,
                                        _mm512_maskz_loadu_epi8(bytes, bgr));
}

// 16 pixels a vector, spread by one byte permute. Every load is masked to its pixels' 48
// bytes and the tail's store to its pixels, so no byte past the row is read or written.
AVX512 void RowAvx512(const std::uint8_t* bgr, uchar* out, int w) {
    const __m512i spread = _mm512_loadu_si512(Spread.data());
    int x = 0;
    for (; x + 16 <= w; x += 16)
        _mm512_storeu_si512(out + 4 * x, Spread16(bgr + 3 * x, 0xFFFFFFFFFFFFu, spread));
    if (x < w) {
        const int n = w - x;
        _mm512_mask_storeu_epi32(out + 4 * x, static_cast<__mmask16>((1u << n) - 1),
                                 Spread16(bgr + 3 * x, (std::uint64_t{1} << 3 * n) - 1, spread));
    }
}

// 8 pixels a vector, 4 to each 128-bit lane, as a byte shuffle stays in its lane: the low
// lane's from bytes 0-11 of 16 loaded at their start, the high lane's from bytes 4-15 of 16
// loaded 8 bytes on, so that the two loads end with the pixels' 24 bytes. The last few
// pixels go one by one.
AVX2 void RowAvx2(const std::uint8_t* bgr, uchar* out, int w) {
    const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1, 4,
                                            5, 6, -1, 7, 8, 9, -1, 10, 11, 12, -1, 13, 14, 15, -1);
    const __m256i alpha = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int x = 0;
    for (; x + 8 <= w; x += 8) {
        const std::uint8_t* from = bgr + 3 * x;
        const __m256i pixels = _mm256_inserti128_si256(
            _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from))),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 8)), 1);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 4 * x),
                            _mm256_or_si256(_mm256_shuffle_epi8(pixels, spread), alpha));
    }
    for (; x < w; ++x) {
        out[4 * x] = bgr[3 * x];
        out[4 * x + 1] = bgr[3 * x + 1];
        out[4 * x + 2] = bgr[3 * x + 2];
        out[4 * x + 3] = 0xFF;
    }
}

#endif

using TRow = void (*)(const std::uint8_t* bgr, uchar* out, int w);

// None for libyuv, which converts a whole part in one call.
TRow RowOf(TBgrForm form) {
#ifdef AWACAM_X86_BGR
    if (form == TBgrForm::Avx512)
        return RowAvx512;
    if (form == TBgrForm::Avx2)
        return RowAvx2;
#endif
    return nullptr;
}

TBgrForm Widest() {
    static const TBgrForm widest = Has(TBgrForm::Avx512) ? TBgrForm::Avx512
                                   : Has(TBgrForm::Avx2) ? TBgrForm::Avx2
                                                         : TBgrForm::Libyuv;
    return widest;
}

} // namespace

bool Has(TBgrForm form) {
#ifdef AWACAM_X86_BGR
    if (form == TBgrForm::Avx512)
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vbmi");
    if (form == TBgrForm::Avx2)
        return __builtin_cpu_supports("avx2");
#endif
    return form == TBgrForm::Widest || form == TBgrForm::Libyuv;
}

void BgrToRgb32(const TBitmap& picture, QImage& out) {
    const QSize size(picture.Width(), picture.Height());
    if (out.size() != size || out.format() != QImage::Format_RGB32)
        out = size.isEmpty() ? QImage() : QImage(size, QImage::Format_RGB32);
    if (!out.isNull())
        BgrToRgb32(picture, out.rect(), out.bits(), out.bytesPerLine());
}

void BgrToRgb32(const TBitmap& picture, const QRect& part, uchar* out, qsizetype stride,
                TBgrForm form) {
    // A form the processor lacks would stop the program on its first instruction.
    if (form == TBgrForm::Widest || !Has(form))
        form = Widest();
    if (const TRow row = RowOf(form)) {
        for (int y = 0; y < part.height(); ++y)
            row(picture.ScanLine(part.y() + y) + 3 * part.x(), out + y * stride, part.width());
        return;
    }
    // libyuv names formats by their order in a little-endian word: its RGB24 is B, G, R in
    // memory, as the picture holds it, and its ARGB is B, G, R, A, as RGB32 is.
    libyuv::RGB24ToARGB(picture.ScanLine(part.y()) + 3 * part.x(),
                        static_cast<int>(picture.RowBytes()), out, static_cast<int>(stride),
                        part.width(), part.height());
}

} // namespace awacam
