// libFuzzer target over a movie as the program gets it: an SWF file, or a player's stored state
// that carries one. Each reader may refuse the input with its FormatError; anything else (a
// crash, a sanitizer report, another exception, a broken rule below) is a finding.
//
// A movie that reads must come back the same when written and read again. It is then made ready
// to play and played: advanced over its frames, painted small, and sent mouse input.
//
// Past the length an SWF file states, the input may go on with script bytes that choose the
// player's settings and the events it gets (see run_script). Without them, and for a stored
// state, the player has its stored or default settings and a fixed script (run_fixed_script).

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <set>
#include <span>
#include <vector>

#include "formats/error.h"
#include "formats/player_state.h"
#include "formats/swf/read.h"
#include "formats/swf/write.h"
#include "player/cairo_util.h"
#include "player/movie.h"
#include "player/movie_player.h"
#include "player/settings.h"
#include "runtime/audio.h"
#include "runtime/error.h"
#include "tests/fuzz/checks.h"

namespace {

using namespace pelkin;
using fuzz::require;
using Bytes = std::span<const std::uint8_t>;
using std::chrono::milliseconds;

// The player's box, and the largest box a script may ask for.
constexpr int kBoxWidth = 64;
constexpr int kBoxHeight = 48;
constexpr int kMaxBoxWidth = 128;
constexpr int kMaxBoxHeight = 96;
// Bounds that keep one input fast: frames the fixed script plays, events a script may give.
constexpr int kMaxFrames = 48;
constexpr int kMaxEvents = 128;

// Takes every sound the player starts as the mixer would.
class CheckingAudio final : public runtime::AudioSink {
 public:
  void play(std::shared_ptr<const runtime::Sound> sound) override {
    require(sound != nullptr, "the player started an empty sound");
    fuzz::check_sound(*sound);
  }
};

// A box the player paints into, as the container does.
class Box {
 public:
  Box() : surface_(player::make_image_surface(CAIRO_FORMAT_RGB24, kMaxBoxWidth, kMaxBoxHeight)) {}

  void paint(player::MoviePlayer& p, int width, int height) {
    player::Context context(surface_.get());
    p.paint(context.get(), width, height);
    require(!p.dirty(), "the player is still dirty right after painting");
    width_ = width;
    height_ = height;
  }
  // A pointer position from a script byte: across the box last painted, a little past each edge.
  double x(std::uint8_t v) const { return -8 + v * (width_ + 16) / 255.0; }
  double y(std::uint8_t v) const { return -8 + v * (height_ + 16) / 255.0; }

 private:
  player::Surface surface_;
  int width_ = kBoxWidth;
  int height_ = kBoxHeight;
};

// A player of one movie, with its clock, its sound sink and the box it paints into.
class Session {
 public:
  Session(std::shared_ptr<const player::Movie> movie, const player::PlayerSettings& settings)
      : movie_(movie), player_(std::move(movie), settings, runtime::HostServices{audio_, now_}) {
    check();
  }

  // Plays every frame (up to kMaxFrames) at the box size, sweeping the pointer over the box (see
  // sweep) on each look not seen before. Then stops and starts the player, hides and shows it,
  // and runs the clock some loops ahead.
  void run_fixed_script() {
    std::set<std::size_t> swept;
    for (int step = 0; step < kMaxFrames; ++step) {
      box_.paint(player_, kBoxWidth, kBoxHeight);
      if (swept.insert(movie_->frames()[player_.frame()].look).second) sweep();
      if (!next_frame()) break;
    }
    player_.set_property("Playing", false);
    player_.set_property("Playing", true);
    player_.advance(now_);
    player_.set_shown(false);
    jump(std::chrono::seconds(100));
    player_.set_shown(true);
    box_.paint(player_, kBoxWidth, kBoxHeight);
  }

  // The events of a script (past its settings, which settings_from_script reads): three bytes
  // each, an operation and two arguments, until the script ends.
  void run_script(Bytes script) {
    std::size_t at = 0;
    const auto next = [&] { return at < script.size() ? script[at++] : std::uint8_t{0}; };
    for (int n = 0; n < kMaxEvents && at < script.size(); ++n) {
      const int op = next() % 10;
      const std::uint8_t a = next();
      const std::uint8_t b = next();
      switch (op) {
        case 0: player_.mouse_move(box_.x(a), box_.y(b)); break;
        case 1: player_.mouse_button(true, box_.x(a), box_.y(b)); break;
        case 2: player_.mouse_button(false, box_.x(a), box_.y(b)); break;
        case 3: player_.mouse_leave(); break;
        case 4:
          for (int i = 0; i <= a % 8 && next_frame(); ++i) box_.paint(player_, kBoxWidth, kBoxHeight);
          break;
        case 5: jump(milliseconds(5 * a * b)); break;
        case 6: write_property(a); break;
        case 7: player_.set_shown((a & 1) != 0); break;
        case 8: box_.paint(player_, 1 + a % kMaxBoxWidth, 1 + b % kMaxBoxHeight); break;
        default: box_.paint(player_, kBoxWidth, kBoxHeight); break;
      }
      check();
    }
    box_.paint(player_, kBoxWidth, kBoxHeight);
  }

 private:
  // Advances to the next frame's time; false when the player waits for nothing.
  bool next_frame() {
    const auto deadline = player_.next_deadline();
    if (!deadline) return false;
    now_ = std::max(now_, *deadline);
    player_.advance(now_);
    check();
    return true;
  }

  // Playing as a boolean, and (refused with a RuntimeError) as a number or another name.
  void write_property(std::uint8_t how) {
    switch (how % 4) {
      case 2: player_.set_property("Playing", int{how}); break;
      case 3: player_.set_property("Loop", true); break;
      default: player_.set_property("playing", (how & 1) != 0); break;
    }
    player_.advance(now_);  // the container's advance that comes at once after a write
    check();
  }

  void jump(std::chrono::nanoseconds by) {
    now_ += by;
    player_.advance(now_);
    check();
  }

  // At each point of a grid over the box: the pointer comes, is pressed, goes away and comes back
  // while pressed, and is released; the box is painted on each look a button may take.
  void sweep() {
    for (int gy = 0; gy < 3; ++gy) {
      for (int gx = 0; gx < 4; ++gx) {
        const double x = (gx + 0.5) * kBoxWidth / 4;
        const double y = (gy + 0.5) * kBoxHeight / 3;
        player_.mouse_move(x, y);
        box_.paint(player_, kBoxWidth, kBoxHeight);
        player_.mouse_button(true, x, y);
        box_.paint(player_, kBoxWidth, kBoxHeight);
        player_.mouse_move(kBoxWidth - x, kBoxHeight - y);
        box_.paint(player_, kBoxWidth, kBoxHeight);
        player_.mouse_move(x, y);
        player_.mouse_button(false, x, y);
      }
    }
    player_.mouse_leave();
    box_.paint(player_, kBoxWidth, kBoxHeight);
    check();
  }

  void check() const {
    require(player_.frame() >= 0 && static_cast<std::size_t>(player_.frame()) < movie_->frames().size(),
            "the player shows a frame the movie does not have");
    const auto deadline = player_.next_deadline();
    require(!deadline || *deadline >= now_, "the player asks to be called at a time already past");
  }

  std::shared_ptr<const player::Movie> movie_;
  runtime::Time now_{};
  CheckingAudio audio_;
  player::MoviePlayer player_;
  Box box_;
};

// Settings from a script's first byte: scale mode, the four alignment edges, smooth edges; and
// from its second: play, loop, (with the next three bytes) a background colour, and when pictures
// are smoothed.
player::PlayerSettings settings_from_script(Bytes& script) {
  std::size_t at = 0;
  const auto next = [&] { return at < script.size() ? script[at++] : std::uint8_t{0}; };
  player::PlayerSettings s;
  const std::uint8_t look = next();
  s.scale = static_cast<player::ScaleMode>(look & 3);
  s.align = player::Alignment{(look & 4) != 0, (look & 8) != 0, (look & 16) != 0, (look & 32) != 0};
  const std::uint8_t run = next();
  s.play = (run & 1) != 0;
  s.loop = (run & 2) != 0;
  if (run & 4) s.background = swf::Rgb{next(), next(), next()};
  s.quality = player::Quality{(look & 64) != 0, static_cast<player::PictureSmoothing>((run >> 3 & 3) % 3)};
  script = script.subspan(std::min(at, script.size()));
  return s;
}

void play(const swf::Movie& read, const player::PlayerSettings& settings, Bytes script, bool scripted) {
  std::shared_ptr<const player::Movie> movie;
  try {
    movie = std::make_shared<const player::Movie>(read, "fuzz");
  } catch (const formats::FormatError&) {
    return;  // a picture or a sound that cannot be decoded: the player refuses the movie
  }
  require(!movie->frames().empty(), "a movie that plays has no frame");
  for (std::size_t i = 0; i < movie->frames().size(); ++i) {
    require(movie->frames()[i].look <= i, "a frame's look is a later frame");
  }
  try {
    Session session(std::move(movie), settings);
    if (scripted) {
      session.run_script(script);
    } else {
      session.run_fixed_script();
    }
  } catch (const runtime::RuntimeError&) {
    // A run-time error, which the program shows in its error box.
  }
}

// Writes the movie and reads it back: it must come back the same.
void check_round_trip(const swf::Movie& movie) {
  std::vector<std::uint8_t> written;
  try {
    written = swf::write(movie);
  } catch (const formats::FormatError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    require(false, "a movie that reads cannot be written");
  }
  swf::Movie back;
  try {
    back = swf::read(written);
  } catch (const formats::FormatError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    require(false, "a written movie does not read");
  }
  back.header.file_length = movie.header.file_length;  // the writer computes its own
  require(back == movie, "a movie read from the input does not survive writing and reading again");
}

// Reads `file`; plays a movie that reads. True when it read.
bool read_and_play(Bytes file, const player::PlayerSettings& settings, Bytes script, bool scripted) {
  swf::Movie movie;
  try {
    movie = swf::read(file);
  } catch (const formats::FormatError&) {
    return false;
  }
  check_round_trip(movie);
  play(movie, settings, script, scripted);
  return true;
}

void fuzz_swf(Bytes input) {
  // The file is as long as its header says; what follows is the script.
  std::size_t length = input.size();
  if (input.size() >= 8) {
    const std::size_t stated = input[4] | input[5] << 8 | input[6] << 16 | std::size_t{input[7]} << 24;
    length = std::min(stated, input.size());
  }
  Bytes script = input.subspan(length);
  const bool scripted = !script.empty();
  const player::PlayerSettings settings = scripted ? settings_from_script(script) : player::PlayerSettings{};
  read_and_play(input.first(length), settings, script, scripted);
}

void fuzz_player_state(Bytes input) {
  formats::PlayerState state;
  try {
    state = formats::decode_player_state(input);
  } catch (const formats::FormatError&) {
    return;
  }
  // The decoder accepts only what the encoder writes.
  const std::vector<std::uint8_t> again = formats::encode_player_state(state);
  require(std::equal(again.begin(), again.end(), input.begin(), input.end()),
          "a stored state that decodes does not encode back to the same bytes");
  player::PlayerSettings settings;
  try {
    settings = player::settings_from(state);
  } catch (const runtime::RuntimeError&) {
    return;  // a background colour that is not one
  }
  read_and_play(state.movie, settings, {}, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Bytes input(data, size);
  fuzz_swf(input);
  fuzz_player_state(input);
  return 0;
}
