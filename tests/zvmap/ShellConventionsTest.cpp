// What a shell user expects of zvmap beside its work: help COMMAND, "did you mean" for a
// mistyped command, layout or option, --help in the program's own words, the layouts as
// JSON, and completion scripts made from the commands themselves.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "generators/GeneratorCore.h"
#include "tests/zvmap/ZvmapRun.h"

namespace zv::test {
namespace {

// Every command path of the program: "generate circle", "search", ...
std::vector<std::vector<std::string>> CommandPaths() {
  // The empty path stands for the program itself, tested as plain "zvmap help" against "zvmap
  // --help". Commands are listed by hand, so a new one must be added here to be covered, while
  // layouts come from the core below.
  std::vector<std::vector<std::string>> paths = {{}, {"layouts"}, {"generate"}, {"convert"}, {"render"}, {"report"},
                                                 {"search"}, {"page"}, {"rebalance"}, {"help"}, {"completion"}};
  // Each layout gives two paths, since both generate and search take a layout as their second
  // word.
  for (const LayoutInfo& layout : Layouts()) {
    paths.push_back({"generate", std::string(layout.Name)});
    paths.push_back({"search", std::string(layout.Name)});
  }
  return paths;
}

TEST(Shell, HelpCommandIsCommandDashDashHelp) {
  for (const std::vector<std::string>& path : CommandPaths()) {
    // The two forms differ in where the request stands: the path generate, circle becomes "help
    // generate circle" and "generate circle --help". Both must print the same text.
    std::vector<std::string> asHelp = {"help"};
    asHelp.insert(asHelp.end(), path.begin(), path.end());
    std::vector<std::string> asFlag = path;
    asFlag.push_back("--help");
    SCOPED_TRACE(asFlag.empty() ? "" : asFlag.front());
    const ZvmapRun help = Zvmap(asHelp), flag = Zvmap(asFlag);
    EXPECT_EQ(help.code, 0) << help.err;
    EXPECT_EQ(help.out, flag.out);
    EXPECT_EQ(help.err, "");
  }
}

TEST(Shell, HelpSpeaksTheProgramsOwnLanguage) {
  for (const std::vector<std::string>& path : CommandPaths()) {
    std::vector<std::string> args = path;
    args.push_back("--help");
    const std::string out = Zvmap(args).out;
    SCOPED_TRACE(out);
    // Phrases from the argument library's default help. One of them in any command's text means
    // that an option or a range was left to the library's wording.
    for (const char* cli11 : {":UINT", ":INT", "IN TEXT", "REQUIRED", "Excludes:", "Needs:", "Print this help", " in ["})
      EXPECT_EQ(out.find(cli11), std::string::npos) << cli11;
  }
  const std::string search = Zvmap({"search", "circle", "--help"}).out;
  // Matched with its column spacing, so this also pins the alignment of the option list, not just
  // the words.
  EXPECT_NE(search.find("--count N                   how many seeds, 1..4294967296 (default 1000)"), std::string::npos)
      << search;
  EXPECT_NE(search.find("--planets N                 \"#planets\": 100..500, first 500"), std::string::npos);
  EXPECT_NE(Zvmap({"generate", "oldstyle", "--help"}).out.find("--homeworlds circle|random|symmetrical"),
            std::string::npos);
  // Values outside a range are refused in the same words.
  const ZvmapRun scale = Zvmap({"render", "standard", "-o", "x.png", "--scale", "9"});
  EXPECT_EQ(scale.err, "zvmap: render: --scale: 9 is outside 1..8 (see zvmap render --help)\n");
}

TEST(Shell, AMistypedNameSuggestsTheNearest) {
  // One mistyped command line with its whole message. All cases share the remaining demands, code
  // 2 and an empty standard output, so these are checked in the loop.
  struct Case {
    std::vector<std::string> args;
    std::string err;
  };
  // Covers commands, layouts and options, both direct and through help. "--pla" is four letters
  // short of "--planets" and still gets it suggested, so an unfinished word counts as near, while
  // "--galaxies" is near to nothing and gets the plain refusal.
  const std::vector<Case> cases = {
      {{"generat"}, "zvmap: unknown command 'generat'; did you mean 'generate'?\n"},
      {{"rendr", "standard"}, "zvmap: unknown command 'rendr'; did you mean 'render'?\n"},
      {{"generate", "circel"}, "zvmap: generate: unknown layout 'circel'; did you mean 'circle'?\n"},
      {{"search", "sprial"}, "zvmap: search: unknown layout 'sprial'; did you mean 'spiral'?\n"},
      {{"generate", "circle", "--planet", "200"},
       "zvmap: generate circle: unknown option '--planet'; did you mean '--planets'?\n"},
      {{"generate", "circle", "--pla", "200"}, "zvmap: generate circle: unknown option '--pla'; did you mean '--planets'?\n"},
      {{"report", "standard", "--jsno"}, "zvmap: report: unknown option '--jsno'; did you mean '--json'?\n"},
      {{"help", "generat"}, "zvmap: help: unknown command 'generat'; did you mean 'generate'?\n"},
      {{"help", "generate", "circel"}, "zvmap: help generate: unknown layout 'circel'; did you mean 'circle'?\n"},
      // Nothing near: the list, as before.
      {{"frobnicate"}, "zvmap: usage: frobnicate is not a command: layouts, generate, convert, render, report, search, "
                       "page, rebalance, help, completion (see zvmap --help)\n"},
      {{"generate", "circle", "--galaxies", "6"},
       "zvmap: generate circle: --galaxies is not an option here (see zvmap generate circle --help)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err);
    const ZvmapRun run = Zvmap(c.args);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
}

TEST(Shell, LayoutsAsJsonAreTheCoresFields) {
  const ZvmapRun run = Zvmap({"layouts", "--json"});
  ASSERT_EQ(run.code, 0) << run.err;
  const auto doc = nlohmann::json::parse(run.out);
  // Name and version identify the document for programs that read it, so a change to either is a
  // change for them.
  EXPECT_EQ(doc["format"], "zenovar-layouts");
  EXPECT_EQ(doc["version"], 1);
  ASSERT_EQ(doc["layouts"].size(), Layouts().size());
  // Layouts and fields are matched by position, so the JSON must keep the core's order as well as
  // its contents.
  for (std::size_t i = 0; i < Layouts().size(); ++i) {
    const LayoutInfo& layout = Layouts()[i];
    const auto& l = doc["layouts"][i];
    EXPECT_EQ(l["name"], std::string(layout.Name));
    EXPECT_EQ(l["label"], std::string(layout.MenuLabel));
    // Fatal, so the loop below never indexes past the fields the document holds.
    ASSERT_EQ(l["fields"].size(), layout.Fields.size());
    for (std::size_t f = 0; f < layout.Fields.size(); ++f) {
      const Field& field = *layout.Fields[f];
      const auto& j = l["fields"][f];
      EXPECT_EQ(j["name"], std::string(field.Name));
      EXPECT_EQ(j["label"], std::string(field.Label));
      // The key is left out when a field is asked unconditionally, instead of being present with
      // an empty text.
      EXPECT_EQ(j.contains("askedWhen"), !field.AskedWhen.empty());
      if (field.Type == Field::Kind::Choice) {
        EXPECT_EQ(j["kind"], "choice");
        EXPECT_EQ(j["choices"].size(), field.Options.size());
        // A choice field starts with its first option, and the JSON gives that option's name, not
        // its position.
        EXPECT_EQ(j["first"], std::string(field.Options[0].Name));
      } else {
        EXPECT_EQ(j["kind"], "number");
        // A minimum is a number exactly when it refers to no other field; otherwise the JSON holds
        // the rule as text, as the radius check below shows for a maximum.
        EXPECT_EQ(j["min"].is_number(), field.Min.Of == nullptr);
      }
    }
  }
  // A bound worked out from an earlier field is its rule, as the table shows it.
  const auto& radius = doc["layouts"][0]["fields"][4];
  // Confirms that index 4 of the first layout is the expected field before its rules are checked;
  // adding a field ahead of it would shift these indexes.
  EXPECT_EQ(radius["name"], "homeworld-radius");
  EXPECT_EQ(radius["max"], "size-of-map / 2 - 100");
  EXPECT_EQ(radius["askedWhen"], "homeworlds = circle");
  EXPECT_EQ(doc["layouts"][0]["fields"][3]["choices"][1]["label"], "random") << "the window's padding is not the label";
}

TEST(Shell, ASearchWhoseRunsEndSaysNothingOnStandardError) {
  // (Runs that stop at the budget are named with their loop in Search's tests.)
  EXPECT_EQ(Zvmap({"search", "circle", "--planets", "200", "--count", "5"}).err, "");
}

TEST(Shell, CompletionScriptsKnowEveryCommandLayoutAndOption) {
  for (const char* shell : {"bash", "zsh", "fish"}) {
    SCOPED_TRACE(shell);
    const ZvmapRun run = Zvmap({"completion", shell});
    ASSERT_EQ(run.code, 0) << run.err;
    for (const LayoutInfo& layout : Layouts()) {
      // The path form "zvmap/generate/circle" must appear in all three scripts, which ties each
      // layout to its command instead of matching a bare word.
      EXPECT_NE(run.out.find("zvmap/generate/" + std::string(layout.Name)), std::string::npos) << layout.Name;
      // Field names are looked for anywhere in the script, without dashes, as fish writes long
      // options by name alone.
      for (const Field* field : layout.Fields) EXPECT_NE(run.out.find(std::string(field->Name)), std::string::npos);
    }
    // Options of other commands, plus "symmetrical", which is a value and not an option, so the
    // scripts must complete choices as well.
    for (const char* word : {"no-clobber", "format", "territory", "merge", "symmetrical"})
      EXPECT_NE(run.out.find(word), std::string::npos) << word;
  }
  const ZvmapRun wrong = Zvmap({"completion", "tcsh"});
  // An unknown shell is a usage error, and the message lists the three accepted names.
  EXPECT_EQ(wrong.code, 2);
  EXPECT_EQ(wrong.err, "zvmap: completion: tcsh is not bash, zsh or fish\n");
}

}  // namespace
}  // namespace zv::test
