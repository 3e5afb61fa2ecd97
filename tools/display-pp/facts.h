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

// The hardware revision, the first query of every command that needs it. Each answer is worked
// out once per device, on first ask, and then read from the device: the library reads the node
// again after a failed read, and logs again, so a second ask could say something else.
const Fact& revision_fact(const Device& device);

// Whether the hardware has PA v2, as the library answers it.
const Fact& pa_v2_fact(const Device& device);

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
