// The display-pp commands. Each fills `out` with what it prints and returns the exit status:
// 0 done, 1 the library reported a failure (printed as such), 2 a usage error (`out` holds
// only the message).
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_COMMANDS_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_COMMANDS_H_

#include <string>

namespace dpp::tool {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

int run_report(int argc, char** argv, std::string& out);
int run_ranges(int argc, char** argv, std::string& out);
int run_encode(int argc, char** argv, std::string& out);
int run_decode(int argc, char** argv, std::string& out);
int run_demo(int argc, char** argv, std::string& out);

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_COMMANDS_H_
