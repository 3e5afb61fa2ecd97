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

const char* file_type(unsigned mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a file";
}

Problem read_source(const std::string& source, const InputKind& kind, std::string& text) {
  const bool standard_input = source == "-";
  const std::string name = standard_input ? "standard input" : source;
  const int flags = O_RDONLY | O_CLOEXEC | (kind.nonblocking ? O_NONBLOCK : 0);
  const int fd = standard_input ? 0 : ::open(source.c_str(), flags);
  if (fd < 0)
    return Problem::trouble("cannot read " + shown(name) + ": " + system_error_text(errno));
  struct stat info {};
  if (kind.regular_only && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    (void)::close(fd);
    return Problem::trouble("cannot read " + shown(name) + ": " + file_type(info.st_mode) +
                            ", not a regular file");
  }
  text.clear();
  char buffer[4096];
  std::string error;
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = "cannot read " + shown(name) + ": " + system_error_text(errno);
      break;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<size_t>(got));
    if (text.size() > kind.max_bytes) {
      // Trouble with the input, as an unreadable one is: worded alike, and no usage error.
      error = "cannot read " + shown(name) + ": it holds more than " +
              std::to_string(kind.max_bytes) + " bytes, the most " + kind.what + " may hold";
      break;
    }
  }
  if (!standard_input) (void)::close(fd);  // read-only: nothing to lose on close
  return Problem::trouble(error);
}

Problem read_record(const std::string& source, const std::string& encoding, size_t count,
                    const std::string& what, std::vector<uint32_t>& words) {
  std::string text;
  Problem unread = read_source(source, kRecordInput, text);
  if (!unread.empty()) return unread;
  const std::string name = input_name(source);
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
  std::string error;
  text = decoded_text(text, name, error);
  if (error.empty()) error = parse_words(text, words, name);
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
    for (unsigned b = 0; b < 4; ++b) bytes.push_back(static_cast<char>((word >> (8 * b)) & 0xFF));
  }
  return bytes;
}

}  // namespace dpp::tool
