// The two movies of the photograph: cut-outs of one abbreviated JPEG, each a shape filled with
// the photograph as a repeating bitmap fill.

#include <stdexcept>

#include "media/make/drawings.h"
#include "media/make/movies.h"
#include "media/make/movies_builder.h"
#include "media/make/movies_parts.h"

namespace pelkin::make {
namespace {

// Throws before adding anything when the picture is not 800 x 600; otherwise adds the shared JPEG
// tables, then the abbreviated image under the next id, which is returned.
std::uint16_t add_photograph(MovieBuilder& movie) {
  const Photograph photo = make_photograph();
  if (photo.width != 800 || photo.height != 600) throw std::logic_error("the photograph is not 800 x 600");
  movie.add(swf::JpegTables{photo.tables});
  const std::uint16_t id = movie.next_id();
  movie.add(swf::DefineBits{id, photo.image});
  return id;
}

// The id is reserved before the shape is built, so the shape carries it.
std::uint16_t add_cutout(MovieBuilder& movie, std::uint16_t photo, const CutOut& cutout) {
  const std::uint16_t id = movie.next_id();
  movie.add(cutout_shape(id, photo, cutout));
  return id;
}

}  // namespace

swf::Movie make_tadpole_swim() {
  const std::vector<CutOut> poses = tadpole_swim_cutouts();
  if (poses.size() != 3) throw std::logic_error("tadpole_swim needs three cut-outs");
  MovieBuilder movie("tadpole_swim", 12000, 11000, 5, 16);
  const std::uint16_t photo = add_photograph(movie);
  // The counts add up to 16, the last value given to the builder; each show below adds one frame.
  const int frames[] = {4, 5, 7};  // frames 1-4, 5-9, 10-16
  for (std::size_t pose = 0; pose < poses.size(); ++pose) {
    const std::uint16_t shape = add_cutout(movie, photo, poses[pose]);
    for (int i = 0; i < frames[pose]; ++i) movie.show(shape);
  }
  return movie.finish();
}

swf::Movie make_tadpole_still() {
  MovieBuilder movie("tadpole_still", 4000, 3000, 12, 1);
  const std::uint16_t photo = add_photograph(movie);
  // The still needs only one pose, shown once.
  movie.show(add_cutout(movie, photo, tadpole_still_cutout()));
  return movie.finish();
}

}  // namespace pelkin::make
