// Stream formats by number, and conversion of the engine's 16-bit mono
// samples into the format of the output (rate through libsoxr, then
// channels and sample encoding).
#include <soxr.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/speech/speech_internal.h"

namespace plat::speech {

namespace {

// Nine rates with four PCM formats each give the numbers 4 to 39.
constexpr DWORD kPcmRates[] = {8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
// A-law, mu-law and ADPCM: 8000, 11025, 22050, 44100, each mono then stereo.
constexpr DWORD kCodecRates[] = {8000, 11025, 22050, 44100};

struct FormatSpec {
  WORD tag = 0;
  WORD channels = 0;
  DWORD rate = 0;
  DWORD avg = 0;
  WORD block = 0;
  WORD bits = 0;
  // The number of bytes that follow the record, as its cbSize.
  WORD extra = 0;
};

// For PCM, the four numbers of each rate are 8-bit mono, 8-bit stereo, 16-bit mono and 16-bit
// stereo. For example, n=17 gives i=13, rate kPcmRates[3]=16000, stereo and 8-bit, so block 2 and
// 32000 bytes a second.
bool Describe(int n, FormatSpec* f) {
  if (n >= 4 && n <= 39) {
    int i = n - 4;
    f->tag = WAVE_FORMAT_PCM;
    f->rate = kPcmRates[i / 4];
    f->channels = (i % 2) ? 2 : 1;
    f->bits = (i % 4) >= 2 ? 16 : 8;
    f->block = static_cast<WORD>(f->channels * f->bits / 8);
    f->avg = f->rate * f->block;
    return true;
  }
  if (n == 40) {
    *f = {WAVE_FORMAT_DSPGROUP_TRUESPEECH, 1, 8000, 1067, 32, 1, 32};
    return true;
  }
  // Eight numbers each (four rates, mono then stereo): 41–48 A-law, 49–56 mu-law, 57–64 ADPCM.
  if (n >= 41 && n <= 64) {
    int i = (n - 41) % 8;
    f->tag = n <= 48 ? WAVE_FORMAT_ALAW : n <= 56 ? WAVE_FORMAT_MULAW : WAVE_FORMAT_ADPCM;
    f->rate = kCodecRates[i / 2];
    f->channels = (i % 2) ? 2 : 1;
    if (f->tag == WAVE_FORMAT_ADPCM) {
      WORD perChannel = f->rate <= 11025 ? 256 : f->rate <= 22050 ? 512 : 1024;
      f->block = static_cast<WORD>(perChannel * f->channels);
      f->bits = 4;
      f->extra = 32;
      // Each channel spends 7 header bytes, which also carry 2 samples, and the rest holds 4 bits
      // a sample. For 22050 Hz mono: (512−7)·8/4+2 = 1012 samples a block, so avg = 22050·512/1012
      // = 11155.
      DWORD samplesPerBlock = (f->block - 7u * f->channels) * 8u / (4u * f->channels) + 2u;
      f->avg = static_cast<DWORD>(static_cast<ULONGLONG>(f->rate) * f->block / samplesPerBlock);
    } else {
      f->bits = 8;
      f->block = f->channels;
      f->avg = f->rate * f->channels;
    }
    return true;
  }
  if (n >= 65 && n <= 68) {
    f->tag = WAVE_FORMAT_GSM610;
    f->rate = kCodecRates[n - 65];
    f->channels = 1;
    f->block = 65;
    f->bits = 0;
    f->extra = 2;
    // 65-byte blocks of 320 samples; at 8000 Hz that is 1625 bytes a second.
    f->avg = f->rate * 65 / 320;
    return true;
  }
  return false;
}

// G.711 encoders of a 16-bit linear sample.
std::uint8_t ALawOf(std::int16_t sample) {
  // The sample is shifted to 13 bits. Negative values fold to −pcm−1 and take the other mask.
  // Segments 0 and 1 keep bits 1–4 and higher segments shift by their number. For example, sample
  // 1000 gives pcm 125, segment 2, value 0x2F, and 0x2F^0xD5 = 0xFA.
  int pcm = sample >> 3;  // 13 bits
  std::uint8_t mask = 0xD5;
  if (pcm < 0) {
    mask = 0x55;
    pcm = -pcm - 1;
  }
  static const int kEnds[8] = {0x1F, 0x3F, 0x7F, 0xFF, 0x1FF, 0x3FF, 0x7FF, 0xFFF};
  int segment = 0;
  while (segment < 8 && pcm > kEnds[segment]) ++segment;
  if (segment >= 8) return static_cast<std::uint8_t>(0x7F ^ mask);
  int value = segment << 4;
  value |= segment < 2 ? (pcm >> 1) & 0x0F : (pcm >> segment) & 0x0F;
  return static_cast<std::uint8_t>(value ^ mask);
}

std::uint8_t MuLawOf(std::int16_t sample) {
  constexpr int kBias = 0x84, kClip = 32635;
  int pcm = sample;
  int sign = 0;
  if (pcm < 0) {
    pcm = -pcm;
    sign = 0x80;
  }
  // The magnitude is clipped so that the biased value fits in 15 bits. The exponent is the highest
  // set bit among bits 7–14, less 7. For example, sample 1000 gives 1132, exponent 3, mantissa 1,
  // and ~0x31 = 0xCE.
  pcm = std::min(pcm, kClip) + kBias;
  int exponent = 7;
  for (int mask = 0x4000; (pcm & mask) == 0 && exponent > 0; mask >>= 1) --exponent;
  int mantissa = (pcm >> (exponent + 3)) & 0x0F;
  return static_cast<std::uint8_t>(~(sign | (exponent << 4) | mantissa));
}

}  // namespace

// Accepts only 1–2 channels at 1000–192000 Hz: 8- or 16-bit PCM, or 8-bit A-law or mu-law, with
// the exact block size. ADPCM, GSM and TrueSpeech are refused even though Describe lists them.
bool IsSupportedWave(const WAVEFORMATEX& f) {
  if (f.nChannels < 1 || f.nChannels > 2 || f.nSamplesPerSec < 1000 || f.nSamplesPerSec > 192000)
    return false;
  if (f.wFormatTag == WAVE_FORMAT_PCM)
    return (f.wBitsPerSample == 8 || f.wBitsPerSample == 16) &&
           f.nBlockAlign == f.nChannels * f.wBitsPerSample / 8;
  if (f.wFormatTag == WAVE_FORMAT_ALAW || f.wFormatTag == WAVE_FORMAT_MULAW)
    return f.wBitsPerSample == 8 && f.nBlockAlign == f.nChannels;
  return false;
}

FormatConverter::FormatConverter() = default;

FormatConverter::~FormatConverter() {
  if (resampler_) soxr_delete(static_cast<soxr_t>(resampler_));
}

HRESULT FormatConverter::Start(DWORD sourceRate, const WAVEFORMATEX& target) {
  if (!IsSupportedWave(target) || sourceRate == 0) return SPERR_UNSUPPORTED_FORMAT;
  if (resampler_) {
    soxr_delete(static_cast<soxr_t>(resampler_));
    resampler_ = nullptr;
  }
  sourceRate_ = sourceRate;
  target_ = target;
  // 16-bit mono PCM at the source rate is passed through byte for byte.
  identity_ = target.wFormatTag == WAVE_FORMAT_PCM && target.nChannels == 1 &&
              target.wBitsPerSample == 16 && target.nSamplesPerSec == sourceRate;
  // A one-channel float resampler exists only when the rates differ. On failure none is kept, and
  // Convert would then encode at the source rate.
  if (target.nSamplesPerSec != sourceRate) {
    soxr_error_t error = nullptr;
    soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
    soxr_quality_spec_t quality = soxr_quality_spec(SOXR_HQ, 0);
    resampler_ = soxr_create(sourceRate, target.nSamplesPerSec, 1, &error, &io, &quality, nullptr);
    if (error || !resampler_) {
      resampler_ = nullptr;
      return E_OUTOFMEMORY;
    }
  }
  return S_OK;
}

void FormatConverter::Convert(const std::int16_t* samples, std::size_t count, std::string* out) {
  if (identity_) {
    out->append(reinterpret_cast<const char*>(samples), count * 2);
    return;
  }
  std::vector<float> in(count);
  for (std::size_t i = 0; i < count; ++i) in[i] = samples[i] / 32768.0f;
  if (!resampler_) {
    Encode(in.data(), in.size(), out);
    return;
  }
  // Sizes the output from the rate ratio, with 64 samples to spare. soxr may hold samples back for
  // its filter; they come out in Flush.
  std::size_t room =
      static_cast<std::size_t>(static_cast<double>(count) * target_.nSamplesPerSec / sourceRate_) + 64;
  std::vector<float> resampled(room);
  std::size_t used = 0, made = 0;
  soxr_process(static_cast<soxr_t>(resampler_), in.data(), count, &used, resampled.data(), room, &made);
  Encode(resampled.data(), made, out);
}

void FormatConverter::Flush(std::string* out) {
  if (!resampler_) return;
  std::vector<float> rest(4096);
  for (;;) {
    std::size_t made = 0;
    // Null input tells soxr the stream has ended; the loop collects output until it gives none.
    soxr_process(static_cast<soxr_t>(resampler_), nullptr, 0, nullptr, rest.data(), rest.size(), &made);
    if (made == 0) break;
    Encode(rest.data(), made, out);
  }
  // Ready for the next request.
  Start(sourceRate_, target_);
}

void FormatConverter::Encode(const float* samples, std::size_t count, std::string* out) {
  std::size_t at = out->size();
  out->resize(at + count * target_.nBlockAlign);
  char* p = out->data() + at;
  for (std::size_t i = 0; i < count; ++i) {
    // The upper clamp keeps v·32768 within int16. For 8-bit PCM the high byte is offset by 128, so
    // −32768 becomes 0 and 0 becomes 128. Mono input is repeated once per channel, which fills
    // exactly count·nBlockAlign bytes.
    float v = std::clamp(samples[i], -1.0f, 32767.0f / 32768.0f);
    auto s16 = static_cast<std::int16_t>(std::lrint(v * 32768.0f));
    for (int c = 0; c < target_.nChannels; ++c) {
      if (target_.wFormatTag == WAVE_FORMAT_ALAW) {
        *p++ = static_cast<char>(ALawOf(s16));
      } else if (target_.wFormatTag == WAVE_FORMAT_MULAW) {
        *p++ = static_cast<char>(MuLawOf(s16));
      } else if (target_.wBitsPerSample == 8) {
        *p++ = static_cast<char>(static_cast<std::uint8_t>((s16 >> 8) + 128));
      } else {
        auto u = static_cast<std::uint16_t>(s16);
        *p++ = static_cast<char>(u & 0xFF);
        *p++ = static_cast<char>(u >> 8);
      }
    }
  }
}

}  // namespace plat::speech

namespace plat {

HRESULT SpConvertStreamFormatEnum(SPSTREAMFORMAT format, GUID* formatId, WAVEFORMATEX** waveFormat) {
  if (!formatId || !waveFormat) return E_POINTER;
  *waveFormat = nullptr;
  int n = static_cast<int>(format);
  // Text and the default formats succeed with no wave record; an unknown number gives GUID_NULL
  // and E_INVALIDARG.
  if (n == SPSF_Text) {
    *formatId = SPDFID_Text;
    return S_OK;
  }
  if (n == SPSF_Default || n == SPSF_NoAssignedFormat) {
    *formatId = GUID_NULL;
    return S_OK;
  }
  speech::FormatSpec f;
  if (!speech::Describe(n, &f)) {
    *formatId = GUID_NULL;
    return E_INVALIDARG;
  }
  auto* block = static_cast<BYTE*>(CoTaskMemAlloc(sizeof(WAVEFORMATEX) + f.extra));
  if (!block) return E_OUTOFMEMORY;
  // Zeroing also clears the extra bytes after cbSize, which nothing fills in. The caller frees the
  // block with CoTaskMemFree.
  std::memset(block, 0, sizeof(WAVEFORMATEX) + f.extra);
  auto* w = reinterpret_cast<WAVEFORMATEX*>(block);
  w->wFormatTag = f.tag;
  w->nChannels = f.channels;
  w->nSamplesPerSec = f.rate;
  w->nAvgBytesPerSec = f.avg;
  w->nBlockAlign = f.block;
  w->wBitsPerSample = f.bits;
  w->cbSize = f.extra;
  *formatId = SPDFID_WaveFormatEx;
  *waveFormat = w;
  return S_OK;
}

SPSTREAMFORMAT SpStreamFormatOfWave(const WAVEFORMATEX& w) {
  // Returns the first number whose tag, channels, rate, bits and block all match; the byte rate
  // and cbSize are not compared.
  for (int n = 4; n < SPSF_NUM_FORMATS; ++n) {
    speech::FormatSpec f;
    speech::Describe(n, &f);
    if (f.tag == w.wFormatTag && f.channels == w.nChannels && f.rate == w.nSamplesPerSec &&
        f.bits == w.wBitsPerSample && f.block == w.nBlockAlign)
      return static_cast<SPSTREAMFORMAT>(n);
  }
  return SPSF_NonStandardFormat;
}

}  // namespace plat
