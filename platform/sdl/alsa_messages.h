#pragma once
// The ALSA library prints its own diagnostics on stderr, e.g. eight lines ending in "Unknown PCM
// default" while SDL looks for a sound device on a machine without a sound card. They are no
// message of this program: whether sound plays is SDL's answer, and without a device the program
// runs silent. This drops them.

namespace pelkin::platform {

// Call before SDL opens audio.
void drop_alsa_messages();

}  // namespace pelkin::platform
