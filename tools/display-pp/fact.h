// SPDX-License-Identifier: Apache-2.0
// One answer of the library about the device, with its grounds: the node or property values
// behind it, "not given" where the device has no such input, and why a read failed.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_FACT_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_FACT_H_

#include <cstdint>
#include <string>
#include <vector>

#include "output.h"

namespace dpp::tool {

struct Fact {
  const char* key = "";    // JSON
  const char* label = "";  // text
  enum class State { kAnswered, kFailed, kNotGiven } state = State::kAnswered;
  int32_t number = 0;  // the answer as the library gave it
  bool hex = false;    // also written in hex (a revision)
  Json value = Json::null();
  std::string text;
  std::string reason;            // failed or not given: why, in the library's words or ours
  std::string why;               // the node's reading, where it tells more than the log
  std::string grounds;           // the properties, node and revision behind the answer
  std::vector<std::string> log;  // the library's log lines during the query

  bool answered() const { return state == State::kAnswered; }
  // One sentence for an answer that can't be had, the same in every command: what needed it
  // ("v1 needs the hardware revision"), then "not given (--caps)", or the library's failure with
  // its reason and why.
  std::string failure(const std::string& need) const;
};

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_FACT_H_
