#include "runtime/fontconfig_map.h"

namespace pelkin::runtime {

const std::array<FaceMapping, 4>& face_mappings() {
  static const std::array<FaceMapping, 4> mappings = {{
      {"仿宋_GB2312",
       {"LXGW WenKai", "AR PL UMing CN", "Noto Serif CJK SC"},
       "fonts-lxgw-wenkai (or fonts-arphic-uming, fonts-noto-cjk)"},
      {"黑体",
       {"Noto Sans CJK SC", "WenQuanYi Micro Hei", "WenQuanYi Zen Hei"},
       "fonts-noto-cjk (or fonts-wqy-microhei, fonts-wqy-zenhei)"},
      {"楷体_GB2312",
       {"AR PL KaitiM GB", "AR PL UKai CN", "LXGW WenKai"},
       "fonts-arphic-gkai00mp (or fonts-arphic-ukai, fonts-lxgw-wenkai)"},
      {"宋体",
       {"AR PL SungtiL GB", "AR PL UMing CN", "Noto Serif CJK SC"},
       "fonts-arphic-gbsn00lp (or fonts-arphic-uming, fonts-noto-cjk)"},
  }};
  return mappings;
}

std::string fontconfig_text() {
  std::string xml =
      "<?xml version=\"1.0\"?>\n"
      "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
      "<fontconfig>\n";
  // fontconfig keeps only the last family of an alias that names several, so one alias per face.
  for (const FaceMapping& m : face_mappings()) {
    xml += "  <alias binding=\"same\"><family>";
    xml += m.face;
    xml += "</family>\n    <prefer>";
    for (std::string_view family : m.families) {
      xml += "<family>";
      xml += family;
      xml += "</family>";
    }
    xml += "</prefer></alias>\n";
  }
  // Some CJK fonts carry bitmap strikes for small sizes; captions are always drawn from the
  // outlines, anti-aliased in grey.
  xml +=
      "  <match target=\"font\">\n"
      "    <edit name=\"embeddedbitmap\" mode=\"assign\"><bool>false</bool></edit>\n"
      "    <edit name=\"antialias\" mode=\"assign\"><bool>true</bool></edit>\n"
      "    <edit name=\"rgba\" mode=\"assign\"><const>none</const></edit>\n"
      "  </match>\n"
      "</fontconfig>\n";
  return xml;
}

}  // namespace pelkin::runtime
