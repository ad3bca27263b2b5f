// zvmap completion bash|zsh|fish: a completion script made from the program's own commands,
// layouts and options, so that it cannot fall behind them. Each script needs nothing but its
// shell: the command path is found by walking the words typed so far, and the words offered
// are those of the command reached; an option whose value is one of a few names offers them,
// any other value and any other argument is a file name.
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "zvmap/CommandTree.h"
#include "zvmap/Commands.h"

namespace zv::zvmap {

namespace {

struct ValueOption {
  std::string name;                 // "--homeworlds"
  std::vector<std::string> values;  // the names it takes, or none for a file or number
};

// What completion knows of one command: its path ("zvmap/generate/circle"), the words that
// may follow it, and its options.
struct Node {
  std::string path;
  std::vector<std::string> words;  // its commands, or the names of its one positional
  std::vector<std::string> options;  // every option, in the order of --help
  std::vector<ValueOption> valued;   // those that take a value
  std::vector<std::pair<std::string, std::string>> described;  // every option and its help, for fish
};

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);)
    if (!part.empty()) parts.push_back(part);
  return parts;
}

std::string Joined(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
  return text;
}

// The options of a node whose value is a file name: the shell then completes file names.
std::string FileValuedOptions(const Node& node) {
  std::vector<std::string> names;
  for (const ValueOption& v : node.valued)
    if (v.values.empty()) names.push_back(v.name);
  return Joined(names);
}

// A value written as "dir|zvr|json" in --help is one of those names.
std::vector<std::string> NamesOfValue(const CLI::Option& option) {
  const std::string type = option.get_type_name();
  if (type.find('|') == std::string::npos) return {};
  return Split(type.substr(0, type.find(':')), '|');
}

void Collect(const CLI::App& command, const std::string& path, std::vector<Node>& nodes) {
  Node node;
  node.path = path;
  const auto children = ChildCommands(command);
  for (const CLI::App* child : children) node.words.push_back(child->get_name());
  for (const CLI::Option* option : command.get_options()) {
    if (option->get_positional()) {
      if (children.empty() && node.words.empty()) node.words = NamesOfValue(*option);
      continue;
    }
    const std::string help = option->get_description().substr(0, option->get_description().find('\n'));
    for (const std::string& name : option->get_lnames()) {
      node.described.emplace_back("--" + name, help);
      node.options.push_back("--" + name);
      if (option->get_expected_max() != 0) node.valued.push_back({"--" + name, NamesOfValue(*option)});
    }
    if (option->get_expected_max() != 0)
      for (const std::string& name : option->get_snames()) node.valued.push_back({"-" + name, NamesOfValue(*option)});
  }
  nodes.push_back(node);
  for (const CLI::App* child : children) Collect(*child, path + "/" + child->get_name(), nodes);
}

// The case pattern of every command path under the program, for the walk over the words.
std::string PathPattern(const std::vector<Node>& nodes, const char* separator) {
  std::string pattern;
  for (const Node& node : nodes)
    if (node.path != "zvmap") pattern += (pattern.empty() ? "" : separator) + node.path;
  return pattern;
}

std::string BashScript(const std::vector<Node>& nodes) {
  std::string s =
      "# bash completion for zvmap, made by zvmap completion bash from its own commands.\n"
      "_zvmap() {\n"
      "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} cmdpath=zvmap word i\n"
      "  local words=\"\" options=\"\" files=\"\"\n"
      "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
      "    word=${COMP_WORDS[i]}\n"
      "    case \"$cmdpath/$word\" in\n"
      "      " + PathPattern(nodes, "|") + ") cmdpath=$cmdpath/$word ;;\n"
      "    esac\n"
      "  done\n"
      "  case \"$cmdpath\" in\n";
  for (const Node& node : nodes) {
    s += "    " + node.path + ")\n";
    s += "      words=\"" + Joined(node.words) + "\"; options=\"" + Joined(node.options) + "\"; files=\"" +
         FileValuedOptions(node) + "\"\n";
    for (const ValueOption& v : node.valued)
      if (!v.values.empty())
        s += "      [ \"$prev\" = " + v.name + " ] && { COMPREPLY=($(compgen -W \"" + Joined(v.values) +
             "\" -- \"$cur\")); return; }\n";
    s += "      ;;\n";
  }
  s += "  esac\n"
       "  COMPREPLY=()\n"
       "  case \" $files \" in *\" $prev \"*) return ;; esac  # a value: file names\n"
       "  if [[ $cur == -* ]]; then\n"
       "    COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
       "  elif [ -n \"$words\" ]; then\n"
       "    COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n"
       "  fi\n"
       "}\n"
       "complete -o default -F _zvmap zvmap\n";
  return s;
}

std::string ZshScript(const std::vector<Node>& nodes) {
  std::string s =
      "#compdef zvmap\n"
      "# zsh completion for zvmap, made by zvmap completion zsh from its own commands.\n"
      "_zvmap() {\n"
      "  local cmdpath=zvmap word i prev=${words[CURRENT-1]} cur=${words[CURRENT]}\n"
      "  local -a next options files\n"
      "  for ((i = 2; i < CURRENT; i++)); do\n"
      "    word=${words[i]}\n"
      "    case \"$cmdpath/$word\" in\n"
      "      (" + PathPattern(nodes, "|") + ") cmdpath=$cmdpath/$word ;;\n"
      "    esac\n"
      "  done\n"
      "  case \"$cmdpath\" in\n";
  for (const Node& node : nodes) {
    s += "    (" + node.path + ")\n";
    s += "      next=(" + Joined(node.words) + "); options=(" + Joined(node.options) + "); files=(" +
         FileValuedOptions(node) + ")\n";
    for (const ValueOption& v : node.valued)
      if (!v.values.empty())
        s += "      [[ $prev == " + v.name + " ]] && { compadd -- " + Joined(v.values) + "; return; }\n";
    s += "      ;;\n";
  }
  s += "  esac\n"
       "  if (( ${files[(Ie)$prev]} )); then _files; return; fi\n"
       "  if [[ $cur == -* ]]; then compadd -- $options\n"
       "  elif (( ${#next} )); then compadd -- $next\n"
       "  else _files\n"
       "  fi\n"
       "}\n"
       "if [[ ${zsh_eval_context[-1]} == loadautofunc ]]; then _zvmap \"$@\"; else compdef _zvmap zvmap; fi\n";
  return s;
}

std::string FishQuoted(const std::string& text) {
  std::string q = "'";
  for (char c : text) {
    if (c == '\'' || c == '\\') q += '\\';
    q += c;
  }
  return q + "'";
}

std::string FishScript(const std::vector<Node>& nodes) {
  std::string s =
      "# fish completion for zvmap, made by zvmap completion fish from its own commands.\n"
      "function __zvmap_path\n"
      "    set -l cmdpath zvmap\n"
      "    for word in (commandline -opc)[2..-1]\n"
      "        switch \"$cmdpath/$word\"\n"
      "            case " + PathPattern(nodes, " ") + "\n"
      "                set cmdpath \"$cmdpath/$word\"\n"
      "        end\n"
      "    end\n"
      "    echo $cmdpath\n"
      "end\n";
  for (const Node& node : nodes) {
    const std::string at = "-n 'test (__zvmap_path) = " + node.path + "'";
    if (!node.words.empty()) s += "complete -c zvmap -f " + at + " -a " + FishQuoted(Joined(node.words)) + "\n";
    for (const auto& [name, help] : node.described) {
      std::string line = "complete -c zvmap " + at + " -l " + name.substr(2);
      for (const ValueOption& v : node.valued) {
        if (v.name != name) continue;
        line += v.values.empty() ? " -r -F" : " -x -a " + FishQuoted(Joined(v.values));
      }
      s += line + " -d " + FishQuoted(help.substr(0, 60)) + "\n";
    }
  }
  return s;
}

}  // namespace

void AddCompletionCommand(CLI::App& app, CommandIo& io) {
  auto shell = std::make_shared<std::string>();
  CLI::App* command = app.add_subcommand("completion", "Print a completion script for bash, zsh or fish");
  command->group(CommandsGroup);
  command->footer(
      "The script is made from zvmap's own commands, layouts and options, and needs nothing but the\n"
      "shell. Try it with: source <(zvmap completion bash). The package installs the bash and zsh\n"
      "scripts where those shells look for them.");
  command->add_option("SHELL", *shell, "bash, zsh or fish")->required()->type_name("bash|zsh|fish");
  command->callback([&app, shell, &io] {
    std::vector<Node> nodes;
    Collect(app, "zvmap", nodes);
    if (*shell == "bash") io.out << BashScript(nodes);
    else if (*shell == "zsh") io.out << ZshScript(nodes);
    else if (*shell == "fish") io.out << FishScript(nodes);
    else Conclude(UsageFailure("completion", *shell + " is not bash, zsh or fish"));
  });
}

}  // namespace zv::zvmap
