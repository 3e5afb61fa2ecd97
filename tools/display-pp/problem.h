// SPDX-License-Identifier: Apache-2.0
// What stops a command, of two kinds: a mistake in the command line (a usage error, which points
// at the help), or trouble with an input, a file or a folder (which the help can't mend). Both
// end with status 2 and nothing on standard output; the kind is decided where the problem is
// found, never from its wording.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_PROBLEM_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_PROBLEM_H_

#include <string>
#include <utility>

namespace dpp::tool {

class Problem {
 public:
  Problem() = default;
  // A usage error: the text a check of the command line returns.
  Problem(std::string usage) : text_(std::move(usage)) {}  // NOLINT(google-explicit-constructor)
  Problem(const char* usage) : text_(usage) {}             // NOLINT(google-explicit-constructor)
  // Trouble with an input: unreadable, or not what it should hold.
  static Problem trouble(std::string text) {
    Problem problem(std::move(text));
    problem.trouble_ = !problem.text_.empty();
    return problem;
  }

  bool empty() const { return text_.empty(); }
  bool is_trouble() const { return trouble_; }
  const std::string& text() const { return text_; }
  // The same problem, said after `where` ("FILE:3: ").
  Problem after(const std::string& where) const {
    Problem problem = *this;
    problem.text_.insert(0, where);
    return problem;
  }

 private:
  std::string text_;
  bool trouble_ = false;
};

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_PROBLEM_H_
