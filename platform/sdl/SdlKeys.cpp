// SDL's key codes onto the shared key table (platform/keys/KeyTable.h), which holds the
// DOS codes of each key alone and with Shift, Ctrl and Alt.
#include "platform/sdl/SdlKeys.h"

#include "common/Cp437.h"
#include <string_view>

#include "platform/keys/KeyTable.h"

namespace zv::gfx {

namespace {

// Alt is the left Alt key; AltGr (the right one, or the mode switch) types characters.
bool IsAltChord(uint16_t modifiers) {
  return (modifiers & KMOD_LALT) && !(modifiers & (KMOD_RALT | KMOD_MODE));
}

struct SdlKeyName {
  SDL_Keycode key;
  std::string_view name;  // in the shared key table
};

constexpr SdlKeyName SdlKeyNames[] = {
    {SDLK_BACKSPACE, "Backspace"}, {SDLK_TAB, "Tab"}, {SDLK_RETURN, "Enter"}, {SDLK_KP_ENTER, "KpEnter"},
    {SDLK_ESCAPE, "Esc"},          {SDLK_F1, "F1"},   {SDLK_F2, "F2"},        {SDLK_F3, "F3"},
    {SDLK_F4, "F4"},               {SDLK_F5, "F5"},   {SDLK_F6, "F6"},        {SDLK_F7, "F7"},
    {SDLK_F8, "F8"},               {SDLK_F9, "F9"},   {SDLK_F10, "F10"},      {SDLK_F11, "F11"},
    {SDLK_F12, "F12"},             {SDLK_HOME, "Home"}, {SDLK_UP, "Up"},      {SDLK_PAGEUP, "PgUp"},
    {SDLK_LEFT, "Left"},           {SDLK_RIGHT, "Right"}, {SDLK_END, "End"},  {SDLK_DOWN, "Down"},
    {SDLK_PAGEDOWN, "PgDn"},       {SDLK_INSERT, "Ins"}, {SDLK_DELETE, "Del"}, {SDLK_KP_7, "KpHome"},
    {SDLK_KP_8, "KpUp"},           {SDLK_KP_9, "KpPgUp"}, {SDLK_KP_4, "KpLeft"}, {SDLK_KP_6, "KpRight"},
    {SDLK_KP_1, "KpEnd"},          {SDLK_KP_2, "KpDown"}, {SDLK_KP_3, "KpPgDn"}, {SDLK_KP_0, "KpIns"},
    {SDLK_KP_PERIOD, "KpDel"},
};

bool IsKeypadDigit(SDL_Keycode key) {
  return (key >= SDLK_KP_1 && key <= SDLK_KP_9) || key == SDLK_KP_0 || key == SDLK_KP_PERIOD;
}

bool Set(InputEvent& event, const keys::DosCode& code) {
  if (code.length == 0) return false;
  event = InputEvent{};
  event.type = InputEvent::Type::Key;
  event.keyBytes = {code.first, code.second};
  event.keyLength = code.length;
  return true;
}

}  // namespace

bool DosKeyFromSdl(SDL_Keycode key, uint16_t modifiers, InputEvent& event) {
  const keys::Held held =
      keys::HeldOf((modifiers & KMOD_SHIFT) != 0, (modifiers & KMOD_CTRL) != 0, IsAltChord(modifiers));
  // With Num Lock on, the keypad types digits (as text); with it off it is the cursor block.
  if (IsKeypadDigit(key) && (modifiers & KMOD_NUM)) return false;
  for (const SdlKeyName& named : SdlKeyNames)
    if (named.key == key) return Set(event, keys::CodeOf(*keys::FindNamedKey(named.name), held));
  // SDL names the letter and digit keys by their ASCII characters: Alt with them, and Ctrl
  // with a letter (its control character, as on the old keyboard).
  if (key >= 0 && key < 0x80) return Set(event, keys::ChordCode(static_cast<char32_t>(key), held));
  return false;
}

bool SdlKeyboard::KeyDown(SDL_Keycode key, uint16_t modifiers, InputEvent& event) {
  altChord_ = IsAltChord(modifiers);
  return DosKeyFromSdl(key, modifiers, event);
}

std::string SdlKeyboard::Text(const char* utf8) {
  if (altChord_) {
    altChord_ = false;
    return {};
  }
  return Utf8ToCp437(utf8);
}

}  // namespace zv::gfx
