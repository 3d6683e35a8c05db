#pragma once
// The program's own fontconfig mapping from the four face names of the layouts to CJK fonts
// installed from Debian. It is loaded into a private fontconfig configuration, so nothing on the
// system changes.

#include <array>
#include <string>
#include <string_view>

namespace pelkin::runtime {

struct FaceMapping {
  std::string_view face;                    // the name the layouts ask for
  std::array<std::string_view, 3> families;  // installed families, best first
  std::string_view packages;                // the Debian packages that provide them
};

// The four faces in the order "仿宋_GB2312", "黑体", "楷体_GB2312", "宋体".
const std::array<FaceMapping, 4>& face_mappings();

// The fontconfig XML text: one alias per face that prefers its families, plus the render
// settings of every caption (grey-scale anti-aliasing, outlines rather than embedded bitmaps).
std::string fontconfig_text();

}  // namespace pelkin::runtime
