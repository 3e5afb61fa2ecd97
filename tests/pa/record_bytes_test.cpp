// SPDX-License-Identifier: Apache-2.0
// The kernel records go to the driver byte for byte: whatever the build's word size, an encoded
// record must hold exactly these little-endian bytes.
#include "support/gtest.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "display_pp.h"
#include "support/device_test.h"

namespace {

std::vector<uint8_t> bytes_of(const void* record, size_t size) {
  const uint8_t* begin = static_cast<const uint8_t*>(record);
  return std::vector<uint8_t>(begin, begin + size);
}

TEST(RecordBytes, V2RecordWithGlobalAndSkin) {
  pa_v2_ker_params ker;
  std::memset(&ker, 0, sizeof(ker));
  pa_glb_native_params native{-180, -50, 100, -100, 100};
  const pa_glb_native_params current{};
  ASSERT_EQ(
      display_pp_pa_v2_glb_native_to_ker_params(
          &ker, &native, &current,
          PA_NATIVE_HUE | PA_NATIVE_SAT | PA_NATIVE_VAL | PA_NATIVE_CONT | PA_NATIVE_SAT_THRESH),
      0);
  pa_mem_native_params skin{10, 20, -30};
  ASSERT_EQ(display_pp_pa_mem_native_to_ker_params(&ker, &skin, PA_NATIVE_MEM_SKIN), 0);

  // clang-format off
  const std::vector<uint8_t> expected = {
      0xF0, 0xF0, 0x00, 0x00,  // flags: every global APPLY and VALID bit
      0x00, 0x0D, 0x00, 0x00,  // hue_word: -768 in 12 bits
      0xE0, 0xFF, 0x00, 0x00,  // sat_word: -32, threshold 255
      0x7F, 0x00, 0x00, 0x00,  // val_word: 127
      0x81, 0x00, 0x00, 0x00,  // cont_word: -127
      0x40, 0x00, 0xAB, 0x00,  // skin hue_adjust: offset 64, gain 171
      0x66, 0x03, 0xEF, 0xFA,  // skin sat_val_adjust: 870, -1297
      0x40, 0x05, 0xC0, 0x00,  // skin hue_zone default
      0x00, 0xFF, 0x00, 0x00,  // skin sat_zone default
      0x00, 0xFF, 0x00, 0x00,  // skin val_zone default
  };
  // clang-format on
  std::vector<uint8_t> all = expected;
  all.resize(sizeof(ker), 0);  // sky and foliage stay zero
  EXPECT_EQ(bytes_of(&ker, sizeof(ker)), all);
}

using RecordBytesV1 = dpp::testing::DeviceTest;

TEST_F(RecordBytesV1, WordsAreSignExtended) {
  write_caps_revision(0x10030000);
  pa_ker_params ker{};
  pa_glb_native_params native{-180, 100, -100, 50, 100};
  const pa_glb_native_params current{};
  uint32_t bits =
      PA_NATIVE_HUE | PA_NATIVE_SAT | PA_NATIVE_VAL | PA_NATIVE_CONT | PA_NATIVE_SAT_THRESH;
  ASSERT_EQ(display_pp_pa_glb_native_to_ker_params(&ker, &native, &current, &bits), 0);
  // clang-format off
  const std::vector<uint8_t> expected = {
      0x00, 0xFD, 0xFF, 0xFF,  // hue_word: -768, sign-extended
      0x7F, 0x7F, 0x00, 0x00,  // sat_word: 127, threshold 127
      0x81, 0xFF, 0xFF, 0xFF,  // val_word: -127, sign-extended
      0x3F, 0x00, 0x00, 0x00,  // cont_word: 63
  };
  // clang-format on
  EXPECT_EQ(bytes_of(&ker, sizeof(ker)), expected);
}

}  // namespace
