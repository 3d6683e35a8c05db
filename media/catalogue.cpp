/*
 * Looks up a file the build embedded by its catalogue name plus a fixed extension, and returns a
 * view of its bytes; each public function supplies one extension.
 */
#include "media/catalogue.h"

#include <stdexcept>
#include <string>

#include "media/embedded.h"

namespace pelkin::media {
namespace {

std::span<const std::uint8_t> find(std::string_view name, std::string_view extension) {
  for (const EmbeddedFile& f : embedded_files()) {
    const std::string_view n = f.file_name;
    // The size, prefix and suffix checks match n against name plus extension without building a
    // string; the first match in embedded_files order wins.
    if (n.size() == name.size() + extension.size() && n.starts_with(name) && n.ends_with(extension)) {
      return {reinterpret_cast<const std::uint8_t*>(f.bytes.begin),
              static_cast<std::size_t>(f.bytes.end - f.bytes.begin)};
    }
  }
  throw std::out_of_range("no embedded media named \"" + std::string(name) + std::string(extension) + "\"");
}

}  // namespace

std::span<const std::uint8_t> movie(std::string_view name) { return find(name, ".swf"); }
std::span<const std::uint8_t> picture(std::string_view name) { return find(name, ".bmp"); }
std::span<const std::uint8_t> icon(std::string_view name) { return find(name, ".ico"); }

}  // namespace pelkin::media
