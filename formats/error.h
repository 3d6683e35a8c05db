#pragma once
// The one error of the file formats: what was wrong and where (the structure and the offset).

#include <stdexcept>
#include <string>

namespace pelkin::formats {

class FormatError : public std::runtime_error {
 public:
  explicit FormatError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace pelkin::formats
