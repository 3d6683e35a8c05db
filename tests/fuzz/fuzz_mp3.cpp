// libFuzzer target over the MP3 sounds of movies: the input is the data of a DefineSound (the
// two-byte SeekSamples and the MP3 frames), loaded as the player loads it (its first frame decoded
// and its frame headers scanned through libmpg123) and then played to its end as the mixer plays
// it. Loading may refuse the input with a FormatError; anything else (a crash, a sanitizer report,
// another exception, a broken rule in tests/fuzz/checks.h) is a finding.

#include <cstdint>
#include <memory>
#include <utility>

#include "formats/error.h"
#include "formats/swf/types.h"
#include "player/sounds.h"
#include "tests/fuzz/checks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pelkin;
  using fuzz::require;
  swf::DefineSound sound;
  sound.id = 1;
  sound.format = swf::SoundFormat::Mp3;
  sound.data.assign(data, data + size);
  std::shared_ptr<const runtime::Sound> loaded;
  try {
    loaded = player::load_sound(std::move(sound), "fuzz:1");
  } catch (const formats::FormatError&) {
    return 0;
  }
  require(loaded != nullptr, "a sound that loads is missing");
  fuzz::check_sound(*loaded);
  return 0;
}
