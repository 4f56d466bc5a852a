/*
 * Keeps one callback in a function-local static and turns a press into a Result, which finish()
 * passes to that callback after emptying the slot.
 */
#include "desktop/KeyCapture.h"

#include <utility>

namespace desktop {

KeyCapture::Done& KeyCapture::pending()
{
    static Done done;
    return done;
}

void KeyCapture::begin(Done done)
{
    pending() = std::move(done);
}

void KeyCapture::abandon()
{
    pending() = nullptr;
}

bool KeyCapture::isActive()
{
    return static_cast<bool>(pending());
}

void KeyCapture::finish(const Result& result)
{
    // The slot is emptied before the call, so a callback that begins another capture keeps it;
    // clearing afterwards would erase the new one.
    Done done = std::move(pending());
    pending() = nullptr;
    if (done) done(result);
}

void KeyCapture::takeKey(SDL_Keycode key)
{
    Result result;
    if (key != SDLK_ESCAPE) {
        result.kind = Result::Kind::eKey;
        result.key = key;
    }
    finish(result);
}

void KeyCapture::takeButton(SDL_GameControllerButton button)
{
    Result result;
    if (button != SDL_CONTROLLER_BUTTON_BACK) {
        result.kind = Result::Kind::eButton;
        result.button = button;
    }
    finish(result);
}

} // namespace desktop
