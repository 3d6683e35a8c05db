/*
 * Draws a frame's placements and tests points against button hit areas. draw_display passes each
 * placement, in list order, to draw_character. draw_character saves the cairo state, applies the
 * placement matrix, and draws either a shape (fills, then strokes) or a button (its records for
 * the current look, by depth, recursing). Hit testing runs the other way: button_hit and
 * character_hit map the point into each record's space by inverting matrices, down to shape_hit.
 * Both recursions stop past kMaxNesting levels.
 */
#include "player/draw.h"

#include <algorithm>
#include <cmath>

namespace pelkin::player {
namespace {

// Buttons may hold buttons; a file that nests them in a loop stops here.
constexpr int kMaxNesting = 8;

// Declared ahead, because draw_button and draw_character call each other.
void draw_character(cairo_t* cr, const Movie& movie, std::uint16_t id, const swf::Matrix& matrix,
                    const ColourTransform& colour, ButtonLook look, DrawQuality quality, int nesting);

void set_colour(cairo_t* cr, const swf::Rgb& rgb, const ColourTransform& colour) {
  // Solid fills carry no alpha here, so alpha is the transform of full opacity.
  cairo_set_source_rgba(cr, colour.apply(0, rgb.r) / 255.0, colour.apply(1, rgb.g) / 255.0,
                        colour.apply(2, rgb.b) / 255.0, colour.apply(3, 255) / 255.0);
}

// Sets the fill's source; false when there is nothing to fill with.
bool set_fill_source(cairo_t* cr, const Movie& movie, const swf::FillStyle& style,
                     const ColourTransform& colour, DrawQuality quality) {
  if (const auto* solid = std::get_if<swf::SolidFill>(&style)) {
    set_colour(cr, solid->color, colour);
    return true;
  }
  const auto& fill = std::get<swf::BitmapFill>(style);
  // The fill's colour transform goes with the lookup; an empty surface skips the fill.
  const Surface bitmap = movie.bitmap(fill.bitmap_id, colour);
  if (!bitmap) return false;
  // The fill matrix maps picture pixels to shape twips; the pattern needs the way back.
  cairo_matrix_t to_picture = to_cairo(fill.matrix);
  // A singular fill matrix, such as one scaled to zero, cannot be inverted, and that fill is
  // skipped.
  if (cairo_matrix_invert(&to_picture) != CAIRO_STATUS_SUCCESS) return false;
  Pattern pattern(cairo_pattern_create_for_surface(bitmap.get()));
  cairo_pattern_set_matrix(pattern.get(), &to_picture);
  // Without repeat, the edge pixels of the picture spread outward past its border.
  cairo_pattern_set_extend(pattern.get(), fill.repeating ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
  cairo_pattern_set_filter(pattern.get(), quality.smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
  cairo_set_source(cr, pattern.get());
  return true;
}

void draw_shape(cairo_t* cr, const Movie& movie, const Shape& shape, const ColourTransform& colour,
                DrawQuality quality) {
  cairo_set_antialias(cr, quality.antialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  // With even-odd, overlapping contours of one fill leave holes.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  for (const StylePath& fill : shape.paths.fills) {
    // Style indexes count from 1; 0 means no style, and an index past the table is skipped.
    if (fill.style == 0 || fill.style > shape.fill_styles.size()) continue;
    if (!set_fill_source(cr, movie, shape.fill_styles[fill.style - 1], colour, quality)) continue;
    cairo_new_path(cr);
    append_contours(cr, fill.contours, true);
    cairo_fill(cr);
  }
  for (const StylePath& stroke : shape.paths.strokes) {
    if (stroke.style == 0 || stroke.style > shape.line_styles.size()) continue;
    const swf::LineStyle& line = shape.line_styles[stroke.style - 1];
    set_colour(cr, line.color, colour);
    // Never thinner than a pixel of the target.
    double px = 1.0, py = 0.0;
    cairo_device_to_user_distance(cr, &px, &py);
    cairo_set_line_width(cr, std::max<double>(line.width, std::hypot(px, py)));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_new_path(cr);
    append_contours(cr, stroke.contours, false);
    cairo_stroke(cr);
  }
}

void draw_button(cairo_t* cr, const Movie& movie, const Button& button, const ColourTransform& colour,
                 ButtonLook look, DrawQuality quality, int nesting) {
  std::vector<const swf::ButtonRecord*> shown;
  for (const swf::ButtonRecord& record : button.records) {
    const bool in_look = (look == ButtonLook::Up && record.states.up) ||
                         (look == ButtonLook::Over && record.states.over) ||
                         (look == ButtonLook::Down && record.states.down);
    if (in_look) shown.push_back(&record);
  }
  // A stable sort keeps records of equal depth in file order.
  std::stable_sort(shown.begin(), shown.end(), [](auto* a, auto* b) { return a->depth < b->depth; });
  for (const swf::ButtonRecord* record : shown) {
    // Nested characters show their up look, with the record's colour transform applied first and
    // the outer one after it.
    draw_character(cr, movie, record->character_id, record->matrix,
                   colour.after(ColourTransform::from_swf(record->color_transform)), ButtonLook::Up, quality,
                   nesting + 1);
  }
}

void draw_character(cairo_t* cr, const Movie& movie, std::uint16_t id, const swf::Matrix& matrix,
                    const ColourTransform& colour, ButtonLook look, DrawQuality quality, int nesting) {
  // Past the nesting limit nothing is drawn.
  if (nesting > kMaxNesting) return;
  // Restoring the state when this returns keeps the matrix from leaking into the next sibling.
  SavedState saved(cr);
  const cairo_matrix_t m = to_cairo(matrix);
  cairo_transform(cr, &m);
  if (const Shape* shape = movie.shape(id)) {
    draw_shape(cr, movie, *shape, colour, quality);
  } else if (const Button* button = movie.button(id)) {
    draw_button(cr, movie, *button, colour, look, quality, nesting);
  }
}

// Whether the point, in the character's own twips, lies in its filled area (for a button: in
// its hit area).
bool character_hit(const Movie& movie, std::uint16_t id, double x, double y, int nesting);

bool shape_hit(const Shape& shape, double x, double y) {
  // A scratch context: only its path machinery is used.
  static thread_local Surface scratch = make_image_surface(CAIRO_FORMAT_A8, 1, 1);
  Context cr(scratch.get());
  cairo_set_fill_rule(cr.get(), CAIRO_FILL_RULE_EVEN_ODD);
  // Fill styles are not checked: a point inside any fill's contours counts, even one whose style
  // is 0.
  for (const StylePath& fill : shape.paths.fills) {
    cairo_new_path(cr.get());
    append_contours(cr.get(), fill.contours, true);
    if (cairo_in_fill(cr.get(), x, y)) return true;
  }
  return false;
}

bool character_hit(const Movie& movie, std::uint16_t id, double x, double y, int nesting) {
  if (nesting > kMaxNesting) return false;
  if (const Shape* shape = movie.shape(id)) return shape_hit(*shape, x, y);
  const Button* button = movie.button(id);
  if (!button) return false;
  for (const swf::ButtonRecord& record : button->records) {
    // Only records flagged for hit testing count, whatever look the button shows.
    if (!record.states.hit_test) continue;
    cairo_matrix_t to_record = to_cairo(record.matrix);
    // A record whose matrix cannot be inverted is skipped; otherwise the point is carried into the
    // record's own space.
    if (cairo_matrix_invert(&to_record) != CAIRO_STATUS_SUCCESS) continue;
    double rx = x, ry = y;
    cairo_matrix_transform_point(&to_record, &rx, &ry);
    if (character_hit(movie, record.character_id, rx, ry, nesting + 1)) return true;
  }
  return false;
}

}  // namespace

void append_contours(cairo_t* cr, const std::vector<Contour>& contours, bool close) {
  for (const Contour& contour : contours) {
    double x = contour.start.x, y = contour.start.y;
    cairo_move_to(cr, x, y);
    for (const PathEdge& edge : contour.edges) {
      const double tx = edge.to.x, ty = edge.to.y;
      if (edge.curved) {
        // The quadratic's control point two thirds of the way from each end gives the cubic's.
        const double cx = edge.control.x, cy = edge.control.y;
        // Example: from (0,0) through control (30,0) to (30,30), the cubic's controls are (20,0)
        // and (30,10).
        cairo_curve_to(cr, x + 2.0 / 3.0 * (cx - x), y + 2.0 / 3.0 * (cy - y), tx + 2.0 / 3.0 * (cx - tx),
                       ty + 2.0 / 3.0 * (cy - ty), tx, ty);
      } else {
        cairo_line_to(cr, tx, ty);
      }
      // Each edge's end is where the next edge starts.
      x = tx;
      y = ty;
    }
    // Fills close each contour; strokes leave them open.
    if (close) cairo_close_path(cr);
  }
}

void draw_display(cairo_t* cr, const Movie& movie, const std::vector<Placement>& display,
                  const LookOf& look_of, DrawQuality quality) {
  for (const Placement& placement : display) {
    // look_of is asked only for buttons; every other character is drawn as up.
    const ButtonLook look = movie.button(placement.character_id) ? look_of(placement.depth) : ButtonLook::Up;
    draw_character(cr, movie, placement.character_id, placement.matrix, placement.colour, look, quality, 0);
  }
}

bool button_hit(const Movie& movie, const Placement& placement, double stage_x, double stage_y) {
  if (!movie.button(placement.character_id)) return false;
  cairo_matrix_t to_button = to_cairo(placement.matrix);
  // A placement whose matrix is singular is never hit.
  if (cairo_matrix_invert(&to_button) != CAIRO_STATUS_SUCCESS) return false;
  cairo_matrix_transform_point(&to_button, &stage_x, &stage_y);
  return character_hit(movie, placement.character_id, stage_x, stage_y, 0);
}

}  // namespace pelkin::player
