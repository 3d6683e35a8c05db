// The program's icon: a cartoon penguin with its flippers spread, perched on a globe, its
// shadow at the lower right. 32 x 32, 8 bits a pixel, drawn pixel by pixel in 19 colours.

#include <string_view>
#include <vector>

#include "media/make/icons_map.h"
#include "media/make/pictures.h"

namespace pelkin::make {
namespace {

constexpr MapColour kColours[] = {
    {'k', 0x000000},  // outlines, eyes (and, under the mask, the transparent pixels)
    {'N', 0x1C2C6C},  // the penguin's dark blue
    {'n', 0x3A55A8},  // light on its head
    {'W', 0xFFFFFF},  // face and belly
    {'w', 0xD8E0F0},  // the belly's shaded side
    {'Y', 0xFFC860},  // light on the beak
    {'O', 0xFF9A1A},  // beak and feet
    {'o', 0xC86410},  // the beak's lower half
    {'P', 0xFF9AB4},  // cheeks
    {'G', 0x9098A8},  // flippers
    {'g', 0x5C6470},  // the flippers' undersides
    {'B', 0x2A70D8},  // sea
    {'L', 0x70B0F8},  // light on the sea
    {'D', 0x1A4A9C},  // the globe's shaded side
    {'E', 0x1E7A2A},  // land
    {'F', 0x3CA040},  // light on the land
    {'e', 0x145A1E},  // land on the shaded side
    {'S', 0x6E6E6E},  // shadow
    {'s', 0xA0A0A0},  // the shadow's soft edge
};

constexpr std::string_view kPenguin[] = {
    "................................",
    ".............kkkkkk.............",
    "............knNNNNNk............",
    "...........knnnNNNNNk...........",
    "..........kNNWWNNWWNNk..........",
    "..........kNWWWWWWWWNk..........",
    ".........kNNWWkWWkWWNNk.........",
    "..........kNWWWWWWWWNk..........",
    "..........kNPWWYOWWPNk..........",
    "........kkNNNWWooWWNNNkk........",
    ".......kGGNNNNNNNNNNNNGGk.......",
    "......kGGGNNWWWWWWWWNNGGGk......",
    "....kkGGGGNNWWWWWWWWNNGGGGkk....",
    "...kGGGgggNNWWWWWWWWNNgggGGGk...",
    "..kGGgggggNNWWWWWWwwNNgggggGGk..",
    ".kGggkkkkkNNWWWWWWwwNNkkkkkggGk.",
    ".kgk......kNNWWWWWwNNk......kgk.",
    "..k......kBkNWWWWWwNkk.......k..",
    "........kBLLkkNWWNkkBBk.........",
    ".......kBBLLLOOkkOOEEEBk........",
    ".......kBBLLLLLBBBEFFEEk........",
    "......kBBBLLLLBBBBEFFEEBk.......",
    "......kBBBBBBBBBBBEEEEEBk.......",
    "......kBBBBBBBBBBBBEEEBDk.......",
    "......kBEEEEEBBBBBBBBDDDk.......",
    "......kBFFFEEBBBBBBBDDDDk.......",
    ".......kEFEEEEBBBEEeeeDkSSsss...",
    ".......kEEEEEBBBEeeeeeekSSSSSss.",
    "........kEEEEBBBeeeeeekSSSSSSSss",
    ".........kBBBBDDDDeeekSSSSSSSss.",
    "..........kBBDDDDDDDkSSSSSSsss..",
    "...........kkDDDDDkk..sssss.....",
};

}  // namespace

formats::Icon draw_app_icon() {
  // The table holds the drawing's colours in the order above, then unused black entries.
  std::vector<std::uint32_t> table;
  for (const MapColour& c : kColours) table.push_back(c.rgb);
  return formats::Icon{{icon_from_map(kPenguin, kColours, table, 8)}};
}

}  // namespace pelkin::make
