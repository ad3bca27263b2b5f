// Page events through the key table and the picture scaler: the same codes and positions as
// the SDL window gives for the same keys and the same place on the picture.
#include "platform/web/WebInput.h"

#include <cstdint>

#include "common/Cp437.h"
#include "platform/keys/KeyTable.h"

namespace zv::web {

namespace {

void PushKey(const keys::DosCode& code, std::deque<gfx::InputEvent>& out) {
  if (code.length == 0) return;
  gfx::InputEvent event;
  event.type = gfx::InputEvent::Type::Key;
  event.keyBytes = {code.first, code.second};
  event.keyLength = code.length;
  out.push_back(event);
}

// The one character of a chord's UTF-8 text; 0 for anything else.
char32_t OnlyCharacter(const std::string& utf8) {
  if (utf8.size() != 1) return 0;
  return static_cast<unsigned char>(utf8[0]) < 0x80 ? static_cast<char32_t>(utf8[0]) : 0;
}

}  // namespace

void WebInput::Translate(const PageEvent& page, std::deque<gfx::InputEvent>& out) {
  const keys::Held held = keys::HeldOf(page.shift, page.ctrl, page.leftAlt);
  switch (page.kind) {
    case PageEvent::Kind::NamedKey:
      if (const keys::NamedKey* key = keys::FindNamedKey(page.text)) PushKey(keys::CodeOf(*key, held), out);
      break;
    case PageEvent::Kind::Chord:
      PushKey(keys::ChordCode(OnlyCharacter(page.text), held), out);
      break;
    case PageEvent::Kind::Text:
      // A character code page 437 lacks is dropped, as in the window.
      for (const char byte : Utf8ToCp437(page.text)) PushKey({1, static_cast<uint8_t>(byte), 0}, out);
      break;
    case PageEvent::Kind::PointerMoved:
      ReportPointer(page, out);
      break;
    case PageEvent::Kind::ButtonDown: {
      if (page.button != 0 && page.button != 1) break;
      ReportPointer(page, out);
      gfx::InputEvent event;
      event.type = gfx::InputEvent::Type::ButtonDown;
      event.button = page.button;
      out.push_back(event);
      break;
    }
  }
}

void WebInput::ReportPointer(const PageEvent& page, std::deque<gfx::InputEvent>& out) {
  if (page.canvasW != scaler_.WindowWidth() || page.canvasH != scaler_.WindowHeight())
    scaler_.Resize(page.canvasW, page.canvasH);
  int x = 0, y = 0;
  scaler_.WindowToPicture(page.x, page.y, x, y);
  if (reported_ && x == lastX_ && y == lastY_) return;
  reported_ = true;
  lastX_ = x;
  lastY_ = y;
  gfx::InputEvent event;
  event.type = gfx::InputEvent::Type::PointerMoved;
  event.x = x;
  event.y = y;
  out.push_back(event);
}

}  // namespace zv::web
