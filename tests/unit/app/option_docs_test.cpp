// --help, the README's list of options and the man page's OPTIONS are all made from the
// launcher's one table of options: the README and the man page must say what the table says.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/OptionTable.h"

namespace fjv {
namespace {

std::string SourceFile(const std::string& name) {
  std::ifstream in(std::string(FJV_SOURCE_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The text from just after `begin` up to `end`, or "" when either is missing.
std::string Between(const std::string& text, const std::string& begin, const std::string& end) {
  const auto a = text.find(begin);
  if (a == std::string::npos) return {};
  const auto b = text.find(end, a + begin.size());
  if (b == std::string::npos) return {};
  return text.substr(a + begin.size(), b - a - begin.size());
}

TEST(OptionDocs, TheReadmeListsTheOptionsAsHelpDoes) {
  const std::string readme = SourceFile("README.md");
  ASSERT_NE(readme, "");
  EXPECT_EQ(Between(readme, "## Running the program\n\n```\n", "```\n"), UsageText())
      << "README.md's block under \"Running the program\" must be what --help prints";
}

TEST(OptionDocs, TheManPageListsTheOptionsOfTheTable) {
  const std::string man = SourceFile("docs/fjordvue.1");
  ASSERT_NE(man, "");
  // Up to the line break before the next section.
  EXPECT_EQ(Between(man, "\n.SH OPTIONS\n", "\n.SH ") + "\n", ManPageOptions())
      << "docs/fjordvue.1's OPTIONS must be, in troff:\n"
      << ManPageOptions();
}

TEST(OptionDocs, EveryOptionIsTakenAndSaidUnderItsName) {
  const std::string usage = UsageText();
  for (const OptionSpec& o : OptionTable()) {
    const std::string name = o.name;
    std::string troff;
    for (const char c : name) troff += c == '-' ? std::string("\\-") : std::string(1, c);
    const std::string man = o.man;
    EXPECT_NE(man.substr(0, man.find('\n')).find(troff), std::string::npos) << name << ": the man page's heading";
    EXPECT_NE(usage.find(" " + name + (o.value ? std::string(" ") + o.value : std::string())), std::string::npos)
        << name << ": the usage";
    if (!o.apply) continue;
    // The parser knows it by that name, and asks for its value where it takes one.
    const ParseResult alone = ParseArgs({name});
    EXPECT_EQ(alone.error.find("unknown option"), std::string::npos) << name;
    if (o.value) {
      EXPECT_EQ(alone.error, name + " needs a value");
    }
  }
  // The limits the usage states are those the options keep.
  EXPECT_NE(usage.find("at most " + std::to_string(kMaxScreenSide) + " a side"), std::string::npos);
  EXPECT_NE(usage.find("1 to " + std::to_string(kMaxHoldSeconds) + " "), std::string::npos);
  EXPECT_NE(usage.find("most " + std::to_string(kMaxEventsFileBytes >> 20) + " MiB"), std::string::npos);
}

}  // namespace
}  // namespace fjv
