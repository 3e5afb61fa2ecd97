// SPDX-License-Identifier: Apache-2.0
// The words of a conversion's notes, one table for every command: a sweep row's notes column,
// decode's remarks and the help's list of them are all made from it.
#ifndef DISPLAY_PP_TOOLS_DISPLAY_PP_CONVERSION_NOTES_H_
#define DISPLAY_PP_TOOLS_DISPLAY_PP_CONVERSION_NOTES_H_

#include <string>

namespace dpp::tool {

enum class ConversionNote {
  kClamped,        // a setting outside its range, written as its end
  kShifted,        // a v1 hue written one turn lower on the hue-shift revision
  kAsShifted,      // a hue below the range, which that revision takes as given
  kFloor,          // the saturation floor's code
  kSaturated,      // a memory-colour gain at the end of its 16 bits
  kDefaultOffset,  // a hue offset below one degree, where the default is used
  kUnwritten,      // a decoded value no encoder writes
};

// The note's word, as a sweep's notes column and a decode's remarks give it.
const char* note_word(ConversionNote note);

// What the note says, its numbers as help facts ("{PA_GLB_HUE_MIN}").
const char* note_meaning(ConversionNote note);

// The notes' words and what each says, for the help ("clamped (a setting outside its range,
// written as its end), ..."), its numbers as help facts: a sweep's, or every one.
std::string note_list(bool sweep);

}  // namespace dpp::tool

#endif  // DISPLAY_PP_TOOLS_DISPLAY_PP_CONVERSION_NOTES_H_
