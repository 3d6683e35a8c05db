#pragma once
// The layout model: a screen record and its control records in record order, as constant data.
// A property a record does not give takes its kind's default, as below. A layout is read-only: a
// screen is built from it afresh at every load.

#include <cstdint>
#include <span>
#include <string_view>

namespace pelkin::screens {

enum class Kind { Label, Image, Timer, Player };

struct Box {
  int left = 0, top = 0, width = 0, height = 0;  // twips
};

struct Font {
  std::string_view face;
  double points = 9;
  int weight = 400;  // 400 normal, 700 bold
  int charset = 134;  // GB2312
  bool italic = false, underline = false, strikethrough = false;
};

inline constexpr int kCustomPointer = 99;

struct ControlRecord {
  Kind kind = Kind::Label;
  std::string_view name;
  Box box;
  bool visible = true;
  int tab_index = -1;  // labels and players
  bool tab_stop = true;
  bool enabled = true;  // for a timer: whether it runs
  // Label
  std::string_view caption;
  std::uint32_t back_color = 0x8000000F;  // OLE colours
  std::uint32_t fore_color = 0x80000012;
  Font font;
  int back_style = 1;  // opaque
  int alignment = 0;   // left
  bool auto_size = false;
  bool word_wrap = false;
  int border_style = 0;
  // Image
  std::string_view picture;  // catalogue name, empty for none
  bool stretch = false;
  // Pointer: 0 the default arrow, 99 the `mouse_icon`
  int mouse_pointer = 0;
  std::string_view mouse_icon;
  // Timer
  int interval = 0;  // milliseconds
  Box designer;      // where the timer's symbol stood; no meaning at run time
  // Movie player: its movie by catalogue name and the settings that differ between players
  std::string_view movie;
  bool play = true;
  std::string_view bgcolor;
};

struct ScreenRecord {
  std::string_view caption;
  std::uint32_t back_color = 0x8000000F;
  int border_style = 0;
  std::string_view icon;  // catalogue name, empty for none
  std::string_view link_topic;
  Box design_area;
  bool max_button = true;
  bool min_button = true;
  bool show_in_taskbar = false;
  int startup_position = 3;
  int scale_mode = 1;  // twips
  int window_state = 0;
  std::span<const ControlRecord> controls;
};

// Rows of a layout table, one per kind.
constexpr ControlRecord label(std::string_view name, Box box, int tab_index, std::string_view caption,
                              std::uint32_t back_color, std::uint32_t fore_color, Font font) {
  ControlRecord r;
  r.kind = Kind::Label;
  r.name = name;
  r.box = box;
  r.tab_index = tab_index;
  r.caption = caption;
  r.back_color = back_color;
  r.fore_color = fore_color;
  r.font = font;
  return r;
}

constexpr ControlRecord image(std::string_view name, Box box, std::string_view picture) {
  ControlRecord r;
  r.kind = Kind::Image;
  r.name = name;
  r.box = box;
  r.picture = picture;
  return r;
}

constexpr ControlRecord timer(std::string_view name, bool enabled, int interval, Box designer) {
  ControlRecord r;
  r.kind = Kind::Timer;
  r.name = name;
  r.enabled = enabled;
  r.interval = interval;
  r.designer = designer;
  return r;
}

constexpr ControlRecord player(std::string_view name, Box box, int tab_index, std::string_view movie, bool play) {
  ControlRecord r;
  r.kind = Kind::Player;
  r.name = name;
  r.box = box;
  r.tab_index = tab_index;
  r.movie = movie;
  r.play = play;
  return r;
}

// Modifiers for the few values that differ from a kind's default.
constexpr ControlRecord hidden(ControlRecord r) {
  r.visible = false;
  return r;
}
constexpr ControlRecord hand(ControlRecord r) {
  r.mouse_pointer = kCustomPointer;
  r.mouse_icon = "hand_pointer";
  return r;
}
constexpr ControlRecord background(ControlRecord r, std::string_view bgcolor) {
  r.bgcolor = bgcolor;
  return r;
}

}  // namespace pelkin::screens
