#pragma once

// The JSON the binding hands the page: objects and arrays of whole numbers and our own
// names.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace awacam {

// A JSON value as text: a whole number, one of our own names (plain ASCII, nothing to
// escape), or an object or array already written.
struct TJson {
    std::string Text;
    TJson(int value) : Text(std::to_string(value)) {}
    TJson(std::string_view name) : Text('"' + std::string(name) + '"') {}
    static TJson Written(std::string text) {
        TJson json;
        json.Text = std::move(text);
        return json;
    }

private:
    TJson() = default;
};

// Named values as a JSON object.
inline std::string JsonObject(std::initializer_list<std::pair<const char*, TJson>> fields) {
    std::string json = "{";
    for (const auto& [name, value] : fields) {
        if (json.size() > 1)
            json += ',';
        json += '"';
        json += name;
        json += "\":";
        json += value.Text;
    }
    return json + '}';
}

// Items as a JSON array, each written by item.
template <typename TItems, typename TItem> std::string JsonArray(const TItems& items, TItem item) {
    std::string json = "[";
    for (const auto& each : items) {
        if (json.size() > 1)
            json += ',';
        json += item(each);
    }
    return json + ']';
}

} // namespace awacam
