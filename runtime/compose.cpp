// Drawing: the shown screens compose into one frame the size of the display, in memory the
// platform hands out (on a real display, the window's own pixels). Each shown screen keeps a layer
// of the captions and pictures on its background, over the box that holds them, drawn again only
// when one of them changes; the rest of its window is its plain background colour. Each player
// keeps the picture of its box, drawn again only when its movie changed, and paints it into the
// frame. A frame is composed only where something changed, and only those rectangles are presented.

#include <algorithm>

#include "runtime/application.h"
#include "runtime/colors.h"
#include "runtime/text.h"

namespace pelkin::runtime {
namespace {

void set_rgb(cairo_t* cr, std::uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

// The message box's measures, in pixels, shared by its layout and its drawing.
const FontSpec kBoxFont{"宋体", 12, 400};  // 16 pixels
constexpr int kBoxFontPx = 16;
constexpr int kBoxTitleHeight = 26, kBoxPad = 18, kButtonWidth = 84, kButtonHeight = 28;

}  // namespace

void Application::invalidate(const RectPx& rect) {
  if (m_all_dirty || rect.empty()) return;
  for (RectPx& r : m_dirty) {
    if (!intersect(r, rect).empty()) {
      r = bounding(r, rect);
      return;
    }
  }
  m_dirty.push_back(rect);
  if (m_dirty.size() > 16) {
    // Many scattered changes: one rectangle holding them all.
    RectPx all;
    for (const RectPx& r : m_dirty) all = bounding(all, r);
    m_dirty.assign(1, all);
  }
}

void Application::invalidate_all() { m_all_dirty = true; }

// Takes the platform's frame target for this frame. New memory, or memory that lost what it held,
// is composed whole.
bool Application::attach_frame() {
  const FrameTarget target = m_platform.frame_target(m_platform.display_size());
  if (!target.pixels || target.width <= 0 || target.height <= 0) return false;
  if (m_frame && target.pixels == m_target.pixels && target.width == m_target.width &&
      target.height == m_target.height && target.stride == m_target.stride &&
      target.has_alpha == m_target.has_alpha && target.generation == m_target.generation) {
    return true;
  }
  if (m_frame) cairo_surface_destroy(m_frame);
  m_frame = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(target.pixels),
                                                target.has_alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24,
                                                target.width, target.height, target.stride * 4);
  m_target = target;
  m_all_dirty = true;
  // Layers are cut at the frame's edges; the box stands in the middle of the display.
  for (auto& f : m_instances) f->m_static_dirty = true;
  if (m_modal && m_modal->display != m_platform.display_size()) lay_out_modal();
  return true;
}

FrameView Application::frame() const {
  if (!m_frame) return {};
  return {m_target.pixels, m_target.width, m_target.height, m_target.stride};
}

void Application::render() {
  if (!m_started || m_ended) return;
  if (!attach_frame()) return;
  // A player whose movie changed is painted again where it shows.
  for (Form* f : m_zorder) {
    const RectPx window = f->window_px();
    for (auto& c : f->controls()) {
      if (c->kind() != ControlKind::Player || !c->visible()) continue;
      auto& p = static_cast<PlayerSlot&>(*c);
      if (p.needs_paint()) {
        const RectPx box = p.box_px();
        invalidate(intersect({box.x + window.x, box.y + window.y, box.w, box.h}, window));
      }
    }
  }
  if (!m_all_dirty && m_dirty.empty()) return;
  const RectPx whole{0, 0, m_target.width, m_target.height};
  if (m_all_dirty) {
    m_dirty.assign(1, whole);
  } else {
    for (RectPx& r : m_dirty) r = intersect(r, whole);
    std::erase_if(m_dirty, [](const RectPx& r) { return r.empty(); });
  }
  for (const RectPx& r : m_dirty) compose(r);
  cairo_surface_flush(m_frame);
  if (!m_dirty.empty()) m_platform.present(m_dirty);
  m_dirty.clear();
  m_all_dirty = false;
}

namespace {

// The visible captions and pictures of a screen on its background colour, from the last record
// to the first so that the earlier record lies in front; `layer` holds the part `at` of the
// window.
void draw_static_layer(Form& form, cairo_surface_t* layer, const RectPx& at) {
  cairo_t* cr = cairo_create(layer);
  set_rgb(cr, resolve_color(form.back_color()));
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_translate(cr, -at.x, -at.y);
  const auto& controls = form.controls();
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    Control& c = **it;
    if (!c.visible() || (c.kind() != ControlKind::Label && c.kind() != ControlKind::Image)) continue;
    const RectPx box = c.box_px();
    if (intersect(box, at).empty()) continue;
    cairo_save(cr);
    cairo_rectangle(cr, box.x, box.y, box.w, box.h);
    cairo_clip(cr);
    cairo_translate(cr, box.x, box.y);
    if (c.kind() == ControlKind::Label) {
      static_cast<Label&>(c).draw(cr);
    } else {
      static_cast<Image&>(c).draw(cr);
    }
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(layer);
}

}  // namespace

// The layer covers the box that holds the screen's visible captions and pictures, cut at the
// window's and the frame's edges; a screen without any holds none.
void Application::update_layer(Form& form) {
  if (!form.m_static_dirty) return;
  form.m_static_dirty = false;
  const RectPx window = form.window_px();
  const RectPx on_frame = intersect({0, 0, window.w, window.h}, {-window.x, -window.y, m_target.width, m_target.height});
  RectPx used;
  for (auto& c : form.controls()) {
    if (c->visible() && (c->kind() == ControlKind::Label || c->kind() == ControlKind::Image)) {
      used = bounding(used, c->box_px());
    }
  }
  used = intersect(used, on_frame);
  cairo_surface_t*& layer = form.m_static_layer;
  if (layer && (used.empty() || cairo_image_surface_get_width(layer) != used.w ||
                cairo_image_surface_get_height(layer) != used.h)) {
    cairo_surface_destroy(layer);
    layer = nullptr;
  }
  form.m_layer_box = used;
  if (used.empty()) return;
  if (!layer) layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, used.w, used.h);
  draw_static_layer(form, layer, used);
}

void Application::compose(const RectPx& rect) {
  if (rect.empty()) return;
  cairo_t* cr = cairo_create(m_frame);
  cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
  cairo_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  // The top-most screen whose window holds the whole rectangle hides the screens below it; what
  // no screen covers is black.
  std::size_t first = m_zorder.size();
  while (first > 0 && intersect(m_zorder[first - 1]->window_px(), rect) != rect) --first;
  if (first == 0) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
  } else {
    --first;
  }
  for (std::size_t i = first; i < m_zorder.size(); ++i) compose_form(cr, *m_zorder[i], rect);
  // The message box or the error box stands in front of every screen.
  if (m_modal && m_modal->picture && !intersect(m_modal->box, rect).empty()) {
    const RectPx& box = m_modal->box;
    cairo_set_source_surface(cr, m_modal->picture.get(), box.x, box.y);
    cairo_rectangle(cr, box.x, box.y, box.w, box.h);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
}

// One screen's part of `rect`: the background colour, the layer of captions and pictures, then
// the players, each a window in front of the captions and pictures, the earlier record in front.
void Application::compose_form(cairo_t* cr, Form& form, const RectPx& rect) {
  const RectPx window = form.window_px();
  const RectPx shown = intersect(window, rect);
  if (shown.empty()) return;
  update_layer(form);
  cairo_save(cr);
  cairo_rectangle(cr, shown.x, shown.y, shown.w, shown.h);
  cairo_clip(cr);
  // A player paints its whole box: the front-most one that holds the whole part hides the
  // background, the captions and pictures and the players behind it.
  const auto& controls = form.controls();
  const auto on_screen = [&window](const Control& c) {
    const RectPx box = c.box_px();
    return RectPx{box.x + window.x, box.y + window.y, box.w, box.h};
  };
  auto first = controls.rbegin();
  bool covered = false;
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    const Control& c = **it;
    if (c.kind() == ControlKind::Player && c.visible() && intersect(on_screen(c), shown) == shown) {
      first = it;
      covered = true;
    }
  }
  if (!covered) {
    set_rgb(cr, resolve_color(form.back_color()));
    cairo_paint(cr);
    if (form.m_static_layer) {
      const RectPx at{window.x + form.m_layer_box.x, window.y + form.m_layer_box.y, form.m_layer_box.w,
                      form.m_layer_box.h};
      if (!intersect(at, shown).empty()) {
        cairo_set_source_surface(cr, form.m_static_layer, at.x, at.y);
        cairo_rectangle(cr, at.x, at.y, at.w, at.h);
        cairo_fill(cr);
      }
    }
  }
  for (auto it = first; it != controls.rend(); ++it) {
    Control& c = **it;
    if (c.kind() != ControlKind::Player || !c.visible()) continue;
    const RectPx at = on_screen(c);
    if (intersect(at, shown).empty()) continue;
    cairo_save(cr);
    cairo_translate(cr, at.x, at.y);
    static_cast<PlayerSlot&>(c).paint(cr);
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

// The message box ------------------------------------------------------------------------------

void Application::open_modal(std::string prompt) {
  m_modal.emplace();
  m_modal->prompt = std::move(prompt);
  lay_out_modal();
}

void Application::close_modal() {
  if (!m_modal) return;
  invalidate(m_modal->box);
  m_modal.reset();
}

// Places the box in the middle of the display, sized to its prompt, and draws it.
void Application::lay_out_modal() {
  Modal& m = *m_modal;
  invalidate(m.box);
  m.display = m_platform.display_size();
  const int px = kBoxFontPx, pad = kBoxPad;
  const int text_w = std::min(m.display.width - 80, std::max(200, static_cast<int>(m.prompt.size()) * px / 3 + 8));
  const int lines = caption_line_count(m.prompt, kBoxFont, text_w);
  const int w = text_w + 2 * pad;
  const int h = kBoxTitleHeight + pad + lines * px + pad + kButtonHeight + pad;
  m.box = {(m.display.width - w) / 2, (m.display.height - h) / 2, w, h};
  m.ok_button = {m.box.x + (w - kButtonWidth) / 2, m.box.y + h - pad - kButtonHeight, kButtonWidth, kButtonHeight};
  m.picture.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(w, 1), std::max(h, 1)));
  draw_modal();
  invalidate(m.box);
}

void Application::set_ok_pressed(bool pressed) {
  if (m_modal->ok_pressed == pressed) return;
  m_modal->ok_pressed = pressed;
  draw_modal();
  invalidate(m_modal->ok_button);
}

// The box's picture: frame, title bar with the application title, body with the prompt, and the
// OK button.
void Application::draw_modal() {
  Modal& m = *m_modal;
  const FontSpec& font = kBoxFont;
  const int px = kBoxFontPx, title_h = kBoxTitleHeight, pad = kBoxPad;
  const int w = m.box.w, h = m.box.h;
  const int text_w = w - 2 * pad;
  const int text_h = h - title_h - 3 * pad - m.ok_button.h;
  cairo_t* cr = cairo_create(m.picture.get());
  cairo_set_source_rgb(cr, 0.0, 0.2, 0.6);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0.94, 0.94, 0.94);
  cairo_rectangle(cr, 3, title_h, w - 6, h - title_h - 3);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, 8, 5);
  draw_caption(cr, m_project.title, FontSpec{"宋体", 12, 700}, 0xFFFFFF, w - 16, title_h - 5);
  cairo_restore(cr);
  cairo_save(cr);
  cairo_translate(cr, pad, title_h + pad);
  draw_caption(cr, m.prompt, font, 0x000000, text_w, text_h);
  cairo_restore(cr);
  const double bx = m.ok_button.x - m.box.x, by = m.ok_button.y - m.box.y;
  const int button_w = m.ok_button.w, button_h = m.ok_button.h;
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  cairo_rectangle(cr, bx, by, button_w, button_h);
  cairo_fill(cr);
  const double face = m.ok_pressed ? 0.8 : 0.98;
  cairo_set_source_rgb(cr, face, face, face);
  cairo_rectangle(cr, bx + 1, by + 1, button_w - 2, button_h - 2);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, bx + (button_w - 2 * px) / 2.0, by + (button_h - px) / 2.0);
  draw_caption(cr, "确定", font, 0x000000, 2 * px + 2, px);
  cairo_restore(cr);
  cairo_destroy(cr);
  cairo_surface_flush(m.picture.get());
}

}  // namespace pelkin::runtime
