// The text console: the page's write rules, key reads in DOS codes and the keys a terminal
// delivers.
#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>
#include <vector>

#include "platform/console/Console.h"
#include "platform/console/MemoryBackend.h"
#include "platform/console/TypedKeys.h"

namespace zv::con {
namespace {

// Checks the text page on its own, then the console that feeds it to a backend, then the
// translation of terminal input into DOS key bytes. The page tests write text and look at single
// cells, whole rows and the cursor, with columns and rows counted from 1. The console tests load
// keys into a memory backend first, because a read from an empty script throws, and then count the
// frames and cursor shapes that reached it. The last tests run tables of characters and raw bytes
// through the key functions and the decoder.
TEST(TextScreen, WritingColumnEightyWrapsAtOnceAndTheLastRowScrolls) {
  TextScreen screen;
  screen.GotoXY(1, 2);
  screen.Write(std::string(80, 'a'));
  EXPECT_EQ(screen.WhereX(), 1);
  EXPECT_EQ(screen.WhereY(), 3);

  screen.GotoXY(1, 1);
  screen.Write("gone");
  // This is the last cell of the page, so the single character written below both fills it and
  // forces the scroll. Row 1 with "gone" is lost, the row of a's moves from 2 to 1, and the z ends
  // up in row 24.
  screen.GotoXY(80, 25);
  screen.SetBackground(Blue);
  screen.Write("z");  // the page moves up one row, the new row in the current colours
  EXPECT_EQ(screen.WhereX(), 1);
  EXPECT_EQ(screen.WhereY(), 25);
  EXPECT_EQ(screen.RowText(1), std::string(80, 'a'));
  EXPECT_EQ(screen.At(80, 24).ch, 'z');
  EXPECT_EQ(screen.At(1, 25), (Cell{' ', DefaultColour, Blue}));
}

TEST(TextScreen, BackspaceLineFeedAndCarriageReturnAreControlsOnlyInWrite) {
  TextScreen screen;
  screen.GotoXY(3, 5);
  // From column 3 the letters land in 3 and 4 and leave the cursor at 5. Four backspaces take it
  // to column 1, where X overwrites a blank.
  screen.Write("ab\b\b\b\bX");  // backspace does not erase and stops at column 1
  EXPECT_EQ(screen.RowText(5).substr(0, 5), "X ab ");
  screen.Write("\ny");  // line feed keeps the column
  EXPECT_EQ(screen.At(2, 6).ch, 'y');
  screen.Write("\rZ");
  EXPECT_EQ(screen.At(1, 6).ch, 'Z');

  screen.GotoXY(1, 10);
  // The length is given because the bytes contain a zero, at which a plain C string would end
  // after three. All five become cells here, so the cursor goes from column 1 to 6.
  screen.WriteGlyphs(std::string("\b\n\r\0\x07", 5));
  EXPECT_EQ(screen.RowText(10).substr(0, 5), std::string("\b\n\r\0\x07", 5));
  EXPECT_EQ(screen.WhereX(), 6);
}

TEST(TextScreen, ClearFillsWithTheCurrentColoursAndHomesTheCursor) {
  TextScreen screen;
  screen.Write("text");
  screen.SetBackground(Blue);
  screen.Clear();
  EXPECT_EQ(screen.At(1, 1), (Cell{' ', DefaultColour, Blue}));
  EXPECT_EQ(screen.At(80, 25), (Cell{' ', DefaultColour, Blue}));
  EXPECT_EQ(screen.WhereX(), 1);
  EXPECT_EQ(screen.WhereY(), 1);
}

TEST(Console, ExtendedKeyArrivesAsZeroThenScanCodeAndThePageIsShownOncePerKey) {
  MemoryBackend backend;
  backend.ExtendedKey(ScanHome).Key('a');
  Console console(backend);
  console.Write("shown");
  EXPECT_EQ(console.ReadKey(), 0);
  EXPECT_EQ(console.ReadKey(), ScanHome);
  EXPECT_EQ(console.ReadKey(), 'a');
  // Three reads gave only two frames: the scan code is the second half of a key already fetched,
  // so returning it shows nothing new.
  ASSERT_EQ(backend.Frames().size(), 2u);
  EXPECT_EQ(backend.Frames()[0].RowText(1).substr(0, 5), "shown");
  EXPECT_THROW(console.ReadKey(), ScriptExhausted);
}

TEST(Console, ACursorShapeChangeReachesTheBackendAtOnceWithThePage) {
  MemoryBackend backend;
  backend.Key('1');
  Console console(backend);
  console.Write("busy");
  console.CursorHidden();  // shown before any key is waited for
  ASSERT_EQ(backend.ShapeChanges().size(), 1u);
  EXPECT_EQ(backend.ShapeChanges()[0].GetCursorShape(), CursorShape::Hidden);
  EXPECT_EQ(backend.ShapeChanges()[0].RowText(1).substr(0, 4), "busy");
  console.CursorHidden();  // no change, nothing sent
  console.CursorBlock();
  console.CursorUnderline();
  console.ReadKey();
  // Four shape calls gave three entries, since the repeated hide counts for nothing. Shape changes
  // are recorded apart from the frames, of which the one key read gave one.
  ASSERT_EQ(backend.ShapeChanges().size(), 3u);
  EXPECT_EQ(backend.ShapeChanges()[1].GetCursorShape(), CursorShape::Block);
  EXPECT_EQ(backend.ShapeChanges()[2].GetCursorShape(), CursorShape::Underline);
  ASSERT_EQ(backend.Frames().size(), 1u);
  EXPECT_EQ(backend.Frames()[0].GetCursorShape(), CursorShape::Underline);
}

TEST(TypedKeys, TerminalCharactersBecomeDosKeys) {
  const struct {
    char32_t typed;
    bool alt;  // typed with Alt, which a terminal sends as Esc and the character
    std::optional<KeyPress> key;
  } cases[] = {
      {127, false, KeyPress{{8, 0}, 1}},  {8, false, KeyPress{{8, 0}, 1}},   {10, false, KeyPress{{13, 0}, 1}},
      {13, false, KeyPress{{13, 0}, 1}},  {27, false, KeyPress{{27, 0}, 1}}, {1, false, KeyPress{{1, 0}, 1}},
      {0, false, KeyPress{{0, ScanNul}, 2}}, {U'q', false, KeyPress{{'q', 0}, 1}},
      {U'ä', false, KeyPress{{0x84, 0}, 1}}, {U'☺', false, KeyPress{{0x01, 0}, 1}}, {U'€', false, std::nullopt},
      // Alt chords: the old keyboard's extended keys, or nothing where it had none
      {U'q', true, KeyPress{{0, 0x10}, 2}}, {U'Q', true, KeyPress{{0, 0x10}, 2}}, {U'o', true, KeyPress{{0, 0x18}, 2}},
      {U's', true, KeyPress{{0, 0x1F}, 2}}, {U'1', true, KeyPress{{0, 0x78}, 2}}, {U'0', true, KeyPress{{0, 0x81}, 2}},
      {27, true, KeyPress{{0, 0x01}, 2}},   {127, true, KeyPress{{0, 0x0E}, 2}}, {13, true, KeyPress{{0, 0x1C}, 2}},
      {U'ä', true, std::nullopt},           {U'-', true, std::nullopt},
  };
  for (const auto& c : cases) {
    const auto key = c.alt ? AltKeyFromCharacter(c.typed) : KeyFromCharacter(c.typed);
    SCOPED_TRACE(c.alt ? "with Alt" : "plain");
    // Both sides must agree on whether there is a key before either is dereferenced below. The
    // cast makes a failure print the character's number.
    ASSERT_EQ(key.has_value(), c.key.has_value()) << uint32_t(c.typed);
    if (!key) continue;
    EXPECT_EQ(key->length, c.key->length) << uint32_t(c.typed);
    EXPECT_EQ(key->bytes[0], c.key->bytes[0]) << uint32_t(c.typed);
    if (key->length == 2) {
      EXPECT_EQ(key->bytes[1], c.key->bytes[1]);
    }
  }
}

// The characters a run of bytes gives under a locale.
std::u32string Decoded(const char* locale, const std::string& bytes, std::size_t resetAfter = std::string::npos) {
  // Copied into a string because a later setlocale call may overwrite the text its result points
  // to.
  const std::string previous = std::setlocale(LC_CTYPE, nullptr);
  std::u32string text;
  if (std::setlocale(LC_CTYPE, locale) == nullptr) {
    ADD_FAILURE() << "no locale " << locale;
    return text;
  }
  TypedTextDecoder decoder;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // The reset comes before the byte at this index is fed. With 1 and the bytes C3 BC q, the C3
    // is forgotten, BC is then a stray byte, and only q comes out. The default matches no index.
    if (i == resetAfter) decoder.Reset();
    // The cast keeps bytes from 0x80 up positive where char is signed. Feed gives nothing for a
    // byte that completes no character.
    if (const auto ch = decoder.Feed(static_cast<uint8_t>(bytes[i]))) text += *ch;
  }
  // The locale belongs to the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_CTYPE, previous.c_str());
  return text;
}

TEST(TypedKeys, BytesThatFormNoCharacterAreDroppedWithoutHoldingBackTheNextKeys) {
  const struct {
    const char* what;
    const char* locale;
    std::string bytes;
    std::u32string text;
  } cases[] = {
      {"UTF-8 text", "C.UTF-8", "a\xC3\xBC\xE2\x82\xAC" "b", U"a\u00FC\u20ACb"},
      {"an incomplete character broken by a letter", "C.UTF-8", "\xC3q", U"q"},
      {"a stray continuation byte", "C.UTF-8", "\xBCq", U"q"},
      {"a broken character followed by a whole one", "C.UTF-8", "\xE2\x82\xC3\xA4", U"\u00E4"},
      {"a zero byte", "C.UTF-8", std::string("\0", 1), std::u32string(1, U'\0')},
      {"an umlaut under the C locale", "C", "\xC3\xA9q", U"q"},
      {"many stray bytes", "C", std::string(200, '\xE9') + "q", U"q"},
  };
  for (const auto& c : cases) EXPECT_EQ(Decoded(c.locale, c.bytes), c.text) << c.what;
  // A function key in the middle of a character drops what came before it.
  EXPECT_EQ(Decoded("C.UTF-8", "\xC3\xBCq", 1), U"q");
}

}  // namespace
}  // namespace zv::con
