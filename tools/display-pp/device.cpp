// SPDX-License-Identifier: Apache-2.0
#include "device.h"

#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "display_pp_testing.h"
#include "input.h"
#include "output.h"
#include "scratch_device.h"
#include "scratch_dir.h"

// The platform's limits of a property key and value, terminating zero included.
#if defined(__ANDROID__)
#include <cutils/properties.h>
#define DISPLAY_PP_TOOL_STORE_LIMIT(name) PROPERTY_##name##_MAX
#else
#include "display_pp/host_properties.h"
#define DISPLAY_PP_TOOL_STORE_LIMIT(name) HOST_PROPERTY_##name##_MAX
#endif

namespace dpp::tool {
namespace {

// The node root must outlive every library call of the process.
std::string g_sysfs_root;

// The emulated device's build properties. The tool answers the library's property reads from
// here and never writes the platform's store: on a device that would fail on a production build,
// or set read-only properties for good on a debuggable one.
std::map<std::string, std::string, std::less<>> g_properties;

// The platform's limits, terminating zero included, so that what is emulated could be set.
constexpr size_t kPropertyKeyMax = DISPLAY_PP_TOOL_STORE_LIMIT(KEY);
constexpr size_t kPropertyValueMax = DISPLAY_PP_TOOL_STORE_LIMIT(VALUE);
#undef DISPLAY_PP_TOOL_STORE_LIMIT

// The platform's property_get contract: the value (or the default, or "") copied out with its
// terminator, and its length returned.
int emulated_property_get(const char* key, char* value, const char* default_value) {
  const auto found = g_properties.find(key);
  const char* text = found != g_properties.end() ? found->second.c_str()
                     : default_value != nullptr  ? default_value
                                                 : "";
  const size_t length = std::min(std::strlen(text), kPropertyValueMax - 1);
  std::memcpy(value, text, length);
  value[length] = '\0';
  return static_cast<int>(length);
}

// "" when `path` is a folder; otherwise what is wrong with it, for "KIND folder".
std::string folder_problem(const std::string& path, const char* kind) {
  struct stat info;
  if (::stat(path.c_str(), &info) != 0) return format("no such %s folder: ", kind) + shown(path);
  if (!S_ISDIR(info.st_mode)) return format("the %s folder is not a folder: ", kind) + shown(path);
  return std::string();
}

// White space around a key or a value is not part of it, as the platform reads build.prop.
std::string trimmed(const std::string& text) {
  const char* space = " \t\r\n\v\f";
  const size_t first = text.find_first_not_of(space);
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(space) - first + 1);
}

std::string set_property(const std::string& assignment) {
  const size_t equals = assignment.find('=');
  const std::string key = equals == std::string::npos ? "" : trimmed(assignment.substr(0, equals));
  if (key.empty()) return "not KEY=VALUE: " + shown(assignment);
  const std::string value = trimmed(assignment.substr(equals + 1));
  if (key.size() >= kPropertyKeyMax || value.size() >= kPropertyValueMax) {
    return "cannot emulate the property (key of 32 or more bytes, or value of 92 or more): " +
           shown(assignment);
  }
  g_properties[key] = value;
  // From the first emulated property on, the library reads the emulated ones only.
  dpp_internal_set_property_reader(emulated_property_get);
  return std::string();
}

std::string read_build_prop(const std::string& path) {
  std::string text;
  if (::access(path.c_str(), F_OK) != 0) return std::string();  // a device without properties
  std::string error = read_source(path, text);
  return error.empty() ? set_build_props(text, path) : error;
}

}  // namespace

// "[key]: [value]", as adb shell getprop prints a property, as "key=value"; other text as it is.
std::string from_getprop(const std::string& content) {
  const size_t middle = content.find("]: [");
  if (content.size() < 6 || content[0] != '[' || content.back() != ']' ||
      middle == std::string::npos) {
    return content;
  }
  return content.substr(1, middle - 1) + "=" +
         content.substr(middle + 4, content.size() - middle - 5);
}

std::string set_build_props(const std::string& text, const std::string& origin) {
  std::istringstream in(text);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    const std::string content = trimmed(line);
    if (content.empty() || content[0] == '#') continue;  // blank lines and comments
    std::string error = set_property(from_getprop(content));
    if (!error.empty()) return error.insert(0, format("%s:%d: ", origin.c_str(), number));
  }
  return std::string();
}

// The nodes given as text (--caps, --split), laid out as a sysfs folder for the library and
// removed when the tool exits.
std::string lay_out_given_nodes(const Args& args, std::string& error) {
  static emulation::ScratchDevice device("display-pp-nodes");
  if (!device.ok()) {
    error = "cannot make a scratch folder in " + shown(scratch::base_dir()) + ": " +
            system_error_text(errno);
    return std::string();
  }
  for (const auto& [option, node] :
       {std::pair{"caps", emulation::kCapsNode}, std::pair{"split", emulation::kSplitNode}}) {
    if (!args.values.count(option)) continue;
    std::string text;
    error = read_source(args.values.at(option), text);
    if (!error.empty()) return std::string();
    if (!device.write(node, text)) {
      error = "cannot write the node in " + shown(device.path());
      return std::string();
    }
  }
  return device.path();
}

bool nodes_given(const Args& args) {
  return args.has("device") || args.has("sysfs") || args.has("caps") || args.has("split");
}

std::string apply_device(const Args& args) {
  std::string root;
  const bool given = args.values.count("caps") || args.values.count("split");
  if ((args.values.count("device") && args.values.count("sysfs")) ||
      (given && (args.values.count("device") || args.values.count("sysfs")))) {
    // A device folder holds its nodes: with both, which nodes were read would be a guess.
    return "give one of --device, --sysfs or the nodes' text (--caps, --split), not two";
  }
  if (args.values.count("caps") && args.values.count("split") && args.values.at("caps") == "-" &&
      args.values.at("split") == "-") {
    return "only one of --caps and --split can be standard input";
  }
  if (args.values.count("device")) {
    root = args.values.at("device");
    std::string problem = folder_problem(root, "device");
    if (!problem.empty()) return problem;
    std::string error = read_build_prop(root + "/build.prop");
    if (!error.empty()) return error;
  }
  if (args.values.count("sysfs")) {
    root = args.values.at("sysfs");
    std::string problem = folder_problem(root, "sysfs");
    if (!problem.empty()) return problem;
  }
  if (args.values.count("prop-file")) {
    const std::string& file = args.values.at("prop-file");
    std::string text;
    std::string error = read_source(file, text);
    if (error.empty()) error = set_build_props(text, file == "-" ? "standard input" : file);
    if (!error.empty()) return error;
  }
  for (const std::string& assignment : args.props) {
    std::string error = set_property(assignment);
    if (!error.empty()) return error;
  }
  if (given) {
    std::string error;
    root = lay_out_given_nodes(args, error);
    if (root.empty()) return error;
  }
  if (!root.empty()) {
    g_sysfs_root = root;
    dpp_internal_set_sysfs_root(g_sysfs_root.c_str());
  }
  return std::string();
}

}  // namespace dpp::tool
