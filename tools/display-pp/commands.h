// SPDX-License-Identifier: Apache-2.0
// The display-pp commands. Each takes its parsed arguments (argv after the command name, checked
// against the command's options in cli.cpp), fills `out` with what it prints and returns the
// exit status: 0 done, 1 the library reported a failure (printed as such), 2 a usage error
// (`out` holds only the message).
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_COMMANDS_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_COMMANDS_H_

#include <string>

#include "args.h"
#include "problem.h"

namespace dpp::tool {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;  // trouble: usage, unreadable input, unwritable output
// A command's return for trouble with an input: status 2 as well, without the usage's hint.
inline constexpr int kExitTrouble = -2;

// `problem` into `out`, and the status of its kind.
inline int stopped_by(const Problem& problem, std::string& out) {
  out = problem.text();
  return problem.is_trouble() ? kExitTrouble : kExitUsage;
}

int run_report(const Args& args, std::string& out);
int run_ranges(const Args& args, std::string& out);
int run_encode(const Args& args, std::string& out);
int run_decode(const Args& args, std::string& out);
int run_diff(const Args& args, std::string& out);
int run_sweep(const Args& args, std::string& out);
int run_demo(const Args& args, std::string& out);

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_COMMANDS_H_
