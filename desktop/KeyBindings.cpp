/*
 * Keeps which keyboard keys and which controller button press each action, and finds the action
 * for a key or button. The table in info supplies the defaults, the names and the engine keys.
 * livesIn says which game an action belongs to and clash builds on it; the lookups, the binding
 * calls and the check after loading depend on these two, so a change to livesIn also changes what
 * may share a key. toStored and fromStored turn the bindings into one string and back, with the
 * escape helpers telling separators inside names from real ones.
 */
#include "desktop/KeyBindings.h"

#include "engine/base/Log.h"
#include "engine/core/KeyCode.h"

#include <algorithm>

namespace desktop {

namespace {

// Longer stored forms are not something this program wrote.
constexpr std::size_t kMaxStoredLength = 2048;

struct ActionInfo {
    const char* displayName;
    const char* storedName;
    int engineKey;
    std::vector<SDL_Keycode> keys;
    SDL_GameControllerButton button;
};

const ActionInfo& info(KeyBindings::Action action)
{
    // Rows are found by the enum's value, so their order must match Action, and `action` must be
    // below kActionCount. Jump and Flap can both send eKeyW because no game has both.
    static const ActionInfo kInfo[KeyBindings::kActionCount] = {
        {"Jump", "jump", engine::eKeyW, {SDLK_UP, SDLK_w, SDLK_SPACE}, SDL_CONTROLLER_BUTTON_A},
        {"Slide", "slide", engine::eKeyS, {SDLK_DOWN, SDLK_s}, SDL_CONTROLLER_BUTTON_B},
        {"Power-up", "powerUp", engine::eKeyE, {SDLK_e}, SDL_CONTROLLER_BUTTON_X},
        {"Toggle", "toggle", engine::eKeyQ, {SDLK_q}, SDL_CONTROLLER_BUTTON_Y},
        {"Squirt", "squirt", engine::eKeyF, {SDLK_f}, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
        {"Pause", "pause", engine::eKeyP, {SDLK_p}, SDL_CONTROLLER_BUTTON_START},
        {"Flap",
         "flap",
         engine::eKeyW,
         {SDLK_SPACE, SDLK_UP, SDLK_w, SDLK_DOWN, SDLK_s},
         SDL_CONTROLLER_BUTTON_A},
    };
    return kInfo[action];
}

bool isSpecial(char c)
{
    return c == ',' || c == ';' || c == ':' || c == '=' || c == '\\';
}

std::string escaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (isSpecial(c)) out += '\\';
        out += c;
    }
    return out;
}

// Splits at every `separator` not written after a '\'; the pieces keep their escapes.
std::vector<std::string> splitEscaped(const std::string& text, char separator)
{
    // Starts with one empty piece, so text without the separator gives one piece, and "a," split
    // at ',' gives two, the last one empty.
    std::vector<std::string> pieces(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The character after a '\' is copied unseen, so it can't count as the separator. Keeping
        // the '\' lets a piece be split again: "jump=\;:a" stays whole at ';', then divides at '='
        // and ':', and only unescaped turns "\;" into the key's name.
        if (text[i] == '\\' && i + 1 < text.size()) {
            pieces.back() += text[i];
            pieces.back() += text[++i];
        } else if (text[i] == separator) {
            pieces.emplace_back();
        } else {
            pieces.back() += text[i];
        }
    }
    return pieces;
}

std::string unescaped(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

KeyBindings::Action actionNamed(const std::string& name)
{
    for (int a = 0; a < KeyBindings::kActionCount; ++a)
        if (name == info(static_cast<KeyBindings::Action>(a)).storedName)
            return static_cast<KeyBindings::Action>(a);
    return KeyBindings::kActionCount;
}

// False, with the reason, when the entry's keys or button cannot be read.
bool readBinding(const std::string& value, KeyBindings::Binding& binding, std::string& reason)
{
    std::vector<std::string> parts = splitEscaped(value, ':');
    if (parts.size() != 2) {
        reason = "not keys:button";
        return false;
    }
    std::vector<std::string> keys = splitEscaped(parts[0], ',');
    // Counted before repeats are dropped, so six written keys fail even if two are the same. The
    // flap's defaults fill all five places; a lower limit would refuse what toStored writes for
    // them.
    if (keys.size() > KeyBindings::kMaxKeys) {
        reason = "too many keys";
        return false;
    }
    for (const std::string& written : keys) {
        const std::string name = unescaped(written);
        // An empty key list splits into one empty name, which becomes SDLK_UNKNOWN and is refused,
        // so a binding that was read has at least one key.
        const SDL_Keycode key = name.empty() ? SDLK_UNKNOWN : SDL_GetKeyFromName(name.c_str());
        if (!KeyBindings::isBindableKey(key)) {
            reason = "unknown key \"" + name + "\"";
            return false;
        }
        if (std::find(binding.keys.begin(), binding.keys.end(), key) == binding.keys.end())
            binding.keys.push_back(key);
    }
    const std::string buttonName = unescaped(parts[1]);
    // A name SDL doesn't know gives SDL_CONTROLLER_BUTTON_INVALID, which isBindableButton refuses.
    binding.button = SDL_GameControllerGetButtonFromString(buttonName.c_str());
    if (!KeyBindings::isBindableButton(binding.button)) {
        reason = "unknown button \"" + buttonName + "\"";
        return false;
    }
    return true;
}

} // namespace

KeyBindings::KeyBindings()
{
    for (int a = 0; a < kActionCount; ++a) {
        mBindings[a].keys = info(static_cast<Action>(a)).keys;
        mBindings[a].button = info(static_cast<Action>(a)).button;
    }
}

KeyBindings& KeyBindings::shared()
{
    static KeyBindings bindings;
    return bindings;
}

// The order of keys counts: the same keys listed in another order compare as different.
bool KeyBindings::operator==(const KeyBindings& other) const
{
    for (int a = 0; a < kActionCount; ++a)
        if (mBindings[a].keys != other.mBindings[a].keys || mBindings[a].button != other.mBindings[a].button)
            return false;
    return true;
}

const char* KeyBindings::displayName(Action action)
{
    return info(action).displayName;
}

const char* KeyBindings::storedName(Action action)
{
    return info(action).storedName;
}

int KeyBindings::engineKeyCode(Action action)
{
    return info(action).engineKey;
}

bool KeyBindings::livesIn(Action action, Game game)
{
    switch (action) {
    case eJump:
    case eSlide:
        return game == Game::eRunner;
    case eFlap:
        return game == Game::eFlappy;
    // The remaining actions live in both games, so each of them clashes with every other action,
    // the flap included.
    default:
        return true;
    }
}

bool KeyBindings::clash(Action first, Action second)
{
    // The holder lookups rely on this to pass over the asking action's own keys, so binding a key
    // it already has isn't refused.
    if (first == second) return false;
    for (Game game : {Game::eRunner, Game::eFlappy})
        if (livesIn(first, game) && livesIn(second, game)) return true;
    return false;
}

bool KeyBindings::isBindableButton(SDL_GameControllerButton button)
{
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_X:
    case SDL_CONTROLLER_BUTTON_Y:
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
    case SDL_CONTROLLER_BUTTON_START:
        return true;
    default:
        return false;
    }
}

bool KeyBindings::isBindableKey(SDL_Keycode key)
{
    switch (key) {
    case SDLK_UNKNOWN:
    case SDLK_ESCAPE:
    case SDLK_BACKSPACE:
    case SDLK_AC_BACK:
    case SDLK_F9:
    case SDLK_F11:
    case SDLK_F12:
    case SDLK_r: // the run's replay from its score screen
        return false;
    default:
        return true;
    }
}

// The game decides between actions that share a key: by default Space is eJump in the runner and
// eFlap in the flappy game. Within one game a key has one action at most, since bindKey and
// fromStored turn clashes away, so the first match is the only one.
KeyBindings::Action KeyBindings::actionForKey(SDL_Keycode key, Game game) const
{
    for (int a = 0; a < kActionCount; ++a) {
        const Binding& binding = mBindings[a];
        if (livesIn(static_cast<Action>(a), game) &&
            std::find(binding.keys.begin(), binding.keys.end(), key) != binding.keys.end())
            return static_cast<Action>(a);
    }
    return kActionCount;
}

KeyBindings::Action KeyBindings::actionForButton(SDL_GameControllerButton button, Game game) const
{
    for (int a = 0; a < kActionCount; ++a)
        if (livesIn(static_cast<Action>(a), game) && mBindings[a].button == button)
            return static_cast<Action>(a);
    return kActionCount;
}

// Answers with the first holder in enum order: by default, ePowerUp asking for S gets eSlide,
// though eFlap holds S too.
KeyBindings::Action KeyBindings::holderOfKey(SDL_Keycode key, Action asking) const
{
    for (int a = 0; a < kActionCount; ++a) {
        const auto& keys = mBindings[a].keys;
        if (clash(asking, static_cast<Action>(a)) && std::find(keys.begin(), keys.end(), key) != keys.end())
            return static_cast<Action>(a);
    }
    return kActionCount;
}

KeyBindings::Action KeyBindings::holderOfButton(SDL_GameControllerButton button, Action asking) const
{
    for (int a = 0; a < kActionCount; ++a)
        if (clash(asking, static_cast<Action>(a)) && mBindings[a].button == button)
            return static_cast<Action>(a);
    return kActionCount;
}

KeyBindings::Action KeyBindings::bindKey(Action action, SDL_Keycode key)
{
    if (!isBindableKey(key)) return action;
    // With the defaults, eJump asking for E gets ePowerUp back and nothing changes, while eFlap
    // may take Up, because the jump that holds it lives in the other game.
    const Action holder = holderOfKey(key, action);
    if (holder != kActionCount) return holder;
    // Replaces the whole list: giving the jump a new key drops Up, W and Space together.
    mBindings[action].keys = {key};
    return kActionCount;
}

KeyBindings::Action KeyBindings::bindButton(Action action, SDL_GameControllerButton button)
{
    if (!isBindableButton(button)) return action;
    const Action holder = holderOfButton(button, action);
    if (holder != kActionCount) return holder;
    mBindings[action].button = button;
    return kActionCount;
}

bool KeyBindings::clashesAnywhere() const
{
    for (int a = 0; a < kActionCount; ++a) {
        const Action action = static_cast<Action>(a);
        if (holderOfButton(mBindings[a].button, action) != kActionCount) return true;
        for (SDL_Keycode key : mBindings[a].keys)
            if (holderOfKey(key, action) != kActionCount) return true;
    }
    return false;
}

std::string KeyBindings::keyName(SDL_Keycode key)
{
    const char* name = SDL_GetKeyName(key);
    return name ? name : "";
}

std::string KeyBindings::toStored() const
{
    std::string out;
    for (int a = 0; a < kActionCount; ++a) {
        if (a) out += ';';
        out += storedName(static_cast<Action>(a));
        out += '=';
        for (std::size_t k = 0; k < mBindings[a].keys.size(); ++k) {
            if (k) out += ',';
            // Escaped key by key, before joining: the comma key goes out as "\,", while the bare
            // ',' between keys stays a separator.
            out += escaped(keyName(mBindings[a].keys[k]));
        }
        out += ':';
        const char* button = SDL_GameControllerGetStringForButton(mBindings[a].button);
        out += escaped(button ? button : "");
    }
    return out;
}

KeyBindings KeyBindings::fromStored(const std::string& stored)
{
    KeyBindings bindings;
    // Without this exit the splits below would yield one empty entry and a warning about it.
    if (stored.empty()) return bindings;
    if (stored.size() > kMaxStoredLength) {
        engine::logWarning("Controls: the stored bindings are %zu bytes long, using the defaults",
                           stored.size());
        return bindings;
    }
    for (const std::string& entry : splitEscaped(stored, ';')) {
        std::vector<std::string> nameAndValue = splitEscaped(entry, '=');
        const Action action =
            nameAndValue.size() == 2 ? actionNamed(unescaped(nameAndValue[0])) : kActionCount;
        if (action == kActionCount) {
            engine::logWarning("Controls: ignoring the stored entry \"%s\"", entry.c_str());
            continue;
        }
        // A fresh binding for each entry, because readBinding may have added keys before it fails;
        // only a complete one replaces the default. When an action is stored twice, the last
        // readable entry wins.
        Binding binding;
        std::string reason;
        if (readBinding(nameAndValue[1], binding, reason))
            bindings.mBindings[action] = binding;
        else
            engine::logWarning("Controls: %s for %s, keeping its default", reason.c_str(),
                               storedName(action));
    }
    // Checked once all entries are in, so that two actions can swap keys: in
    // "toggle=F:y;squirt=Q:rightshoulder" F is still the squirt's when the first entry is read. An
    // entry can also clash with a default, as "jump=E:a" does with the power-up's E. A single
    // clash drops all the stored bindings, including entries that were read well.
    if (bindings.clashesAnywhere()) {
        engine::logWarning("Controls: two stored actions share a key or a button, using the defaults");
        return KeyBindings();
    }
    return bindings;
}

} // namespace desktop
