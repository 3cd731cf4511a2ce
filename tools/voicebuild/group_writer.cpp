/*
 * Builds a whole group file image in memory, for tests and fixtures. MakeGroupImage appends each
 * diphone's EST binary track and its Sun .snd residual block to one data buffer, recording where
 * each starts. It then writes the ASCII index header and one row per diphone, and puts the buffer
 * after them, so the stored offsets count from the first byte after the index. PulseDiphone makes
 * simple voiced input for it, and LinearToMuLaw encodes the residual.
 */
#include "tools/voicebuild/group_writer.h"

#include <cstring>

namespace voicebuild {

namespace {

void PutFloat(std::vector<std::uint8_t>& out, float v) {
  std::uint8_t b[4];
  // PutFloat copies the float's in-memory bytes, so the byte order of the output is the host's.
  std::memcpy(b, &v, 4);  // little-endian machine: "ByteOrder 01"
  out.insert(out.end(), b, b + 4);
}

// Big-endian, most significant byte first, as the .snd header's fields are stored.
void PutBig(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}

void PutText(std::vector<std::uint8_t>& out, const std::string& s) { out.insert(out.end(), s.begin(), s.end()); }

}  // namespace

std::uint8_t LinearToMuLaw(std::int16_t sample) {
  constexpr int kBias = 0x84, kClip = 32635;
  int s = sample;
  const int sign = s < 0 ? 0x80 : 0;
  if (s < 0) s = -s;
  if (s > kClip) s = kClip;
  // The clip keeps s + 132 at or below 32767, so bit 15 is never set. The bias puts the top bit at
  // bit 7 or above, so mantissa bits remain even at exponent 0. For example, 0 becomes 132 (top
  // bit 7), which gives exponent 0 and mantissa (132 >> 3) & 15 = 0, and the byte ~0 = 0xFF.
  s += kBias;
  int exponent = 7;
  for (int mask = 0x4000; (s & mask) == 0 && exponent > 0; mask >>= 1) --exponent;
  const int mantissa = (s >> (exponent + 3)) & 0x0F;
  return static_cast<std::uint8_t>(~(sign | (exponent << 4) | mantissa));
}

std::vector<std::uint8_t> MakeGroupImage(const std::vector<SourceDiphone>& diphones, const std::string& index_name) {
  std::vector<std::uint8_t> data;
  std::string rows;
  for (const SourceDiphone& d : diphones) {
    const std::size_t track = data.size();
    // NumChannels is order + 1 because channel lpc_0 carries the gain ahead of the order
    // coefficients.
    std::string h = "EST_File Track\nDataType binary\nByteOrder 01\nNumFrames " + std::to_string(d.times.size()) +
                    "\nNumChannels " + std::to_string(d.order + 1) +
                    "\nEqualSpace 0\nBreaksPresent true\nCommentChar ;\n\n";
    for (std::size_t c = 0; c <= d.order; ++c)
      h += "Channel_" + std::to_string(c) + " lpc_" + (c == d.order ? std::string("N") : std::to_string(c)) + "\n";
    h += "EST_Header_End\n";
    PutText(data, h);
    // Each frame is its time, 1.0, then NumChannels floats: the gain, then the coefficients, with
    // zeros where the coefficients run short.
    for (std::size_t f = 0; f < d.times.size(); ++f) {
      PutFloat(data, d.times[f]);
      PutFloat(data, 1.0f);
      PutFloat(data, 1000.0f);  // gain: not used by the rebuild
      for (std::size_t k = 0; k < d.order; ++k) {
        const std::size_t i = f * d.order + k;
        PutFloat(data, i < d.coefficients.size() ? d.coefficients[i] : 0.0f);
      }
    }
    // Offsets are positions in `data`, not in the final image, which matches offsets measured from
    // the end of the index.
    const std::size_t signal = data.size();
    PutText(data, ".snd");
    // Header fields are: header length 24, data length in bytes (one mu-law byte per sample),
    // encoding 1 (8-bit mu-law), rate, and one channel.
    PutBig(data, 24);
    PutBig(data, static_cast<std::uint32_t>(d.residual.size()));
    PutBig(data, 1);
    PutBig(data, d.rate);
    PutBig(data, 1);
    for (std::int16_t s : d.residual) data.push_back(LinearToMuLaw(s));
    // The fields are separated by spaces, so a name is written as it stands and must not contain a
    // space or a newline.
    rows += d.name + " " + std::to_string(track) + " " + std::to_string(signal) + " " + std::to_string(d.mid_frame) + "\n";
  }
  std::vector<std::uint8_t> out;
  PutText(out, "EST_File index\nDataType ascii\nNumEntries " + std::to_string(diphones.size()) + "\nIndexName " +
                   index_name +
                   "\nDataFormat grouped\nVersion 2\ntrack_file_format est_binary\nsig_file_format snd\n"
                   "EST_Header_End\n" +
                   rows);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

SourceDiphone PulseDiphone(const std::string& name, std::uint32_t rate, std::uint32_t period, std::uint32_t frames,
                           std::uint32_t mid, std::int16_t pulse) {
  SourceDiphone d;
  d.name = name;
  d.rate = rate;
  d.order = 2;
  d.mid_frame = mid;
  // The residual is one half period of lead-in plus `frames` whole periods. With period 100 and
  // frames 3, it is 350 samples with pulses at 50, 150 and 250.
  d.residual.assign(std::size_t{period} * frames + period / 2, 0);
  for (std::uint32_t f = 0; f < frames; ++f) {
    const std::uint32_t at = period / 2 + f * period;
    d.residual[at] = pulse;
    // Each frame's time is its pulse position in seconds. `mid` is stored as given and is not
    // checked against `frames`.
    d.times.push_back(static_cast<float>(at) / rate);
    // y[n] = e[n] + 0.9 y[n-1]: each pulse rings and decays within its period.
    d.coefficients.push_back(0.9f);
    d.coefficients.push_back(0.0f);
  }
  return d;
}

}  // namespace voicebuild
