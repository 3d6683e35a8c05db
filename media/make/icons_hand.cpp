// The pointer shown over everything that takes a click: a white glove with the index finger
// pointing straight up, shaded in silver on its right, a cuff cyan on the left and silver on the
// right, and a black sleeve. Two sizes, 4 bits a pixel with the standard 16-colour table. An
// icon used as a pointer is held at its centre: (16, 16) of the large image lies on the back of
// the hand, 16 rows below the fingertip.

#include <string_view>

#include "media/make/icons_map.h"
#include "media/make/pictures.h"

namespace pelkin::make {
namespace {

// The 16 colours of the standard Windows and VGA table.
constexpr std::uint32_t kStandard16[] = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

constexpr MapColour kColours[] = {
    {'k', 0x000000}, {'W', 0xFFFFFF}, {'s', 0xC0C0C0}, {'c', 0x00FFFF},
};

constexpr std::string_view kLarge[] = {
    "...................kk...........",
    "..................kWWk..........",
    "..................kWWk..........",
    "..................kWsk..........",
    "..................kWsk..........",
    "..................kWsk..........",
    "..................kWsk..........",
    "..................kWsk..........",
    "...............kkkkWsk..........",
    "..............kWWskWsk..........",
    "............kkkWWskWsk..........",
    "...........kWskWWskWsk..........",
    ".........kkkWskWWskWskk.........",
    "........kWskWskWWskWskWk........",
    "........kWskWskWWskWskWk........",
    "........kWskWskWWskWWsWk........",
    "........kWskWskWWsWWWssk........",
    "........kWWsWWsWWWWWWssk........",
    "........kWWWWWWWWWWWWssk........",
    "........kWWWWWWWWWWWssk.........",
    ".........kWWWWWWWWWWssk.........",
    ".........kWWWWWWWWWsssk.........",
    "..........kWWWWWWWWssk..........",
    "..........kWWWWWWWWssk..........",
    ".........kkkkkkkkkkkkkk.........",
    ".........kccccccssssssk.........",
    ".........kccccccssssssk.........",
    ".........kccccccssssssk.........",
    "..........kkkkkkkkkkkk..........",
    "..........kkkkkkkkkkkk..........",
    "..........kkkkkkkkkkkk..........",
    "..........kkkkkkkkkkkk..........",
};

constexpr std::string_view kSmall[] = {
    ".........k......",
    "........kWk.....",
    "........kWk.....",
    "........kWk.....",
    ".......kkWk.....",
    ".....kkWkWk.....",
    "....kWkWkWkk....",
    "....kWkWWWsk....",
    "....kWWWWWsk....",
    "....kWWWWWsk....",
    ".....kWWWWsk....",
    ".....kWWWsk.....",
    "....kccccssk....",
    "....kccccssk....",
    ".....kkkkkk.....",
    ".....kkkkkk.....",
};

}  // namespace

formats::Icon draw_hand_pointer() {
  return formats::Icon{{icon_from_map(kLarge, kColours, kStandard16, 4),
                        icon_from_map(kSmall, kColours, kStandard16, 4)}};
}

}  // namespace pelkin::make
