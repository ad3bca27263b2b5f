// The help formatter and the help command.
#include "zvmap/HelpFormat.h"

#include <charconv>
#include <memory>
#include <string>
#include <vector>

#include "zvmap/CommandTree.h"

namespace zv::zvmap {

namespace {

// CLI11 shows "N:UINT in [1 - 4294967296]=1000 REQUIRED" beside an option; zvmap shows "N"
// there and says the range and the default in the description, as "1..4294967296 (default
// 1000)", unless the description says them already.
class ProgramFormatter : public CLI::Formatter {
 public:
  // Flags, which take no value, and positionals get no text. For the rest the type name is cut at
  // its first colon, so "N:in [1 - 8]" gives " N"; an option taking an unlimited list gets " ..."
  // after it.
  std::string make_option_opts(const CLI::Option* option) const override {
    if (option->get_expected_max() == 0 || option->get_positional()) return "";
    std::string name = option->get_type_name();
    name = name.substr(0, name.find(':'));
    if (name.empty()) return "";
    return " " + name + (option->get_expected_max() == CLI::detail::expected_max_vector_size ? " ..." : "");
  }

  std::string make_option_desc(const CLI::Option* option) const override {
    std::string text = option->get_description();
    const std::string type = option->get_type_name();
    // The range is cut out of the text InRange puts into the type name, so the two must keep the
    // same form. In "N:in [1 - 8]" the marks stand at 2, 7 and 11, which gives "1" and "8", joined
    // as "1..8". The dash is looked for with its spaces, so the sign of a negative bound is not
    // taken for it.
    const auto in = type.find("in [");
    const auto dash = type.find(" - ", in);
    const auto end = type.find(']', in);
    if (in != std::string::npos && dash != std::string::npos && end != std::string::npos && dash < end) {
      const std::string range = type.substr(in + 4, dash - in - 4) + ".." + type.substr(dash + 3, end - dash - 3);
      if (text.find(range) == std::string::npos) text += ", " + range;
    }
    if (!option->get_default_str().empty() && text.find("default") == std::string::npos)
      text += " (default " + option->get_default_str() + ")";
    return text;
  }
};

}  // namespace

CLI::Validator InRange(int64_t min, int64_t max) {
  return CLI::Validator(
      [min, max](std::string& text) -> std::string {
        int64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // A number too big even for int64_t is told apart first, so that it is reported as outside
        // the range and not as no number.
        if (error == std::errc::result_out_of_range) return text + " is outside " + std::to_string(min) + ".." + std::to_string(max);
        // The whole text must be used up: "8x" parses as 8 but stops early and is refused, as are
        // an empty text, a leading plus and a leading space.
        if (error != std::errc() || end != text.data() + text.size()) return "\"" + text + "\" is not a whole number";
        if (value < min || value > max) return text + " is outside " + std::to_string(min) + ".." + std::to_string(max);
        // An empty string tells CLI11 that the value is accepted.
        return "";
      },
      "in [" + std::to_string(min) + " - " + std::to_string(max) + "]");
}

void UseProgramHelp(CLI::App& app) {
  app.formatter(std::make_shared<ProgramFormatter>());
  app.set_help_flag("-h,--help", "print this help and exit");
}

void AddHelpCommand(CLI::App& app, CommandIo& io) {
  auto words = std::make_shared<std::vector<std::string>>();
  CLI::App* command = app.add_subcommand("help", "Print the help of a command: zvmap help generate circle");
  command->group(CommandsGroup);
  command->add_option("COMMAND", *words, "the command and its layout, as COMMAND --help would be given")->type_name("");
  // Walks from the program down one word at a time, so at is the command reached so far; with no
  // words it stays the program, whose own help is printed.
  command->callback([&app, words, &io] {
    const CLI::App* at = &app;
    for (const std::string& word : *words) {
      const CLI::App* child = ChildNamed(*at, word);
      if (child == nullptr) {
        std::vector<std::string> names;
        for (const CLI::App* c : ChildCommands(*at)) names.push_back(c->get_name());
        // The program's name and the space after it are cut off: "zvmap generate" becomes "help
        // generate".
        const std::string path = at == &app ? "help" : "help " + CommandPath(*at).substr(app.get_name().size() + 1);
        const std::string noun = NounOfChildren(*at);
        auto line = DidYouMean(path, noun, word, names);
        if (!line) {
          std::string list;
          for (const std::string& n : names) list += (list.empty() ? "" : ", ") + n;
          // A command without children, such as a layout, can take no further word, so there the
          // word is called one too many instead of being set against an empty list.
          line = path + ": " + word + (names.empty() ? " is one argument too many" : " is not a " + noun + ": " + list);
        }
        // Conclude throws on a failure, so the null child is not stepped into below.
        Conclude(UsageFailure(*line, ""));
      }
      at = child;
    }
    const std::string parent = at->get_parent() == nullptr ? "" : CommandPath(*at->get_parent());
    // The full path is passed as the name, so the usage line reads as it would from the command's
    // own --help.
    io.out << at->get_formatter()->make_help(at, parent.empty() ? at->get_name() : parent + " " + at->get_name(),
                                             CLI::AppFormatMode::Normal);
  });
}

}  // namespace zv::zvmap
