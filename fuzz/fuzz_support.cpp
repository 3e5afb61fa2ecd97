// SPDX-License-Identifier: Apache-2.0
#include "fuzz_support.h"

#include <android/log.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "private/display_pp_testing.h"
#include "scratch_device.h"

namespace dpp::fuzz {
namespace {

// The fuzzers' device, for the life of the process.
emulation::ScratchDevice& device() {
  static emulation::ScratchDevice scratch("display_pp_fuzz");
  return scratch;
}

std::string make_root() {
  if (!device().ok() || !device().make_dir(std::string(emulation::kCapsFolder))) {
    fail("cannot make the scratch sysfs folder");
  }
#if !defined(__ANDROID__)
  // On a host the log library prints every line to standard error, millions of them in a run.
  // A device's liblog (its symbol map, as a vendor module links it) has no such switch; there
  // the lines go to logcat's ring buffer, which forgets them.
  __android_log_set_minimum_priority(ANDROID_LOG_SILENT);
#endif
  return device().path();
}

}  // namespace

int lowest_free_descriptor() {
  const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) ::close(fd);
  return fd;
}

const std::string& sysfs_root() {
  static const std::string root = make_root();
  display_pp_testing_set_sysfs_root(root.c_str());
  return root;
}

void write_node(const char* relative, const uint8_t* data, size_t size) {
  sysfs_root();
  const std::string bytes =
      size != 0 ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
  if (!device().write(relative, bytes)) {
    fail("cannot write the node");
  }
}

void fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

ShapedNode shaped_node(const uint8_t* data, size_t size) {
  ShapedNode node;
  if (size < 2) {
    node.data = data;
    node.size = size;
    return node;
  }
  static const int kErrors[] = {EIO, EAGAIN, EINTR, ENOMEM};
  node.max_bytes = data[0];
  node.failing_read = data[1] & 0x3F;
  node.error = kErrors[data[1] >> 6];
  node.data = data + 2;
  node.size = size - 2;
  return node;
}

void shape_reads(const ShapedNode& node) {
  display_pp_testing_shape_node_reads(node.max_bytes, node.failing_read, node.error);
}

void plain_reads() { display_pp_testing_shape_node_reads(0, 0, 0); }

}  // namespace dpp::fuzz
