// zenovar in the browser: the page starts main with the game folder (kept in the browser's
// storage) once it has been read in; the screen is the page's canvas, each run's
// reproducing line is shown under it, and the page learns when the program has ended.
#include <iostream>
#include <string>
#include <vector>

#include "platform/web/WebScreen.h"
#include "zenovar/Startup.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const int code = zv::RunZenovar(args, std::cout, zv::web::OpenWebScreen, &zv::web::PageRunLog());
  zv::web::TellPageProgramEnded(code);
  return code;
}
