// SPDX-License-Identifier: Apache-2.0
// display-pp encode and decode give exactly what the library's functions give for the same
// settings: the tool is run as a user would run it, and its JSON read back.
#include "support/gtest.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "display_pp.h"
#include "private/display_pp_testing.h"
#include "support/device_test.h"
#include "support/records.h"

namespace dpp::testing {
namespace {

// Runs the command-line tool in a child process and holds its JSON against direct library calls
// made with the same settings. In each test the tool's encoded words are compared byte for byte
// with the library's record, then handed back to the tool's decode command, whose settings must
// match the library's decoder. The word count is asserted first, because the comparison and
// hex_words read a fixed number of words. Standard error and the exit status are dropped here, so
// a tool that fails shows up as missing output.
std::string run_tool(const std::string& args) {
  // The command goes through a shell, which splits args at spaces, so paths and values must hold
  // nothing the shell treats specially.
  const std::string command = std::string(DISPLAY_PP_TOOL) + " " + args + " 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return std::string();
  std::string out;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) out.append(buffer, n);
  ::pclose(pipe);
  return out;
}

// The hex strings of "words": [...].
std::vector<uint32_t> json_words(const std::string& json) {
  std::vector<uint32_t> words;
  const size_t start = json.find("\"words\": [");
  const size_t end = json.find(']', start);
  // A missing key leaves start and end at npos, and the loop never runs, giving an empty list. A
  // match beyond the closing bracket also ends it.
  for (size_t at = json.find("\"0x", start); at < end; at = json.find("\"0x", at + 1)) {
    // The + 1 steps over the opening quote; strtoul accepts the 0x prefix in base 16 and stops at
    // the closing quote.
    words.push_back(static_cast<uint32_t>(std::strtoul(json.c_str() + at + 1, nullptr, 16)));
  }
  return words;
}

// The number after "key": inside the "native" object.
int32_t json_native(const std::string& json, const char* key) {
  // Searching from the "native" object on skips a key of the same name earlier in the output.
  const size_t native = json.find("\"native\": {");
  const size_t at = json.find(std::string("\"") + key + "\": ", native);
  // The 4 covers two quotes, the colon and the space: for hue, the number starts 3 + 4 = 7
  // characters after the match.
  return static_cast<int32_t>(std::strtol(json.c_str() + at + std::strlen(key) + 4, nullptr, 10));
}

std::string hex_words(const uint32_t* words, size_t count) {
  std::string text;
  char word[16];
  for (size_t i = 0; i < count; ++i) {
    // Each word takes 11 characters and a terminator. The leading space lets the text be appended
    // straight to a command.
    std::snprintf(word, sizeof(word), " 0x%08x", words[i]);
    text += word;
  }
  return text;
}

// The tool's decoded settings are the library's, field by field.
void expect_decoded(const std::string& json, const pa_glb_native_params& back) {
  EXPECT_EQ(json_native(json, "hue"), back.hue) << json;
  EXPECT_EQ(json_native(json, "saturation"), back.saturation);
  EXPECT_EQ(json_native(json, "value"), back.value);
  EXPECT_EQ(json_native(json, "contrast"), back.contrast);
  EXPECT_EQ(json_native(json, "sat_thresh"), back.sat_thresh);
}

// The floor and disable bits are left out, so every setting takes the ordinary path.
constexpr uint32_t kAllFields =
    PA_NATIVE_HUE | PA_NATIVE_SAT | PA_NATIVE_VAL | PA_NATIVE_CONT | PA_NATIVE_SAT_THRESH;

// Single steps around zero, where truncation shows first, stand beside larger values of both
// signs. No expected results are listed, since the library supplies them.
const pa_glb_native_params kSettings[] = {
    {-180, -50, -100, -100, 0}, {-179, -1, -50, 50, 50},    {0, 0, 0, 0, 0}, {1, 1, 1, 1, 1},
    {90, 50, 99, -99, 99},      {200, 150, 150, -150, 120},
};

std::string settings_args(const pa_glb_native_params& s) {
  // Negative numbers follow their option as separate words, which the tool's parser accepts
  // because only a known long option is refused as a value.
  return "--hue " + std::to_string(s.hue) + " --sat " + std::to_string(s.saturation) + " --val " +
         std::to_string(s.value) + " --cont " + std::to_string(s.contrast) + " --thresh " +
         std::to_string(s.sat_thresh);
}

using ToolRoundTrip = DeviceTest;

TEST_F(ToolRoundTrip, GlobalV1OnTheSameDevice) {
  const std::string device = std::string(DISPLAY_PP_SOURCE_DIR) + "/examples/devices/rev-10010000";
  // The v1 encoding depends on the hardware revision, so the library has to read the same device
  // folder that the tool gets through --device.
  display_pp_testing_set_sysfs_root(device.c_str());
  for (const pa_glb_native_params& s : kSettings) {
    SCOPED_TRACE(settings_args(s));
    const std::string encoded =
        run_tool("encode v1 --device " + device + " " + settings_args(s) + " --json");
    pa_ker_params ker{};
    // The encoder writes back into native and bits, so both are fresh for each row and the table
    // stays unchanged.
    pa_glb_native_params native = s;
    const pa_glb_native_params current{};
    uint32_t bits = kAllFields;
    ASSERT_EQ(display_pp_pa_glb_native_to_ker_params(&ker, &native, &current, &bits), 0);
    const std::vector<uint32_t> words = json_words(encoded);
    ASSERT_EQ(words.size(), 4u) << encoded;
    EXPECT_EQ(std::memcmp(words.data(), &ker, sizeof(ker)), 0) << encoded;
    // Compared with the hue the encoder wrote back, not with s.hue, since the encoder may move it
    // by a full turn.
    EXPECT_EQ(json_native(encoded, "hue"), native.hue);

    const std::string decoded = run_tool("decode v1" + hex_words(words.data(), 4) + " --json");
    pa_glb_native_params back{};
    ASSERT_EQ(display_pp_pa_glb_ker_to_native_params(&ker, &back), 0);
    expect_decoded(decoded, back);
  }
}

TEST_F(ToolRoundTrip, GlobalV2) {
  for (const pa_glb_native_params& s : kSettings) {
    SCOPED_TRACE(settings_args(s));
    const std::string encoded = run_tool("encode v2 " + settings_args(s) + " --json");
    // All 20 words are compared below, including those outside the global block, so the record
    // must start at zero.
    pa_v2_ker_params ker{};
    pa_glb_native_params native = s;
    const pa_glb_native_params current{};
    ASSERT_EQ(display_pp_pa_v2_glb_native_to_ker_params(&ker, &native, &current, kAllFields), 0);
    const std::vector<uint32_t> words = json_words(encoded);
    ASSERT_EQ(words.size(), 20u) << encoded;
    EXPECT_EQ(std::memcmp(words.data(), &ker, sizeof(ker)), 0) << encoded;

    const std::string decoded = run_tool("decode v2" + hex_words(words.data(), 20) + " --json");
    pa_glb_native_params back{};
    ASSERT_EQ(display_pp_pa_v2_glb_ker_to_native_params(&ker, &back), 0);
    expect_decoded(decoded, back);
  }
}

TEST_F(ToolRoundTrip, MemoryColour) {
  const pa_mem_native_params settings[] = {
      {10, 20, -30}, {-45, -100, 100}, {60, 150, -150}, {0, 0, 0}, {1, -1, 99}};
  for (const pa_mem_native_params& s : settings) {
    const std::string args = "--hue " + std::to_string(s.hue) + " --sat " +
                             std::to_string(s.saturation) + " --val " + std::to_string(s.value);
    SCOPED_TRACE(args);
    const std::string encoded = run_tool("encode mem --zone foliage " + args + " --json");
    // With a zeroed record the zone has no hue offset yet, so the default offset and its gains are
    // what both sides must produce.
    pa_v2_ker_params ker{};
    pa_mem_native_params native = s;
    ASSERT_EQ(display_pp_pa_mem_native_to_ker_params(&ker, &native, PA_NATIVE_MEM_FOLIAGE), 0);
    const std::vector<uint32_t> words = json_words(encoded);
    ASSERT_EQ(words.size(), 20u) << encoded;
    EXPECT_EQ(std::memcmp(words.data(), &ker, sizeof(ker)), 0) << encoded;

    const std::string decoded =
        run_tool("decode mem --zone foliage" + hex_words(words.data(), 20) + " --json");
    pa_mem_native_params back{};
    // 15 is the word where the foliage zone starts; its five words end the 20-word record.
    ASSERT_EQ(display_pp_pa_mem_ker_to_native_params(reinterpret_cast<uint32_t*>(&ker), 15, &back),
              0);
    EXPECT_EQ(json_native(decoded, "hue"), back.hue) << decoded;
    EXPECT_EQ(json_native(decoded, "saturation"), back.saturation);
    EXPECT_EQ(json_native(decoded, "value"), back.value);
  }
}

}  // namespace
}  // namespace dpp::testing
