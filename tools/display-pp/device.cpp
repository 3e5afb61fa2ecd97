#include "device.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "host_properties.h"
#include "platform/internal.h"

namespace dpp::tool {
namespace {

// The node root must outlive every library call of the process.
std::string g_sysfs_root;

bool is_directory(const std::string& path) {
  struct stat info;
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string set_property(const std::string& assignment) {
  const size_t equals = assignment.find('=');
  if (equals == std::string::npos || equals == 0) return "not KEY=VALUE: " + assignment;
  const std::string key = assignment.substr(0, equals);
  if (property_set(key.c_str(), assignment.substr(equals + 1).c_str()) != 0) {
    return "cannot set the property (too long, or read-only on this device): " + assignment;
  }
  return std::string();
}

std::string read_build_prop(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::string();  // a device without build properties
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string error = set_build_props(text);
  if (!error.empty()) return error.insert(0, path + ": ");
  return std::string();
}

}  // namespace

std::string set_build_props(const std::string& text) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::string error = set_property(line);
    if (!error.empty()) return error;
  }
  return std::string();
}

std::string apply_device(const Args& args) {
  std::string root;
  if (args.values.count("device")) {
    root = args.values.at("device");
    if (!is_directory(root)) return "no such device folder: " + root;
    std::string error = read_build_prop(root + "/build.prop");
    if (!error.empty()) return error;
  }
  if (args.values.count("sysfs")) {
    root = args.values.at("sysfs");
    if (!is_directory(root)) return "no such sysfs folder: " + root;
  }
  for (const std::string& assignment : args.props) {
    std::string error = set_property(assignment);
    if (!error.empty()) return error;
  }
  if (!root.empty()) {
    g_sysfs_root = root;
    dpp_internal_set_sysfs_root(g_sysfs_root.c_str());
  }
  return std::string();
}

}  // namespace dpp::tool
