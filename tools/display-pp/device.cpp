// SPDX-License-Identifier: Apache-2.0
#include "device.h"

#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <tuple>

#include "input.h"
#include "output.h"
#include "private/display_pp_testing.h"
#include "property_text.h"
#include "scratch_device.h"
#include "scratch_dir.h"
#include "scratch_guard.h"
#include "text_decoding.h"

#include "private/platform_properties.h"

namespace dpp::tool {
namespace {

// The device whose properties the library's property reads see: the one being made, then the
// command's, which lives as long as the command's library calls.
const Device* g_answering = nullptr;

// The platform's limits, terminating zero included, so that what is emulated could be set.
constexpr size_t kPropertyKeyMax = DISPLAY_PP_STORE_KEY_MAX;
constexpr size_t kPropertyValueMax = DISPLAY_PP_STORE_VALUE_MAX;

// The platform's property_get contract: the value (or the default, or "") copied out with its
// terminator, and its length returned.
int emulated_property_get(const char* key, char* value, const char* default_value) {
  const auto found = g_answering->properties.find(key);
  const char* text = found != g_answering->properties.end() ? found->second.value.c_str()
                     : default_value != nullptr             ? default_value
                                                            : "";
  const size_t length = std::min(std::strlen(text), kPropertyValueMax - 1);
  std::memcpy(value, text, length);
  value[length] = '\0';
  return static_cast<int>(length);
}

// Nothing when `path` is a folder; otherwise what is wrong with it, for "KIND folder".
Problem folder_problem(const std::string& path, const char* kind) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) {
    return Problem::trouble(format("no such %s folder: ", kind) + shown(path));
  }
  if (!S_ISDIR(info.st_mode)) {
    return Problem::trouble(format("the %s folder is not a folder: ", kind) + shown(path));
  }
  return Problem();
}

// The build properties the library reads; every other key of a property file is no concern of
// the emulated device's.
#define DISPLAY_PP_TOOL_KEY(name, key) key,
constexpr const char* kLibraryKeys[] = {DISPLAY_PP_PROPERTIES(DISPLAY_PP_TOOL_KEY)};
#undef DISPLAY_PP_TOOL_KEY

bool library_reads(const std::string& key) {
  for (const char* known : kLibraryKeys) {
    if (key == known) return true;
  }
  return false;
}

// From the first source of properties on (a device's build.prop, a property file, a --prop),
// the library reads the emulated properties only: a dump without a key means the key is unset.
void emulate_properties(Device& device) {
  device.properties_given = true;
  g_answering = &device;
  display_pp_testing_set_property_reader(emulated_property_get);
}

// KEY=VALUE into the emulated properties, from the file `origin` or ("") from --prop. A file's
// keys that the library never reads are skipped (a getprop dump holds hundreds); a --prop one is
// said, since it was asked for and does nothing. A file that sets a key an earlier file set says
// so: the later one holds.
// A line of a file is trouble with that file; a --prop, a mistake in the command line.
Problem set_property(const std::string& assignment, const std::string& origin, Device& device) {
  const bool from_file = !origin.empty();
  const auto problem = [from_file](std::string text) {
    return from_file ? Problem::trouble(std::move(text)) : Problem(std::move(text));
  };
  const size_t equals = assignment.find('=');
  const std::string key = equals == std::string::npos ? "" : trimmed(assignment.substr(0, equals));
  if (key.empty()) {
    return problem((from_file ? "not KEY=VALUE: " : "--prop needs KEY=VALUE, not ") +
                   shown(assignment));
  }
  if (from_file && !library_reads(key)) return Problem();
  const std::string value = trimmed(assignment.substr(equals + 1));
  if (key.size() >= kPropertyKeyMax || value.size() >= kPropertyValueMax) {
    return problem(format("cannot emulate the property (a key of %zu or more bytes, or a value "
                          "of %zu or more): ",
                          kPropertyKeyMax, kPropertyValueMax) +
                   shown(assignment));
  }
  emulate_properties(device);
  if (!library_reads(key)) {
    const std::string known =
        joined(std::vector<std::string>(std::begin(kLibraryKeys), std::end(kLibraryKeys)), ", ");
    note("--prop " + shown(key) + " has no effect: the library reads only " + known);
    return std::string();
  }
  const auto earlier = device.properties.find(key);
  // A later file that sets a key again is said only when it changes the value.
  if (from_file && earlier != device.properties.end() && !earlier->second.origin.empty() &&
      earlier->second.origin != origin && earlier->second.value != value) {
    note(origin + ": " + key + "=" + escaped(value) + " over " + earlier->second.origin + "'s " +
         shown(earlier->second.value));
  }
  device.properties[key] = Device::Property{value, origin};
  // A value the library takes less of than it holds ("0x1", "2 levels") is said, from the
  // library's own reading.
  display_pp_testing_property_reading reading{};
  display_pp_testing_read_feature_property(key.c_str(), &reading);
  if (reading.set && static_cast<size_t>(reading.used) != value.size()) {
    const std::string where = from_file ? origin + ": " : std::string("--prop: ");
    note(where + key + "=" + escaped(value) + format(" reads as %d: ", reading.number) +
         (reading.used == 0 ? std::string("the library finds no number in it")
                            : "the library takes its number from " +
                                  shown(value.substr(0, static_cast<size_t>(reading.used)))));
  }
  return Problem();
}

Problem set_build_props(const std::string& text, const std::string& origin, Device& device) {
  emulate_properties(device);
  const PropertyText parsed = parse_property_text(text, origin);
  if (!parsed.error.empty()) return Problem::trouble(parsed.error);
  for (const std::string& skipped : parsed.notes) note(skipped);
  for (const PropertyLine& line : parsed.assignments) {
    const Problem problem = set_property(line.assignment, origin, device);
    if (!problem.empty()) return problem.after(format("%s:%d: ", origin.c_str(), line.number));
  }
  return Problem();
}

// A file of a device folder that the user named only through the folder: opened without
// blocking, refused unless a regular file, and nothing when it is not there.
Problem read_device_file(const std::string& path, const InputKind& kind,
                         std::optional<std::string>& text) {
  if (::access(path.c_str(), F_OK) != 0) return Problem();
  text.emplace();
  const InputKind unnamed{kind.what, kind.max_bytes, true, true};
  return read_source(path, unnamed, *text);
}

// The scratch folder of the nodes the tool lays out itself (the nodes' text, the built-in example
// device): made once, after every input was read, and removed at exit or on a fatal signal.
emulation::ScratchDevice* scratch_nodes(Problem& problem) {
  ScratchWindow window;  // until the folder is registered
  static emulation::ScratchDevice device("display-pp-nodes");
  if (!device.ok()) {
    const int why = errno;
    // Single-threaded, and nothing of the tool's sets the environment.
    const char* tmpdir = std::getenv("TMPDIR");  // NOLINT(concurrency-mt-unsafe)
    std::string error = "cannot make a scratch folder in " + shown(scratch::base_dir());
    if (tmpdir != nullptr && *tmpdir != '\0') error += " (TMPDIR)";
    problem = Problem::trouble(error + ": " + system_error_text(why));
    return nullptr;
  }
  remove_on_signal(device.path());
  return &device;
}

// The properties: the device's build.prop, then each --prop-file, then each --prop, a later one
// over an earlier one.
Problem read_properties(const Args& args, bool example, const std::string& folder, Device& device) {
  if (example) {
    for (const auto& [key, value] : emulation::example_build_props()) {
      std::string line = key;
      line += '=';
      line += value;
      Problem problem = set_build_props(line, "the example device's build.prop", device);
      if (!problem.empty()) return problem;
    }
  } else if (!folder.empty() && args.device) {
    std::optional<std::string> text;
    Problem problem = read_device_file(folder + "/build.prop", kPropertyInput, text);
    if (problem.empty() && text) {
      problem = set_build_props(*text, escaped(folder + "/build.prop"), device);
    }
    if (problem.empty() && !text) device.missing_build_prop = folder + "/build.prop";
    if (!problem.empty()) return problem;
  }
  for (const std::string& file : args.prop_files) {
    std::string text;
    Problem problem = read_source(file, kPropertyInput, text);
    // Named in notes as a line of text or JSON can hold it, whatever bytes the name has.
    if (problem.empty()) problem = set_build_props(text, escaped(input_name(file)), device);
    if (!problem.empty()) return problem;
  }
  for (const std::string& assignment : args.props) {
    Problem problem = set_property(assignment, std::string(), device);
    if (!problem.empty()) return problem;
  }
  return Problem();
}

struct NodeTexts {
  std::optional<std::string> caps;
  std::optional<std::string> split;
};

// The nodes' text the user gave, and a device folder's other node beside it.
Problem read_node_texts(const Args& args, const std::string& folder, NodeTexts& texts) {
  for (auto [given, text] :
       {std::pair{&args.caps, &texts.caps}, std::pair{&args.split, &texts.split}}) {
    if (!*given) continue;
    text->emplace();
    const std::string& source = **given;
    Problem unread = read_source(source, kNodeInput, **text);
    if (!unread.empty()) return unread;
    // Saved on a computer, the node may be UTF-16 or have CRLF line ends: the library reads it
    // as the phone holds it.
    std::string error;
    **text = decoded_text(**text, input_name(source), error);
    if (!error.empty()) return Problem::trouble(error);
  }
  if (folder.empty() || (!texts.caps && !texts.split)) return Problem();
  const bool caps_given = texts.caps.has_value();
  return read_device_file(
      folder + "/" + (caps_given ? emulation::kSplitNode : emulation::kCapsNode), kNodeInput,
      caps_given ? texts.split : texts.caps);
}

// The scratch nodes: the example's, then the text given over them.
Problem lay_out_nodes(bool example, const NodeTexts& texts, std::string& root) {
  Problem problem;
  emulation::ScratchDevice* scratch = scratch_nodes(problem);
  if (scratch == nullptr) return problem;
  if (example && !scratch->write_example()) {
    return Problem::trouble("cannot write the example device's nodes in " + shown(scratch->path()));
  }
  for (const auto& [node, text] : {std::pair{emulation::kCapsNode, &texts.caps},
                                   std::pair{emulation::kSplitNode, &texts.split}}) {
    if (*text && !scratch->write(node, **text)) {
      return Problem::trouble("cannot write the node in " + shown(scratch->path()));
    }
  }
  root = scratch->path();
  return Problem();
}

}  // namespace

std::optional<std::string> Device::property(const char* key) const {
  const auto found = properties.find(key);
  if (found == properties.end()) return std::nullopt;
  return found->second.value;
}

Problem open_device(const Args& args, Device& device) {
  const CommandSpec& command = *args.command;
  const std::string generation = args.positional.empty() ? std::string() : args.positional[0];
  device = Device{};
  device.any_option = args.device_option;
  const bool named_example = args.device == std::string(kExampleDevice);
  // The nodes decide the device: properties are set over whichever device that is.
  device.example = named_example || (example_by_default(command, generation) && !args.node_option);
  if (!command.reads_properties && (!args.props.empty() || !args.prop_files.empty())) {
    note(std::string(args.props.empty() ? "--prop-file" : "--prop") +
         " has no effect: " + command.name + " reads no build property");
  }
  std::string folder;
  for (auto [option, given] :
       {std::pair{"device", &args.device}, std::pair{"sysfs", &args.sysfs}}) {
    if (!*given || named_example) continue;
    folder = **given;
    Problem problem = folder_problem(folder, option);
    if (!problem.empty()) return problem;
  }

  // A folder's node the command line does not name is refused when it is no regular file,
  // whatever else is given: the same FIFO gives one verdict, read by the library or by the tool.
  if (!folder.empty()) {
    for (auto [given, leaf] : {std::pair{&args.caps, emulation::kCapsNode},
                               std::pair{&args.split, emulation::kSplitNode}}) {
      if (*given) continue;  // its text is given: the folder's is unused
      const std::string node = folder + "/" + leaf;
      struct stat info;
      if (::stat(node.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        return Problem::trouble("cannot read " + shown(node) + ": " + file_type(info.st_mode) +
                                ", not a regular file");
      }
    }
  }

  // Every input is read before anything is set up, so that a bad one leaves nothing behind.
  NodeTexts texts;
  Problem problem = read_node_texts(args, folder, texts);
  if (problem.empty()) problem = read_properties(args, device.example, folder, device);
  if (!problem.empty()) return problem;

  // The nodes: a folder as it is, or laid out here.
  std::string root = folder;
  if (device.example || texts.caps || texts.split) {
    problem = lay_out_nodes(device.example, texts, root);
    if (!problem.empty()) return problem;
  }
  // Each node by the name the user knows it by.
  for (auto [given, leaf, named] :
       {std::tuple{&args.caps, emulation::kCapsNode, &device.caps_named},
        std::tuple{&args.split, emulation::kSplitNode, &device.split_named}}) {
    if (*given) {
      *named = input_name(**given);
    } else if (!folder.empty()) {
      *named = folder + "/" + leaf;
    } else if (device.example) {
      *named = std::string("the example device's ") + leaf;
    } else {
      *named = std::string(DISPLAY_PP_DRIVER_FOLDER) + "/" + leaf;
    }
  }
  if (root.empty()) {
    device.caps_path = DISPLAY_PP_CAPS_NODE_PATH;
    device.split_path = DISPLAY_PP_SPLIT_NODE_PATH;
    return Problem();
  }
  device.has_caps = !folder.empty() || device.example || texts.caps;
  device.has_split = !folder.empty() || device.example || texts.split;
  device.root = root;
  display_pp_testing_set_sysfs_root(device.root.c_str());
  device.caps_path = device.root + "/" + emulation::kCapsNode;
  device.split_path = device.root + "/" + emulation::kSplitNode;
  return Problem();
}

}  // namespace dpp::tool
