// SPDX-License-Identifier: Apache-2.0
// display-pp diff: the words two records differ in, and what each decodes to.
#include <cstring>
#include <optional>
#include <sstream>

#include "codec.h"
#include "commands.h"
#include "input.h"
#include "records_view.h"

namespace dpp::tool {
namespace {

using namespace codec;

int diff(const Args& args, const std::string& generation, std::string& out) {
  std::string encoding;
  std::string error = encoding_of(args, encoding);
  if (error.empty() && generation == "mem") error = "diff compares v1 or v2 records";
  if (error.empty() && args.positional.size() != 3) error = "diff takes two records: A B";
  if (error.empty() && args.positional[1] == "-" && args.positional[2] == "-") {
    error = "only one of A and B can be standard input";
  }
  const size_t count = generation == "v1" ? kV1Words : kV2Words;
  std::vector<uint32_t> a;
  std::vector<uint32_t> b;
  if (error.empty()) error = read_record(args.positional[1], encoding, count, "record A", a);
  if (error.empty()) error = read_record(args.positional[2], encoding, count, "record B", b);
  if (!error.empty()) {
    out = error;
    return kExitUsage;
  }
  Report report(args);
  const std::vector<std::string> names = generation == "v1" ? v1_word_names() : v2_word_names();
  Json differing = Json::array();
  report.text += "word                       A           B\n";
  for (size_t i = 0; i < count; ++i) {
    if (a[i] == b[i]) continue;
    report.text += format("  %-2zu %-22s %s  %s\n", i, names[i].c_str(), hex_word(a[i]).c_str(),
                          hex_word(b[i]).c_str());
    differing.push(Json::object()
                       .set("index", Json::number(static_cast<int64_t>(i)))
                       .set("name", Json::string(names[i]))
                       .set("a", Json::hex(a[i]))
                       .set("b", Json::hex(b[i])));
  }
  if (a == b) report.text += "  (none: the records are the same)\n";
  report.object.set("command", Json::string("diff"))
      .set("generation", Json::string(generation))
      .set("differing", std::move(differing));
  // As cmp and git diff --exit-code: status 1 says the records differ.
  const bool exit_code = args.flags.count("exit-code") != 0 || args.flags.count("quiet") != 0;
  if (args.flags.count("quiet")) {
    out.clear();
    return a == b ? kExitOk : kExitFailure;
  }
  for (const auto& [label, words] : {std::pair{"a", &a}, std::pair{"b", &b}}) {
    uint32_t valid = kAllValid;
    const pa_glb_native_params native =
        generation == "v1" ? decode_v1(*words) : decode_v2_global(*words, valid);
    report.text += format("%s decodes to         ", label[0] == 'a' ? "A" : "B") +
                   glb_valid_text(native, valid) + "\n";
    Json side = Json::object().set("native", glb_valid_json(native, valid));
    if (generation == "v2") side.set("zones", zones_out(report.text, *words, nullptr, "  "));
    report.object.set(label, std::move(side));
  }
  // `result` is what the library answered (its decoders can't fail); whether the records differ
  // is a field of its own, which --exit-code turns into the status.
  report.text += format("differ              %s\n", a != b ? "yes" : "no");
  report.object.set("differ", Json::boolean(a != b));
  const int status = finish(report, 0, out);
  return exit_code && a != b ? kExitFailure : status;
}

}  // namespace

int run_diff(const Args& args, std::string& out) { return with_generation(args, out, diff); }

}  // namespace dpp::tool
