/*
 * Turns a shape's edge records into fill and stroke paths. Converter follows the pen through the
 * records, collecting edges into one run until a style change ends it; the run is then filed under
 * each non-zero style in force, reversed for fill0_. Fill runs of one style are afterwards linked
 * end to start into contours, while stroke runs stay as drawn.
 */
#include "player/shape_paths.h"

#include <map>
#include <utility>

namespace pelkin::player {
namespace {

// Walks the edges backwards, each keeping its control point and ending where the original began:
// start A, edges to B then C gives start C, edges to B then A.
Contour reversed(const Contour& run) {
  Contour out;
  out.start = run.end();
  for (std::size_t i = run.edges.size(); i-- > 0;) {
    const swf::Point to = i == 0 ? run.start : run.edges[i - 1].to;
    out.edges.push_back({run.edges[i].curved, run.edges[i].control, to});
  }
  return out;
}

// Joins runs whose end meets another's start until each contour closes or no run continues it.
std::vector<Contour> link(std::vector<Contour> runs) {
  std::vector<Contour> contours;
  std::vector<bool> used(runs.size(), false);
  // Runs indexed by start point; take removes exactly the run's own entry by index, so no run is
  // joined twice even when several share a start.
  std::multimap<std::pair<swf::Twips, swf::Twips>, std::size_t> by_start;
  for (std::size_t i = 0; i < runs.size(); ++i)
    by_start.emplace(std::pair{runs[i].start.x, runs[i].start.y}, i);
  auto take = [&](std::size_t i) {
    used[i] = true;
    auto [first, last] = by_start.equal_range({runs[i].start.x, runs[i].start.y});
    for (auto it = first; it != last; ++it) {
      if (it->second == i) {
        by_start.erase(it);
        break;
      }
    }
  };
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (used[i]) continue;
    take(i);
    Contour contour = std::move(runs[i]);
    // Joins greedily the first unused run starting at the end; a contour no run continues stays
    // open.
    while (!contour.closed()) {
      const swf::Point end = contour.end();
      auto it = by_start.find({end.x, end.y});
      if (it == by_start.end()) break;
      const std::size_t next = it->second;
      take(next);
      contour.edges.insert(contour.edges.end(), runs[next].edges.begin(), runs[next].edges.end());
    }
    contours.push_back(std::move(contour));
  }
  return contours;
}

class Converter {
 public:
  ShapePaths run(const std::vector<swf::ShapeRecord>& records) {
    for (const swf::ShapeRecord& record : records) {
      if (const auto* change = std::get_if<swf::StyleChange>(&record)) {
        style_change(*change);
      } else if (const auto* line = std::get_if<swf::StraightEdge>(&record)) {
        // Records are relative: a curve's control is offset from the pen, its anchor from the
        // control.
        const swf::Point to{pen_.x + line->dx, pen_.y + line->dy};
        add_edge({false, {}, to});
      } else if (const auto* curve = std::get_if<swf::CurvedEdge>(&record)) {
        const swf::Point control{pen_.x + curve->control_dx, pen_.y + curve->control_dy};
        const swf::Point to{control.x + curve->anchor_dx, control.y + curve->anchor_dy};
        add_edge({true, control, to});
      }
    }
    flush();
    ShapePaths out;
    for (auto& [style, runs] : fill_runs_) out.fills.push_back({style, link(std::move(runs))});
    for (auto& [style, runs] : line_runs_) out.strokes.push_back({style, std::move(runs)});
    return out;
  }

 private:
  void style_change(const swf::StyleChange& change) {
    flush();
    if (change.fill_style0) fill0_ = *change.fill_style0;
    if (change.fill_style1) fill1_ = *change.fill_style1;
    if (change.line_style) line_ = *change.line_style;
    if (change.move_to) pen_ = *change.move_to;
  }

  void add_edge(const PathEdge& edge) {
    // A run starts at the pen when its first edge arrives, so a move_to before it sets the start.
    if (current_.edges.empty()) current_.start = pen_;
    current_.edges.push_back(edge);
    pen_ = edge.to;
  }

  // Ends the run drawn under the present styles.
  void flush() {
    if (!current_.edges.empty()) {
      // Reversing for fill0_ and not for fill1_ lets the same edges bound two fills on opposite
      // sides with opposite directions.
      if (fill0_ != 0) fill_runs_[fill0_].push_back(reversed(current_));
      if (fill1_ != 0) fill_runs_[fill1_].push_back(current_);
      if (line_ != 0) line_runs_[line_].push_back(current_);
    }
    current_ = Contour{};
  }

  swf::Point pen_;
  std::uint32_t fill0_ = 0, fill1_ = 0, line_ = 0;
  Contour current_;
  std::map<std::uint32_t, std::vector<Contour>> fill_runs_;
  std::map<std::uint32_t, std::vector<Contour>> line_runs_;
};

}  // namespace

ShapePaths build_shape_paths(const std::vector<swf::ShapeRecord>& records) {
  return Converter{}.run(records);
}

}  // namespace pelkin::player
