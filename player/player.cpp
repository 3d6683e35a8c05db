/*
 * Builds a movie player from stored state: decodes the state, turns it into PlayerSettings,
 * fetches the shared decoded movie and hands both to a MoviePlayer, which enters the first frame.
 */
#include "player/player.h"

#include <string>

#include "formats/error.h"
#include "formats/player_state.h"
#include "player/movie_cache.h"
#include "player/movie_player.h"
#include "player/settings.h"
#include "runtime/error.h"

namespace pelkin::player {

std::unique_ptr<runtime::HostedControl> make_player(std::span<const std::uint8_t> stored_state,
                                                    runtime::HostServices services) {
  formats::PlayerState state;
  try {
    state = formats::decode_player_state(stored_state);
  } catch (const formats::FormatError& e) {
    // Only FormatError is rewrapped here, with a prefix telling whether the state or the movie
    // failed.
    throw runtime::RuntimeError(std::string("movie player: stored state: ") + e.what());
  }
  const PlayerSettings settings = settings_from(state);
  std::shared_ptr<const Movie> movie;
  try {
    movie = shared_movie(state.movie);
  } catch (const formats::FormatError& e) {
    throw runtime::RuntimeError(std::string("movie player: movie: ") + e.what());
  }
  return std::make_unique<MoviePlayer>(std::move(movie), settings, services);
}

}  // namespace pelkin::player
