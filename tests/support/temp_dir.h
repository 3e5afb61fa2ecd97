// SPDX-License-Identifier: Apache-2.0
// A scratch folder for one test, laid out like the driver's sysfs folder when a test wants it.
#ifndef DISPLAY_PP_TESTS_SUPPORT_TEMP_DIR_H_
#define DISPLAY_PP_TESTS_SUPPORT_TEMP_DIR_H_

#include <string>

namespace dpp::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }

  // Writes `content` (any bytes) to `relative`, creating the folders above it.
  void write(const std::string& relative, const std::string& content) const;
  // Makes `relative` a folder, for nodes that are folders where a file is expected.
  void make_dir(const std::string& relative) const;
  // Removes the file or empty folder `relative`, if it exists.
  void remove(const std::string& relative) const;

 private:
  std::string path_;
};

}  // namespace dpp::testing

#endif  // DISPLAY_PP_TESTS_SUPPORT_TEMP_DIR_H_
