// What the page's key and pointer reports become: the same DOS codes and logical positions as
// the window gives, through the shared key table and the window's scaling.
#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "platform/keys/KeyTable.h"
#include "platform/web/WebInput.h"

namespace zv::web {
namespace {

using Kind = PageEvent::Kind;

std::deque<gfx::InputEvent> Translate(WebInput& input, const PageEvent& page) {
  std::deque<gfx::InputEvent> out;
  input.Translate(page, out);
  return out;
}

PageEvent Key(Kind kind, std::string text, bool shift = false, bool ctrl = false, bool alt = false) {
  PageEvent page;
  page.kind = kind;
  page.text = std::move(text);
  page.shift = shift;
  page.ctrl = ctrl;
  page.leftAlt = alt;
  return page;
}

TEST(WebInput, KeysBecomeTheWindowsDosCodes) {
  struct Case {
    PageEvent page;
    std::string bytes;  // the key bytes in order; empty: nothing
  } cases[] = {
      {Key(Kind::NamedKey, "Esc"), "\x1B"},
      {Key(Kind::NamedKey, "Enter"), "\r"},
      {Key(Kind::NamedKey, "KpEnter"), "\r"},
      {Key(Kind::NamedKey, "F2"), std::string("\0\x3C", 2)},
      {Key(Kind::NamedKey, "F5"), std::string("\0\x3F", 2)},
      {Key(Kind::NamedKey, "F2", false, false, true), std::string("\0\x69", 2)},
      {Key(Kind::NamedKey, "F2", true, true, true), std::string("\0\x69", 2)},  // Alt before Ctrl and Shift
      {Key(Kind::NamedKey, "F12", true), std::string("\0\x88", 2)},
      {Key(Kind::NamedKey, "Tab", true), std::string("\0\x0F", 2)},
      {Key(Kind::NamedKey, "Left", true), std::string("\0\x4B", 2)},
      {Key(Kind::NamedKey, "Home", false, true), std::string("\0\x77", 2)},
      {Key(Kind::NamedKey, "KpLeft", false, false, true), ""},  // Alt with the keypad: no code
      {Key(Kind::NamedKey, "Menu"), ""},
      {Key(Kind::Chord, "a", false, false, true), std::string("\0\x1E", 2)},
      {Key(Kind::Chord, "0", false, false, true), std::string("\0\x81", 2)},
      {Key(Kind::Chord, "a", false, true), "\x01"},
      {Key(Kind::Chord, "-", false, false, true), ""},
      {Key(Kind::Text, "5"), "5"},
      {Key(Kind::Text, "@", false, true, false), "@"},  // AltGr text, whatever Ctrl the browser reports
      {Key(Kind::Text, "\xC3\xA4"), "\x84"},            // ä in code page 437
      {Key(Kind::Text, "\xE2\x82\xAC"), ""},            // the euro sign has none
  };
  for (const Case& c : cases) {
    WebInput input;
    std::string got;
    for (const gfx::InputEvent& e : Translate(input, c.page)) {
      EXPECT_EQ(e.type, gfx::InputEvent::Type::Key);
      got.append(reinterpret_cast<const char*>(e.keyBytes.data()), static_cast<size_t>(e.keyLength));
    }
    EXPECT_EQ(got, c.bytes) << c.page.text;
  }
}

TEST(WebInput, EveryNamedKeyHasItsPlainCode) {
  for (const keys::NamedKey& key : keys::NamedKeys()) {
    WebInput input;
    const auto out = Translate(input, Key(Kind::NamedKey, std::string(key.name)));
    ASSERT_EQ(out.size(), 1u) << key.name;
    EXPECT_EQ(out[0].keyLength, key.plain.length) << key.name;
  }
}

TEST(WebInput, PointerMapsAsTheWindowDoesAndRepeatsNothing) {
  WebInput input;
  PageEvent page;
  page.kind = Kind::PointerMoved;
  page.canvasW = 1280;
  page.canvasH = 960;
  page.x = 641;
  page.y = 3;
  auto out = Translate(input, page);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].x, 320);
  EXPECT_EQ(out[0].y, 1);
  page.x = 640;  // the same logical pixel
  EXPECT_TRUE(Translate(input, page).empty());
  // Scaled down (a small page): 320x240 device pixels show the whole picture.
  page.canvasW = 320;
  page.canvasH = 240;
  page.x = 319;
  page.y = 239;
  out = Translate(input, page);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].x, 639);
  EXPECT_EQ(out[0].y, 479);
  // A press first reports where it happened, then the button.
  page.kind = Kind::ButtonDown;
  page.button = 1;
  page.x = 0;
  page.y = 0;
  out = Translate(input, page);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].type, gfx::InputEvent::Type::PointerMoved);
  EXPECT_EQ(out[1].type, gfx::InputEvent::Type::ButtonDown);
  EXPECT_EQ(out[1].button, 1);
}

}  // namespace
}  // namespace zv::web
