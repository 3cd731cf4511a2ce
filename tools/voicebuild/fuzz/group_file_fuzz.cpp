// Any bytes as a diphone database's group file: the index and every
// diphone either read whole and consistent or fail with GroupError; a
// diphone that reads is rebuilt (bounded or refused).
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tools/voicebuild/group_file.h"
#include "tools/voicebuild/reconstruct.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace voicebuild;
  try {
    const GroupFile g(std::vector<std::uint8_t>(data, data + size));
    const std::size_t n = std::min<std::size_t>(g.Entries().size(), 8);
    for (std::size_t i = 0; i < n; ++i) {
      try {
        const GroupDiphone d = g.Read(i);
        if (d.residual.empty() || d.times.empty() || d.coefficients.size() != d.times.size() * d.order ||
            d.mid_frame >= d.times.size())
          std::abort();
        for (std::size_t k = 1; k < d.times.size(); ++k)
          if (d.times[k] < d.times[k - 1]) std::abort();
        if (d.residual.size() > 200000) continue;  // rebuilding is linear: keep runs fast
        const Waveform w = Reconstruct(d);
        if (w.samples.size() != d.residual.size() || w.marks.size() != d.times.size()) std::abort();
      } catch (const GroupError&) {
      }
    }
  } catch (const GroupError&) {
  }
  return 0;
}
