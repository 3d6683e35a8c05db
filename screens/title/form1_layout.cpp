// The title screen's design-time layout, in record order (an earlier record lies in front).

#include "screens/title/form1.h"

namespace pelkin::screens {
namespace {

constexpr std::uint32_t kMenuText = 0x80000007;
constexpr std::uint32_t kBlue = 0x00FF0000, kDarkRed = 0x000000C0, kDarkGreen = 0x00008000;
constexpr Font kFangSong18{"仿宋_GB2312", 18, 400};
constexpr Font kFangSong2175{"仿宋_GB2312", 21.75, 400};

// The maker's credits: neutral texts, each one line in its box; the contact, whose box runs
// past 800 pixels, ends inside a display of that width.
constexpr std::string_view kMakerName = "李老师";
constexpr std::string_view kMakerEmail = "li@example.org";
constexpr std::string_view kMakerContact = "IM：200307";

constexpr ControlRecord kControls[] = {
    hidden(player("ShockwaveFlash1", {960, 4800, 975, 975}, 12, "title_music", false)),
    player("ShockwaveFlash5", {7920, 7440, 495, 855}, 9, "email_icon", true),
    player("ShockwaveFlash4", {6840, 4440, 1575, 1455}, 4, "start_button", false),
    player("ShockwaveFlash2", {3840, 3720, 1215, 855}, 2, "tadpole_swim", false),
    player("ShockwaveFlash3", {2520, 1680, 1095, 975}, 3, "tadpole_still", false),
    label("Label8", {9360, 8160, 3135, 615}, 11, kMakerContact, kMenuText, kBlue, kFangSong2175),
    label("Label7", {8640, 7680, 3135, 615}, 10, kMakerEmail, kMenuText, kBlue, kFangSong2175),
    label("Label6", {3720, 7800, 3015, 615}, 8, "二00三年七月", kMenuText, kBlue, kFangSong18),
    label("Label5", {2040, 7800, 1455, 615}, 7, kMakerName, kMenuText, kBlue, kFangSong18),
    label("Label4", {840, 7800, 1575, 615}, 6, "制作：", kMenuText, kBlue, kFangSong18),
    label("Label3", {6000, 4920, 975, 615}, 5, "开始", kMenuText, kDarkRed, kFangSong2175),
    label("Label2", {3000, 2760, 6375, 855}, 1, "Morvane", kMenuText, kDarkRed, {"楷体_GB2312", 48, 700}),
    label("Label1", {240, 360, 5055, 1095}, 0, "小学语文课件", kMenuText, kDarkGreen, {"黑体", 24, 400}),
};

}  // namespace

const ScreenRecord kForm1Layout{
    .caption = "Form1",
    .back_color = kMenuText,
    .border_style = 0,
    .icon = "app_icon",
    .link_topic = "Form1",
    .design_area = {0, 0, 11880, 8595},
    .show_in_taskbar = false,
    .startup_position = 3,
    .controls = kControls,
};

}  // namespace pelkin::screens
