// SPDX-License-Identifier: Apache-2.0
#include "support/temp_dir.h"

#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "scratch_dir.h"

namespace dpp::testing {
namespace {

void make_parents(const std::string& path) {
  for (size_t slash = path.find('/', 1); slash != std::string::npos;
       slash = path.find('/', slash + 1)) {
    ::mkdir(path.substr(0, slash).c_str(), 0755);
  }
}

// A fixture that cannot be laid out leaves nothing to test. Tests on a device build without
// exceptions, so this stops the program instead of throwing.
[[noreturn]] void die(const std::string& message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  std::abort();
}

int remove_entry(const char* path, const struct stat*, int, struct FTW*) { return ::remove(path); }

}  // namespace

TempDir::TempDir() {
  path_ = scratch::make_dir("display_pp");
  if (path_.empty()) die("cannot make a scratch folder in " + scratch::base_dir());
}

TempDir::~TempDir() { ::nftw(path_.c_str(), remove_entry, 16, FTW_DEPTH | FTW_PHYS); }

void TempDir::write(const std::string& relative, const std::string& content) const {
  const std::string full = path_ + "/" + relative;
  make_parents(full);
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!out) die("cannot write " + full);
}

void TempDir::make_dir(const std::string& relative) const {
  const std::string full = path_ + "/" + relative;
  make_parents(full);
  ::mkdir(full.c_str(), 0755);
}

void TempDir::remove(const std::string& relative) const {
  ::remove((path_ + "/" + relative).c_str());
}

}  // namespace dpp::testing
