// The WAV file stream: buffered writes, the header's sizes unknown until a
// commit, exact sizes after every commit, close and release.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/speech/tests/speech_fixture.h"
#include "platform/speech/wav_limits.h"

namespace {

class WavStreamTest : public SpeechTest {
 protected:
  ISpStream* Bind(const std::string& file, SPSTREAMFORMAT format) {
    ISpStream* stream = nullptr;
    EXPECT_EQ(plat::CoCreateInstance(CLSID_SpStream, nullptr, CLSCTX_ALL, IID_ISpStream,
                                     reinterpret_cast<void**>(&stream)),
              S_OK);
    GUID id;
    WAVEFORMATEX* wave = nullptr;
    plat::SpConvertStreamFormatEnum(format, &id, &wave);
    std::u16string name(file.begin(), file.end());
    EXPECT_EQ(stream->BindToFile(name.c_str(), SPFM_CREATE_ALWAYS, &id, wave, 0), S_OK);
    plat::CoTaskMemFree(wave);
    return stream;
  }

  // Writes `bytes` in pieces of 1 to 641 bytes (what a voice's 20 ms pieces
  // and odd engine writes look like), then one piece larger than the
  // stream's buffer.
  static void WriteInPieces(ISpStream* stream, std::vector<std::uint8_t>* all, std::size_t bytes) {
    std::size_t piece = 1;
    while (all->size() < bytes) {
      std::vector<std::uint8_t> p(std::min(piece, bytes - all->size()));
      for (auto& b : p) b = static_cast<std::uint8_t>(all->size() * 7 + (&b - p.data()) * 13);
      ULONG written = 0;
      ASSERT_EQ(stream->Write(p.data(), static_cast<ULONG>(p.size()), &written), S_OK);
      ASSERT_EQ(written, p.size());
      all->insert(all->end(), p.begin(), p.end());
      piece = piece * 5 % 641 + 1;
    }
    std::vector<std::uint8_t> large(200000);
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 31);
    ULONG written = 0;
    ASSERT_EQ(stream->Write(large.data(), static_cast<ULONG>(large.size()), &written), S_OK);
    all->insert(all->end(), large.begin(), large.end());
  }

  // What `soxi -s` says of the file's length in samples, or -1 without soxi.
  static long SoxiSamples(const std::string& file) {
    std::string command = "soxi -s '" + file + "' 2>/dev/null";
    long samples = -1;
    if (FILE* p = popen(command.c_str(), "r")) {
      char line[64] = {0};
      if (std::fgets(line, sizeof line, p)) samples = std::stol(line);
      if (pclose(p) != 0) samples = -1;
    }
    return samples;
  }
};

TEST_F(WavStreamTest, SizesAreUnknownUntilACommitAndExactAfterIt) {
  // PCM, and a law with its fact chunk.
  for (SPSTREAMFORMAT format : {SPSF_16kHz16BitMono, SPSF_CCITT_uLaw_8kHzMono}) {
    std::string file = Path("pieces" + std::to_string(format) + ".wav");
    ISpStream* stream = Bind(file, format);
    std::vector<std::uint8_t> all;
    WriteInPieces(stream, &all, 300001);
    if (format == SPSF_16kHz16BitMono) {
      std::uint8_t odd = 1;  // whole samples at the end
      ASSERT_EQ(stream->Write(&odd, 1, nullptr), S_OK);
      all.push_back(odd);
    }

    // Before a commit: the header's sizes say "unknown".
    WavFile open = ReadWav(file);
    EXPECT_FALSE(open.ok);
    EXPECT_EQ(open.riffSize, 0xFFFFFFFFu);
    EXPECT_EQ(open.dataSize, 0xFFFFFFFFu);

    ASSERT_EQ(stream->Commit(), S_OK);
    WavFile committed = ReadWav(file);
    ASSERT_TRUE(committed.ok) << format;
    EXPECT_EQ(committed.riffSize + 8, committed.fileSize);
    EXPECT_EQ(committed.data, all);

    // Later writes append; closing leaves exact sizes again.
    WriteInPieces(stream, &all, all.size() + 1001);
    if (format == SPSF_16kHz16BitMono && all.size() % 2) {
      std::uint8_t odd = 2;
      ASSERT_EQ(stream->Write(&odd, 1, nullptr), S_OK);
      all.push_back(odd);
    }
    ASSERT_EQ(stream->Close(), S_OK);
    WavFile closed = ReadWav(file);
    ASSERT_TRUE(closed.ok) << format;
    EXPECT_EQ(closed.riffSize + 8, closed.fileSize);
    EXPECT_EQ(closed.data, all);
    if (format == SPSF_CCITT_uLaw_8kHzMono) {
      // The fact chunk's sample count follows the data.
      std::ifstream in(file, std::ios::binary);
      std::vector<std::uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_EQ(Le32(b, 46), all.size());
    }
    const long samples = SoxiSamples(file);
    if (samples >= 0) {
      EXPECT_EQ(static_cast<std::size_t>(samples), all.size() / closed.block) << format;
    }

    ULONG written = 7;
    EXPECT_EQ(stream->Write("ab", 2, &written), SPERR_STREAM_CLOSED);
    EXPECT_EQ(written, 0u);
    EXPECT_EQ(stream->Commit(), SPERR_STREAM_CLOSED);
    stream->Release();
  }
}

// A data chunk of odd length is followed by its pad byte, which the RIFF
// size counts and the data size does not; samples appended later go over
// the pad, so the data stays in one piece.
TEST_F(WavStreamTest, AnOddDataChunkGetsItsPadByte) {
  const std::string file = Path("odd.wav");
  ISpStream* stream = Bind(file, SPSF_8kHz8BitMono);
  auto expectPadded = [&](const std::vector<std::uint8_t>& all) {
    WavFile w = ReadWav(file);
    ASSERT_TRUE(w.ok);
    EXPECT_EQ(w.data, all);
    EXPECT_EQ(w.dataSize, all.size());
    EXPECT_EQ(w.after, std::vector<std::uint8_t>(all.size() % 2, 0));
    EXPECT_EQ(w.riffSize + 8, w.fileSize);
    const long samples = SoxiSamples(file);
    if (samples >= 0) {
      EXPECT_EQ(static_cast<std::size_t>(samples), all.size());
    }
  };
  std::vector<std::uint8_t> all;
  for (std::uint8_t piece : {3, 3, 1, 64}) {
    std::vector<std::uint8_t> p(piece);
    for (auto& b : p) b = static_cast<std::uint8_t>(0x80 + all.size() + (&b - p.data()));
    ASSERT_EQ(stream->Write(p.data(), piece, nullptr), S_OK);
    all.insert(all.end(), p.begin(), p.end());
    ASSERT_EQ(stream->Commit(), S_OK);
    SCOPED_TRACE(all.size());
    expectPadded(all);
  }
  ASSERT_EQ(stream->Close(), S_OK);
  expectPadded(all);
  stream->Release();
}

TEST_F(WavStreamTest, ReleaseWithoutCloseLeavesExactSizes) {
  std::string file = Path("released.wav");
  ISpStream* stream = Bind(file, SPSF_22kHz16BitMono);
  std::vector<std::uint8_t> all;
  WriteInPieces(stream, &all, 5000);
  stream->Release();
  WavFile wav = ReadWav(file);
  ASSERT_TRUE(wav.ok);
  EXPECT_EQ(wav.riffSize + 8, wav.fileSize);
  EXPECT_EQ(wav.data, all);
  EXPECT_EQ(wav.rate, 22050u);

  // Nothing written: an empty file, still whole.
  stream = Bind(Path("empty.wav"), SPSF_16kHz16BitMono);
  ASSERT_EQ(stream->Close(), S_OK);
  stream->Release();
  WavFile empty = ReadWav(Path("empty.wav"));
  ASSERT_TRUE(empty.ok);
  EXPECT_EQ(empty.dataSize, 0u);
  EXPECT_EQ(empty.riffSize + 8, empty.fileSize);
  const long samples = SoxiSamples(Path("empty.wav"));
  if (samples >= 0) {
    EXPECT_EQ(samples, 0);
  }
}

// A file's 32-bit sizes stop it short of 4 GiB: the write that would pass
// them is refused whole. A pipe or a device never gets its sizes written
// and takes any amount.
TEST(WavLimitTest, AFileStopsAtItsSizesAStreamDoesNot) {
  using plat::speech::kMostWavSize;
  using plat::speech::WavDataFits;
  const struct {
    std::uint64_t taken, more;
    bool file, fits;
  } cases[] = {
      {0, 1, true, true},
      {kMostWavSize - 44 - 100, 100, true, true},   // up to the limit
      {kMostWavSize - 44 - 100, 101, true, false},  // one byte past it
      {kMostWavSize - 44, 1, true, false},
      {kMostWavSize, 0, true, false},  // (more than a file can hold)
      {kMostWavSize - 44 - 100, 101, false, true},
      {std::uint64_t{1} << 40, 0xFFFFFFFFu, false, true},  // 1 TiB down a pipe: 3.5 years of 8 kHz speech
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.taken << " + " << c.more << (c.file ? " in a file" : " down a pipe"));
    EXPECT_EQ(WavDataFits(44, c.taken, c.more, c.file), c.fits);
  }
}

// /dev/null takes more than a WAV file's sizes can say, without an error
// (the writes are real; the device makes them cheap).
TEST_F(WavStreamTest, TheNullDeviceTakesMoreThanFourGibibytes) {
  ISpStream* stream = Bind("/dev/null", SPSF_16kHz16BitMono);
  const std::vector<std::uint8_t> piece(1 << 20, 0x11);
  const std::uint64_t pieces = (std::uint64_t{1} << 32) / piece.size() + 2;
  for (std::uint64_t i = 0; i < pieces; ++i) {
    ULONG written = 0;
    ASSERT_EQ(stream->Write(piece.data(), static_cast<ULONG>(piece.size()), &written), S_OK) << "piece " << i;
    ASSERT_EQ(written, piece.size());
  }
  EXPECT_EQ(stream->Close(), S_OK);
  stream->Release();
}

}  // namespace
