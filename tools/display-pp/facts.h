// SPDX-License-Identifier: Apache-2.0
// What the library says about the device, each answer with its grounds: the node or property
// values behind it, "not given" where the device has no such input, and why a read failed. Every
// command that reads the device takes its answers from here, so that each says the same.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_FACTS_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_FACTS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "device.h"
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

// The hardware revision, the first query of every command that needs it.
Fact revision_fact(const Device& device);

// Every query of the library, in the order report lists them.
std::vector<Fact> device_facts(const Device& device);

// v2 records for a given device without PA v2: said, since its driver takes v1 records.
void note_pa_v2_absent(const Device& device);

// A fact as report prints it, text and JSON from the one fact: its answer (or why there is none)
// and its grounds, then why, and the log lines of a query that answered.
void print_fact(Result& result, const Fact& fact);

// Json of a fact as report and the other commands' "device" member give it.
Json fact_json(const Fact& fact);

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_FACTS_H_
