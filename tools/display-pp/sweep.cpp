// SPDX-License-Identifier: Apache-2.0
// display-pp sweep: every native value of one field through the library's encoder and back
// through its decoder, as a table. Only the exports are called, so the table is the library's
// behaviour, and the encoding atlas (docs/encodings.md) is drawn from it.
#include <cstring>
#include <optional>

#include "codec.h"
#include "commands.h"
#include "device_opening.h"
#include "display_pp.h"
#include "facts.h"
#include "help_facts.h"
#include "library_log.h"
#include "output.h"

namespace dpp::tool {
namespace {

using codec::Zone;

// Settings a little beyond each end of the native range, so that the clamp shows.
constexpr int32_t kBeyondRange = 10;

// The hue offset steps of a block, and the default a sweep takes: the driver's default offset,
// which a block left at 0 takes too, with the library's notice.
constexpr uint32_t kMaxOffsetSteps = PA_MEM_HUE_OFFSET_MASK;
constexpr uint32_t kDefaultOffsetSteps = PA_MEM_DEFAULT_HUE_OFFSET;

// The whole degrees of a hue offset, as the library takes them, and the first offset step of a
// whole degree.
uint32_t degrees_of(uint32_t steps) { return PA_MEM_OFFSET_DEGREES(steps); }
uint32_t first_step_of(uint32_t degrees) {
  constexpr auto kSteps = static_cast<uint32_t>(PA_KER_HUE_STEPS);
  constexpr auto kDegrees = static_cast<uint32_t>(PA_KER_HUE_DEGREES);
  return (degrees * kSteps + kDegrees - 1) / kDegrees;
}

// One row: a setting (or an offset, for sweeps over the offset), what the library wrote back as
// the setting in force, the register field's code and word, and what that word reads back as.
struct Row {
  int32_t x;
  int32_t written;
  int32_t code;  // the register field as the number it encodes (the threshold byte as it is)
  uint32_t word;
  int32_t read_back;
  int32_t error;                      // read back minus the setting asked for
  std::vector<ConversionNote> notes;  // every one that holds, in the table's order
};

// A whole sweep, printed as text, CSV or JSON.
struct Sweep {
  std::string generation;
  std::string field;
  std::string x_name = "native";
  std::vector<std::string> header;  // "#" lines of the text form
  Json context = Json::object();    // the same, for JSON
  std::vector<Row> rows;
  int32_t result = 0;
  std::string failure;

  // A conversion the library refused: no rows, and why.
  void library_failed(std::string reason) {
    result = -1;
    rows.clear();
    failure = std::move(reason);
  }
};

// The rows of one setting from a little below its native range lo..hi to a little above it, the
// header naming both ("PREFIX, first..last (native range lo..hi)SUFFIX") and the JSON its range.
// `row_at` encodes one setting; false when the library refused it, which fails the sweep.
template <typename RowAt>
void sweep_range(Sweep& sweep, LibraryLog& log, const std::string& prefix, const char* field,
                 int32_t lo, int32_t hi, const std::string& suffix, RowAt row_at) {
  const int32_t first = lo - kBeyondRange;
  const int32_t last = hi + kBeyondRange;
  const std::string units = *units_of(field) != '\0' ? std::string(" ") + units_of(field) : "";
  sweep.header.push_back(format("%s %s, %d..%d%s (native range %d..%d)%s", prefix.c_str(), field,
                                first, last, units.c_str(), lo, hi, suffix.c_str()));
  sweep.context.set("range", Json::array().push(Json::number(lo)).push(Json::number(hi)));
  for (int32_t setting = first; setting <= last; ++setting) {
    Row row{};
    if (!row_at(setting, row)) {
      sweep.library_failed(library_failure(joined(log.take())));
      return;
    }
    sweep.rows.push_back(row);
  }
}

// ---- global adjustment ---------------------------------------------------------------------

// One global setting through v1 or v2; `floor` asks for the saturation floor instead.
bool glb_row(const std::string& generation, const GlbField& field, int32_t setting, bool floor,
             Row& row) {
  pa_glb_native_params native{0, 0, 0, 0, 0};
  const pa_glb_native_params current{0, 0, 0, 0, 0};
  native.*(field.field) = setting;
  const uint32_t bits = floor ? PA_NATIVE_SAT_FLOOR : field.bit;
  const bool v2 = generation == "v2";
  pa_v2_ker_params zeros;
  std::memset(&zeros, 0, sizeof(zeros));
  const codec::GlbRoundTrip done = codec::glb_round_trip(v2, zeros, native, current, bits);
  if (done.status != 0) return false;
  const std::vector<uint32_t>& words = done.after;
  const pa_glb_native_params& back = done.back;
  native = done.native;
  const uint32_t word = words[record_word(field, v2)];
  const uint32_t code = (word & field_mask(field)) >> field.shift;
  const int32_t asked = floor ? PA_SAT_FLOOR_NATIVE : setting;
  const int32_t written = native.*(field.field);
  row = Row{asked,
            written,
            field.is_signed ? as_signed(code, field.width) : static_cast<int32_t>(code),
            word,
            back.*(field.field),
            back.*(field.field) - asked,
            floor ? std::vector<ConversionNote>{ConversionNote::kFloor}
                  : codec::written_notes(setting, written)};
  return true;
}

// "" when `name` is a field of the generation's settings (global, or memory colour), else the
// usage error that lists them.
std::string field_error(bool global, const std::string& name) {
  const bool known =
      global ? field_for(kGlbFields, name) != nullptr : field_for(kMemFields, name) != nullptr;
  if (known) return std::string();
  return "unknown field " + shown(name) + ": " +
         spoken_list(global ? field_options(kGlbFields).c_str() : field_options(kMemFields).c_str(),
                     "or");
}

// Fills `sweep`, or says why the arguments are wrong; a conversion the library refused leaves
// the sweep failed, with no usage error.
std::string sweep_global(const std::string& field_name, Sweep& sweep, LibraryLog& log) {
  const GlbField* field = field_for(kGlbFields, field_name);
  if (field == nullptr) return field_error(true, field_name);
  pa_glb_native_params max;
  pa_glb_native_params min;
  if (display_pp_get_global_native_range(&max, &min) != 0) return "the native range failed";
  sweep_range(sweep, log, sweep.generation, field->name, min.*(field->field), max.*(field->field),
              "", [&](int32_t setting, Row& row) {
                return glb_row(sweep.generation, *field, setting, false, row);
              });
  if (sweep.result == 0 && field->bit == PA_NATIVE_SAT) {
    Row row{};
    if (!glb_row(sweep.generation, *field, 0, true, row)) {
      sweep.library_failed(library_failure(joined(log.take())));
      return std::string();
    }
    sweep.rows.push_back(row);
  }
  return std::string();
}

// ---- memory colour -------------------------------------------------------------------------

// One memory-colour setting at a hue offset, encoded into the zone's block of a zero record.
bool mem_row(const MemField& field, const Zone& zone, int32_t setting, uint32_t offset, int32_t x,
             Row& row) {
  pa_v2_ker_params ker;
  std::memset(&ker, 0, sizeof(ker));
  (ker.*(zone.block)).hue_adjust = offset;
  pa_mem_native_params native{0, 0, 0};
  native.*(field.field) = setting;
  const codec::MemRoundTrip done = codec::mem_round_trip(ker, native, zone.selector);
  if (done.status != 0) return false;
  const pa_mem_ker_params& block = done.block;
  const uint32_t word = gain_word(field, block);
  const int32_t written = done.native.*(field.field);
  const int32_t read_back = done.back.*(field.field);
  row = Row{x, written, gain_code(field, block), word, read_back, read_back - setting, {}};
  row.notes = codec::written_notes(setting, written);
  if (codec::gain_saturated(row.code)) row.notes.push_back(ConversionNote::kSaturated);
  return true;
}

std::string sweep_memory_colour(const Args& args, const std::string& field_name, Sweep& sweep,
                                LibraryLog& log) {
  const MemField* field = field_for(kMemFields, field_name);
  if (field == nullptr) return field_error(false, field_name);
  const Zone* zone = codec::zone_of(args);
  if (zone == nullptr) zone = &mem_zones::kZones[0];
  sweep.context.set("zone", Json::string(zone->name));

  if (args.amount) {
    // The other sweep: one setting at every whole degree of hue offset (the gains depend on the
    // whole degrees only), at the first offset step of each, to show the gains against it.
    const std::optional<int32_t>& amount = args.amount;
    sweep.x_name = "offset";
    sweep.header.push_back(
        format("mem %s %d in the %s zone, at the first hue offset step of "
               "every whole degree 0..%u",
               field->name, *amount, zone->name, degrees_of(kMaxOffsetSteps)));
    sweep.context.set("amount", Json::number(*amount));
    for (uint32_t degrees = 0; degrees <= degrees_of(kMaxOffsetSteps); ++degrees) {
      const uint32_t offset = first_step_of(degrees);
      Row row{};
      if (!mem_row(*field, *zone, *amount, offset, static_cast<int32_t>(offset), row)) {
        sweep.library_failed(library_failure(joined(log.take())));
        return std::string();
      }
      if (degrees == 0) row.notes.insert(row.notes.begin(), ConversionNote::kDefaultOffset);
      sweep.rows.push_back(row);
    }
    return std::string();
  }

  auto offset = static_cast<int32_t>(kDefaultOffsetSteps);
  const std::optional<int32_t>& given = args.offset;
  if (given) {
    if (*given < 0 || *given > static_cast<int32_t>(kMaxOffsetSteps)) {
      return format("--offset %d: a hue offset is 0..%u steps", *given, kMaxOffsetSteps);
    }
    offset = *given;
  }
  pa_mem_native_params max;
  pa_mem_native_params min;
  if (display_pp_get_mem_native_range(&max, &min) != 0) return "the native range failed";
  const auto steps = static_cast<uint32_t>(offset);
  // An offset below one degree is not used as given: the library takes the default offset
  // instead (and writes it into the record), so the rows are the default offset's.
  const std::string offset_text =
      degrees_of(steps) == 0 ? format("hue offset %u steps, below one degree: %s is used", steps,
                                      codec::default_offset_phrase().c_str())
                             : format("hue offset %u steps (%u degree%s)", steps, degrees_of(steps),
                                      degrees_of(steps) == 1 ? "" : "s");
  sweep_range(sweep, log, "mem", field->name, min.*(field->field), max.*(field->field),
              format(", %s zone, %s", zone->name, offset_text.c_str()),
              [&](int32_t setting, Row& row) {
                if (!mem_row(*field, *zone, setting, steps, setting, row)) return false;
                if (degrees_of(steps) == 0) {
                  row.notes.insert(row.notes.begin(), ConversionNote::kDefaultOffset);
                }
                return true;
              });
  Json offset_json = Json::object()
                         .set("steps", Json::number(offset))
                         .set("degrees", Json::number(degrees_of(steps)));
  // Below one degree the rows are the default offset's: the JSON says which, as the text does.
  if (degrees_of(steps) == 0) {
    offset_json.set("used",
                    Json::object()
                        .set("steps", Json::number(static_cast<int32_t>(kDefaultOffsetSteps)))
                        .set("degrees", Json::number(degrees_of(kDefaultOffsetSteps))));
  }
  sweep.context.set("offset", std::move(offset_json));
  return std::string();
}

// ---- output --------------------------------------------------------------------------------

// The columns after the swept one (native, or offset and degrees), in every form: the text's
// header and its spacing, the CSV's header line and the JSON's keys, and the help's list.
struct SweepColumn {
  const char* key;
  unsigned gap;    // spaces before it in the text
  unsigned width;  // right-aligned to it; the last is left-aligned
  const char* help;
};
constexpr SweepColumn kSweepColumns[] = {
    {"written", 1, 7, "the setting the encoder wrote back"},
    {"code", 2, 6, "the field as the signed number it encodes; the threshold as it is"},
    {"word", 2, 10, "hex"},
    {"read_back", 2, 9, ""},
    {"error", 2, 5, ""},
    {"notes", 2, 0, ""},
};

// A row's notes as one cell: "shifted, clamped" in the text, "shifted;clamped" in the CSV, an
// array in the JSON (none without a note).
Result::Cell notes_cell(const Row& row) {
  Result::Cell cell{row.notes.empty() ? Json::null() : Json::array(), "", ""};
  for (const ConversionNote note : row.notes) {
    const std::string word = note_word(note);
    cell.json.push(Json::string(word));
    cell.text += (cell.text.empty() ? "" : ", ") + word;
    cell.csv += (cell.csv.empty() ? "" : ";") + word;
  }
  return cell;
}

Result::Cell number_cell(int64_t value) { return {Json::number(value), std::to_string(value), ""}; }

// The whole sweep, as text (its header, then the table), CSV (the table) or JSON, from one table
// whose code column is the signed number the field encodes in every form.
std::string render_sweep(const Args& args, const Sweep& sweep) {
  const bool over_offset = sweep.x_name == "offset";
  Result result("sweep", args.json  ? Result::Form::kJson
                         : args.csv ? Result::Form::kCsv
                                    : Result::Form::kText);
  result.asked("generation", Json::string(sweep.generation))
      .asked("field", Json::string(sweep.field));
  // The header's lines say in words what the context holds.
  std::string header;
  for (const std::string& line : sweep.header) header += "# " + line + "\n";
  header +=
      "# code: the register field, as the number it encodes; word: the whole register word;\n"
      "# error: read back minus the setting\n";
  result.block({{"context", sweep.context}}, header);
  std::vector<Result::Column> columns = {{sweep.x_name.c_str(), sweep.x_name.c_str(), 0, 6}};
  if (over_offset) columns.push_back({"degrees", "degrees", 1, 7});
  for (const SweepColumn& column : kSweepColumns) {
    columns.push_back({column.key, column.key, column.gap, column.width});
  }
  result.table("rows", columns);
  for (const Row& row : sweep.rows) {
    std::vector<Result::Cell> cells = {number_cell(row.x)};
    if (over_offset) cells.push_back(number_cell(degrees_of(static_cast<uint32_t>(row.x))));
    for (const int32_t value : {row.written, row.code}) cells.push_back(number_cell(value));
    cells.push_back({Json::hex(row.word), hex_word(row.word), ""});
    for (const int32_t value : {row.read_back, row.error}) cells.push_back(number_cell(value));
    cells.push_back(notes_cell(row));
    result.row(std::move(cells));
  }
  if (!sweep.failure.empty()) result.failure(sweep.failure);
  return result.render(sweep.result, false);
}

// v1 needs the hardware revision: the given device's, or the built-in example device's. Its
// header says which; a revision that can't be had fails the sweep, as the library failed it.
void sweep_device(const Args& args, const Device& device, Sweep& sweep) {
  const bool on_example = device.example && !args.caps;
  sweep.context.set("device", Json::string(on_example ? "example" : "given"));
  const Fact rev = revision_fact(device);
  if (!rev.answered()) {
    sweep.library_failed(rev.failure("a v1 sweep needs the hardware revision"));
    return;
  }
  sweep.header.push_back(format("on %s: hardware revision 0x%08x",
                                on_example ? "the built-in example device" : "the device given",
                                static_cast<uint32_t>(rev.number)));
  sweep.context.set("hw_revision", Json::hex(static_cast<uint32_t>(rev.number)));
}

}  // namespace

int run_sweep(const Args& args, std::string& out) {
  if (args.positional.size() != 2) {
    out = "sweep takes a generation and a field: v1|v2 " + field_options(kGlbFields, '|') +
          ", mem " + field_options(kMemFields, '|') +
          std::string(args.positional.size() > 2 ? ", not " + shown(args.positional[2]) : "");
    return kExitUsage;
  }
  Sweep sweep;
  sweep.generation = args.positional[0];
  sweep.field = args.positional[1];
  const bool global = sweep.generation == "v1" || sweep.generation == "v2";
  if (!global && sweep.generation != "mem") {
    out = "unknown generation " + shown(sweep.generation) + ": v1, v2 or mem";
    return kExitUsage;
  }
  // The field is the command line's, checked before any device is read: a misspelt one is a
  // usage error, never a device's failure.
  out = field_error(global, sweep.field);
  if (!out.empty()) return kExitUsage;
  Device device;
  const Problem problem = global ? open_device(args, device) : Problem();
  if (!problem.empty()) return stopped_by(problem, out);
  if (sweep.generation == "v1") sweep_device(args, device, sweep);
  if (sweep.generation == "v2") note_pa_v2_absent(device);
  LibraryLog log;
  if (sweep.result == 0) {
    out = global ? sweep_global(sweep.field, sweep, log)
                 : sweep_memory_colour(args, sweep.field, sweep, log);
    if (!out.empty()) return kExitUsage;
  }
  out = render_sweep(args, sweep);
  return sweep.result == 0 ? kExitOk : kExitFailure;
}

std::string sweep_column_list() {
  std::string list = "native (or offset and degrees)";
  for (const SweepColumn& column : kSweepColumns) {
    list += std::string(", ") + column.key;
    if (*column.help != '\0') list += std::string(" (") + column.help + ")";
  }
  return list;
}

}  // namespace dpp::tool
