#pragma once
// The launcher's options, each written once: what it takes, and how --help, the README and the
// man page say it. Those three are made from this table (the tests hold the README and the man
// page to it).
#include <span>
#include <string>

#include "app/CommandLine.h"

namespace fjv {

struct OptionSpec {
  // "--screen"; or a switch of the program's ("/S"), which the launcher only documents.
  const char* name;
  // How the usage writes the option's value ("WxH"); null when it takes none.
  const char* value;
  // The usage's words, lines apart by '\n'; "" for none; null: said on the line of the option
  // before ("--help, --version").
  const char* help;
  // The man page's entry in troff, its heading first.
  const char* man;
  // Takes the option's value into the options: an error or "". Null for the program's switches.
  std::string (*apply)(LaunchOptions& options, const std::string& value);
};

std::span<const OptionSpec> OptionTable();

// The usage text (--help, the README's list of options) comes from CommandLine.h's UsageText.
// The man page's OPTIONS section: each entry of the table after its ".TP".
std::string ManPageOptions();

}  // namespace fjv
