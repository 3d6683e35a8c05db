#pragma once
// Plain data types of the SWF 5 structures this program writes and plays. The reader (read.h)
// produces them and the writer (write.h) consumes them; nothing here renders or plays anything.
//
// Units: every coordinate is in twips (1/20 pixel), x right, y down. 8.8 and 16.16 fixed-point
// values are decoded to the natural number they stand for where that is what callers want
// (Matrix scale/rotate as double), and kept raw where callers compute with the raw value
// (ColorTransform's 8.8 multipliers, the header's 8.8 frame rate).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pelkin::swf {

using Twips = std::int32_t;

// Tag codes of the tags this module knows by name.
enum class TagCode : std::uint16_t {
  End = 0,
  ShowFrame = 1,
  DefineShape = 2,
  DefineBits = 6,
  JpegTables = 8,
  SetBackgroundColor = 9,
  DefineSound = 14,
  StartSound = 15,
  DefineButtonSound = 17,
  DefineBitsLossless = 20,
  PlaceObject2 = 26,
  DefineButton2 = 34,
  DefineBitsLossless2 = 36,
  SoundStreamHead2 = 45,
};

// "DefineShape" for a known code, "Tag 57" for any other.
std::string tag_name(std::uint16_t code);

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Rgba&) const = default;
};

struct Rect {
  Twips x_min = 0, x_max = 0, y_min = 0, y_max = 0;
  bool operator==(const Rect&) const = default;
};

// x' = a*x + c*y + tx,  y' = b*x + d*y + ty.
// a, b, c, d are 16.16 fixed-point values (exact multiples of 1/65536); the writer stores the
// scale pair only when a or d differs from 1 and the rotate pair only when b or c is not 0.
struct Matrix {
  double a = 1.0, b = 0.0, c = 0.0, d = 1.0;
  Twips tx = 0, ty = 0;

  static Matrix translate(Twips x, Twips y) { return Matrix{1.0, 0.0, 0.0, 1.0, x, y}; }
  static Matrix scale(double sx, double sy) { return Matrix{sx, 0.0, 0.0, sy, 0, 0}; }
  bool operator==(const Matrix&) const = default;
};

// Colour transform with alpha (CXFORMWITHALPHA): channel' = clamp(channel * mult / 256 + add).
// Multipliers are 8.8 fixed point (256 = 1.0). Terms of a group that is absent are not used.
struct ColorTransform {
  bool has_mult = false;
  bool has_add = false;
  std::int16_t r_mult = 256, g_mult = 256, b_mult = 256, a_mult = 256;
  std::int16_t r_add = 0, g_add = 0, b_add = 0, a_add = 0;
  bool operator==(const ColorTransform&) const = default;
};

// ---- Shapes -------------------------------------------------------------------------------

struct SolidFill {
  Rgb color;
  bool operator==(const SolidFill&) const = default;
};

// Fill type 0x40..0x43: repeating = 0x40/0x42, smoothed = 0x40/0x41.
// The matrix maps bitmap pixels to shape twips (scale 20 = one pixel per 20 twips).
struct BitmapFill {
  std::uint16_t bitmap_id = 0;
  Matrix matrix;
  bool repeating = false;
  bool smoothed = true;
  bool operator==(const BitmapFill&) const = default;
};

using FillStyle = std::variant<SolidFill, BitmapFill>;

struct LineStyle {
  std::uint16_t width = 0;  // twips
  Rgb color;
  bool operator==(const LineStyle&) const = default;
};

struct Point {
  Twips x = 0, y = 0;
  bool operator==(const Point&) const = default;
};

// Style indexes are 1-based into the shape's fill/line arrays; 0 means "none".
// move_to is absolute (relative to the shape origin).
struct StyleChange {
  std::optional<Point> move_to;
  std::optional<std::uint32_t> fill_style0;  // fill on the left of the following edges
  std::optional<std::uint32_t> fill_style1;  // fill on the right
  std::optional<std::uint32_t> line_style;
  bool operator==(const StyleChange&) const = default;
};

struct StraightEdge {
  Twips dx = 0, dy = 0;
  bool operator==(const StraightEdge&) const = default;
};

// The control point is relative to the current point, the anchor relative to the control point.
struct CurvedEdge {
  Twips control_dx = 0, control_dy = 0;
  Twips anchor_dx = 0, anchor_dy = 0;
  bool operator==(const CurvedEdge&) const = default;
};

using ShapeRecord = std::variant<StyleChange, StraightEdge, CurvedEdge>;

// ---- Sound info ---------------------------------------------------------------------------

struct EnvelopePoint {
  std::uint32_t pos44 = 0;  // position in 44.1 kHz samples
  std::uint16_t left = 0, right = 0;  // 0..32768
  bool operator==(const EnvelopePoint&) const = default;
};

// How an event sound is started. A default-constructed SoundInfo means "play once" (flags 0).
struct SoundInfo {
  bool sync_stop = false;
  bool sync_no_multiple = false;
  std::optional<std::uint32_t> in_point;
  std::optional<std::uint32_t> out_point;
  std::optional<std::uint16_t> loop_count;
  std::optional<std::vector<EnvelopePoint>> envelope;
  bool operator==(const SoundInfo&) const = default;
};

// ---- Tags ---------------------------------------------------------------------------------

struct SetBackgroundColor {
  Rgb color;
  bool operator==(const SetBackgroundColor&) const = default;
};

// DefineBitsLossless (has_alpha = false, code 20) or DefineBitsLossless2 (has_alpha = true, 36).
// format: 3 = 8-bit colour-mapped, 4 = 15-bit RGB, 5 = 24/32-bit. The pixel data stays as the
// file holds it: one zlib stream (colour table, then rows padded to 4 bytes), premultiplied RGBA
// for has_alpha. color_table_size is the number of table entries (1..256) for format 3, else 0.
struct DefineBitsLossless {
  std::uint16_t id = 0;
  bool has_alpha = false;
  std::uint8_t format = 3;
  std::uint16_t width = 0, height = 0;
  std::uint16_t color_table_size = 0;
  std::vector<std::uint8_t> zlib_data;
  bool operator==(const DefineBitsLossless&) const = default;
};

// The tables-only JPEG stream shared by every DefineBits of the file.
struct JpegTables {
  std::vector<std::uint8_t> data;
  bool operator==(const JpegTables&) const = default;
};

// An abbreviated JPEG image (no tables) decoded with the file's JpegTables.
struct DefineBits {
  std::uint16_t id = 0;
  std::vector<std::uint8_t> jpeg_data;
  bool operator==(const DefineBits&) const = default;
};

// DefineShape (version 1 shapes: RGB colours, no new styles inside the records).
struct DefineShape {
  std::uint16_t id = 0;
  Rect bounds;
  std::vector<FillStyle> fill_styles;
  std::vector<LineStyle> line_styles;
  std::vector<ShapeRecord> records;  // without the end record
  bool operator==(const DefineShape&) const = default;
};

// move = false with a character: place a new one. move = true without: modify the one at depth.
// move = true with a character: replace the character at depth, keeping what is not given.
struct PlaceObject2 {
  std::uint16_t depth = 1;
  bool move = false;
  std::optional<std::uint16_t> character_id;
  std::optional<Matrix> matrix;
  std::optional<ColorTransform> color_transform;
  std::optional<std::uint16_t> ratio;
  std::optional<std::string> name;
  std::optional<std::uint16_t> clip_depth;
  bool operator==(const PlaceObject2&) const = default;
};

struct ShowFrame {
  bool operator==(const ShowFrame&) const = default;
};

struct End {
  bool operator==(const End&) const = default;
};

enum class SoundFormat : std::uint8_t {
  RawNativeEndian = 0,
  Adpcm = 1,
  Mp3 = 2,
  RawLittleEndian = 3,
};

// rate_code: 0 = 5512 Hz, 1 = 11025 Hz, 2 = 22050 Hz, 3 = 44100 Hz.
int sound_rate_hz(std::uint8_t rate_code);

// An event sound. For MP3 the data is SeekSamples (SI16) followed by whole MP3 frames.
struct DefineSound {
  std::uint16_t id = 0;
  SoundFormat format = SoundFormat::Mp3;
  std::uint8_t rate_code = 3;
  bool is_16_bit = true;
  bool is_stereo = false;
  std::uint32_t sample_count = 0;  // per channel
  std::vector<std::uint8_t> data;
  bool operator==(const DefineSound&) const = default;
};

struct StartSound {
  std::uint16_t sound_id = 0;
  SoundInfo info;
  bool operator==(const StartSound&) const = default;
};

struct ButtonStates {
  bool up = false, over = false, down = false, hit_test = false;
  bool operator==(const ButtonStates&) const = default;
};

struct ButtonRecord {
  ButtonStates states;
  std::uint16_t character_id = 0;
  std::uint16_t depth = 1;
  Matrix matrix;
  ColorTransform color_transform;
  bool operator==(const ButtonRecord&) const = default;
};

// A button without actions of its own; any action bytes of a read file are kept unparsed
// (everything after the records' end flag) and written back as they were.
struct DefineButton2 {
  std::uint16_t id = 0;
  bool track_as_menu = false;
  std::vector<ButtonRecord> records;
  std::vector<std::uint8_t> actions;
  bool operator==(const DefineButton2&) const = default;
};

struct ButtonSound {
  std::uint16_t sound_id = 0;  // never 0 here: an empty slot is std::nullopt
  SoundInfo info;
  bool operator==(const ButtonSound&) const = default;
};

enum class ButtonSoundSlot : std::size_t { RollOut = 0, RollOver = 1, Press = 2, Release = 3 };

struct DefineButtonSound {
  std::uint16_t button_id = 0;
  std::array<std::optional<ButtonSound>, 4> slots;  // indexed by ButtonSoundSlot
  const std::optional<ButtonSound>& slot(ButtonSoundSlot s) const {
    return slots[static_cast<std::size_t>(s)];
  }
  bool operator==(const DefineButtonSound&) const = default;
};

// The stream header; our movies carry one with sample_count 0 and no stream blocks after it.
// latency_seek is present for MP3 streams (compression 2), though some files omit it.
struct SoundStreamHead2 {
  std::uint8_t playback_rate_code = 0;
  bool playback_16_bit = false;
  bool playback_stereo = false;
  SoundFormat compression = SoundFormat::Mp3;
  std::uint8_t stream_rate_code = 0;
  bool stream_16_bit = false;
  bool stream_stereo = false;
  std::uint16_t sample_count = 0;
  std::optional<std::int16_t> latency_seek;
  bool operator==(const SoundStreamHead2&) const = default;
};

// Any other tag, kept byte for byte (the player skips it).
struct UnknownTag {
  std::uint16_t code = 0;
  std::vector<std::uint8_t> body;
  bool operator==(const UnknownTag&) const = default;
};

using Tag = std::variant<SetBackgroundColor, DefineBitsLossless, JpegTables, DefineBits, DefineShape,
                         PlaceObject2, ShowFrame, End, DefineSound, StartSound, DefineButton2,
                         DefineButtonSound, SoundStreamHead2, UnknownTag>;

// ---- File ---------------------------------------------------------------------------------

struct Header {
  std::uint8_t version = 5;
  std::uint32_t file_length = 0;  // as read; the writer computes its own
  Rect frame_size;                // twips, x_min = y_min = 0
  std::uint16_t frame_rate = 12 << 8;  // 8.8 fixed: high byte whole frames per second
  std::uint16_t frame_count = 0;

  double fps() const { return frame_rate / 256.0; }
  bool operator==(const Header&) const = default;
};

struct Movie {
  Header header;
  std::vector<Tag> tags;  // ends with End
  bool operator==(const Movie&) const = default;
};

}  // namespace pelkin::swf
