#pragma once
// The player control itself: the timeline, the display of the frame shown, buttons under the
// mouse, sounds, and a picture of its box that is drawn afresh only when what it shows changed.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "player/button_state.h"
#include "player/cairo_util.h"
#include "player/movie.h"
#include "player/settings.h"
#include "player/timeline.h"
#include "runtime/hosted.h"

namespace pelkin::player {

class MoviePlayer final : public runtime::HostedControl {
 public:
  MoviePlayer(std::shared_ptr<const Movie> movie, PlayerSettings settings, runtime::HostServices services);

  // Only "Playing", with a boolean, can be written.
  void set_property(std::string_view name, const runtime::Variant& value) override;
  void set_shown(bool shown) override;
  void advance(runtime::Time now) override;
  std::optional<runtime::Time> next_deadline() const override;
  void paint(cairo_t* cr, int width, int height) override;
  bool dirty() const override;
  void mouse_move(double x, double y) override;
  void mouse_leave() override;
  void mouse_button(bool down, double x, double y) override;

  int frame() const { return timeline_.frame(); }  // 0-based
  bool playing() const { return timeline_.playing(); }
  bool shown() const { return shown_; }
  // How many times a picture of the box was drawn (a look shown before is not drawn again).
  std::size_t renders() const { return renders_; }
  const Movie& movie() const { return *movie_; }

 private:
  // What the box shows: the frame's look, each button's look, and how it is drawn (pictures are
  // smoothed or not as the timeline moves or stands still).
  struct Look {
    std::size_t frame = 0;
    std::vector<std::pair<std::uint16_t, ButtonLook>> buttons;
    DrawQuality quality;
    bool operator==(const Look&) const = default;
  };

  // A picture of the box for one look, kept to be shown again.
  struct Drawn {
    Look look;
    Surface picture;
  };

  const Frame& current() const { return movie_->frames()[timeline_.frame()]; }
  void enter(int frame);
  Look look() const;
  // The box's picture for `look`: the one kept for it, or one drawn now (and kept while the
  // budget allows).
  Surface picture_of(const Look& look, int width, int height);
  void render(const Look& look, const Surface& picture);
  void forget_pictures();
  void play(const SoundPtr& sound);
  void play_slot(const Placement& placement, std::optional<SoundSlot> slot);
  // The button placement under the pointer (in box pixels), the top-most first.
  const Placement* button_at(double x, double y) const;
  void pointer_at(double x, double y);

  std::shared_ptr<const Movie> movie_;
  PlayerSettings settings_;
  runtime::AudioSink* audio_;
  Timeline timeline_;
  runtime::Time now_;           // the latest time the container gave
  // The frames that start a sound: the only ones a hidden player must enter on time.
  std::vector<bool> sound_frames_;
  bool has_sound_frames_ = false;
  bool start_pending_ = false;  // Playing was set; the start's time comes with the next advance
  bool shown_ = true;
  std::map<std::uint16_t, ButtonState> buttons_;  // by depth

  Surface picture_;  // the box as last painted
  std::optional<Look> painted_;
  // A looping movie shows the same few looks over and over: each is drawn once and kept while the
  // player is shown, up to kKeptBytes; looks beyond that are drawn each time into `scratch_`.
  static constexpr std::size_t kKeptBytes = std::size_t{4} << 20;
  std::vector<Drawn> kept_;
  std::size_t kept_bytes_ = 0;
  Surface scratch_;
  std::size_t renders_ = 0;
};

}  // namespace pelkin::player
