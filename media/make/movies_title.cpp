// The title screen's two movies with sound: the song, and the start button.

#include <stdexcept>

#include "media/make/drawings.h"
#include "media/make/movies.h"
#include "media/make/movies_builder.h"
#include "media/make/movies_parts.h"

namespace pelkin::make {
namespace {

// A stream header that announces a stream but carries none: no stream block ever follows.
swf::SoundStreamHead2 empty_stream_head() {
  // Both movies add this header first: a mono 16-bit MP3 stream at rate code 1 whose sample count
  // is 0.
  swf::SoundStreamHead2 head;
  head.playback_rate_code = 1;
  head.playback_16_bit = true;
  head.playback_stereo = false;
  head.compression = swf::SoundFormat::Mp3;
  head.stream_rate_code = 1;
  head.stream_16_bit = true;
  head.stream_stereo = false;
  head.sample_count = 0;
  head.latency_seek = 0;
  return head;
}

// Applies mult/256 and then add to each of red, green and blue, leaving alpha untouched; a channel
// of 100 under lighten(179, 77) becomes 100 * 179 / 256 + 77, about 147.
swf::ColorTransform lighten(std::int16_t mult, std::int16_t add) {
  swf::ColorTransform cx;
  cx.has_mult = cx.has_add = true;
  cx.r_mult = cx.g_mult = cx.b_mult = mult;
  cx.a_mult = 256;
  cx.r_add = cx.g_add = cx.b_add = add;
  cx.a_add = 0;
  return cx;
}

// Every record sits at depth 1 and is moved by (x, y); without a color transform argument it gets
// a default one.
swf::ButtonRecord record(swf::ButtonStates states, std::uint16_t shape, swf::Twips x, swf::Twips y,
                         swf::ColorTransform cx = {}) {
  swf::ButtonRecord r;
  r.states = states;
  r.character_id = shape;
  r.depth = 1;
  r.matrix = swf::Matrix::translate(x, y);
  r.color_transform = cx;
  return r;
}

}  // namespace

swf::Movie make_title_music() {
  MovieBuilder movie("title_music", 1000, 1000, 12, 1);
  movie.add(empty_stream_head());
  const std::uint16_t song = movie.next_id();
  // mp3_sound throws unless the song was encoded at 44100 Hz in stereo; the sound starts in the
  // same frame that defines it.
  movie.add(mp3_sound(song, make_song(), 44100, 2));
  movie.add(swf::StartSound{song, swf::SoundInfo{}});
  movie.show_frame();
  return movie.finish();
}

swf::Movie make_start_button() {
  const IndexedImage picture = draw_start_button();
  if (picture.width != 30 || picture.height != 30)
    throw std::logic_error("start_button: the picture is not 30 x 30");
  MovieBuilder movie("start_button", 4000, 3000, 12, 1);
  movie.add(empty_stream_head());
  const std::uint16_t bitmap = movie.next_id();
  movie.add(lossless_picture(bitmap, picture, true));
  // A square of 2539 twips centred on the origin: 84.633 twips to a picture pixel.
  const std::uint16_t square = movie.next_id();
  movie.add(picture_rectangle(square, bitmap, 30, 30, -1269, -1269, 84.633));
  const std::uint16_t click = movie.next_id();
  // The click must likewise have been encoded at 11025 Hz mono.
  movie.add(mp3_sound(click, make_click(), 11025, 1));

  swf::DefineButton2 button;
  button.id = movie.next_id();
  // One record per button state, each drawing the same square at its own offset; over and down
  // also lighten it.
  button.records = {
      record({.up = true}, square, 630, 269),
      record({.over = true}, square, 630, 269, lighten(179, 77)),
      record({.down = true}, square, 614, 271, lighten(218, 39)),
      record({.hit_test = true}, square, 597, 272),
  };
  movie.add(button);
  swf::DefineButtonSound sounds;
  sounds.button_id = button.id;
  // The same click sounds on roll-out, roll-over and release; the other slots keep their defaults.
  sounds.slots[static_cast<std::size_t>(swf::ButtonSoundSlot::RollOut)] = swf::ButtonSound{click, {}};
  sounds.slots[static_cast<std::size_t>(swf::ButtonSoundSlot::RollOver)] = swf::ButtonSound{click, {}};
  sounds.slots[static_cast<std::size_t>(swf::ButtonSoundSlot::Release)] = swf::ButtonSound{click, {}};
  movie.add(sounds);

  swf::PlaceObject2 place;
  place.depth = 1;
  place.character_id = button.id;
  // The button is placed once at depth 1, and the movie has a single frame.
  place.matrix = swf::Matrix::translate(1407, 1268);
  movie.add(place);
  movie.show_frame();
  return movie.finish();
}

}  // namespace pelkin::make
