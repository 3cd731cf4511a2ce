/*
 * Parses a grouped diphone database held whole in memory: an ASCII index header and rows, then for
 * each diphone a binary track of frame times, gains and coefficients, and a Sun audio block of
 * residual samples. The constructor reads only the index, checks each row's fields, bounds its
 * offsets by the image size, and records where the data begins. Read later decodes one diphone on
 * demand, resolving its offsets from that start. Each malformed or out-of-range value throws
 * GroupError naming the index row or diphone, and counts taken from headers are bounded by the
 * remaining bytes before anything is allocated.
 */
#include "tools/voicebuild/group_file.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>

#include "platform/file_problem.h"

namespace voicebuild {

namespace {

// Longest header we accept; real ones are about a kilobyte.
constexpr std::size_t kMaxHeader = 1 << 16;
// Bounds NumChannels, so a track row is at most 4 * (2 + 256) bytes.
constexpr std::size_t kMaxChannels = 256;

// Header lines "Key value" up to "EST_Header_End"; `pos` moves past it.
std::map<std::string, std::string> ReadHeader(const std::vector<std::uint8_t>& d, std::size_t& pos,
                                              std::string_view magic, const std::string& what) {
  std::map<std::string, std::string> keys;
  const std::size_t start = pos;
  bool first = true;
  for (;;) {
    // Checked once per line, so the scan stops soon after the header passes kMaxHeader bytes.
    if (pos - start > kMaxHeader) throw GroupError(what + ": header too long");
    std::size_t end = pos;
    while (end < d.size() && d[end] != '\n') ++end;
    // A header line must end in a newline; trailing bytes without one never count as a line.
    if (end >= d.size()) throw GroupError(what + ": header not ended");
    std::string line(reinterpret_cast<const char*>(d.data() + pos), end - pos);
    pos = end + 1;
    if (first) {
      // The comparison is exact, so a line ending in a carriage return fails here.
      if (line != magic) throw GroupError(what + ": not \"" + std::string(magic) + "\"");
      first = false;
      continue;
    }
    if (line == "EST_Header_End") return keys;
    // The key ends at the first space and the value keeps any later spaces; a repeated key
    // overwrites the earlier one.
    const std::size_t space = line.find(' ');
    if (space == std::string::npos) {
      keys[line] = "";
    } else {
      keys[line.substr(0, space)] = line.substr(space + 1);
    }
  }
}

std::uint64_t Number(const std::map<std::string, std::string>& keys, const std::string& key,
                     std::uint64_t limit, const std::string& what) {
  const auto it = keys.find(key);
  if (it == keys.end()) throw GroupError(what + ": no " + key);
  const std::string& s = it->second;
  // At most 19 digits keeps v * 10 + digit within 64 bits, since 19 nines is below 2^64.
  if (s.empty() || s.size() > 19) throw GroupError(what + ": bad " + key);
  std::uint64_t v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') throw GroupError(what + ": bad " + key);
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (v > limit) throw GroupError(what + ": " + key + " too large");
  return v;
}

// A missing key gives an empty string, which the callers' comparisons reject as the wrong value.
std::string Value(const std::map<std::string, std::string>& keys, const std::string& key) {
  const auto it = keys.find(key);
  return it == keys.end() ? std::string() : it->second;
}

std::uint32_t BigEndian32(const std::uint8_t* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

// ByteOrder "01" selects little-endian here; any other accepted value reads big-endian.
float Float(const std::uint8_t* p, bool little) {
  std::uint32_t u = little ? (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) |
                                 (std::uint32_t{p[1]} << 8) | p[0]
                           : BigEndian32(p);
  return std::bit_cast<float>(u);
}

// Splits "a-m" at its dash; phone names hold none.
bool SplitName(const std::string& name, std::string& a, std::string& b) {
  const std::size_t dash = name.find('-');
  if (dash == std::string::npos || dash == 0 || dash + 1 >= name.size()) return false;
  if (name.find('-', dash + 1) != std::string::npos) return false;
  a = name.substr(0, dash);
  b = name.substr(dash + 1);
  return true;
}

}  // namespace

std::int16_t MuLawToLinear(std::uint8_t byte) {
  // The byte is complemented, bits 4 to 6 give the exponent and the low four bits the mantissa,
  // with bias 0x84; 0xFF decodes to 0 and 0x00 to -32124.
  const int u = ~byte & 0xFF;
  const int exponent = (u >> 4) & 7;
  const int mantissa = u & 0x0F;
  const int magnitude = (((mantissa << 3) + 0x84) << exponent) - 0x84;
  return static_cast<std::int16_t>((u & 0x80) ? -magnitude : magnitude);
}

std::vector<std::uint8_t> ReadFileImage(const std::string& path) {
  // Only a regular file: a pipe would wait for a writer, a device never end,
  // and a folder fails the read.
  const std::string problem = plat::DataFileProblem(path);
  // An empty file is not refused here; it yields an empty image, which the index header then
  // rejects as not ended.
  if (!problem.empty() && problem != "is empty") throw GroupError(path + " " + problem);
  std::ifstream f(path, std::ios::binary | std::ios::ate);
  if (!f) throw GroupError(path + ": cannot open");
  // The stream was opened at its end, so tellg gives the file size.
  const std::streamoff size = f.tellg();
  if (size < 0) throw GroupError(path + ": cannot read");
  std::vector<std::uint8_t> v(static_cast<std::size_t>(size));
  f.seekg(0);
  if (!f.read(reinterpret_cast<char*>(v.data()), size)) throw GroupError(path + ": cannot read");
  return v;
}

GroupFile::GroupFile(std::vector<std::uint8_t> image) : image_(std::move(image)) {
  std::size_t pos = 0;
  const auto keys = ReadHeader(image_, pos, "EST_File index", "index");
  if (Value(keys, "DataType") != "ascii") throw GroupError("index: DataType is not ascii");
  if (Value(keys, "DataFormat") != "grouped") throw GroupError("index: not a grouped file");
  if (Value(keys, "track_file_format") != "est_binary" || Value(keys, "sig_file_format") != "snd")
    throw GroupError("index: tracks must be est_binary and signals snd");
  index_name_ = Value(keys, "IndexName");
  // Each row takes at least 8 bytes, which bounds the count by the file.
  const std::uint64_t n = Number(keys, "NumEntries", image_.size() / 8, "index");
  entries_.reserve(n);
  for (std::uint64_t i = 0; i < n; ++i) {
    std::size_t end = pos;
    while (end < image_.size() && image_[end] != '\n') ++end;
    if (end >= image_.size()) throw GroupError("index: ends inside row " + std::to_string(i + 1));
    std::string row(reinterpret_cast<const char*>(image_.data() + pos), end - pos);
    pos = end + 1;
    std::string fields[4];
    std::size_t count = 0, at = 0;
    // Counting up to five detects a fifth field without storing it; runs of spaces separate
    // fields, and leading or trailing spaces are ignored.
    while (at < row.size() && count < 5) {
      while (at < row.size() && row[at] == ' ') ++at;
      if (at >= row.size()) break;
      std::size_t stop = row.find(' ', at);
      if (stop == std::string::npos) stop = row.size();
      if (count < 4) fields[count] = row.substr(at, stop - at);
      ++count;
      at = stop;
    }
    const std::string what = "index row " + std::to_string(i + 1);
    if (count != 4) throw GroupError(what + ": not four fields");
    GroupEntry e;
    e.name = fields[0];
    if (!SplitName(e.name, e.first, e.second)) throw GroupError(what + ": name is not a-b");
    std::map<std::string, std::string> numbers{{"track", fields[1]}, {"signal", fields[2]}, {"mid", fields[3]}};
    // The offsets are checked only against the whole image here; Read checks them again against
    // the room after data_start_.
    e.track_offset = Number(numbers, "track", image_.size(), what);
    e.signal_offset = Number(numbers, "signal", image_.size(), what);
    e.mid_frame = static_cast<std::uint32_t>(Number(numbers, "mid", 1u << 20, what));
    entries_.push_back(std::move(e));
  }
  // Row offsets count from this point, the byte after the last index row.
  data_start_ = pos;
}

// Linear search that returns the first matching entry, or -1 when none matches.
long GroupFile::Find(std::string_view name) const {
  for (std::size_t i = 0; i < entries_.size(); ++i)
    if (entries_[i].name == name) return static_cast<long>(i);
  return -1;
}

GroupDiphone GroupFile::Read(std::size_t entry) const {
  if (entry >= entries_.size()) throw GroupError("no such diphone");
  const GroupEntry& e = entries_[entry];
  const std::string what = "diphone " + e.name;
  const std::size_t room = image_.size() - data_start_;
  // Both offsets must fall inside the data region, which also keeps the later subtractions from
  // underflowing.
  if (e.track_offset >= room || e.signal_offset >= room) throw GroupError(what + ": offset past the end");
  GroupDiphone out;
  out.mid_frame = e.mid_frame;

  // The track.
  std::size_t pos = data_start_ + e.track_offset;
  const auto keys = ReadHeader(image_, pos, "EST_File Track", what + " track");
  if (Value(keys, "DataType") != "binary") throw GroupError(what + ": track is not binary");
  const std::string order = Value(keys, "ByteOrder");
  if (order != "01" && order != "10") throw GroupError(what + ": unknown byte order");
  const bool little = order == "01";
  const std::string breaks = Value(keys, "BreaksPresent");
  const bool has_breaks = breaks == "true";
  const std::uint64_t channels = Number(keys, "NumChannels", kMaxChannels, what);
  if (channels < 2) throw GroupError(what + ": needs a gain and coefficients");
  // Each frame holds a 4-byte time, an optional 4-byte break field and 4 bytes per channel; 17
  // channels without breaks make 72 bytes.
  const std::size_t row = 4 * (1 + (has_breaks ? 1 : 0) + channels);
  // Limiting the frame count by the remaining bytes divided by the row size makes every frame lie
  // inside the image.
  const std::uint64_t frames = Number(keys, "NumFrames", (image_.size() - pos) / row, what);
  if (frames == 0) throw GroupError(what + ": no frames");
  if (e.mid_frame >= frames) throw GroupError(what + ": mid frame past the last frame");
  // Channel 0 is the gain and the rest are coefficients, so 17 channels give order 16.
  out.order = channels - 1;
  out.times.resize(frames);
  out.gains.resize(frames);
  out.coefficients.resize(frames * out.order);
  for (std::uint64_t f = 0; f < frames; ++f) {
    const std::uint8_t* p = image_.data() + pos + f * row;
    const float t = Float(p, little);
    // Times must be finite, between 0 and 60, and non-decreasing; equal neighbours pass.
    if (!std::isfinite(t) || t < 0 || t > 60 || (f > 0 && t < out.times[f - 1]))
      throw GroupError(what + ": frame times not ascending");
    out.times[f] = t;
    // Skips the time and, when present, the break field.
    p += 4 * (has_breaks ? 2 : 1);
    for (std::uint64_t c = 0; c < channels; ++c) {
      const float v = Float(p + 4 * c, little);
      if (!std::isfinite(v) || std::fabs(v) > 1e6f) throw GroupError(what + ": coefficient not finite");
      if (c == 0)
        out.gains[f] = v;
      else
        out.coefficients[f * out.order + c - 1] = v;
    }
  }

  // The residual, a Sun audio block: big-endian header of six words.
  std::size_t s = data_start_ + e.signal_offset;
  // s is below the image size because the signal offset is inside the data region, so this
  // subtraction cannot wrap.
  if (image_.size() - s < 24 || std::memcmp(image_.data() + s, ".snd", 4) != 0)
    throw GroupError(what + ": no audio block");
  const std::uint32_t header = BigEndian32(image_.data() + s + 4);
  const std::uint32_t bytes = BigEndian32(image_.data() + s + 8);
  const std::uint32_t encoding = BigEndian32(image_.data() + s + 12);
  out.rate = BigEndian32(image_.data() + s + 16);
  const std::uint32_t audio_channels = BigEndian32(image_.data() + s + 20);
  // Once header fits in the remaining bytes, the subtraction in the next check cannot wrap.
  if (header < 24 || header > image_.size() - s) throw GroupError(what + ": bad audio header size");
  if (bytes > image_.size() - s - header) throw GroupError(what + ": audio runs past the end");
  if (audio_channels != 1) throw GroupError(what + ": audio is not mono");
  if (out.rate < 4000 || out.rate > 192000) throw GroupError(what + ": implausible sample rate");
  const std::uint8_t* a = image_.data() + s + header;
  // Encoding 1 is 8-bit mu-law with one byte per sample; encoding 3 is 16-bit big-endian linear,
  // and an odd last byte is dropped.
  if (encoding == 1) {
    out.residual.resize(bytes);
    for (std::uint32_t i = 0; i < bytes; ++i) out.residual[i] = MuLawToLinear(a[i]);
  } else if (encoding == 3) {
    out.residual.resize(bytes / 2);
    for (std::uint32_t i = 0; i < bytes / 2; ++i)
      out.residual[i] = static_cast<std::int16_t>((a[2 * i] << 8) | a[2 * i + 1]);
  } else {
    throw GroupError(what + ": audio encoding " + std::to_string(encoding) + " not supported");
  }
  // For example, encoding 3 with a one-byte block yields no samples and is refused here.
  if (out.residual.empty()) throw GroupError(what + ": no samples");
  return out;
}

}  // namespace voicebuild
