/*
 * Converts 16-bit interleaved audio to stereo at the output rate with libsamplerate, at most
 * kPieceFrames frames a call, or by plain copying when the rates match. Each convert returns the
 * frames consumed and produced, and the caller passes last once the remaining input is final so
 * the converter can flush.
 */
#include "platform/sdl/resampler.h"

#include <samplerate.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace pelkin::platform {
namespace {

constexpr std::size_t kPieceFrames = 2048;  // frames converted at a time

}  // namespace

Resampler::Resampler(int rate, int channels, int output_rate)
    : m_channels(channels), m_ratio(static_cast<double>(output_rate) / rate) {
  // Equal rates leave m_state null, which convert takes as plain copying.
  if (rate == output_rate) return;
  int error = 0;
  m_state = src_new(SRC_SINC_MEDIUM_QUALITY, channels, &error);
  if (!m_state || src_is_valid_ratio(m_ratio) == 0) {
    if (m_state) src_delete(m_state);
    throw std::runtime_error("cannot resample " + std::to_string(rate) + " Hz x" + std::to_string(channels) +
                             " to " + std::to_string(output_rate) + " Hz" +
                             (error ? std::string(": ") + src_strerror(error) : std::string()));
  }
  m_in.resize(kPieceFrames * static_cast<std::size_t>(channels));
  m_out.resize(kPieceFrames * static_cast<std::size_t>(channels));
}

Resampler::~Resampler() {
  if (m_state) src_delete(m_state);
}

Resampler::Step Resampler::convert(std::span<const std::int16_t> in, bool last, std::span<std::int16_t> out) {
  const std::size_t channels = static_cast<std::size_t>(m_channels);
  const std::size_t in_frames = in.size() / channels;
  const std::size_t out_frames = out.size() / 2;
  if (!m_state) {
    const std::size_t n = std::min(in_frames, out_frames);
    for (std::size_t i = 0; i < n; ++i) {
      // The first channel goes left and the last right; mono gives both the same sample.
      out[2 * i] = in[i * channels];
      out[2 * i + 1] = in[i * channels + channels - 1];
    }
    return {n, n};
  }
  SRC_DATA data{};
  data.input_frames = static_cast<long>(std::min(in_frames, kPieceFrames));
  data.output_frames = static_cast<long>(std::min(out_frames, kPieceFrames));
  // End of input is flagged only when this piece holds all the rest: 3000 frames with last gives
  // 2048 unflagged, then 952 flagged.
  data.end_of_input = last && static_cast<std::size_t>(data.input_frames) == in_frames;
  data.src_ratio = m_ratio;
  src_short_to_float_array(in.data(), m_in.data(), static_cast<int>(data.input_frames * m_channels));
  data.data_in = m_in.data();
  data.data_out = m_out.data();
  if (const int error = src_process(m_state, &data); error != 0) {
    throw std::runtime_error(std::string("resampling failed: ") + src_strerror(error));
  }
  const auto written = static_cast<std::size_t>(data.output_frames_gen);
  if (channels == 2) {
    src_float_to_short_array(m_out.data(), out.data(), static_cast<int>(written * 2));
  } else {
    // Mono into both channels: the converted frames first, spread out from the back.
    src_float_to_short_array(m_out.data(), out.data(), static_cast<int>(written));
    // Going down from the end, the writes at 2i and 2i+1 never reach the indices below i still
    // waiting to be spread.
    for (std::size_t i = written; i-- > 0;) out[2 * i] = out[2 * i + 1] = out[i];
  }
  // Fewer frames may be used than given; the rest must be offered again.
  return {static_cast<std::size_t>(data.input_frames_used), written};
}

}  // namespace pelkin::platform
