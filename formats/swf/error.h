#pragma once
// The error of the SWF reader and writer. Messages say what was wrong and where, e.g.
// "DefineShape at 0x1a2: invalid fill style type 0x17".

#include <cstddef>
#include <string>

#include "formats/error.h"

namespace pelkin::swf {

class Error : public formats::FormatError {
 public:
  using formats::FormatError::FormatError;
};

// "0x1a2"
std::string hex(std::size_t value);
// "1 byte", "3 bytes"
std::string count_of(std::size_t n, const std::string& noun);

}  // namespace pelkin::swf
