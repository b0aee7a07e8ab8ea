/*
 * Sorts SDL events by type and passes them on as touches, wheel turns, key presses and text.
 * Positions are first mapped through the letterbox into the content's coordinates, with the
 * window's size read anew each time, so a resize needs no handling here. Mouse and fingers then
 * share one path, told apart by their touch ids.
 */
#include "platform/desktop/window_input.hpp"

#include "platform/desktop/letterbox.hpp"
#include "platform/desktop/window.hpp"
#include "platform/display/input.hpp"

#include <SDL.h>

namespace morvane {

namespace {

// Finger ids are counted up from lastTouchId_, which starts at 1, so the first finger gets 2.
constexpr int MouseTouchId = 1;
constexpr float PointsPerNotch = 70;

// Only Backspace repeats: a held Enter must not answer one alert after another.
std::optional<Key> keyOf(const SDL_KeyboardEvent& event) {
    const SDL_Keycode code = event.keysym.sym;
    if (code == SDLK_BACKSPACE)
        return Key::Backspace;
    // Must stay below the Backspace test, or Backspace would lose its repeats too.
    if (event.repeat)
        return std::nullopt;
    if (code == SDLK_RETURN || code == SDLK_KP_ENTER)
        return Key::Enter;
    return code == SDLK_ESCAPE ? std::optional(Key::Escape) : std::nullopt;
}

} // namespace

void WindowInput::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Kept for every button, since the wheel acts at this position.
        mouse_ = toContent(event.button.x, event.button.y);
        if (event.button.button == SDL_BUTTON_LEFT)
            touch(MouseTouchId, event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended,
                  mouse_);
        return;
    case SDL_MOUSEMOTION:
        mouse_ = toContent(event.motion.x, event.motion.y);
        return touch(MouseTouchId, TouchPhase::Moved, mouse_);
    case SDL_MOUSEWHEEL:
        // The sign is turned: half a notch, 0.5, becomes -35.
        return input_.wheel(mouse_, -event.wheel.preciseY * PointsPerNotch);
    case SDL_FINGERDOWN:
        return handleFinger(event, TouchPhase::Began);
    case SDL_FINGERMOTION:
        return handleFinger(event, TouchPhase::Moved);
    case SDL_FINGERUP:
        return handleFinger(event, TouchPhase::Ended);
    case SDL_KEYDOWN:
        if (const auto key = keyOf(event.key))
            input_.press(*key);
        return;
    case SDL_TEXTINPUT:
        return input_.type(event.text.text);
    default:
        return;
    }
}

// Nothing begins in the black bars, where only what is hidden could be hit.
void WindowInput::touch(int id, TouchPhase phase, Point point) {
    // Moves and ends pass from anywhere, so a touch dragged onto a bar still gets its end.
    if (phase != TouchPhase::Began || Rect::at({}, content_).contains(point))
        input_.touch(id, phase, point);
}

void WindowInput::handleFinger(const SDL_Event& event, TouchPhase phase) {
    const SDL_TouchFingerEvent& finger = event.tfinger;
    const std::pair key(finger.touchId, finger.fingerId);
    if (phase == TouchPhase::Began && !fingers_.contains(key))
        fingers_.emplace(key, ++lastTouchId_);
    const auto found = fingers_.find(key);
    // A finger whose press was not seen here has no id, so its moves and release are dropped.
    if (found == fingers_.end())
        return;
    // Copied first, because erasing invalidates the iterator.
    const int id = found->second;
    if (phase == TouchPhase::Ended)
        fingers_.erase(found);
    // SDL gives finger positions as fractions of the window: 0.5 across a width of 800 is 400.
    const glm::vec2 size = window_.size();
    touch(id, phase, toContent(finger.x * size.x, finger.y * size.y));
}

Point WindowInput::toContent(float x, float y) const {
    return Letterbox(content_, window_.size()).toContent({x, y});
}

Point WindowInput::toContent(int x, int y) const {
    return toContent(static_cast<float>(x), static_cast<float>(y));
}

} // namespace morvane
