// display-pp: what the display post-processing library reports, and its conversions by hand.
#include <cstdio>
#include <cstring>
#include <string>

#include "commands.h"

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

}  // namespace

int main(int argc, char** argv) {
  using namespace dpp::tool;
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "help") == 0) {
    std::fputs(kUsage, argc < 2 ? stderr : stdout);
    return argc < 2 ? kExitUsage : kExitOk;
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
    std::fprintf(stderr, "display-pp: %s\n(display-pp --help lists the commands)\n", out.c_str());
    return status;
  }
  std::fputs(out.c_str(), stdout);
  return status;
}
