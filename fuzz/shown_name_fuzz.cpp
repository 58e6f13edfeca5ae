// Shows arbitrary bytes as a name: what comes out must be valid UTF-8 without a control
// character (checked by Qt's own decoder, not ours), showing it again changes nothing, and
// bytes that were already such text come out as they went in.
#include <QString>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "shown_name.h"

namespace {

// Valid UTF-8 without C0 controls or DEL, by Qt's decoder.
bool PlainText(const std::string& bytes) {
    const QString text = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (text.toUtf8() != QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())))
        return false;
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string shown = awacam::ShownName(bytes);
    if (!PlainText(shown) || awacam::ShownName(shown) != shown)
        std::abort();
    if (PlainText(bytes) && shown != bytes)
        std::abort();
    return 0;
}
