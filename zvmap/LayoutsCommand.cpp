// zvmap layouts: the seven layouts and their dialog fields, as the generator core lists them.
#include <string>

#include "generators/GeneratorCore.h"
#include "zvmap/Commands.h"

namespace zv::zvmap {

void AddLayoutsCommand(CLI::App& app, CommandIo& io) {
  CLI::App* command = app.add_subcommand("layouts", "List the layouts and their fields");
  command->group(CommandsGroup);
  command->footer(
      "Each layout is given with its name and the window's label, then each dialog field in the order\n"
      "the layout asks it: the option name, the window's label, the bounds, the first value (which a\n"
      "field not given takes, as Enter does in the window), and when the field is asked. Bounds may be\n"
      "worked out from earlier fields.");
  command->callback([&io] {
    for (const LayoutInfo& layout : Layouts()) {
      io.out << layout.Name << "  \"" << layout.MenuLabel << "\"\n";
      for (const Field* field : layout.Fields) io.out << "  " << DescribeField(*field) << "\n";
    }
  });
}

}  // namespace zv::zvmap
