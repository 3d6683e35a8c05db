// The story scene's design-time layout, in record order (an earlier record lies in front).

#include "screens/story/form2.h"

namespace pelkin::screens {
namespace {

constexpr std::uint32_t kButtonText = 0x80000012, kBlack = 0x00000000;
constexpr std::uint32_t kPaleOrange = 0x00C0E0FF, kGreen = 0x0000C000, kPaleYellow = 0x00C0FFFF,
                        kTeal = 0x00C0C000, kDarkRed = 0x000000C0;
// Every label on this screen uses this one font.
constexpr Font kCaption{"仿宋_GB2312", 15.75, 700};

// Most records start hidden, and Form2's handlers reveal them step by step. Image4 is the only
// arrow visible at first; its click shows Label1 and ShockwaveFlash4 and enables Timer1. The three
// timers start disabled with a 2000 ms interval, so build() starts no clock for them. build()
// gives a timer record no box, so the coordinate pair after the interval plays no part in
// building. Image7 has no picture name, so no picture is loaded for it. Image3's left edge of -240
// is passed on as it stands.
constexpr ControlRecord kControls[] = {
    timer("Timer3", false, 2000, {11040, 2160}),
    timer("Timer2", false, 2000, {3840, 3600}),
    timer("Timer1", false, 2000, {4080, 7200}),
    player("ShockwaveFlash9", {2640, 5400, 1455, 1695}, 15, "question_mark_spin", true),
    player("ShockwaveFlash3", {1560, 1080, 2055, 1935}, 2, "turtle_hide", true),
    background(player("ShockwaveFlash2", {6480, 6720, 4215, 1215}, 1, "fish_swim", true), "000002"),
    player("ShockwaveFlash1", {9000, 1560, 1935, 1695}, 0, "frog_blink", true),
    hidden(player("ShockwaveFlash4", {4320, 7320, 2175, 1575}, 3, "tadpole_still", false)),
    player("ShockwaveFlash5", {360, 7200, 2295, 1455}, 4, "tadpole_swim", false),
    player("ShockwaveFlash6", {720, 6000, 1335, 1095}, 5, "tadpole_still", false),
    hidden(player("ShockwaveFlash7", {8640, 4320, 1215, 1335}, 12, "frog_blink", true)),
    hidden(player("ShockwaveFlash8", {6120, 480, 1215, 1335}, 13, "frog_blink", true)),
    hidden(label("Label8", {5040, 120, 2655, 735}, 16, "我要跟着妈妈去捉害虫！", kBlack, kPaleOrange, kCaption)),
    hidden(hand(image("Image9", {3600, 360, 2220, 1350}, "next_arrow_left"))),
    hidden(hand(image("Image8", {6240, 0, 2220, 1350}, "next_arrow_left"))),
    image("Image7", {6600, 1200, 135, 15}, ""),
    hidden(hand(image("Image6", {9480, 3120, 1725, 1485}, "next_arrow_up"))),
    hidden(hand(image("Image5", {840, 3360, 1725, 1485}, "next_arrow_up"))),
    hand(image("Image4", {1920, 6600, 1860, 1455}, "next_arrow_right")),
    label("Label7", {360, 5040, 2655, 735}, 14, "到底谁是我们的妈妈呢？", kBlack, kPaleOrange, kCaption),
    hidden(label("Label6", {8640, 480, 2655, 1095}, 11, "好孩子，你已经长成青蛙了，快跳上来吧！", kButtonText, kGreen, kCaption)),
    hidden(label("Label5", {8280, 3720, 2655, 735}, 10, "妈妈，妈妈！", kButtonText, kPaleYellow, kCaption)),
    hidden(label("Label4", {1080, 360, 3855, 975}, 9, "我不是你的妈妈，你妈妈有两只大眼睛，披着绿衣裳", kButtonText, kTeal, kCaption)),
    hidden(label("Label3", {1200, 3120, 2655, 735}, 8, "妈妈，妈妈！", kButtonText, kPaleYellow, kCaption)),
    hidden(label("Label2", {8760, 5520, 2655, 735}, 7, "你们的妈妈长着四条腿，宽嘴巴。", kButtonText, kDarkRed, kCaption)),
    hidden(label("Label1", {5520, 6000, 2655, 735}, 6, "鲤鱼阿姨，我妈妈在哪里？", kButtonText, kPaleOrange, kCaption)),
    hidden(image("Image3", {-240, 3840, 4980, 1890}, "froglet_leap")),
    image("Image2", {4920, 1800, 2745, 4230}, "lotus_leaf"),
    image("Image1", {7680, 2640, 630, 2280}, "lotus_bud"),
};

}  // namespace

// The design area starts at 60, 345 twips rather than at the origin. It is 10680 by 8520 twips, or
// 712 by 568 pixels at 15 twips per pixel. The empty icon name leaves the window without an icon.
const ScreenRecord kForm2Layout{
    .caption = "Form2",
    .back_color = kButtonText,
    .border_style = 0,
    .icon = "",
    .link_topic = "Form2",
    .design_area = {60, 345, 10680, 8520},
    .max_button = false,
    .min_button = false,
    .show_in_taskbar = false,
    .startup_position = 3,
    .controls = kControls,
};

}  // namespace pelkin::screens
