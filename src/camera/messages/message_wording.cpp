/*
 * Words a message as two lines, each looked up by id, translated when a translator is given, then
 * filled with its values.
 */
#include "message_wording.h"

#include "shown_name.h"

namespace awacam {

namespace {

std::string Filled(const std::string& pattern, const std::vector<std::string>& values) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const auto index = static_cast<std::size_t>(next - '1');
        if (pattern[i] == '%' && next >= '1' && next <= '9' && index < values.size()) {
            // Only the values go through ShownName; passing the joined result would turn its line
            // break into \x0A.
            out += ShownName(values[index]);
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

} // namespace

std::string Worded(const TMessage& message, const TTranslate& translate) {
    const auto text = [&](TMessageText id) -> std::string {
        const char* japanese = TextEntry(id).Japanese;
        return translate ? translate(japanese) : japanese;
    };
    std::vector<std::string> about = message.AboutValues;
    // Added last, the system's words take the next number: after one device name they fill %2 of
    // "%1: %2".
    if (!message.System.empty())
        about.push_back(message.System);
    return Filled(text(message.Id), message.Values) + "\n" + Filled(text(message.About), about);
}

} // namespace awacam
