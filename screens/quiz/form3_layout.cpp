// The quiz screen's design-time layout, in record order (an earlier record lies in front).

#include "screens/quiz/form3.h"

namespace pelkin::screens {
namespace {

constexpr std::uint32_t kMenuText = 0x80000007, kWindowText = 0x80000008, kButtonText = 0x80000012;
constexpr std::uint32_t kRed = 0x000000FF, kBlue = 0x00FF0000, kDarkRed = 0x000000C0;
// A Font's fields are face, points and weight, in the order build() copies them into a label's
// font.
constexpr Font kSong{"宋体", 21.75, 400};

// Only the five captions wrapped in hand() have click handlers in Form3; Label1, the question, has
// none. The players come before the labels, so they lie in front of them.
constexpr ControlRecord kControls[] = {
    player("ShockwaveFlash7", {1080, 7800, 975, 495}, 12, "restart_arrow", true),
    player("ShockwaveFlash6", {8520, 7920, 975, 495}, 11, "exit_door", true),
    player("ShockwaveFlash5", {7200, 2520, 1215, 975}, 5, "tadpole_still", false),
    player("ShockwaveFlash3", {5520, 5040, 2055, 1095}, 4, "turtle_hide", true),
    player("ShockwaveFlash2", {720, 5400, 3015, 975}, 3, "fish_swim", true),
    player("ShockwaveFlash1", {1560, 120, 1695, 1815}, 1, "question_mark_spin", true),
    player("ShockwaveFlash4", {9120, 5040, 1935, 1455}, 2, "frog_blink", true),
    hand(label("Label6", {2040, 7800, 2055, 495}, 10, "重新开始", kMenuText, kRed, kSong)),
    hand(label("Label5", {9480, 7920, 1095, 495}, 9, "退出", kButtonText, kRed, kSong)),
    hand(label("Label4", {5640, 4200, 1695, 495}, 8, "B 乌龟", kBlue, kRed, kSong)),
    hand(label("Label3", {9240, 4200, 1695, 495}, 7, "C 青蛙", kBlue, kRed, kSong)),
    hand(label("Label2", {1680, 4080, 1695, 495}, 6, "A  鲤鱼", kBlue, kRed, kSong)),
    label("Label1", {3360, 960, 4815, 2295}, 0, "   想一想，究竟谁是Quilla的妈妈？（请用鼠标选择正确答案）", kMenuText,
          kDarkRed, {"黑体", 24, 400}),
};

}  // namespace

// The design area is 11670 by 9000 twips. At the 15 twips per pixel that the tests divide by, that
// is 778 by 600 pixels, which fits inside an 800 by 600 display. The icon name is empty, so
// build() sets no icon.
const ScreenRecord kForm3Layout{
    .caption = "Form3",
    .back_color = kWindowText,
    .border_style = 0,
    .icon = "",
    .link_topic = "Form3",
    .design_area = {0, 0, 11670, 9000},
    .show_in_taskbar = false,
    .startup_position = 3,
    .controls = kControls,
};

}  // namespace pelkin::screens
