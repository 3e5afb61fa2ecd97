// SPDX-License-Identifier: Apache-2.0
#include "scratch_dir.h"

#include <unistd.h>

#include <cstdlib>

namespace dpp::scratch {

std::string base_dir() {
  // Read before any thread is started by the tool, the tests and the fuzzers, and nothing of
  // theirs sets the environment.
  const char* tmpdir = std::getenv("TMPDIR");  // NOLINT(concurrency-mt-unsafe)
  if (tmpdir != nullptr && tmpdir[0] != '\0') return tmpdir;
#ifdef __ANDROID__
  return "/data/local/tmp";
#else
  return "/tmp";
#endif
}

std::string make_dir(const char* prefix) {
  std::string pattern = base_dir() + "/" + prefix + ".XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) return std::string();
  return pattern;
}

}  // namespace dpp::scratch
