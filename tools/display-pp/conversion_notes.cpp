// SPDX-License-Identifier: Apache-2.0
#include "conversion_notes.h"

#include <cstddef>
#include <iterator>
#include <vector>

namespace dpp::tool {
namespace {

struct NoteWord {
  ConversionNote note;
  bool in_sweep;  // a sweep's row can carry it (a decode's only, else)
  const char* word;
  const char* meaning;
};

// In the order a row lists them.
constexpr NoteWord kNoteWords[] = {
    {ConversionNote::kDefaultOffset, true, "default offset",
     "a hue offset below one degree, where the default {PA_MEM_DEFAULT_HUE_OFFSET} steps are used"},
    {ConversionNote::kShifted, true, "shifted",
     "a v1 hue written one turn lower on revision {PA_V1_HUE_SHIFT_REVISION:x}"},
    {ConversionNote::kAsShifted, true, "as shifted",
     "a hue below {PA_GLB_HUE_MIN} that such a revision takes as given"},
    {ConversionNote::kClamped, true, "clamped", "a setting outside its range, written as its end"},
    {ConversionNote::kFloor, true, "floor",
     "the saturation floor's code, which a sat sweep adds as its last row"},
    {ConversionNote::kSaturated, true, "saturated",
     "a memory-colour gain at the end of its 16 bits"},
    {ConversionNote::kUnwritten, false, "unwritten",
     "a decoded value outside the setting's range, or a code no encoder writes from any "
     "setting of it"},
};

constexpr bool every_note_once() {
  for (size_t i = 0; i < std::size(kNoteWords); ++i) {
    if (static_cast<size_t>(kNoteWords[i].note) >= std::size(kNoteWords)) return false;
    for (size_t j = i + 1; j < std::size(kNoteWords); ++j) {
      if (kNoteWords[i].note == kNoteWords[j].note) return false;
    }
  }
  return true;
}
static_assert(every_note_once(), "every note has its one word");

}  // namespace

const char* note_word(ConversionNote note) {
  for (const NoteWord& entry : kNoteWords) {
    if (entry.note == note) return entry.word;
  }
  return "";
}

std::string note_list(bool sweep) {
  std::vector<const NoteWord*> listed;
  for (const NoteWord& entry : kNoteWords) {
    if (entry.in_sweep || !sweep) listed.push_back(&entry);
  }
  std::string list;
  for (size_t i = 0; i < listed.size(); ++i) {
    if (i != 0) list += i + 1 == listed.size() ? " or " : ", ";
    list += std::string(listed[i]->word) + " (" + listed[i]->meaning + ")";
  }
  return list;
}

const char* note_meaning(ConversionNote note) {
  for (const NoteWord& entry : kNoteWords) {
    if (entry.note == note) return entry.meaning;
  }
  return "";
}

}  // namespace dpp::tool
