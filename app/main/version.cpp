// The executable's version information, kept in a section of its own so that tools can read it
// without running the program (readelf -p .pelkin.version build/pelkin).

namespace pelkin::app {

[[gnu::used, gnu::section(".pelkin.version")]] extern const char kVersionInfo[] =
    "Language=Chinese (PRC), Unicode\n"
    "FileVersion=1.00\n"
    "ProductVersion=1.00\n"
    "NumericVersion=1.0.0.0\n"
    "ProductName=Kerrin\n"
    "InternalName=pelkin\n"
    "OriginalFilename=pelkin\n";

}  // namespace pelkin::app
