#pragma once
// The movie player: a hosted control that plays the SWF movie of its stored state.

#include <cstdint>
#include <memory>
#include <span>

#include "runtime/hosted.h"

namespace pelkin::player {

// Builds a player from a player record's stored state (movie and settings). The first frame is
// entered at once, at `services.now`, its sounds included. Throws runtime::RuntimeError
// ("movie player: ...") for a stored state or movie that cannot be read or decoded.
std::unique_ptr<runtime::HostedControl> make_player(std::span<const std::uint8_t> stored_state,
                                                    runtime::HostServices services);

}  // namespace pelkin::player
