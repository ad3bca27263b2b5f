// The code page 437 tables.
#include "common/Cp437.h"

#include <array>

namespace zv {

namespace {

// 0x00..0x1F and 0x7F..0xFF; 0x20..0x7E are ASCII.
constexpr std::array<char32_t, 32> LowGlyphs = {
    U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
    U'►', U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼'};

// Index 0 is byte 0x7F, so a byte is found at byte - 0x7F: 0xE1 is entry 98, ß. The 129 entries
// reach exactly to 0xFF.
constexpr std::array<char32_t, 129> HighGlyphs = {
    U'⌂',
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0'};

// Stand-ins in the same order; the box pieces become lines and corners, letters with
// accents their plain letter.
constexpr std::string_view LowAscii = " @@*****#o#mfdd*><|!PS_|^v><L-^v";
// Indexed like HighGlyphs: 0xB3 is entry 52, '|'. The compiler does not check the length, so each
// row after the first must keep 16 characters.
constexpr std::string_view HighAscii =
    "^"
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--%%!<>"
    "###|+++..+|.'''."
    "`+++-+++`.+++=++"
    "+++``..++'.#####"
    "aBGpSsmtFTOd8fen"
    "=+><||/=o..Vn2# ";

}  // namespace

char32_t Cp437ToUnicode(uint8_t byte) {
  if (byte < 0x20) return LowGlyphs[byte];
  if (byte < 0x7F) return byte;
  return HighGlyphs[byte - 0x7F];
}

std::optional<uint8_t> UnicodeToCp437(char32_t ch) {
  if (ch >= 0x20 && ch < 0x7F) return static_cast<uint8_t>(ch);
  // Look-alikes that keyboards produce for glyphs of the code page.
  if (ch == U'β') return 0xE1;
  if (ch == U'μ') return 0xE6;
  if (ch == U'Ω') return 0xEA;
  // Byte 0 is left out because its blank is the space, already answered as 0x20. The counter is an
  // int, as a uint8_t would wrap at 255 and never end the loop. Control characters match no glyph
  // and give nullopt.
  for (int b = 1; b < 256; ++b) {
    if (b >= 0x20 && b < 0x7F) continue;
    if (Cp437ToUnicode(static_cast<uint8_t>(b)) == ch) return static_cast<uint8_t>(b);
  }
  return std::nullopt;
}

char Cp437ToAscii(uint8_t byte) {
  if (byte < 0x20) return LowAscii[byte];
  if (byte < 0x7F) return static_cast<char>(byte);
  return HighAscii[byte - 0x7F];
}

namespace {

// Three bytes are enough, because each glyph in the tables lies below 0x10000. █ (0x2588) becomes
// E2 96 88.
void AppendUtf8(std::string& out, char32_t u) {
  if (u < 0x80) {
    out += static_cast<char>(u);
  } else if (u < 0x800) {
    out += static_cast<char>(0xC0 | (u >> 6));
    out += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (u >> 12));
    out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (u & 0x3F));
  }
}

}  // namespace

std::string Cp437FileNameToUtf8(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    const auto byte = static_cast<uint8_t>(c);
    // Unlike Cp437ToUtf8, this goes around the glyph table for bytes 0x00 to 0x1F and 0x7F.
    if (byte < 0x80) {
      out += c;
    } else {
      AppendUtf8(out, Cp437ToUnicode(byte));
    }
  }
  return out;
}

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  // Control bytes become pictures as well: 0x0A comes out as ◙, not as a line break.
  for (char c : bytes) AppendUtf8(out, Cp437ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

std::string Utf8ToCp437(std::string_view utf8) {
  std::string out;
  size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<uint8_t>(utf8[i]);
    // The leading one bits of the first byte give the length of the sequence; 0 marks a byte that
    // cannot start one.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0) {  // a stray continuation byte or an invalid lead
      ++i;
      continue;
    }
    // The mask keeps the payload bits of the lead: 0x1F for two bytes, 0x0F for three, 0x07 for
    // four.
    char32_t ch = length == 1 ? lead : lead & (0x7F >> length);
    // A sequence cut off by the end of the text is refused here, before the loop could read past
    // it.
    bool valid = i + static_cast<size_t>(length) <= utf8.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<uint8_t>(utf8[i + static_cast<size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      ch = (ch << 6) | (next & 0x3F);
    }
    constexpr char32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};  // shorter forms are malformed
    // C0 AF decodes to 0x2F, below the 0x80 that two bytes must reach, so it is not taken for "/".
    if (!valid || ch < Smallest[length]) {
      // Only the lead is skipped, so a good character after a broken sequence survives: E2 41
      // still yields "A".
      ++i;
      continue;
    }
    i += static_cast<size_t>(length);
    if (const auto byte = UnicodeToCp437(ch)) out += static_cast<char>(*byte);
  }
  return out;
}

}  // namespace zv
