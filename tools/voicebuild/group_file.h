// Reader of a recorded diphone database's group file: an index of diphones
// ("EST_File index") followed by, per diphone, a binary track of one frame
// per pitch period (time and LPC coefficients) and the LPC residual as a
// Sun audio block. The file is outside input: every offset, count and
// length is checked against the bytes that are there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace voicebuild {

class GroupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One row of the index.
struct GroupEntry {
  std::string name;     // "a-m"
  std::string first;    // "a"
  std::string second;   // "m"
  std::uint64_t track_offset = 0;   // from the first byte after the index
  std::uint64_t signal_offset = 0;
  std::uint32_t mid_frame = 0;      // the frame at the boundary of the two sounds
};

// One diphone as the file holds it.
struct GroupDiphone {
  std::vector<float> times;          // frame times in seconds, one frame per pitch period
  std::vector<float> gains;          // channel lpc_0 of each frame
  std::size_t order = 0;             // coefficients per frame
  std::vector<float> coefficients;   // frames x order, a_1 ... a_order
  std::uint32_t rate = 0;            // residual's sample rate
  std::vector<float> residual;       // decoded to the 16-bit range
  std::uint32_t mid_frame = 0;
};

class GroupFile {
 public:
  // Parses the index of an image of the whole file; throws GroupError.
  explicit GroupFile(std::vector<std::uint8_t> image);

  const std::vector<GroupEntry>& Entries() const { return entries_; }
  std::string_view IndexName() const { return index_name_; }
  // Index of the entry of a name, or -1.
  long Find(std::string_view name) const;
  // Reads one diphone's track and residual; throws GroupError naming it.
  GroupDiphone Read(std::size_t entry) const;

 private:
  std::vector<std::uint8_t> image_;
  std::size_t data_start_ = 0;
  std::string index_name_;
  std::vector<GroupEntry> entries_;
};

// Reads a whole regular file into memory; throws GroupError, naming the
// file and the reason (a folder, a pipe or a device is refused unread).
std::vector<std::uint8_t> ReadFileImage(const std::string& path);

// G.711 mu-law byte to a linear sample (-32124 ... 32124).
std::int16_t MuLawToLinear(std::uint8_t byte);

}  // namespace voicebuild
