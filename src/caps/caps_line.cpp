// SPDX-License-Identifier: Apache-2.0
#include "caps/caps_line.h"

#include <stddef.h>
#include <string.h>

#include "platform/decimal_text.h"

namespace dpp::caps {
namespace {

constexpr const char kHwRevisionKey[] = "hw_rev";
constexpr const char kMaxMixerWidthKey[] = "max_mixer_width";

bool key_starts_with(const char* key, size_t key_length, const char* prefix) {
  const size_t prefix_length = strlen(prefix);
  return key_length >= prefix_length && memcmp(key, prefix, prefix_length) == 0;
}

CapsKey classify(const char* key, size_t key_length) {
  if (key_starts_with(key, key_length, kHwRevisionKey)) return CapsKey::kHwRevision;
  if (key_starts_with(key, key_length, kMaxMixerWidthKey)) return CapsKey::kMaxMixerWidth;
  return CapsKey::kOther;
}

}  // namespace

CapsLine parse_caps_line(const char* line) {
  const char* p = line;
  while (*p == '=') ++p;
  if (*p == '\0')
    return CapsLine{CapsKey::kOther, false, 0, nullptr};  // no key: skipped like any other

  const char* key = p;
  while (*p != '\0' && *p != '=') ++p;
  const CapsKey kind = classify(key, static_cast<size_t>(p - key));

  // Only the one '=' that ended the key is a separator; any further '=' is part of the value.
  if (*p == '=') ++p;
  while (*p == ' ') ++p;
  if (*p == '\0') return CapsLine{kind, false, 0, nullptr};

  const char* value = p;
  while (*p != '\0' && *p != ' ') ++p;
  return CapsLine{kind, true, platform::scan_decimal(value, p).value, value};
}

}  // namespace dpp::caps
