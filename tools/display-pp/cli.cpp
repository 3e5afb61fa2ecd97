// SPDX-License-Identifier: Apache-2.0
#include "cli.h"

#include <cstdio>
#include <iterator>
#include <type_traits>

#include "display_pp.h"
#include "help_facts.h"
#include "private/mem_zones.h"

namespace dpp::tool {
namespace {

// The rows' kinds, each with its value's field.
OptionSpec flag(const char* name, bool Args::*field, const char* help) {
  return {name, OptionKind::kFlag, field, help};
}
OptionSpec integer(const char* name, std::optional<int32_t> Args::*field, const char* metavar,
                   const char* help) {
  return {name, OptionKind::kInteger, field, help, metavar};
}
OptionSpec mask(const char* name, std::optional<Mask> Args::*field, const char* help) {
  return {name, OptionKind::kMask, field, help, "MASK"};
}
OptionSpec choice(const char* name, std::optional<std::string> Args::*field,
                  std::vector<std::string> (*choices)(), const char* help) {
  OptionSpec option{name, OptionKind::kChoice, field, help};
  option.choices = choices;
  return option;
}
OptionSpec folder(const char* name, std::optional<std::string> Args::*field, const char* metavar,
                  const char* help) {
  return {name, OptionKind::kFolder, field, help, metavar};
}
template <typename Field>
OptionSpec input(const char* name, Field field, const char* help) {
  OptionSpec option{name, OptionKind::kInput, field, help};
  option.repeatable = std::is_same_v<Field, std::vector<std::string> Args::*>;
  return option;
}
OptionSpec text(const char* name, std::optional<std::string> Args::*field, const char* metavar,
                const char* help) {
  return {name, OptionKind::kText, field, help, metavar};
}
OptionSpec assignment(const char* name, std::vector<std::string> Args::*field, const char* help) {
  OptionSpec option{name, OptionKind::kAssignment, field, help, "KEY=VALUE"};
  option.repeatable = true;
  return option;
}

const OptionSpec kHelp = flag("help", &Args::help, "show this command's help (also -h)");
const OptionSpec kJson =
    flag("json", &Args::json, "print one JSON object (its schema: json.md) instead of text");
const OptionSpec kDevice =
    folder("device", &Args::device, "DIR|example",
           "emulate a device: DIR/{DISPLAY_PP_CAPS_NODE_LEAF}, DIR/{DISPLAY_PP_SPLIT_NODE_LEAF} "
           "and DIR/build.prop; example: the built-in one")
        .in_group(OptionGroup::kNodes)
        .excluding("sysfs", "both hold the driver's nodes");
const OptionSpec kSysfs =
    folder("sysfs", &Args::sysfs, "DIR", "read the driver's nodes from DIR instead")
        .in_group(OptionGroup::kNodes)
        .excluding("caps", "both are the capability node")
        .excluding("split", "both are the split node");
const OptionSpec kProp = assignment("prop", &Args::props, "set a build property (repeatable)")
                             .in_group(OptionGroup::kProperties);
const OptionSpec kPropFile =
    input("prop-file", &Args::prop_files,
          "build properties: KEY=VALUE lines, or adb shell getprop's [key]: [value] (repeatable)")
        .in_group(OptionGroup::kProperties);
const OptionSpec kCaps =
    input("caps", &Args::caps,
          "the capability node's text (adb shell cat .../{DISPLAY_PP_CAPS_NODE_LEAF})")
        .in_group(OptionGroup::kNodes);
const OptionSpec kSplit =
    input("split", &Args::split,
          "the split node's text (adb shell cat .../{DISPLAY_PP_SPLIT_NODE_LEAF})")
        .in_group(OptionGroup::kNodes);
const OptionSpec kLog = flag(
    "log", &Args::log, "also copy the library's log lines to standard error, as the host log does");
const OptionSpec kFormat =
    choice("format", &Args::format, encoding_names,
           "records as a hex dump (default) or as their raw little-endian bytes");

// The generations an option is for, where not every one.
constexpr char kGlobal[] = "v1 v2";
// These lists are words separated by single spaces, which word_in matches whole: "v2" is in "v1
// v2", "mem" is not. An option whose list is nullptr is for every generation.
constexpr char kMem[] = "mem";

// A command's own options, then the device emulation's, --json and --help, in the order the help
// lists them.
std::vector<OptionSpec> with_device_options(std::vector<OptionSpec> own, bool json = true,
                                            const char* generations = nullptr) {
  // Each option is copied by value, so setting its generations leaves the shared constant as it
  // was. encode and sweep pass kGlobal, which keeps the device options away from mem; report and
  // demo pass nothing, so theirs carry no restriction.
  for (OptionSpec option : {kDevice, kSysfs, kCaps, kSplit, kPropFile, kProp, kLog}) {
    option.generations = generations;
    own.push_back(option);
  }
  // Added after the loop, so --json and --help keep their own generations (none set) and stay
  // valid for mem where the device options are not. demo passes false, having no JSON form.
  if (json) own.push_back(kJson);
  own.push_back(kHelp);
  return own;
}

// Shown under the help of a command that has --device, and once in the man page as its own
// section. The line breaks here are not final: within_columns fills the paragraph anew and the man
// page reader does the same.
constexpr char kDeviceOptions[] =
    "The device: --device DIR (its nodes and its build.prop), --device example (the built-in\n"
    "example device, {EXAMPLE_DEVICE}), or --sysfs DIR (the nodes only). --caps and --split\n"
    "take a node's text (adb shell cat {DISPLAY_PP_CAPS_NODE_PATH} > caps.txt), over a\n"
    "device's nodes; each --prop-file takes KEY=VALUE lines or a whole adb shell getprop dump\n"
    "(UTF-8 or UTF-16), of which only the keys the library reads count, a later file over an\n"
    "earlier one; each --prop KEY=VALUE goes over them all.\n";

// The byte sizes follow from 4-byte words: 4 words are 16 bytes, 20 words are 80, a 5-word block
// is 20. Five global words fill 0-4, so the zones start at 5, 10 and 15. These figures are
// literals, while decode's details take the zone positions from placeholders; a change of layout
// has to be made in both.
constexpr char kRecordFormat[] =
    "Records. A hex dump holds the record's 32-bit words in order, 0x optional, separated by\n"
    "white space or commas, with comments:\n"
    "'#' starts one, which runs to the end of the line. A v1 record\n"
    "(pa_ker_params) is 4 words: hue_word, sat_word, val_word, cont_word. A v2 record\n"
    "(pa_v2_ker_params) is 20 words: flags, hue_word, sat_word, val_word, cont_word, then the\n"
    "skin block at words 5-9, sky at 10-14 and foliage at 15-19, each hue_adjust,\n"
    "sat_val_adjust, hue_zone, sat_zone, val_zone. With --format bin a record is its raw\n"
    "little-endian bytes as a client holds it in memory: 16 bytes for v1, 80 for v2, 20 for a\n"
    "lone memory-colour block. FILE may be - for standard input; input is read up to 64 KiB.\n";

// The lines indented by two spaces are a list: within_columns does not join them to the prose
// around them, and roff_prose sets each one unfilled. Without the indent they would run together
// into one paragraph.
constexpr char kChangeBits[] =
    "Change bits (--bits gives the word outright; otherwise the settings given set them):\n"
    "  {PA_NATIVE_HUE:x} hue   {PA_NATIVE_SAT:x} saturation   {PA_NATIVE_VAL:x} value   "
    "{PA_NATIVE_CONT:x} contrast\n"
    "  {PA_NATIVE_SAT_THRESH:x} saturation threshold   {PA_NATIVE_SAT_FLOOR:x} saturation floor\n"
    "  {PA_NATIVE_DISABLE:x} disable (overrides every other bit)\n"
    "  zones (mem): {PA_NATIVE_MEM_SKIN:x} skin, {PA_NATIVE_MEM_SKY:x} sky, "
    "{PA_NATIVE_MEM_FOLIAGE:x} foliage; the first one wins\n"
    "A setting whose bit --bits leaves out has no effect: v1 and v2 then take that field from\n"
    "--current. --current H,S,V,C,T gives the settings in force (hue, saturation, value,\n"
    "contrast, threshold; all 0 by default): the source of every field whose bit is clear.\n"
    "Numbers: every setting, offset and mask is decimal, or hex after 0x, a setting with its\n"
    "sign either way (-0x1e is -30); --bits 16 is 0x10, and is said so; record words are\n"
    "always hex, 0x optional.\n";

const std::vector<CommandSpec> kCommands = {
    {"report",
     "report [--device DIR|example | --sysfs DIR] [--caps FILE] [--split FILE]\n"
     "       [--prop-file FILE] [--prop KEY=VALUE ...] [--json]",
     "what the library says about this device (or an emulated one)", with_device_options({}),
     "Each query's answer, as the library returned it. A getter that failed (or PA v2 without\n"
     "a revision) shows the library's own reason, its log lines; a query that answered but\n"
     "logged on the way shows the lines beneath its answer. Where the capability node gave no\n"
     "revision, the tool reads it as the library does and says why. Given one node's text\n"
     "without the other's, a query that needed the other says \"not given\". Exits with\n"
     "status 1 when a query failed, after printing the whole report.\n",
     "", nullptr, true},
    {"ranges",
     "ranges [--json]",
     "the native ranges of the global and memory-colour settings",
     {kJson, kHelp},
     "Hues are in degrees; saturation, value, contrast and the threshold on a native scale of\n"
     "{PA_NATIVE_FULL_SCALE}. A setting outside its range is clamped to it. The saturation "
     "floor is not a setting:\n"
     "--floor writes the generation's floor code, and the encoder writes {PA_SAT_FLOOR_NATIVE} "
     "back as the\n"
     "saturation in force.\n"},
    {"encode", "encode v1|v2|mem [SETTINGS] [OPTIONS]",
     "native settings into kernel words, with what those words read back as",
     with_device_options(
         {integer("hue", &Args::hue, "N",
                  "hue: {PA_GLB_HUE_MIN}..{PA_GLB_HUE_MAX} degrees (v1, v2), "
                  "{PA_MEM_HUE_MIN}..{PA_MEM_HUE_MAX} (mem)"),
          integer("sat", &Args::sat, "N",
                  "saturation: {PA_GLB_SAT_MIN}..{PA_GLB_SAT_MAX} (v1, v2), "
                  "{PA_MEM_SAT_MIN}..{PA_MEM_SAT_MAX} (mem)"),
          integer("val", &Args::val, "N",
                  "value: {PA_GLB_VAL_MIN}..{PA_GLB_VAL_MAX} (v1, v2), "
                  "{PA_MEM_VAL_MIN}..{PA_MEM_VAL_MAX} (mem)"),
          integer("cont", &Args::cont, "N",
                  "contrast: {PA_GLB_CONT_MIN}..{PA_GLB_CONT_MAX} (v1, v2)")
              .for_generations(kGlobal),
          integer("thresh", &Args::thresh, "N",
                  "saturation threshold: {PA_GLB_SAT_THRESH_MIN}..{PA_GLB_SAT_THRESH_MAX} (v1, v2)")
              .for_generations(kGlobal),
          flag("floor", &Args::floor, "force saturation to the generation's floor code (v1, v2)")
              .for_generations(kGlobal),
          flag("disable", &Args::disable, "disable global adjustment (v1, v2)")
              .for_generations(kGlobal),
          text("current", &Args::current, "H,S,V,C,T|record",
               "the settings in force (v1, v2); record: what --record decodes to (v2)")
              .for_generations(kGlobal),
          mask("bits", &Args::bits, "the change bits (v1, v2) or the zone selector (mem) outright"),
          choice("zone", &Args::zone, zone_names, "the memory-colour zone (mem)")
              .for_generations(kMem),
          input("record", &Args::record,
                "the v2 record to update in place (v2, mem); zeros otherwise")
              .for_generations("v2 mem"),
          kFormat,
          choice("out-format", &Args::out_format, encoding_names,
                 "how --words writes the record (--format's by default)"),
          flag("words", &Args::words,
               "print only the record's words, as a dump another command reads")},
         true, kGlobal),
     "v1 rewrites all four words and needs the hardware revision (a device option): on\n"
     "revision {PA_V1_HUE_SHIFT_REVISION:x} positive hues are written one turn lower. v2 "
     "updates the record in\n"
     "place, only the fields whose change bit is set. mem encodes the chosen zone's block of a\n"
     "v2 record and always encodes hue, saturation and value.\n"
     "Settings outside their range are clamped, and the clamped value is what is encoded and\n"
     "written back; a note on standard error says so.\n"
     "\n"
     "Read back. Some encodings do not read back as they were written, by design of the\n"
     "driver's scales: every division truncates toward zero (a value may come back one step\n"
     "nearer zero); the v1 threshold is written on {PA_KER_SIGNED_STEPS} steps and read on "
     "{PA_KER_THRESH_STEPS} (100 reads as\n"
     "49); v2 negative saturation is written on {PA_V2_NEG_SAT_STEPS} steps and read on "
     "{PA_KER_SIGNED_STEPS} (-50 reads as -25);\n"
     "the floor codes read back as -50 (v1) and -25 (v2), not {PA_SAT_FLOOR_NATIVE}. Each "
     "encode shows what its\n"
     "words read back as, and names the asymmetry where one applies.\n",
     "v1 v2 mem"},
    {"decode",
     "decode v1|v2|mem [WORDS... | - | --file FILE] [OPTIONS]",
     "kernel words into native settings",
     {input("file", &Args::file, "read the record from FILE (- for standard input)"),
      choice("zone", &Args::zone, zone_names,
             "v2: show only this zone; mem: decode this zone of a v2 record")
          .for_generations("v2 mem"),
      kFormat, kJson, kHelp},
     "v1 takes 4 words, v2 a whole record of 20: the global fields whose valid bit is set, and\n"
     "all three memory-colour zones (or the one --zone names). mem takes the 20 words of a v2\n"
     "record with --zone (skin at word {PA_MEM_SKIN_WORD_INDEX}, sky at {PA_MEM_SKY_WORD_INDEX}, "
     "foliage at {PA_MEM_FOLIAGE_WORD_INDEX}), or the 5 words of a lone\n"
     "block without it. A hue offset below one degree takes the default offset "
     "{PA_MEM_DEFAULT_HUE_OFFSET}, as the\n"
     "library does in the caller's record.\n",
     "v1 v2 mem"},
    {"diff",
     "diff v1|v2 A B [--registers] [--format hex|bin] [--json] [--exit-code | --quiet]",
     "two records: what changed, one line per setting",
     {flag("registers", &Args::registers,
           "the words that differ and what each record decodes to instead")
          .without_effect_beside("json", "the JSON holds the words and the settings"),
      kFormat, kJson.without_effect_beside("quiet", "nothing is printed"),
      flag("exit-code", &Args::exit_code,
           "exit with status 1 when the records differ, 0 when they are the same"),
      flag("quiet", &Args::quiet, "print nothing; exit with status 1 when the records differ"),
      kHelp},
     "Each setting that differs is one line, A's value then B's: the global settings (a field\n"
     "whose valid bit is clear shows as not valid), and for v2 each zone's hue, saturation,\n"
     "value and hue offset in degrees. A floor code and a hue shifted by revision "
     "{PA_V1_HUE_SHIFT_REVISION:x}\n"
     "are named, since they read back like other settings; a word that differs while no\n"
     "setting does (a zone's bounds, a flag bit, a floor code beside -50) is a line of its own.\n"
     "A and B are files, or - for standard input (for one of them). With --exit-code or\n"
     "--quiet the status tells the records apart, as cmp and git diff --exit-code do, for\n"
     "scripted checks of register dumps: 0 the same, 1 different, 2 a usage error.\n",
     "v1 v2"},
    {"sweep",
     "sweep v1|v2 hue|sat|val|cont|thresh [DEVICE OPTIONS] [--csv | --json]\n"
     "       sweep mem hue|sat|val [--zone ZONE] [--offset STEPS | --amount N] [--csv | --json]",
     "every value of one field through the encoder and back: code, word, read-back",
     with_device_options(
         {choice("zone", &Args::zone, zone_names, "the memory-colour zone (mem; skin by default)")
              .for_generations(kMem),
          integer(
              "offset", &Args::offset, "STEPS",
              "the zone's hue offset, 0..{PA_MEM_HUE_OFFSET_MASK} steps (mem; "
              "{PA_MEM_DEFAULT_HUE_OFFSET}, {PA_MEM_DEFAULT_OFFSET_DEGREES} degrees, by default)")
              .for_generations(kMem)
              .excluding("amount", "--amount sweeps the offset"),
          integer("amount", &Args::amount, "N",
                  "sweep the hue offset instead, at this setting (mem)")
              .for_generations(kMem),
          flag("csv", &Args::csv, "comma-separated values with a header line, for spreadsheets")
              .excluding("json", "a sweep prints one table")},
         true, kGlobal),
     "Each row is one setting, from a little below the field's native range to a little above\n"
     "it (so that the clamp shows), encoded alone into a zero record through the library's\n"
     "encoder: the setting, what the encoder wrote back as the setting in force, the register\n"
     "field's code, the whole register word, what the decoder reads that word back as, and\n"
     "the error (read back minus the setting); the notes column says {CONVERSION_NOTES}.\n"
     "v1 needs the hardware revision: without a\n"
     "device option the sweep runs on the built-in example device ({EXAMPLE_DEVICE})\n"
     "and says so in its header. mem sweeps one zone at one hue offset, or with\n"
     "--amount one setting at the first offset step of every whole degree "
     "0..{PA_MEM_MAX_OFFSET_DEGREES}, to show\n"
     "the gains against the offset.\n"
     "CSV columns: {SWEEP_COLUMNS}.\n"
     "encodings.md, the encoding atlas, draws every field's sweep as a plot.\n",
     "v1 v2 mem", "v1"},
    {"demo", "demo [DEVICE OPTIONS]", "a display service's typical request, call by call",
     with_device_options({}, false),
     "Without a device it runs on the built-in example device ({EXAMPLE_DEVICE}). It is a\n"
     "walk-through for people and has no JSON form. Exits with status 1, saying which call\n"
     "failed, when the device can't be used.\n",
     "", "*"},
    {"help", "help [COMMAND]", "this overview, or one command's whole usage", {}, ""},
};

// The help's width: a terminal's, and what a man page reader fits.
constexpr size_t kColumns = 80;
// Where an option's help starts, after "  --name METAVAR"; and what a usage line starts with.
constexpr size_t kHelpColumn = 29;
// Also a marker: within_columns knows a usage line by this prefix, and neither joins it to prose
// nor wraps it like prose.
constexpr char kUsage[] = "usage: ";
// sizeof counts the closing NUL, so 8 - 1 gives 7, the column where a carried-on usage line
// resumes.
constexpr size_t kUsageLength = sizeof(kUsage) - 1;

void append_options(std::string& out, const CommandSpec& command) {
  if (command.options.empty()) return;
  out += "\nOptions:\n";
  for (const OptionSpec& option : command.options) {
    std::string left = std::string("  --") + option.name;
    if (option.takes_value()) left += " " + option.value_name();
    char line[512];
    (void)std::snprintf(line, sizeof(line), "%-*s %s\n", static_cast<int>(kHelpColumn - 1),
                        left.c_str(), option.help);
    out += line;
  }
}

// Tests for --device alone, which stands for the whole set that with_device_options adds.
bool reads_device(const CommandSpec& command) {
  for (const OptionSpec& option : command.options) {
    if (std::string(option.name) == kDevice.name) return true;
  }
  return false;
}

// Picks the commands that take or write whole records, the ones that list --format. A new command
// of that kind must be named here to get the record section in its help.
bool is_coding(const CommandSpec& command) {
  const std::string name = command.name;
  return name == "encode" || name == "decode" || name == "diff";
}

// `text` with every line longer than kColumns broken at its last space that fits, the rest
// carried on indented as the line's kind asks: an option's help under the help column, a usage
// line under its first operand, other text under the line's own indent.
std::string within_columns(const std::string& raw) {
  // Prose (consecutive unindented lines, but a usage line) is one paragraph, filled anew.
  std::string text;
  bool in_prose = false;
  for (const std::string& line : split(raw, '\n')) {
    const bool prose = !line.empty() && line[0] != ' ' &&
                       line.compare(0, kUsageLength, kUsage) != 0 && line != "Options:";
    text += (in_prose && prose) ? " " + line : (text.empty() ? "" : "\n") + line;
    in_prose = prose;
  }
  if (!raw.empty() && raw.back() == '\n') text += "\n";

  std::string out;
  const std::vector<std::string> lines = split(text, '\n');
  for (size_t n = 0; n < lines.size(); ++n) {
    std::string line = lines[n];
    const size_t own_indent = line.find_first_not_of(' ');
    // An indented "label  text" line (a command and its summary) goes on under its text.
    size_t label_column = std::string::npos;
    if (own_indent != std::string::npos && own_indent > 0) {
      const size_t gap = line.find("  ", own_indent);
      if (gap != std::string::npos) label_column = line.find_first_not_of(' ', gap);
      if (label_column != std::string::npos && label_column > kColumns / 2) {
        label_column = std::string::npos;
      }
    }
    const size_t indent = line.compare(0, 4, "  --") == 0              ? kHelpColumn
                          : line.compare(0, kUsageLength, kUsage) == 0 ? kUsageLength
                          : own_indent == std::string::npos            ? 0
                          : label_column != std::string::npos          ? label_column
                                                                       : own_indent;
    while (line.size() > kColumns) {
      const size_t space = line.rfind(' ', kColumns);
      if (space == std::string::npos || space <= indent) break;  // one word too long: kept whole
      out += line.substr(0, space) + "\n";
      line = std::string(indent, ' ') + line.substr(line.find_first_not_of(' ', space));
    }
    out += line;
    if (n + 1 < lines.size() || text.back() == '\n') out += "\n";
  }
  return out;
}

// roff text: a backslash doubled, a leading dot or quote escaped, hyphens of options kept.
std::string roff(const std::string& plain) {
  // Facts go in before escaping, so that a hyphen or backslash in an inserted value is escaped
  // like the rest.
  const std::string text = with_facts(plain);
  std::string out;
  // The start of the argument counts as the start of a line, since the caller may put it there.
  bool line_start = true;
  for (const char c : text) {
    // roff reads a line that opens with a dot or an apostrophe as a request and would not print it
    // as text. The records text has such a line, "'#' starts one"; the zero-width \& in front
    // makes it ordinary text.
    if (line_start && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\') {
      // \e prints the escape character itself; a bare backslash would begin an escape sequence.
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
    line_start = c == '\n';
  }
  return out;
}

// Help prose as filled roff: a blank line starts a paragraph, and an indented line (a list of
// bits, say) keeps its own line.
std::string roff_prose(const std::string& text) {
  // Splits first and converts each line by itself, so a placeholder must not run across a line
  // break: with_facts would see only half of it.
  std::string out;
  for (const std::string& line : split(text, '\n')) {
    if (line.empty()) {
      out += ".PP\n";
    } else if (line[0] == ' ') {
      // .nf turns filling off and .fi turns it on again, for this one line. Adjacent indented
      // lines each get their own pair.
      out += ".nf\n" + roff(line) + "\n.fi\n";
    } else {
      // The line break kept here does not show on the page, as roff fills consecutive lines into
      // one paragraph.
      out += roff(line) + "\n";
    }
  }
  return out;
}

// Each form of a command's usage, whole: a synopsis line that goes on from the one above it is
// part of that form; one that starts with the command's name is a form of its own.
std::vector<std::string> synopses(const CommandSpec& command) {
  // For sweep, whose second line starts with "sweep mem", this gives two forms; for report, whose
  // second line starts with "[--prop-file", it gives one joined form.
  std::vector<std::string> forms;
  for (std::string line : split(command.synopsis, '\n')) {
    line.erase(0, line.find_first_not_of(' '));
    // The empty check comes first because the other branch needs a form to append to. The name is
    // matched as a prefix, so a continuation line must not begin with the command's name.
    if (forms.empty() || line.rfind(command.name, 0) == 0) {
      forms.push_back(line);
    } else {
      forms.back() += " " + line;
    }
  }
  return forms;
}

// One command's section: each form of its usage, its summary, its options and its details.
std::string man_command(const CommandSpec& command) {
  std::string out = std::string(".SS ") + command.name + "\n";
  for (const std::string& synopsis : synopses(command)) {
    out += ".HP 4\n" + roff("display-pp " + synopsis) + "\n";
  }
  out += ".PP\n" + roff(command.summary) + ".\n";
  for (const OptionSpec& option : command.options) {
    out += ".TP\n.B \\-\\-" + roff(option.name);
    if (option.takes_value()) out += " \\fI" + roff(option.value_name()) + "\\fR";
    out += "\n" + roff(option.help) + "\n";
  }
  if (command.details[0] != '\0') out += ".PP\n" + roff_prose(command.details);
  return out;
}

// The statuses, as cmp and diff give them, for the overview and the man page.
constexpr char kExitStatus[] =
    "0 done; 1 the library reported a failure, or (diff --exit-code, --quiet) the records\n"
    "differ; 2 trouble: a usage error, an unreadable input (nothing is printed on standard\n"
    "output then), or output that could not be written.\n";

// The man page after the commands and the exit status: examples that say what they print, and where
// the rest of the documentation is.
constexpr char kManTail[] =
    ".SH EXAMPLES\n"
    "What the library says about an emulated device, then as JSON for a script:\n"
    ".PP\n.nf\n"
    "display\\-pp report \\-\\-device example\n"
    "display\\-pp report \\-\\-sysfs DIR \\-\\-json | jq .hw_revision.value\n"
    ".fi\n.PP\n"
    "Saturation 60 into a v2 record, its words piped into the decoder:\n"
    ".PP\n.nf\n"
    "display\\-pp encode v2 \\-\\-sat 60 \\-\\-words | display\\-pp decode v2 \\-\n"
    ".fi\n.PP\n"
    "Every value of v2 saturation: its register code, its word and what it reads back as:\n"
    ".PP\n.nf\n"
    "display\\-pp sweep v2 sat\n"
    ".fi\n.PP\n"
    "The settings that differ between two register dumps, one line each:\n"
    ".PP\n.nf\n"
    "display\\-pp diff v2 before.hex after.hex\n"
    ".fi\n"
    ".SH SEE ALSO\n"
    "In the package's documentation folder, share/doc/display_pp: display\\-pp.md, this\n"
    "tool's guide with examples; json.md, the schema of the JSON output; encodings.md and\n"
    "its atlas folder, the encoding atlas that sweep's tables are drawn as; examples/devices,\n"
    "the example devices for \\-\\-device; and the licence. display_pp.h, the library's\n"
    "interface.\n";

}  // namespace

// Empty pieces in the middle are kept, but a closing separator adds none: "a\n\nb\n" gives "a", ""
// and "b", and "" gives no pieces at all. within_columns relies on the first and makes up for the
// second.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> pieces;
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find(separator, start);
    if (end == std::string::npos) end = text.size();
    pieces.push_back(text.substr(start, end - start));
    // Steps over the separator. After the last piece this is one past the size, which also ends
    // the loop.
    start = end + 1;
  }
  return pieces;
}

std::string joined(const std::vector<std::string>& pieces, const char* separator) {
  std::string out;
  for (const std::string& piece : pieces) out += (out.empty() ? "" : separator) + piece;
  return out;
}

std::vector<std::string> zone_names() {
  std::vector<std::string> names;
  for (const mem_zones::Zone& zone : mem_zones::kZones) names.emplace_back(zone.name);
  return names;
}

std::vector<std::string> encoding_names() {
  return std::vector<std::string>(std::begin(kEncodings), std::end(kEncodings));
}

// Puts a space round both the list and the word, so that the first and last words match like the
// middle ones and a part of a word does not: "v" is not found in "v1 v2 mem". An empty word is not
// found either, as the list has no two spaces in a row.
bool word_in(const char* words, const std::string& word) {
  const std::string list = std::string(" ") + words + " ";
  return list.find(" " + word + " ") != std::string::npos;
}

// "v1 v2 mem" with "or" becomes "v1, v2 or mem", and a single word comes back unchanged. The words
// must be separated by single spaces.
std::string spoken_list(const char* words, const char* conjunction) {
  std::string list = words;
  const size_t last = list.rfind(' ');
  if (last == std::string::npos) return list;
  std::string head = list.substr(0, last);
  // The search goes on two characters further, past the ", " just written. Starting at the same
  // place would find the new space again and add commas without end.
  for (size_t space = head.find(' '); space != std::string::npos;
       space = head.find(' ', space + 2)) {
    head.replace(space, 1, ", ");
  }
  // The tail is cut at the last space and so brings its own space after the conjunction.
  return head + " " + conjunction + list.substr(last);
}

OptionSpec OptionSpec::for_generations(const char* words) const {
  OptionSpec option = *this;
  option.generations = words;
  return option;
}

OptionSpec OptionSpec::in_group(OptionGroup g) const {
  OptionSpec option = *this;
  option.group = g;
  return option;
}

OptionSpec OptionSpec::excluding(const char* other, const char* why) const {
  OptionSpec option = *this;
  option.excludes.push_back({other, why});
  return option;
}

OptionSpec OptionSpec::without_effect_beside(const char* other, const char* why) const {
  OptionSpec option = *this;
  option.no_effect.push_back({other, why});
  return option;
}

std::string OptionSpec::value_name() const {
  if (metavar != nullptr) return metavar;
  if (kind == OptionKind::kInput) return "FILE|-";
  return choices != nullptr ? joined(choices(), "|") : std::string();
}

bool example_by_default(const CommandSpec& command, const std::string& generation) {
  if (command.example_by_default == nullptr) return false;
  return std::string(command.example_by_default) == "*" ||
         word_in(command.example_by_default, generation);
}

// An empty generation matches only an unrestricted option; a caller that wants them all has to
// test for that itself, as option_names does.
bool option_is_for(const OptionSpec& option, const std::string& generation) {
  return option.generations == nullptr || word_in(option.generations, generation);
}

const std::vector<CommandSpec>& commands() { return kCommands; }

// Names are matched exactly, with no abbreviations. The pointer is into the const table, so it
// stays valid after the call and the caller does not own it; nullptr means no such command.
const CommandSpec* find_command(const std::string& name) {
  for (const CommandSpec& command : kCommands) {
    if (name == command.name) return &command;
  }
  return nullptr;
}

std::vector<std::string> command_names() {
  std::vector<std::string> names;
  names.reserve(kCommands.size());
  for (const CommandSpec& command : kCommands) names.emplace_back(command.name);
  return names;
}

// Takes the name without its leading hyphens. The pointer is into command.options, so it lasts as
// long as that CommandSpec does. Generations are not looked at: an option found here may still be
// one that option_is_for turns down.
const OptionSpec* find_option(const CommandSpec& command, const std::string& name) {
  for (const OptionSpec& option : command.options) {
    if (name == option.name) return &option;
  }
  return nullptr;
}

// The names come back with their "--", unlike the ones find_option takes. An empty generation
// means no filter and lists every option of the command.
std::vector<std::string> option_names(const CommandSpec& command, const std::string& generation) {
  std::vector<std::string> names;
  for (const OptionSpec& option : command.options) {
    if (generation.empty() || option_is_for(option, generation)) {
      names.push_back(std::string("--") + option.name);
    }
  }
  return names;
}

// # turns its argument into text without expanding it first, so this must not be given a version
// macro directly: the result would be the macro's name.
#define DPP_TEXT(x) #x
// The extra layer is what expands the version macros: its parameters are replaced by their values
// before DPP_TEXT sees them. The pieces are adjacent string literals, which the compiler joins
// into one such as "1.2.3" for 1, 2 and 3.
#define DPP_VERSION_TEXT(major, minor, patch) \
  DPP_TEXT(major) "." DPP_TEXT(minor) "." DPP_TEXT(patch)
// Returns a string literal, built at compile time and valid for the whole run.
const char* version() {
  return DPP_VERSION_TEXT(DISPLAY_PP_VERSION_MAJOR, DISPLAY_PP_VERSION_MINOR,
                          DISPLAY_PP_VERSION_PATCH);
}
#undef DPP_VERSION_TEXT
#undef DPP_TEXT

// Does not call with_facts, so the summaries and the exit status text must hold no placeholders.
std::string overview() {
  std::string out = std::string(kUsage) + "display-pp COMMAND [OPTIONS]\n\nCommands:\n";
  for (const CommandSpec& command : kCommands) {
    // Names are padded to 9 characters, which puts the summaries in column 12. A name of more than
    // 9 would shift its own summary.
    char line[512];
    (void)std::snprintf(line, sizeof(line), "  %-9s %s\n", command.name, command.summary);
    out += line;
  }
  // Ends in a space and no newline, so that the exit status text follows on the same line and both
  // are wrapped as one paragraph.
  out +=
      "\ndisplay-pp help COMMAND (or COMMAND --help) shows a command's whole usage;\n"
      "display-pp --version the version. Exit status: ";
  out += kExitStatus;
  return within_columns(out);
}

// Each further section is added with a newline in front, which leaves the blank line that keeps
// its prose from being joined to the section above.
std::string command_help(const CommandSpec& command) {
  std::string out =
      kUsage + std::string("display-pp ") + command.synopsis + "\n\n" + command.summary + ".\n";
  append_options(out, command);
  if (command.details[0] != '\0') out += std::string("\n") + command.details;
  // The change bits go with encode alone, the command that has --bits.
  if (std::string(command.name) == "encode") out += std::string("\n") + kChangeBits;
  if (is_coding(command)) out += std::string("\n") + kRecordFormat;
  if (reads_device(command)) out += std::string("\n") + kDeviceOptions;
  // The facts must go in before wrapping: a placeholder and its value differ in length, so lines
  // measured earlier would break in the wrong places.
  return within_columns(with_facts(out));
}

// The fixed text here is roff already, with its hyphens escaped by hand, and does not go through
// roff(), which would escape the backslashes and the requests. Text shared with the terminal help
// does go through it, by way of roff_prose.
std::string man_page() {
  std::string out = std::string(".TH DISPLAY\\-PP 1 \"\" \"display_pp ") + version() +
                    "\" \"User Commands\"\n"
                    ".SH NAME\n"
                    "display\\-pp \\- the display post\\-processing library by hand\n"
                    ".SH SYNOPSIS\n"
                    ".B display\\-pp\n"
                    ".I COMMAND\n"
                    "[\\fIOPTIONS\\fR]\n"
                    ".SH DESCRIPTION\n"
                    "Shows what the display post\\-processing library reports about a device,\n"
                    "and runs its picture\\-adjustment conversions between native settings and\n"
                    "kernel words, both ways.\n"
                    ".SH OPTIONS\n"
                    ".TP\n.BR \\-\\-help \", \" \\-h\n"
                    "the overview of the commands; after a command, that command's whole usage\n"
                    ".TP\n.B \\-\\-version\n"
                    "the version\n"
                    ".SH COMMANDS\n";
  for (const CommandSpec& command : kCommands) out += man_command(command);
  // The sections shared by several commands stand here once, whereas command_help repeats them for
  // each command they concern.
  out += ".SH RECORDS\n" + roff_prose(kRecordFormat);
  out += ".SH DEVICE\n" + roff_prose(kDeviceOptions);
  out += ".SH CHANGE BITS\n" + roff_prose(kChangeBits);
  out += ".SH EXIT STATUS\n" + roff_prose(kExitStatus);
  // Appended as it is, being roff already; a placeholder put into it would be printed literally.
  return out + kManTail;
}

}  // namespace dpp::tool
