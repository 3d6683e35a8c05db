/*
 * Runs start-up work on threads that StartupWork's constructor starts. One draws the start-up
 * screen's captions into scratch surfaces, one loads its icon, pictures, pointers and player
 * states, and one per distinct movie decodes it. Media read errors are swallowed. finish and the
 * destructor both wait for all of them.
 */
#include "app/startup_work.h"

#include <cairo.h>

#include <set>
#include <string>
#include <string_view>

#include "app/program.h"
#include "media/catalogue.h"
#include "player/movie_cache.h"
#include "runtime/pictures.h"
#include "runtime/text.h"
#include "screens/layout_screen.h"

namespace pelkin::app {
namespace {

using screens::ControlRecord;
using screens::Kind;

// Each caption drawn once as its label draws it: the same font, into a surface of the same kind
// and size.
void prepare_captions() {
  // Runs first, so a missing font ends this thread before any caption is drawn, and finish
  // rethrows that error.
  runtime::check_fonts();
  for (const ControlRecord& r : startup_layout().controls) {
    if (r.kind != Kind::Label || r.caption.empty()) continue;
    const runtime::RectPx box = runtime::to_px({r.box.left, r.box.top, r.box.width, r.box.height});
    if (box.empty()) continue;
    // The surface is thrown away; only what drawing leaves in the font caches is kept.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, box.w, box.h);
    cairo_t* cr = cairo_create(scratch);
    runtime::draw_caption(cr, r.caption, {std::string(r.font.face), r.font.points, r.font.weight}, 0, box.w, box.h);
    cairo_destroy(cr);
    cairo_surface_destroy(scratch);
  }
}

// A file that cannot be read is left alone here: the screen's build reports it as it always does.
template <class F>
void ignoring_errors(F work) {
  try {
    work();
  } catch (const std::exception&) {
  }
}

void prepare_records() {
  const screens::ScreenRecord& s = startup_layout();
  if (!s.icon.empty()) ignoring_errors([&] { runtime::load_icon(media::icon(s.icon)); });
  for (const ControlRecord& r : s.controls) {
    ignoring_errors([&] {
      // Called only for what it caches; the result is dropped.
      if (r.kind == Kind::Player) screens::stored_state(r);
      if (r.kind == Kind::Image && !r.picture.empty()) runtime::load_picture(media::picture(r.picture));
      if (r.mouse_pointer == screens::kCustomPointer && !r.mouse_icon.empty()) {
        runtime::load_pointer(media::icon(r.mouse_icon));
      }
    });
  }
}

}  // namespace

StartupWork::StartupWork() : m_fonts(std::async(std::launch::async, prepare_captions)) {
  m_media.push_back(std::async(std::launch::async, prepare_records));
  // A set, so a movie named by several players is decoded by one thread only.
  std::set<std::string_view> movies;
  for (const ControlRecord& r : startup_layout().controls) {
    if (r.kind == Kind::Player) movies.insert(r.movie);
  }
  for (std::string_view name : movies) {
    m_media.push_back(std::async(std::launch::async, [name] {
      ignoring_errors([name] { player::shared_movie(media::movie(name)); });
    }));
  }
}

// Waits rather than gets, so an error that finish never read is not thrown from the destructor.
StartupWork::~StartupWork() {
  for (auto& m : m_media) {
    if (m.valid()) m.wait();
  }
  if (m_fonts.valid()) m_fonts.wait();
}

// get consumes each future and rethrows any exception it holds, so a second call skips them all.
void StartupWork::finish() {
  for (auto& m : m_media) {
    if (m.valid()) m.get();
  }
  if (m_fonts.valid()) m_fonts.get();
}

}  // namespace pelkin::app
