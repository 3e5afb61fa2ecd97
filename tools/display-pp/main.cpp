// display-pp: what the display post-processing library reports, and its conversions by hand.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "commands.h"
#include "output.h"

namespace {

constexpr char kUsage[] =
    "usage: display-pp COMMAND [OPTIONS]\n"
    "\n"
    "  report [--json] [--device DIR | --sysfs DIR] [--prop KEY=VALUE ...]\n"
    "      what the library says about this device (or an emulated one)\n"
    "  ranges [--json]\n"
    "      the native ranges of the global and memory-colour settings\n"
    "  encode v1|v2 [--hue N] [--sat N] [--val N] [--cont N] [--thresh N] [--floor]\n"
    "         [--disable] [--current H,S,V,C,T] [--bits 0xN] [--record FILE|-] [--json]\n"
    "      native settings to kernel words; v1 needs the hardware revision (--device)\n"
    "  encode mem --zone skin|sky|foliage [--hue N] [--sat N] [--val N] [--record FILE|-]\n"
    "  decode v1 W0..W3 | decode v2 W0..W19 | decode mem [--zone Z] WORDS [--json]\n"
    "      kernel words (hex, or --file FILE, or - for standard input) to settings\n"
    "  demo [--device DIR]\n"
    "      a display service's typical request, call by call\n";

// Everything the tool prints goes out here, checked as cat checks it: a full disk or a closed
// standard output is a failure, not a silent success.
int finish(int status) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout) != 0) {
    const int error = errno;
    (void)std::fprintf(stderr, "display-pp: write error: %s\n",
                       dpp::tool::system_error_text(error).c_str());
    return dpp::tool::kExitFailure;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace dpp::tool;
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "help") == 0) {
    (void)std::fputs(kUsage, argc < 2 ? stderr : stdout);  // a failed write shows in finish()
    return finish(argc < 2 ? kExitUsage : kExitOk);
  }
  const std::string command = argv[1];
  std::string out;
  int status;
  if (command == "report") {
    status = run_report(argc, argv, out);
  } else if (command == "ranges") {
    status = run_ranges(argc, argv, out);
  } else if (command == "encode") {
    status = run_encode(argc, argv, out);
  } else if (command == "decode") {
    status = run_decode(argc, argv, out);
  } else if (command == "demo") {
    status = run_demo(argc, argv, out);
  } else {
    out = "unknown command " + command;
    status = kExitUsage;
  }
  if (status == kExitUsage) {
    // Nothing is left to tell when standard error itself can't be written.
    (void)std::fprintf(stderr, "display-pp: %s\n(display-pp --help lists the commands)\n",
                       out.c_str());
    return status;
  }
  (void)std::fputs(out.c_str(), stdout);  // a failed write shows in finish()
  return finish(status);
}
