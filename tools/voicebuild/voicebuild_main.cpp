// voicebuild: makes a voice data file from a recorded diphone database.
//
//   voicebuild build --group FILE --map FILE --out FILE [--figures FILE] [--rates R,R]
//   voicebuild inspect GROUP DIPHONE [OUT.wav [RATE]]
//   voicebuild write-seeds DIR
//   voicebuild concat VOICE RATE OUT.wav CODE...
//   voicebuild measure VOICE LEXICON_DIR (-f FILE | TEXT...) [--wav OUT.wav]
//                      [--units OUT.tsv] [--sentence N OUT.wav] [--rate FACTOR]
//   voicebuild joins VOICE [RATE...]
//   voicebuild track WAV TEXT
//
// build writes the voice and prints what it measured; inspect prints one
// diphone's frames and may write its rebuilt waveform for listening;
// write-seeds writes small group files for the reader's fuzzer; concat
// joins a phoneme string's units as the generator cuts them, without any
// change of pitch or duration, and measures the sample jumps at the joins;
// measure renders a text through the whole back end and compares the
// output's pitch, durations and joins with the prosody's targets; joins
// looks at every join of a set over all contexts (clicks, envelope jumps
// at vowel joins); track measures any speaker's recording of one sentence
// the same way as far as it can without units (pitch range, the end against
// the median, syllables a second of sound), for a comparison.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "platform/file_problem.h"
#include "platform/utf8.h"
#include "synthesis/model/phonemes.h"
#include "synthesis/model/synthesis_codes.h"
#include "synthesis/voice/voice_data.h"
#include "tools/common/replace_file.h"
#include "tools/voicebuild/group_file.h"
#include "tools/voicebuild/group_writer.h"
#include "tools/voicebuild/join_measure.h"
#include "tools/voicebuild/phoneme_map.h"
#include "tools/voicebuild/reconstruct.h"
#include "tools/voicebuild/render_measure.h"
#include "tools/voicebuild/voice_build.h"

using namespace voicebuild;

namespace {

int Usage() {
  std::fputs(
      "usage: voicebuild build --group FILE --map FILE --out FILE [--figures FILE] [--rates R,R...]\n"
      "       voicebuild inspect GROUP DIPHONE [OUT.wav [RATE]]\n"
      "       voicebuild write-seeds DIR\n"
      "       voicebuild concat VOICE RATE OUT.wav CODE...\n"
      "       voicebuild measure VOICE LEXICON_DIR (-f FILE | TEXT...) [--wav OUT.wav] [--units OUT.tsv]\n"
      "                          [--sentence N OUT.wav] [--rate FACTOR]\n"
      "       voicebuild joins VOICE [RATE...]\n"
      "       voicebuild track WAV TEXT\n",
      stderr);
  return 2;
}

// A number argument that is not a plain decimal number in range: named,
// then the usage, exit code 1.
struct BadNumber {
  std::string what, text;
};

unsigned long Number(const char* what, const std::string& text, unsigned long lowest, unsigned long highest) {
  bool digits = !text.empty() && text.size() <= 10;
  for (char c : text) digits = digits && c >= '0' && c <= '9';
  const unsigned long value = digits ? std::strtoul(text.c_str(), nullptr, 10) : 0;
  if (!digits || value < lowest || value > highest) throw BadNumber{what, text};
  return value;
}

constexpr unsigned long kHighestRate = 192000;

int Inspect(int argc, char** argv) {
  const std::uint32_t rate =
      argc >= 4 ? static_cast<std::uint32_t>(Number("rate", argv[3], 1, kHighestRate)) : 0;
  GroupFile g(ReadFileImage(argv[0]));
  const long i = g.Find(argv[1]);
  if (i < 0) {
    std::fprintf(stderr, "voicebuild: no diphone %s\n", argv[1]);
    return 1;
  }
  const GroupDiphone d = g.Read(static_cast<std::size_t>(i));
  const Waveform w = Reconstruct(d);
  std::printf("rate %u, %zu frames, order %zu, %zu samples, boundary at frame %u\n", d.rate, d.times.size(), d.order,
              d.residual.size(), d.mid_frame);
  std::size_t s = 0;
  for (std::size_t f = 0; f < d.times.size(); ++f) {
    const std::size_t e = std::min<std::size_t>(w.samples.size(), std::lround(d.times[f] * d.rate));
    double energy = 0;
    const std::size_t n = e > s ? e - s : 0;
    for (; s < e; ++s) energy += double(w.samples[s]) * w.samples[s];
    std::printf("%3zu  t %.4f  gain %9.3f  rms %7.0f  samples %zu%s\n", f, d.times[f], d.gains[f],
                n ? std::sqrt(energy / double(n)) : 0.0, n, f == d.mid_frame ? "  <- boundary" : "");
  }
  if (argc >= 3) {
    const Waveform r = argc >= 4 ? Resample(w, rate) : w;
    double peak = 1;
    for (float v : r.samples) peak = std::max(peak, double(std::fabs(v)));
    std::vector<std::int16_t> out;
    for (float v : r.samples) out.push_back(static_cast<std::int16_t>(std::lround(v / peak * 30000)));
    if (!WriteWav(argv[2], r.rate, out)) {
      std::fprintf(stderr, "voicebuild: cannot write %s\n", argv[2]);
      return 1;
    }
  }
  return 0;
}

int WriteSeeds(const std::string& dir) {
  SourceDiphone wide = PulseDiphone("a:-r~*", 22050, 150, 5, 2);
  wide.order = 4;
  wide.coefficients.assign(5 * 4, 0.1f);
  const std::vector<std::pair<std::string, std::vector<std::uint8_t>>> seeds = {
      {"two_diphones", MakeGroupImage({PulseDiphone("a-m", 16000, 50, 4, 2), PulseDiphone("#-a", 16000, 40, 3, 1)})},
      {"one_diphone_order4", MakeGroupImage({wide}, "seed")},
      {"empty_index", MakeGroupImage({})},
  };
  for (const auto& [name, image] : seeds) {
    for (const bool cut : {false, true}) {
      const std::string path = dir + "/" + name + (cut ? "_cut" : "");
      std::ofstream f(path, std::ios::binary);
      f.write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(cut ? image.size() * 2 / 3 : image.size()));
      if (!f) {
        std::fprintf(stderr, "voicebuild: cannot write %s\n", path.c_str());
        return 1;
      }
    }
  }
  return 0;
}

// The diphone sets of a voice file, read as the engine reads them (only a
// regular file), or a message naming the file and the reason.
bool LoadSets(const char* path, RLyrNaboriDifonov& sets) {
  const T_REZULTAT r = sets.NaloziDatoteko(plat::Utf16FromUtf8(path).c_str());
  if (JeNapaka(r)) {
    std::string problem = plat::DataFileProblem(path);
    if (problem.empty()) problem = r == LYR_NI_GLASOVNIH_PODATKOV ? "holds no diphone set" : "cannot be read";
    std::fprintf(stderr, "voicebuild: %s %s (0x%08X)\n", path, problem.c_str(), static_cast<unsigned>(r));
    return false;
  }
  return true;
}

int Joins(int argc, char** argv) {
  std::vector<unsigned long> rates;
  for (int i = 1; i < argc; ++i) rates.push_back(Number("rate", argv[i], 1, kHighestRate));
  if (rates.empty()) rates = {16000, 22050};
  RLyrNaboriDifonov sets;
  if (!LoadSets(argv[0], sets)) return 1;
  long clicks = 0;
  for (unsigned long rate : rates) {
    const T_NABORDIFONOV* set = sets.Najdi(rate);
    if (!set) {
      std::fprintf(stderr, "voicebuild: no set at %lu Hz\n", rate);
      return 1;
    }
    const JoinFigures f = MeasureJoins(*set);
    std::printf("%lu Hz\n%s", rate, DescribeJoins(f).c_str());
    clicks += f.inner_clicks + f.unit_clicks;
  }
  return clicks ? 3 : 0;
}

// A 16-bit mono WAV file's samples and rate; false when it is no such file.
bool ReadWav(const char* path, std::vector<std::int16_t>& samples, std::uint32_t& rate) {
  const std::vector<std::uint8_t> f = ReadFileImage(path);
  if (f.size() < 12 || std::memcmp(f.data(), "RIFF", 4) != 0 || std::memcmp(f.data() + 8, "WAVE", 4) != 0) return false;
  bool format = false;
  for (std::size_t at = 12; at + 8 <= f.size();) {
    std::uint32_t n;
    std::memcpy(&n, f.data() + at + 4, 4);
    const std::size_t body = at + 8, size = std::min<std::size_t>(n, f.size() - body);
    if (std::memcmp(f.data() + at, "fmt ", 4) == 0 && size >= 16) {
      std::uint16_t channels, bits;
      std::memcpy(&channels, f.data() + body + 2, 2);
      std::memcpy(&rate, f.data() + body + 4, 4);
      std::memcpy(&bits, f.data() + body + 14, 2);
      format = channels == 1 && bits == 16 && rate > 0;
    } else if (std::memcmp(f.data() + at, "data", 4) == 0 && format) {
      samples.resize(size / 2);
      std::memcpy(samples.data(), f.data() + body, samples.size() * 2);
      return true;
    }
    at = body + size + (size & 1);
  }
  return false;
}

int Track(int argc, char** argv) {
  std::vector<std::int16_t> x;
  std::uint32_t rate = 0;
  if (!ReadWav(argv[0], x, rate)) {
    std::fprintf(stderr, "voicebuild: %s is no 16-bit mono WAV file\n", argv[0]);
    return 1;
  }
  std::string text;
  for (int i = 1; i < argc; ++i) text += std::string(i > 1 ? " " : "") + argv[i];
  // Syllables: the vowels of the text (UTF-8 letters beyond ASCII are
  // consonants with a caron in Slovene).
  int syllables = 0;
  for (char c : text) syllables += std::strchr("aeiouAEIOU", c) != nullptr && c != 0;
  // Sound: 10 ms frames of 40 ms over -40 dBFS; pitch as the rendering
  // measure tracks it.
  const std::size_t hop = rate / 100, w = rate / 25;
  std::size_t sounding = 0;
  for (std::size_t s = 0; s + w <= x.size(); s += hop) {
    double e = 0;
    for (std::size_t i = 0; i < w; ++i) e += double(x[s + i]) * x[s + i];
    sounding += std::sqrt(e / double(w)) >= 328;
  }
  std::vector<double> f0 = TrackPitch(x.data(), x.size(), rate);
  if (f0.size() < 10) {
    std::fprintf(stderr, "voicebuild: too little voiced sound in %s\n", argv[0]);
    return 1;
  }
  const double end = TrackedEnd(f0);
  if (std::getenv("VOICEBUILD_VERBOSE"))
    for (double h : f0) std::printf("%.0f ", h);
  std::sort(f0.begin(), f0.end());
  auto q = [&](double p) { return f0[std::min(f0.size() - 1, static_cast<std::size_t>(p * double(f0.size() - 1) + 0.5))]; };
  const double seconds = double(sounding) * double(hop) / rate;
  std::printf("median %.0f Hz, range (5th-95th percentile) %.1f semitones, the end %+.1f semitones, "
              "%d syllables in %.2f s of sound: %.2f a second\n",
              q(0.5), 12 * std::log2(q(0.95) / q(0.05)), end, syllables, seconds,
              seconds > 0 ? syllables / seconds : 0.0);
  return 0;
}

int Concat(int argc, char** argv) {
  const auto rate = static_cast<std::uint32_t>(Number("rate", argv[1], 1, kHighestRate));
  std::vector<T_LYRFONEM> codes{FON_PREMOR};
  for (int i = 3; i < argc; ++i) {
    const unsigned long c = Number("phoneme code", argv[i], 0, 255);
    if (c >= 1 && c <= FON_PREMOR) codes.push_back(static_cast<T_LYRFONEM>(c));  // 129 marks a syllable
  }
  codes.push_back(FON_PREMOR);
  RLyrNaboriDifonov sets;
  if (!LoadSets(argv[0], sets)) return 1;
  const T_NABORDIFONOV* set = sets.Najdi(rate);
  if (!set) {
    std::fprintf(stderr, "voicebuild: no set at %s Hz\n", argv[1]);
    return 1;
  }
  std::vector<std::int16_t> out;
  int inside = 0, at_join = 0, at_boundary = 0;
  auto jump = [](std::int16_t a, std::int16_t b) { return std::abs(int(a) - int(b)); };
  const bool verbose = std::getenv("VOICEBUILD_VERBOSE") != nullptr;
  auto append = [&](const RPogledTabele<T_LYRVZOREC16M>& v, int& edge) {
    for (std::uint64_t k = 0; k < v.Stevilo(); ++k) {
      if (k == 0 && !out.empty()) {
        edge = std::max(edge, jump(out.back(), v[k]));
        if (verbose) std::printf("%s jump %d at %zu\n", &edge == &at_join ? "join" : "boundary", jump(out.back(), v[k]), out.size());
      }
      if (k > 0) inside = std::max(inside, jump(v[k - 1], v[k]));
      out.push_back(v[k]);
    }
  };
  for (std::size_t i = 0; i < codes.size(); ++i) {
    const T_LYRFONEM p = i ? codes[i - 1] : FON_PREMOR, c = codes[i], n = i + 1 < codes.size() ? codes[i + 1] : FON_PREMOR;
    const T_LYRDIFON* left = set->Difon(p, c);
    const T_LYRDIFON* right = set->Difon(c, n);
    if (!left || !right) {
      std::fprintf(stderr, "voicebuild: no diphone for %u-%u-%u\n", p, c, n);
      return 1;
    }
    if (verbose) std::printf("unit %u-%u-%u\n", p, c, n);
    append(left->Druga.Vzorci, at_boundary);
    append(right->Prva.Vzorci, at_join);
  }
  std::printf("%zu samples; largest jump inside halves %d, at joins inside units %d, at unit boundaries %d\n",
              out.size(), inside, at_join, at_boundary);
  return WriteWav(argv[2], rate, out) ? 0 : 1;
}

int Measure(int argc, char** argv) {
  const std::string voice = argv[0], lexicon = argv[1];
  std::string text, wav, units, sentence_wav;
  long sentence = 0;
  float rate = 1.0f;  // the speaking rate's factor, as the notifier gives it
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "-f" && i + 1 < argc) {
      const std::vector<std::uint8_t> image = ReadFileImage(argv[++i]);
      text.assign(image.begin(), image.end());
    } else if (a == "--wav" && i + 1 < argc) {
      wav = argv[++i];
    } else if (a == "--units" && i + 1 < argc) {
      units = argv[++i];
    } else if (a == "--rate" && i + 1 < argc) {
      char* end = nullptr;
      rate = std::strtof(argv[++i], &end);
      if (end == argv[i] || *end || !(rate > 0.0f && rate <= 10.0f)) throw BadNumber{"rate factor", argv[i]};
    } else if (a == "--sentence" && i + 2 < argc) {
      sentence = static_cast<long>(Number("sentence", argv[++i], 1, 1000000000));
      sentence_wav = argv[++i];
    } else {
      if (!text.empty()) text += ' ';
      text += a;
    }
  }
  if (text.empty()) return Usage();
  Rendering r;
  try {
    r = RenderText(voice, lexicon, text, rate);
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "voicebuild: %s\n", e.what());
    return 1;
  }
  const RenderFigures f = MeasureRendering(r);
  std::printf("%s: %zu sentences, %zu samples at %u Hz, %.2f s\n%s", voice.c_str(), r.sentence_starts.size(),
              r.samples.size(), r.rate, double(r.samples.size()) / r.rate, DescribeRenderFigures(f).c_str());
  std::fputs(DescribeProsody(MeasureProsody(r)).c_str(), stdout);
  std::fputs(DescribeSentences(r).c_str(), stdout);
  if (!units.empty()) {
    std::ofstream out(units);
    out << DescribeUnits(r);
    if (!out) {
      std::fprintf(stderr, "voicebuild: cannot write %s\n", units.c_str());
      return 1;
    }
  }
  if (!wav.empty() && !WriteWav(wav.c_str(), r.rate, r.samples)) {
    std::fprintf(stderr, "voicebuild: cannot write %s\n", wav.c_str());
    return 1;
  }
  if (!sentence_wav.empty()) {
    if (sentence < 1 || std::size_t(sentence) > r.sentence_starts.size()) {
      std::fprintf(stderr, "voicebuild: no sentence %ld\n", sentence);
      return 1;
    }
    const std::size_t b = r.sentence_starts[std::size_t(sentence) - 1];
    const std::size_t e =
        std::size_t(sentence) < r.sentence_starts.size() ? r.sentence_starts[std::size_t(sentence)] : r.samples.size();
    const std::vector<std::int16_t> part(r.samples.begin() + std::ptrdiff_t(b), r.samples.begin() + std::ptrdiff_t(e));
    if (!WriteWav(sentence_wav.c_str(), r.rate, part)) {
      std::fprintf(stderr, "voicebuild: cannot write %s\n", sentence_wav.c_str());
      return 1;
    }
  }
  return 0;
}

int Build(int argc, char** argv) {
  std::string group, map, out, figures;
  BuildOptions options;
  for (int i = 0; i + 1 < argc; i += 2) {
    const std::string k = argv[i], v = argv[i + 1];
    if (k == "--group") group = v;
    else if (k == "--map") map = v;
    else if (k == "--out") out = v;
    else if (k == "--figures") figures = v;
    else if (k == "--rates") {
      options.rates.clear();
      for (std::size_t at = 0; at < v.size();) {
        std::size_t comma = v.find(',', at);
        if (comma == std::string::npos) comma = v.size();
        options.rates.push_back(
            static_cast<std::uint32_t>(Number("rate", v.substr(at, comma - at), 1, kHighestRate)));
        at = comma + 1;
      }
    } else return Usage();
  }
  if (argc % 2 || group.empty() || map.empty() || out.empty()) return Usage();
  const auto start = std::chrono::steady_clock::now();
  // Only a regular file: a pipe would wait for a writer.
  if (std::string problem = plat::DataFileProblem(map); !problem.empty() && problem != "is empty") {
    std::fprintf(stderr, "voicebuild: %s %s\n", map.c_str(), problem.c_str());
    return 1;
  }
  std::ifstream map_file(map);
  if (!map_file) {
    std::fprintf(stderr, "voicebuild: cannot open %s\n", map.c_str());
    return 1;
  }
  const PhonemeMap phonemes = ReadPhonemeMap(map_file);
  const GroupFile source(ReadFileImage(group));
  const BuiltVoice voice = BuildVoice(source, phonemes, options);
  // The engine may open the voice at any time: the new file is written
  // beside it and renamed over it only when whole, and a write that breaks
  // off leaves the old voice as it was (the copy of a killed run goes at
  // the next build).
  const bool written = lyrtools::ReplaceFile(out, [&](const std::filesystem::path& copy) {
    std::FILE* f = std::fopen(copy.c_str(), "wb");
    bool whole = f && std::fwrite(voice.file.data(), 1, voice.file.size(), f) == voice.file.size();
    if (f && std::fclose(f) != 0) whole = false;
    return whole;
  });
  if (!written) {
    std::fprintf(stderr, "voicebuild: cannot write %s\n", out.c_str());
    return 1;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::string text = "voice " + out + " from " + group + " (" + std::string(source.IndexName()) + ")\n" +
                     DescribeFigures(voice.figures);
  char line[128];
  std::snprintf(line, sizeof line, "%zu bytes, built in %.1f s\n", voice.file.size(), seconds);
  text += line;
  std::fputs(text.c_str(), stdout);
  if (!figures.empty()) {
    std::ofstream fig(figures);
    fig << text << "\npairs built from others:\n" << voice.notes;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  try {
    if (std::strcmp(argv[1], "inspect") == 0 && argc >= 4) return Inspect(argc - 2, argv + 2);
    if (std::strcmp(argv[1], "build") == 0) return Build(argc - 2, argv + 2);
    if (std::strcmp(argv[1], "write-seeds") == 0 && argc == 3) return WriteSeeds(argv[2]);
    if (std::strcmp(argv[1], "concat") == 0 && argc >= 6) return Concat(argc - 2, argv + 2);
    if (std::strcmp(argv[1], "measure") == 0 && argc >= 5) return Measure(argc - 2, argv + 2);
    if (std::strcmp(argv[1], "joins") == 0 && argc >= 3) return Joins(argc - 2, argv + 2);
    if (std::strcmp(argv[1], "track") == 0 && argc >= 4) return Track(argc - 2, argv + 2);
  } catch (const GroupError& e) {
    std::fprintf(stderr, "voicebuild: %s\n", e.what());
    return 1;
  } catch (const MapError& e) {
    std::fprintf(stderr, "voicebuild: %s\n", e.what());
    return 1;
  } catch (const BadNumber& e) {
    std::fprintf(stderr, "voicebuild: bad %s \"%s\"\n", e.what.c_str(), e.text.c_str());
    Usage();
    return 1;
  } catch (const std::exception& e) {
    // A file that cannot be made or renamed, a failed read.
    std::fprintf(stderr, "voicebuild: %s\n", e.what());
    return 1;
  }
  return Usage();
}
