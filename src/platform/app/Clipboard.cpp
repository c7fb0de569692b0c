/*
 * Wraps SDL's clipboard calls, checking first that SDL video is running and turning failures into
 * a return value.
 */
#include "platform/app/Clipboard.h"

#include <SDL2/SDL.h>

namespace eng {

bool Clipboard::setText(const std::string& text, std::string* error) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (error) *error = "no window, so no clipboard";
        return false;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        if (error) *error = SDL_GetError();
        return false;
    }
    return true;
}

std::string Clipboard::text() {
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return {};
    // The caller owns this string, so it is copied before being freed.
    char* t = SDL_GetClipboardText();
    std::string out = t ? t : "";
    SDL_free(t);
    return out;
}

}  // namespace eng
