// SPDX-License-Identifier: Apache-2.0
#include "input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "args.h"
#include "output.h"
#include "text_decoding.h"

namespace dpp::tool {

// Reads a file or standard input up to a limit and turns it into record words, and words back into
// bytes. read_record() gets the whole text from read_source() first, then unpacks raw bytes or
// parses a hex dump, and checks the size against the count asked for. Errors travel as strings,
// where an empty one means success, so callers must test the result before they use what was
// filled in.
const char* file_type(unsigned mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a file";
}

namespace {

// A file the tool would not read, since it is no regular file.
Reason not_regular(const std::string& name, unsigned mode) {
  return Reason{Reason::Kind::kTrouble,
                std::string("cannot read {}: ") + file_type(mode) + ", not a regular file",
                {name}};
}

}  // namespace

std::optional<Reason> read_source(const std::string& source, const std::string& name,
                                  const InputKind& kind, std::string& text) {
  const bool standard_input = source == "-";
  const int flags = O_RDONLY | O_CLOEXEC | (kind.nonblocking ? O_NONBLOCK : 0);
  const int fd = standard_input ? 0 : ::open(source.c_str(), flags);
  if (fd < 0)
    return Reason{Reason::Kind::kTrouble, "cannot read {}: " + system_error_text(errno), {name}};
  struct stat info {};
  if (kind.regular_only && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    (void)::close(fd);
    return not_regular(name, info.st_mode);
  }
  text.clear();
  char buffer[4096];
  std::optional<Reason> trouble;
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      trouble =
          Reason{Reason::Kind::kTrouble, "cannot read {}: " + system_error_text(errno), {name}};
      break;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<size_t>(got));
    if (text.size() > kind.max_bytes) {
      // Trouble with the input, as an unreadable one is: worded alike, and no usage error.
      trouble = Reason{Reason::Kind::kTrouble,
                       "cannot read {}: it holds more than " + std::to_string(kind.max_bytes) +
                           " bytes, the most " + kind.what + " may hold",
                       {name}};
      break;
    }
  }
  if (!standard_input) (void)::close(fd);  // read-only: nothing to lose on close
  return trouble;
}

void read_inputs(DeviceInputs& inputs) {
  if (!inputs.folder.empty()) {
    struct stat info {};
    const std::string option = inputs.folder_option;
    if (::stat(inputs.folder.c_str(), &info) != 0) {
      inputs.stop =
          Reason{Reason::Kind::kTrouble, "no such " + option + " folder: {}", {inputs.folder}};
      return;
    }
    if (!S_ISDIR(info.st_mode)) {
      inputs.stop = Reason{
          Reason::Kind::kTrouble, "the " + option + " folder is not a folder: {}", {inputs.folder}};
      return;
    }
  }
  // What the user named only through a folder could be anything: anything but a regular file is
  // refused before any input is read, not waited on, whether the tool reads it or the library
  // does, so that the same folder gives the same verdict in every command.
  for (DeviceInput& input : inputs.files) {
    struct stat info {};
    if (!input.in_folder) continue;
    input.present = ::stat(input.path.c_str(), &info) == 0;
    if (!input.present) continue;
    if (!S_ISREG(info.st_mode)) {
      inputs.stop = not_regular(input.named, info.st_mode);
      return;
    }
  }
  for (DeviceInput& input : inputs.files) {
    if (input.library_reads || !input.present) continue;
    InputKind kind = is_node(input.role) ? kNodeInput : kPropertyInput;
    // Opened without blocking, and refused when it was swapped for something else meanwhile.
    kind.nonblocking = input.in_folder;
    kind.regular_only = input.in_folder;
    input.text.emplace();
    inputs.stop = read_source(input.path, input.named, kind, *input.text);
    if (inputs.stop) return;
  }
}

Problem read_record(const std::string& source, const std::string& encoding, size_t count,
                    const std::string& what, std::vector<uint32_t>& words) {
  std::string text;
  const std::string name = input_name(source);
  if (const std::optional<Reason> unread = read_source(source, name, kRecordInput, text)) {
    return Problem::trouble(worded(*unread));
  }
  words.clear();
  if (encoding == kRawBytes) {
    if (text.size() != count * 4) {
      return Problem::trouble(format("%s %s takes %zu bytes, got %zu", what.c_str(),
                                     shown(name).c_str(), count * 4, text.size()));
    }
    for (size_t i = 0; i < count; ++i) {
      uint32_t word = 0;
      for (size_t b = 0; b < 4; ++b) {
        word |= static_cast<uint32_t>(static_cast<unsigned char>(text[i * 4 + b])) << (8 * b);
      }
      words.push_back(word);
    }
    return std::string();
  }
  // A hex dump saved on a computer may be UTF-16 or have a byte-order mark.
  bool well_formed = true;
  text = decoded_text(text, well_formed);
  if (!well_formed) return Problem::trouble(shown(name) + kNotText);
  const std::string error = parse_words(text, words, name);
  if (!error.empty()) return Problem::trouble(error);
  if (words.size() != count) {
    return Problem::trouble(format("%s %s takes %zu words, got %zu", what.c_str(),
                                   shown(name).c_str(), count, words.size()));
  }
  return std::string();
}

std::string record_bytes(const std::vector<uint32_t>& words) {
  std::string bytes;
  for (const uint32_t word : words) {
    // The reverse of the "bin" branch of read_record(), with the same byte order.
    for (unsigned b = 0; b < 4; ++b) bytes.push_back(static_cast<char>((word >> (8 * b)) & 0xFF));
  }
  return bytes;
}

}  // namespace dpp::tool
