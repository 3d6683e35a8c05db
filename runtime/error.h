#pragma once
// A failing call on a screen, a control or a hosted control raises a RuntimeError. The message
// loop catches it, shows it in the error box and ends the process with a non-zero status.

#include <stdexcept>
#include <string>

namespace pelkin::runtime {

class RuntimeError : public std::runtime_error {
 public:
  explicit RuntimeError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace pelkin::runtime
