// SPDX-License-Identifier: Apache-2.0
// display-pp: what the display post-processing library reports, and its conversions by hand.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <android/log.h>

#include "args.h"
#include "cli.h"
#include "commands.h"
#include "completion.h"
#include "output.h"

namespace {

using namespace dpp::tool;

// Standard output, checked as cat checks it: a full disk or a closed standard output is trouble
// (status 2, as cmp and diff give it), never a silent success, and never status 1, which says
// the library failed or the records differ.
int write_out(const std::string& text, int status) {
  const size_t written = std::fwrite(text.data(), 1, text.size(), stdout);
  if (written != text.size() || std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    const int error = errno;
    (void)std::fprintf(stderr, "display-pp: write error: %s\n", system_error_text(error).c_str());
    return kExitUsage;
  }
  return status;
}

// A mistake in the command line points at the help; trouble with an input (kExitTrouble) is
// no mistake in the usage, and is said alone. Both are status 2.
int usage_error(const std::string& message, const char* command, bool usage = true) {
  // Nothing is left to tell when standard error itself can't be written.
  (void)std::fprintf(stderr, "display-pp: %s\n", message.c_str());
  if (usage) {
    (void)std::fprintf(stderr, "(display-pp help%s%s shows the usage)\n",
                       *command != '\0' ? " " : "", command);
  }
  return kExitUsage;
}

int run(const std::string& name, const Args& args, std::string& out) {
  if (name == "report") return run_report(args, out);
  if (name == "ranges") return run_ranges(args, out);
  if (name == "encode") return run_encode(args, out);
  if (name == "decode") return run_decode(args, out);
  if (name == "diff") return run_diff(args, out);
  if (name == "sweep") return run_sweep(args, out);
  return run_demo(args, out);
}

// The tool's own options and help, which no command takes: a status, or -1 for a command.
int tool_option(const std::string& name, int argc, char** argv) {
  if (name == "--help" || name == "-h") return write_out(overview(), kExitOk);
  if (name == "--version") {
    // --version prints one line of text and takes nothing after it (--json included).
    if (argc > 2) return usage_error("--version takes no options: " + shown(argv[2]), "");
    return write_out(std::string("display-pp ") + version() + "\n", kExitOk);
  }
  // Made from the same description as the help, at build time, for installation.
  if (name == "--man") return write_out(man_page(), kExitOk);
  // The bash completion asks what may come next: --complete INDEX WORD...
  if (name == "--complete" && argc >= 3) {
    const std::vector<std::string> words(argv + 3, argv + argc);
    std::string out;
    for (const std::string& word : completion(std::strtoul(argv[2], nullptr, 10), words)) {
      out += word + "\n";
    }
    return write_out(out, kExitOk);
  }
  if (name == "help") {
    // "help", "help --help" and "help -h" all show the overview, which is help's own usage.
    if (argc == 2) return write_out(overview(), kExitOk);
    if (argc == 3 && (std::strcmp(argv[2], "--help") == 0 || std::strcmp(argv[2], "-h") == 0)) {
      return write_out(overview(), kExitOk);
    }
    const CommandSpec* command = find_command(argv[2]);
    if (command == nullptr || argc > 3) {
      return usage_error(argc > 3 ? "help takes one command" : "unknown command " + shown(argv[2]),
                         "");
    }
    return write_out(command_help(*command), kExitOk);
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  // "--" ends the options, the tool's own too: "display-pp -- report" runs report.
  if (argc >= 2 && std::strcmp(argv[1], "--") == 0) {
    ++argv;
    --argc;
  }
  if (argc < 2) {
    (void)std::fputs(overview().c_str(), stderr);
    return kExitUsage;
  }
  const std::string name = argv[1];
  const int tool_status = tool_option(name, argc, argv);
  if (tool_status >= 0) return tool_status;
  const CommandSpec* command = find_command(name);
  if (command == nullptr) {
    return usage_error("unknown command " + shown(name) + suggestion(name, command_names()), "");
  }

  Args args;
  std::string out;
  std::string error = parse_args(argc, argv, 2, *command, args);
  if (!error.empty()) return usage_error(error, command->name);
  if (args.help) return write_out(command_help(*command), kExitOk);

    // The library's log lines are shown once, in the report (JSON "log") and in the failures they
    // explain; standard error holds the tool's own notes. The host log library would copy every
    // line there too, unless asked to with --log. (A device's log goes to logcat instead.)
#if !defined(__ANDROID__)
  if (!args.log) __android_log_set_minimum_priority(ANDROID_LOG_SILENT);
#endif
  const int status = run(name, args, out);
  for (const std::string& line : take_notes()) {
    (void)std::fprintf(stderr, "display-pp: note: %s\n", line.c_str());
  }
  for (const std::string& line : take_failure_lines()) {
    (void)std::fprintf(stderr, "display-pp: %s\n", line.c_str());
  }
  if (status == kExitUsage || status == kExitTrouble) {
    return usage_error(out, command->name, status == kExitUsage);
  }
  return write_out(out, status);
}
