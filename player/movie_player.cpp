#include "player/movie_player.h"

#include <cctype>
#include <string>

#include "player/draw.h"
#include "player/fit.h"
#include "runtime/error.h"

namespace pelkin::player {
namespace {

bool is_named(std::string_view name, std::string_view wanted) {
  if (name.size() != wanted.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(name[i])) !=
        std::tolower(static_cast<unsigned char>(wanted[i]))) {
      return false;
    }
  }
  return true;
}

const char* type_name(const runtime::Variant& value) {
  switch (value.index()) {
    case 0:
      return "a boolean";
    case 1:
      return "a number";
    default:
      return "a text";
  }
}

}  // namespace

MoviePlayer::MoviePlayer(std::shared_ptr<const Movie> movie, PlayerSettings settings,
                         runtime::HostServices services)
    : movie_(std::move(movie)),
      settings_(settings),
      audio_(&services.audio),
      timeline_(static_cast<int>(movie_->frames().size()), movie_->frame_rate(), settings.loop, settings.play,
                services.now),
      now_(services.now) {
  for (const Frame& frame : movie_->frames()) {
    bool sounds = false;
    for (const SoundPtr& sound : frame.sounds) sounds |= static_cast<bool>(sound);
    sound_frames_.push_back(sounds);
    has_sound_frames_ |= sounds;
  }
  enter(0);
}

void MoviePlayer::set_property(std::string_view name, const runtime::Variant& value) {
  if (!is_named(name, "Playing")) {
    throw runtime::RuntimeError("movie player: the property \"" + std::string(name) + "\" cannot be set");
  }
  const bool* playing = std::get_if<bool>(&value);
  if (!playing) {
    throw runtime::RuntimeError(std::string("movie player: Playing takes True or False, not ") +
                                type_name(value));
  }
  if (*playing == timeline_.playing()) return;  // playing already: no restart, no new frame times
  timeline_.set_playing(*playing, now_);
  // The container says nothing of the time of a write; the next advance, which comes at once,
  // fixes the moment the movie starts from.
  start_pending_ = *playing;
}

void MoviePlayer::set_shown(bool shown) {
  if (shown == shown_) return;
  shown_ = shown;
  if (shown_) return;
  // A hidden player takes no mouse; its buttons start again from idle, silently. Its pictures are
  // let go: shown again, it draws what it shows then.
  buttons_.clear();
  forget_pictures();
}

void MoviePlayer::forget_pictures() {
  picture_ = {};
  painted_.reset();
  kept_.clear();
  kept_bytes_ = 0;
  scratch_ = {};
}

void MoviePlayer::advance(runtime::Time now) {
  if (now < now_) return;  // the clock never runs back
  now_ = now;
  if (start_pending_) {
    start_pending_ = false;
    timeline_.set_playing(false, now);
    timeline_.set_playing(true, now);  // the next frame comes one frame time from now
  }
  for (int frame : timeline_.advance(now)) enter(frame);
}

// A hidden player draws nothing, so it needs the clock only for the frames that start a sound;
// the frames between go by unentered until the next advance, which enters them all (the container
// advances a player when it shows it again, so it shows the frame its timeline has reached).
std::optional<runtime::Time> MoviePlayer::next_deadline() const {
  if (start_pending_) return now_;
  if (shown_) return timeline_.next_deadline();
  if (!has_sound_frames_) return std::nullopt;
  return timeline_.next_deadline_of(sound_frames_);
}

void MoviePlayer::enter(int frame) {
  const Frame& entered = movie_->frames()[frame];
  for (const SoundPtr& sound : entered.sounds) play(sound);
  // A button whose depth now holds something else starts again from idle.
  for (auto it = buttons_.begin(); it != buttons_.end();) {
    bool still_there = false;
    for (const Placement& placement : entered.display) {
      still_there |= placement.depth == it->first && movie_->button(placement.character_id) != nullptr;
    }
    it = still_there ? std::next(it) : buttons_.erase(it);
  }
}

void MoviePlayer::play(const SoundPtr& sound) {
  if (sound) audio_->play(sound);
}

MoviePlayer::Look MoviePlayer::look() const {
  Look look;
  look.frame = current().look;
  look.quality = settings_.quality.drawing(!timeline_.moves());
  for (const Placement& placement : current().display) {
    if (!movie_->button(placement.character_id)) continue;
    auto it = buttons_.find(placement.depth);
    look.buttons.emplace_back(placement.depth, it == buttons_.end() ? ButtonLook::Up : it->second.look());
  }
  return look;
}

bool MoviePlayer::dirty() const { return !painted_ || *painted_ != look(); }

void MoviePlayer::paint(cairo_t* cr, int width, int height) {
  if (width <= 0 || height <= 0) return;
  if (picture_ && (picture_.width() != width || picture_.height() != height)) forget_pictures();
  const Look now_showing = look();
  if (!painted_ || *painted_ != now_showing) {
    picture_ = picture_of(now_showing, width, height);
    painted_ = now_showing;
  }
  SavedState saved(cr);
  cairo_set_source_surface(cr, picture_.get(), 0, 0);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_fill(cr);
}

Surface MoviePlayer::picture_of(const Look& look, int width, int height) {
  for (const Drawn& drawn : kept_) {
    if (drawn.look == look) return drawn.picture;
  }
  const std::size_t bytes = static_cast<std::size_t>(width) * height * 4;
  if (kept_bytes_ + bytes <= kKeptBytes) {
    Surface picture = make_image_surface(CAIRO_FORMAT_RGB24, width, height);
    render(look, picture);
    kept_.push_back({look, picture});
    kept_bytes_ += bytes;
    return picture;
  }
  if (!scratch_) scratch_ = make_image_surface(CAIRO_FORMAT_RGB24, width, height);
  render(look, scratch_);
  return scratch_;
}

void MoviePlayer::render(const Look& look, const Surface& picture) {
  ++renders_;
  Context context(picture.get());
  cairo_t* cr = context.get();
  const swf::Rgb bg = settings_.background.value_or(movie_->background());
  cairo_set_source_rgb(cr, bg.r / 255.0, bg.g / 255.0, bg.b / 255.0);
  cairo_paint(cr);

  const StageFit fit =
      fit_stage(movie_->stage(), picture.width(), picture.height(), settings_.scale, settings_.align);
  cairo_translate(cr, fit.offset_x, fit.offset_y);
  cairo_scale(cr, fit.scale_x, fit.scale_y);
  const auto look_of = [&look](std::uint16_t depth) {
    for (const auto& [d, button_look] : look.buttons) {
      if (d == depth) return button_look;
    }
    return ButtonLook::Up;
  };
  draw_display(cr, *movie_, current().display, look_of, look.quality);
  cairo_surface_flush(picture.get());
}

const Placement* MoviePlayer::button_at(double x, double y) const {
  if (!picture_) return nullptr;  // never painted: where the stage lies is not known yet
  const StageFit fit =
      fit_stage(movie_->stage(), picture_.width(), picture_.height(), settings_.scale, settings_.align);
  const double stage_x = fit.to_stage_x(x);
  const double stage_y = fit.to_stage_y(y);
  const std::vector<Placement>& display = current().display;
  for (auto it = display.rbegin(); it != display.rend(); ++it) {
    if (button_hit(*movie_, *it, stage_x, stage_y)) return &*it;
  }
  return nullptr;
}

void MoviePlayer::play_slot(const Placement& placement, std::optional<SoundSlot> slot) {
  if (!slot) return;
  if (const Button* button = movie_->button(placement.character_id)) {
    play(button->sounds[static_cast<std::size_t>(*slot)]);
  }
}

void MoviePlayer::pointer_at(double x, double y) {
  const Placement* under = button_at(x, y);
  for (const Placement& placement : current().display) {
    if (!movie_->button(placement.character_id)) continue;
    play_slot(placement, buttons_[placement.depth].pointer(&placement == under));
  }
}

void MoviePlayer::mouse_move(double x, double y) { pointer_at(x, y); }

void MoviePlayer::mouse_leave() {
  for (const Placement& placement : current().display) {
    auto it = buttons_.find(placement.depth);
    if (it != buttons_.end()) play_slot(placement, it->second.leave());
  }
}

void MoviePlayer::mouse_button(bool down, double x, double y) {
  pointer_at(x, y);
  for (const Placement& placement : current().display) {
    auto it = buttons_.find(placement.depth);
    if (it == buttons_.end()) continue;
    play_slot(placement, down ? it->second.press() : it->second.release());
  }
}

}  // namespace pelkin::player
