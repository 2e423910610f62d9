// fontconfig loses a few hundred bytes while it parses its configuration, once per process;
// the leak checker of sanitized builds is told so rather than failing every test that draws text.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the name the leak checker looks for
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
