// SPDX-License-Identifier: Apache-2.0
#include "scratch_device.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "example_device_data.h"
#include "private/display_pp_testing.h"
#include "scratch_dir.h"

namespace dpp::emulation {
namespace {

// Makes the folders above `path`, and notes each one made.
void make_parents(const std::string& path, std::vector<std::string>& made) {
  // Starting at 1 skips the leading slash, and the last component is never made: "/tmp/d/a/b"
  // tries "/tmp", "/tmp/d" and "/tmp/d/a".
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    const std::string folder = path.substr(0, slash);
    // A folder that already exists makes mkdir fail and is not noted, so the destructor does not
    // try to remove folders such as "/tmp". Other failures show up when the caller creates the
    // leaf.
    if (::mkdir(folder.c_str(), 0755) == 0) made.push_back(folder);
  }
}

int remove_entry(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }

}  // namespace

ScratchDevice::ScratchDevice(const char* prefix) : path_(scratch::make_dir(prefix)) {}

ScratchDevice::~ScratchDevice() {
  // The library is pointed away before the folder it reads from disappears.
  if (used_) display_pp_testing_set_sysfs_root(nullptr);
  if (!ok()) return;
  // What this device made, newest first: removing it by name takes no descriptor, so a process
  // with none to spare still leaves nothing. What others put in the folder goes by a walk.
  for (auto entry = made_.rbegin(); entry != made_.rend(); ++entry) (void)::remove(entry->c_str());
  // rmdir fails while anything is left inside. The walk then visits contents before their folder,
  // as removal requires, and does not follow symbolic links, so their targets stay.
  if (::rmdir(path_.c_str()) != 0) {
    (void)::nftw(path_.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS);
  }
}

bool ScratchDevice::write(const std::string& relative, const std::string& content) const {
  const std::string full = path_ + "/" + relative;
  make_parents(full, made_);
  // Noted before the file is opened, so a partly written one is removed too. Writing the same path
  // twice notes it twice; the second removal fails and is ignored.
  made_.push_back(full);
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  // Flushing here brings buffered write errors into the result; a failed open also yields false.
  return static_cast<bool>(out.flush());
}

bool ScratchDevice::make_dir(const std::string& relative) const {
  const std::string full = path_ + "/" + relative;
  make_parents(full, made_);
  // On failure, parents made on the way remain and are removed with the device.
  if (::mkdir(full.c_str(), 0755) != 0) return false;
  made_.push_back(full);
  return true;
}

void ScratchDevice::remove(const std::string& relative) const {
  (void)::remove((path_ + "/" + relative).c_str());
}

bool ScratchDevice::write_example() const {
  return write(kCapsNode, example::kCapsNode) && write(kSplitNode, example::kSplitNode);
}

void ScratchDevice::use() {
  used_ = true;
  display_pp_testing_set_sysfs_root(path_.c_str());
}

const char* example_device_name() { return example::kFolderName; }
const char* example_caps_node() { return example::kCapsNode; }
const char* example_split_node() { return example::kSplitNode; }

std::vector<std::pair<std::string, std::string>> example_build_props() {
  std::vector<std::pair<std::string, std::string>> props;
  std::istringstream text(example::kBuildProp);
  for (std::string line; std::getline(text, line);) {
    // The first '=' splits the line, so "a=b=c" gives key "a" and value "b=c".
    const size_t equals = line.find('=');
    if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
    props.emplace_back(line.substr(0, equals), line.substr(equals + 1));
  }
  return props;
}

}  // namespace dpp::emulation
