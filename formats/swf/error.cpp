/*
 * Formats numbers for swf::Error messages.
 */
#include "formats/swf/error.h"

namespace pelkin::swf {

std::string hex(std::size_t value) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  // The do-while emits at least one digit, so 0 gives "0x0".
  do {
    out.insert(out.begin(), digits[value & 15]);
    value >>= 4;
  } while (value != 0);
  return "0x" + out;
}

std::string count_of(std::size_t n, const std::string& noun) {
  // The plural only adds an s, and 0 counts as plural: "0 bytes".
  return std::to_string(n) + " " + noun + (n == 1 ? "" : "s");
}

}  // namespace pelkin::swf
