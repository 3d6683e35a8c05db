// Drawing: the shown screens compose into one frame the size of the display. Each screen keeps a
// layer of its background, captions and pictures, drawn again only when one of them changes; each
// player keeps its own surface, painted again only when its movie changed. A frame is composed
// only where something changed.

#include <algorithm>

#include "runtime/application.h"
#include "runtime/colors.h"
#include "runtime/text.h"

namespace pelkin::runtime {
namespace {

void set_rgb(cairo_t* cr, std::uint32_t rgb) {
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

RectPx bounding(const RectPx& a, const RectPx& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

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
  if (m_dirty.size() > 16) m_all_dirty = true;
}

void Application::invalidate_all() { m_all_dirty = true; }

void Application::ensure_frame() {
  const SizePx display = m_platform.display_size();
  if (m_frame && cairo_image_surface_get_width(m_frame) == display.width &&
      cairo_image_surface_get_height(m_frame) == display.height) {
    return;
  }
  if (m_frame) cairo_surface_destroy(m_frame);
  m_frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(display.width, 1), std::max(display.height, 1));
  m_all_dirty = true;
  for (auto& f : m_instances) f->m_static_dirty = true;
}

FrameView Application::frame() const {
  if (!m_frame) return {};
  return {reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(m_frame)),
          cairo_image_surface_get_width(m_frame), cairo_image_surface_get_height(m_frame),
          cairo_image_surface_get_stride(m_frame) / 4};
}

void Application::render() {
  if (!m_started || m_ended) return;
  ensure_frame();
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
  if (!m_all_dirty && m_dirty.empty() && m_presented) return;
  const SizePx display = m_platform.display_size();
  const RectPx whole{0, 0, display.width, display.height};
  if (m_all_dirty || !m_presented) {
    compose(whole);
  } else {
    for (const RectPx& r : m_dirty) compose(intersect(r, whole));
  }
  m_dirty.clear();
  m_all_dirty = false;
  if (m_modal) draw_modal();
  cairo_surface_flush(m_frame);
  m_platform.present(frame());
  m_presented = true;
}

namespace {

// The screen's background with its visible captions and pictures, from the last record to the
// first so that the earlier record lies in front.
void draw_static_layer(Form& form, cairo_surface_t* layer) {
  cairo_t* cr = cairo_create(layer);
  set_rgb(cr, resolve_color(form.back_color()));
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  const auto& controls = form.controls();
  for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
    Control& c = **it;
    if (!c.visible() || (c.kind() != ControlKind::Label && c.kind() != ControlKind::Image)) continue;
    const RectPx box = c.box_px();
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

void Application::compose(const RectPx& rect) {
  if (rect.empty()) return;
  cairo_t* cr = cairo_create(m_frame);
  cairo_rectangle(cr, rect.x, rect.y, rect.w, rect.h);
  cairo_clip(cr);
  // What no screen covers is black.
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  for (Form* f : m_zorder) {
    const RectPx window = f->window_px();
    if (intersect(window, rect).empty()) continue;
    const int lw = std::max(1, std::min(window.w, cairo_image_surface_get_width(m_frame) - std::max(window.x, 0) + std::max(-window.x, 0)));
    const int lh = std::max(1, std::min(window.h, cairo_image_surface_get_height(m_frame) - std::max(window.y, 0) + std::max(-window.y, 0)));
    if (!f->m_static_layer || cairo_image_surface_get_width(f->m_static_layer) != lw ||
        cairo_image_surface_get_height(f->m_static_layer) != lh) {
      if (f->m_static_layer) cairo_surface_destroy(f->m_static_layer);
      f->m_static_layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, lw, lh);
      f->m_static_dirty = true;
    }
    if (f->m_static_dirty) {
      draw_static_layer(*f, f->m_static_layer);
      f->m_static_dirty = false;
    }
    cairo_save(cr);
    cairo_rectangle(cr, window.x, window.y, lw, lh);
    cairo_clip(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, f->m_static_layer, window.x, window.y);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    // Players, each a window in front of the captions and pictures; the earlier record in front.
    const auto& controls = f->controls();
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
      Control& c = **it;
      if (c.kind() != ControlKind::Player || !c.visible()) continue;
      const RectPx box = c.box_px();
      const RectPx on_screen{box.x + window.x, box.y + window.y, box.w, box.h};
      if (intersect(on_screen, rect).empty()) continue;
      cairo_save(cr);
      cairo_rectangle(cr, on_screen.x, on_screen.y, on_screen.w, on_screen.h);
      cairo_clip(cr);
      cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
      cairo_set_source_surface(cr, static_cast<PlayerSlot&>(c).surface(), on_screen.x, on_screen.y);
      cairo_paint(cr);
      cairo_restore(cr);
    }
    cairo_restore(cr);
  }
  cairo_destroy(cr);
}

void Application::draw_modal() {
  Modal& m = *m_modal;
  const SizePx display = m_platform.display_size();
  const FontSpec font{"宋体", 12, 400};  // 16 pixels
  const int px = 16;
  const int text_w = std::min(display.width - 80, std::max(200, static_cast<int>(m.prompt.size()) * px / 3 + 8));
  const int lines = caption_line_count(m.prompt, font, text_w);
  const int title_h = 26, pad = 18, button_w = 84, button_h = 28;
  const int w = text_w + 2 * pad;
  const int h = title_h + pad + lines * px + pad + button_h + pad;
  m.box = {(display.width - w) / 2, (display.height - h) / 2, w, h};
  m.ok_button = {m.box.x + (w - button_w) / 2, m.box.y + h - pad - button_h, button_w, button_h};

  cairo_t* cr = cairo_create(m_frame);
  cairo_translate(cr, m.box.x, m.box.y);
  // Frame, title bar with the application title, body.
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
  draw_caption(cr, m.prompt, font, 0x000000, text_w, lines * px);
  cairo_restore(cr);
  // The OK button.
  const double bx = m.ok_button.x - m.box.x, by = m.ok_button.y - m.box.y;
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  cairo_rectangle(cr, bx, by, button_w, button_h);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, m.ok_pressed ? 0.8 : 0.98, m.ok_pressed ? 0.8 : 0.98, m.ok_pressed ? 0.8 : 0.98);
  cairo_rectangle(cr, bx + 1, by + 1, button_w - 2, button_h - 2);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, bx + (button_w - 2 * px) / 2.0, by + (button_h - px) / 2.0);
  draw_caption(cr, "确定", font, 0x000000, 2 * px + 2, px);
  cairo_restore(cr);
  cairo_destroy(cr);
}

}  // namespace pelkin::runtime
