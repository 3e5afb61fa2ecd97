// SPDX-License-Identifier: Apache-2.0
#include "help_facts.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "conversion_notes.h"
#include "display_pp.h"
#include "scratch_device.h"

namespace dpp::tool {
namespace {

// Replaces names in braces in help text with the constants they stand for, so that the text
// follows the header when a value changes. with_facts() cuts the text at each pair of braces and
// hands the token between them to fact(), which tries the example device, then the text table,
// then the number table. A token that none of them knows stays in the text, braces included. The
// tables are constant and nothing is kept between calls.
struct NumberFact {
  const char* name;
  int64_t value;
};

// clang-format off
#define DPP_FACT(name) {#name, static_cast<int64_t>(name)}
// The macro makes the name from the constant itself, so the two can't drift apart. The last two
// entries are computed values, so their names are written by hand.
constexpr NumberFact kNumbers[] = {
    DPP_FACT(PA_GLB_HUE_MIN),
    DPP_FACT(PA_GLB_HUE_MAX),
    DPP_FACT(PA_GLB_SAT_MIN),
    DPP_FACT(PA_GLB_SAT_MAX),
    DPP_FACT(PA_GLB_VAL_MIN),
    DPP_FACT(PA_GLB_VAL_MAX),
    DPP_FACT(PA_GLB_CONT_MIN),
    DPP_FACT(PA_GLB_CONT_MAX),
    DPP_FACT(PA_GLB_SAT_THRESH_MIN),
    DPP_FACT(PA_GLB_SAT_THRESH_MAX),
    DPP_FACT(PA_MEM_HUE_MIN),
    DPP_FACT(PA_MEM_HUE_MAX),
    DPP_FACT(PA_MEM_SAT_MIN),
    DPP_FACT(PA_MEM_SAT_MAX),
    DPP_FACT(PA_MEM_VAL_MIN),
    DPP_FACT(PA_MEM_VAL_MAX),
    DPP_FACT(PA_SAT_FLOOR_NATIVE),
    DPP_FACT(PA_NATIVE_FULL_SCALE),
    DPP_FACT(PA_KER_SIGNED_STEPS),
    DPP_FACT(PA_V2_NEG_SAT_STEPS),
    DPP_FACT(PA_KER_THRESH_STEPS),
    DPP_FACT(PA_V1_HUE_SHIFT_REVISION),
    DPP_FACT(PA_MEM_HUE_OFFSET_MASK),
    DPP_FACT(PA_MEM_DEFAULT_HUE_OFFSET),
    DPP_FACT(PA_MEM_SKIN_WORD_INDEX),
    DPP_FACT(PA_MEM_SKY_WORD_INDEX),
    DPP_FACT(PA_MEM_FOLIAGE_WORD_INDEX),
    DPP_FACT(PA_NATIVE_HUE),
    DPP_FACT(PA_NATIVE_SAT),
    DPP_FACT(PA_NATIVE_VAL),
    DPP_FACT(PA_NATIVE_CONT),
    DPP_FACT(PA_NATIVE_SAT_THRESH),
    DPP_FACT(PA_NATIVE_SAT_FLOOR),
    DPP_FACT(PA_NATIVE_DISABLE),
    DPP_FACT(PA_NATIVE_MEM_SKIN),
    DPP_FACT(PA_NATIVE_MEM_SKY),
    DPP_FACT(PA_NATIVE_MEM_FOLIAGE),
    {"PA_MEM_DEFAULT_OFFSET_DEGREES", PA_MEM_OFFSET_DEGREES(PA_MEM_DEFAULT_HUE_OFFSET)},
    {"PA_MEM_MAX_OFFSET_DEGREES", PA_MEM_OFFSET_DEGREES(PA_MEM_HUE_OFFSET_MASK)},
};
// clang-format on
#undef DPP_FACT

// Constants that are strings. They have no hex form.
struct TextFact {
  const char* name;
  const char* value;
};
constexpr TextFact kTexts[] = {
    {"DISPLAY_PP_CAPS_NODE_PATH", DISPLAY_PP_CAPS_NODE_PATH},
    {"DISPLAY_PP_CAPS_NODE_LEAF", DISPLAY_PP_CAPS_NODE_LEAF},
    {"DISPLAY_PP_SPLIT_NODE_LEAF", DISPLAY_PP_SPLIT_NODE_LEAF},
};

// The value of "NAME" or "NAME:x", or false when NAME is not a known constant.
bool fact(const std::string& token, std::string& value) {
  if (token == "EXAMPLE_DEVICE") {  // the built-in example device's files
    value = std::string("examples/devices/") + emulation::example_device_name();
    return true;
  }
  // Lists made from the tables that the output itself is made from.
  if (token == "CONVERSION_NOTES") {
    value = with_facts(note_list(true));
    return true;
  }
  if (token == "SWEEP_COLUMNS") {
    value = sweep_column_list();
    return true;
  }
  const bool hex = token.size() > 2 && token.compare(token.size() - 2, 2, ":x") == 0;
  const std::string name = hex ? token.substr(0, token.size() - 2) : token;
  for (const TextFact& text : kTexts) {
    if (!hex && name == text.name) {
      value = text.value;
      return true;
    }
  }
  for (const NumberFact& number : kNumbers) {
    if (name != number.name) continue;
    char out[32];
    if (hex) {
      (void)std::snprintf(out, sizeof(out), "0x%llx",
                          static_cast<unsigned long long>(number.value));
    } else {
      (void)std::snprintf(out, sizeof(out), "%lld", static_cast<long long>(number.value));
    }
    value = out;
    return true;
  }
  return false;
}

}  // namespace

std::string with_facts(const std::string& text) {
  std::string out;
  size_t at = 0;
  for (;;) {
    const size_t open = text.find('{', at);
    // A missing opening brace makes close npos as well, so the one test below ends the loop for
    // both.
    const size_t close = open == std::string::npos ? open : text.find('}', open);
    if (close == std::string::npos) break;
    std::string value;
    // The search goes on after the closing brace and never looks into the output, so a value that
    // held braces would not be expanded again.
    if (fact(text.substr(open + 1, close - open - 1), value)) {
      out.append(text, at, open - at).append(value);
    } else {
      out.append(text, at, close + 1 - at);
    }
    at = close + 1;
  }
  // Adds the rest after the last pair, or the whole text if there was none. After a brace at the
  // very end, at equals the size and nothing is added.
  return out.append(text, at, std::string::npos);
}

}  // namespace dpp::tool
