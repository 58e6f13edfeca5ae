#pragma once

#include <string_view>

namespace awacam {

// What a key does for the full-screen view, beside the games' own start keys.
enum class TScreenKeyAction {
    FullScreen, // enters the view from the window, and leaves it
    Leave,      // leaves the view
    Threshold,  // steps the threshold, as the scroll bar steps for that key
    Offer,      // takes the threshold the noisy hint offers, in the window and the view
};

struct TScreenKey {
    const char* Name; // as Qt's portable key names write it
    TScreenKeyAction Action;
};

// The one table of these keys: the window, the view and the page all read it.
inline constexpr TScreenKey ScreenKeys[] = {
    {"F11", TScreenKeyAction::FullScreen}, {"Esc", TScreenKeyAction::Leave},
    {"Left", TScreenKeyAction::Threshold}, {"Right", TScreenKeyAction::Threshold},
    {"Up", TScreenKeyAction::Threshold},   {"Down", TScreenKeyAction::Threshold},
    {"T", TScreenKeyAction::Offer},
};

// The action of a key by its name, or none.
inline const TScreenKey* ScreenKeyNamed(std::string_view name) {
    for (const TScreenKey& key : ScreenKeys)
        if (name == key.Name)
            return &key;
    return nullptr;
}

// The first key for an action.
inline const char* ScreenKeyFor(TScreenKeyAction action) {
    for (const TScreenKey& key : ScreenKeys)
        if (key.Action == action)
            return key.Name;
    return "";
}

} // namespace awacam
