// The native program's first frame, for the page test to compare with the page's: zenovar
// runs on a game directory over a backend that keeps what is presented and, at the first
// wait for input (the first screen complete and shown), writes the 640x480 palette indices
// to a file and closes the window.
// Usage: first_frame GAME_DIR OUT_FILE
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/ScreenBackend.h"
#include "zenovar/Startup.h"

namespace {

class FirstFrameBackend final : public zv::gfx::ScreenBackend {
 public:
  explicit FirstFrameBackend(std::string out) : out_(std::move(out)) {}

  void Present(const uint8_t* pixels) override { picture_.assign(pixels, pixels + picture_.size()); }
  void PresentChanged(const uint8_t* pixels, const zv::gfx::PictureRect* changed, int count) override {
    for (int i = 0; i < count; ++i)
      for (int y = changed[i].Y; y < changed[i].Y + changed[i].H; ++y) {
        const size_t at = static_cast<size_t>(y) * zv::gfx::ScreenWidth + static_cast<size_t>(changed[i].X);
        std::copy(pixels + at, pixels + at + changed[i].W, picture_.begin() + static_cast<std::ptrdiff_t>(at));
      }
  }
  bool NextEvent(zv::gfx::InputEvent& event, int timeoutMs) override {
    if (timeoutMs >= 0) return false;
    std::ofstream(out_, std::ios::binary).write(reinterpret_cast<const char*>(picture_.data()),
                                                static_cast<std::streamsize>(picture_.size()));
    event = {};
    event.type = zv::gfx::InputEvent::Type::Quit;
    return true;
  }
  uint64_t TicksMs() override {
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
  }
  void SleepMs(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

 private:
  std::string out_;
  std::vector<uint8_t> picture_ = std::vector<uint8_t>(zv::gfx::ScreenWidth * zv::gfx::ScreenHeight, 0);
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: first_frame GAME_DIR OUT_FILE\n";
    return 2;
  }
  const std::string out = argv[2];
  std::ostringstream said;
  return zv::RunZenovar({argv[1]}, said, [&out](const std::string&, std::string&) {
    return std::make_unique<FirstFrameBackend>(out);
  });
}
