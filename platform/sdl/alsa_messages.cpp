/*
 * Gives ALSA an error handler that does nothing, so its diagnostics are discarded.
 */
#include "platform/sdl/alsa_messages.h"

#include <alsa/asoundlib.h>

namespace pelkin::platform {
namespace {

void drop(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void drop_alsa_messages() { snd_lib_error_set_handler(drop); }

}  // namespace pelkin::platform
