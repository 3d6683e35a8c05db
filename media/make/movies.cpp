// Writes the eleven movies, each checked by reading it back before it is written.

#include "media/make/movies.h"

#include <fstream>
#include <stdexcept>

#include "formats/swf/read.h"
#include "formats/swf/write.h"
#include "media/make/writers.h"

namespace pelkin::make {

// Each movie is built, serialised and then parsed back with swf::read before its file is opened;
// the parsed result itself is not used. Files are written in the order of the table, so a failure
// leaves the earlier files on disk.
void write_movies(const std::filesystem::path& dir) {
  const struct {
    const char* name;
    swf::Movie (*make)();
  } movies[] = {
      {"title_music", make_title_music},
      {"start_button", make_start_button},
      {"email_icon", make_email_icon},
      {"tadpole_swim", make_tadpole_swim},
      {"tadpole_still", make_tadpole_still},
      {"frog_blink", make_frog_blink},
      {"turtle_hide", make_turtle_hide},
      {"fish_swim", make_fish_swim},
      {"question_mark_spin", make_question_mark_spin},
      {"restart_arrow", make_restart_arrow},
      {"exit_door", make_exit_door},
  };
  for (const auto& m : movies) {
    const std::vector<std::uint8_t> bytes = swf::write(m.make());
    swf::read(bytes);
    const std::filesystem::path path = dir / (std::string(m.name) + ".swf");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream state is checked once after the write, which covers both a failed open and a
    // failed write.
    if (!out) throw std::runtime_error("could not write " + path.string());
  }
}

}  // namespace pelkin::make
