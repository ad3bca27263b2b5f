// The text console on a real terminal through ncurses: the page drawn in the terminal's
// alternate screen, code page 437 shown as Unicode (ASCII stand-ins when the locale is not
// UTF-8), keys delivered as DOS codes. Closing it gives back the terminal as it was.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/console/ConsoleBackend.h"

namespace zv::con {

class NcursesBackend : public ConsoleBackend {
 public:
  // Sets the locale from the environment, checks that standard input and output are a
  // terminal of a known type that can place the cursor and clear, with at least 80 x 25
  // cells, then switches to its alternate screen. On failure the terminal is untouched and
  // whyNot says what is wrong. Until Close, SIGHUP and SIGQUIT give the terminal back first.
  static std::unique_ptr<NcursesBackend> Open(std::string& whyNot);
  ~NcursesBackend() override;
  NcursesBackend(const NcursesBackend&) = delete;
  NcursesBackend& operator=(const NcursesBackend&) = delete;

  void Present(const TextScreen& screen) override;
  // Draws the page again when the terminal is resized. An Esc followed at once by a key is
  // an Alt chord: its extended key (Alt+q is 0, 10h), or nothing. If the terminal goes away (input closed or hung up)
  // the terminal is restored and the program ends with exit code 1.
  KeyPress ReadKey() override;

  // Back to the terminal's own screen, cursor and colours; also done by the destructor.
  void Close();

 private:
  struct State;
  explicit NcursesBackend(std::unique_ptr<State> state);
  void Draw();
  void ApplyCursorShape(CursorShape shape);
  void Resized();
  // The next code from the terminal; ends the program when the terminal has gone.
  int NextCode();
  // The next code if one comes within ms, else ERR.
  int CodeWithin(int ms);
  // After an Esc: true when a key followed within the escape delay and was read with it, an
  // Alt chord; key is then its extended key, if the old keyboard had one.
  bool ReadAltChord(std::optional<KeyPress>& key);

  std::unique_ptr<State> state_;
};

}  // namespace zv::con
