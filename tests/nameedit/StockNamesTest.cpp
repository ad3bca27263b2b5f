// What the duplicate check reports on the stock names.
#include <gtest/gtest.h>

#include <string>

#include "common/StockNames.h"
#include "nameedit/NameCommands.h"
#include "platform/console/MemoryBackend.h"

namespace zv::nameedit {
namespace {

// Pads with spaces to NameLength, the form in which the report prints a name.
std::string Padded(std::string name) {
  name.resize(NameLength, ' ');
  return name;
}

TEST(StockNames, DuplicateCheckReportsExactlyTheFourPairsInOrder) {
  con::MemoryBackend backend;
  // Queued before the check starts, since its report ends by asking for a key.
  backend.Key(' ');
  con::Console console(backend);
  CheckDuplicateNames(StockNames(), console);
  const con::TextScreen& report = backend.LastFrame();
  EXPECT_EQ(TrimName(report.RowText(1)), "Checking for duplicate names...");
  // Of the 29 characters, nine are the two numbers with their signs and 20 the padded name. Rows
  // follow the larger number of each pair, so 85=111 comes before 80=120.
  EXPECT_EQ(report.RowText(2).substr(0, 29), " 26= 28: " + Padded("Taulus"));
  EXPECT_EQ(report.RowText(3).substr(0, 29), " 85=111: " + Padded("Fornax"));
  EXPECT_EQ(report.RowText(4).substr(0, 29), " 80=120: " + Padded("Lacerta"));
  EXPECT_EQ(report.RowText(5).substr(0, 29), "175=178: " + Padded("Carillon"));
  EXPECT_EQ(TrimName(report.RowText(6)), "Done.");
  EXPECT_EQ(TrimName(report.RowText(7)), "Press any key...");
}

}  // namespace
}  // namespace zv::nameedit
