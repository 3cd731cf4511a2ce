// Sound outputs: the sound card through ALSA, and a null device that takes
// audio at the pace it would play (so that whatever follows the events, such
// as a reader's highlighting, moves at speaking speed). The null device
// takes audio at once when LYR_NULL_AUDIO_UNPACED is set (tests).
#include <alsa/asoundlib.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "platform/com/com_object.h"
#include "platform/speech/speech_internal.h"
#include "platform/utf8.h"

namespace plat::speech {

// snd_card_next, started from -1, gives the first card number or leaves -1 when there is none, so
// this is true only if the call succeeds and finds a card.
bool AlsaDeviceAvailable() {
  // Without the sound devices' folder there is no card to find, and the
  // search would try to open each of the 32 card numbers in turn.
  struct stat folder;
  if (stat("/dev/snd", &folder) != 0 || !S_ISDIR(folder.st_mode)) return false;
  int card = -1;
  return snd_card_next(&card) == 0 && card >= 0;
}

namespace {

// Holds what both outputs share: the object token and the current wave format. Until a subclass's
// SetFormat replaces it, the format is 16 kHz 16-bit mono PCM (2-byte blocks, 32000 bytes a
// second). Self names the concrete class that the interface entries cast to.
template <class Self>
class AudioBase : public ISpAudio, public ISpObjectWithToken, public ComObjectRoot {
 public:
  static constexpr ComInterfaceEntry kInterfaces[] = {
      ComEntry<Self, ISpAudio>(IID_ISpAudio), ComEntry<Self, ISpStreamFormat>(IID_ISpStreamFormat),
      ComEntry<Self, ISpObjectWithToken>(IID_ISpObjectWithToken)};

  HRESULT SetObjectToken(ISpObjectToken* token) override {
    if (!token) return E_INVALIDARG;
    // The token can be set only once; a second call fails and keeps the first.
    if (token_) return SPERR_ALREADY_INITIALIZED;
    token_ = Ref<ISpObjectToken>(token, true);
    return S_OK;
  }
  HRESULT GetObjectToken(ISpObjectToken** token) override {
    if (!token) return E_POINTER;
    *token = token_.get();
    // Without a token the result is S_FALSE with a null pointer; otherwise the caller gets its own
    // reference, which it must release.
    if (!*token) return S_FALSE;
    (*token)->AddRef();
    return S_OK;
  }
  HRESULT GetFormat(GUID* formatId, WAVEFORMATEX** format) override {
    if (!formatId || !format) return E_POINTER;
    *formatId = SPDFID_WaveFormatEx;
    *format = static_cast<WAVEFORMATEX*>(CoTaskMemAlloc(sizeof(WAVEFORMATEX)));
    if (!*format) return E_OUTOFMEMORY;
    **format = format_;
    return S_OK;
  }

 protected:
  Ref<ISpObjectToken> token_;
  WAVEFORMATEX format_{WAVE_FORMAT_PCM, 1, 16000, 32000, 2, 16, 0};
};

class NullAudio : public AudioBase<NullAudio> {
 public:
  HRESULT SetFormat(REFGUID formatId, const WAVEFORMATEX* format) override {
    if (formatId != SPDFID_WaveFormatEx || !format || !IsSupportedWave(*format))
      return SPERR_UNSUPPORTED_FORMAT;
    std::lock_guard lock(mutex_);
    // Only the base record is kept, hence cbSize 0. Clearing bytes_ restarts the timing at the new
    // byte rate.
    format_ = *format;
    format_.cbSize = 0;
    bytes_ = 0;
    return S_OK;
  }
  HRESULT Open() override { return S_OK; }
  // Paces writes to the byte rate. For example, at 32000 bytes a second, 3200 bytes after a pause
  // set start_ to now and PlayedUntil to now+100 ms, and the call sleeps until now+60 ms. The 40
  // ms margin makes the next write arrive while the audio is still "playing", so it extends the
  // same timeline rather than restarting it.
  HRESULT Write(const void* data, ULONG bytes, ULONG* written) override {
    if (written) *written = 0;
    if (!data && bytes) return E_POINTER;
    std::chrono::steady_clock::time_point due;
    {
      std::lock_guard lock(mutex_);
      auto now = std::chrono::steady_clock::now();
      // Playing starts with the first write after a pause in the audio.
      if (bytes_ == 0 || now > PlayedUntil()) {
        start_ = now;
        bytes_ = 0;
      }
      bytes_ += bytes;
      due = PlayedUntil() - std::chrono::milliseconds(40);
    }
    // The sleep happens outside the lock, so Purge, Drain and SetFormat on another thread are not
    // held up.
    if (!Unpaced()) std::this_thread::sleep_until(due);
    if (written) *written = bytes;
    return S_OK;
  }
  HRESULT Purge() override {
    std::lock_guard lock(mutex_);
    bytes_ = 0;
    return S_OK;
  }
  // Waits until all written audio would have played, then clears the count so the next write
  // starts fresh.
  HRESULT Drain() override {
    std::chrono::steady_clock::time_point until;
    {
      std::lock_guard lock(mutex_);
      until = PlayedUntil();
      bytes_ = 0;
    }
    if (!Unpaced()) std::this_thread::sleep_until(until);
    return S_OK;
  }

 private:
  static bool Unpaced() {
    const char* v = std::getenv("LYR_NULL_AUDIO_UNPACED");
    // The variable is read on every call; an empty value or one starting with '0' keeps pacing on.
    return v && *v && *v != '0';
  }
  std::chrono::steady_clock::time_point PlayedUntil() const {
    // The rate is raised to at least 1 so that a zero nAvgBytesPerSec cannot divide by zero. For
    // example, 32000 bytes at 16000 bytes a second ends 2 s after start_.
    auto rate = std::max<DWORD>(1, format_.nAvgBytesPerSec);
    return start_ + std::chrono::microseconds(bytes_ * 1000000ull / rate);
  }

  std::mutex mutex_;
  std::chrono::steady_clock::time_point start_{};
  ULONGLONG bytes_ = 0;
};

// The PCM handle is opened lazily by Write and closed by Purge and Drain, so each burst of speech
// opens the device anew; the mutex guards the handle.
class AlsaAudio : public AudioBase<AlsaAudio> {
 public:
  ~AlsaAudio() { CloseDevice(); }

  HRESULT SetFormat(REFGUID formatId, const WAVEFORMATEX* format) override {
    if (formatId != SPDFID_WaveFormatEx || !format || !IsSupportedWave(*format))
      return SPERR_UNSUPPORTED_FORMAT;
    std::lock_guard lock(mutex_);
    // A failed reopen leaves pcm_ null, and the next Write tries again.
    CloseDevice();
    format_ = *format;
    format_.cbSize = 0;
    return OpenDevice(true);
  }
  // Only checks that the device can be opened: it opens unconfigured and closes at once, and the
  // stream itself opens on the first Write.
  HRESULT Open() override {
    std::lock_guard lock(mutex_);
    if (pcm_) return S_OK;
    HRESULT hr = OpenDevice(false);
    CloseDevice();
    return hr;
  }
  HRESULT Write(const void* data, ULONG bytes, ULONG* written) override {
    if (written) *written = 0;
    if (!data && bytes) return E_POINTER;
    std::lock_guard lock(mutex_);
    if (!pcm_) {
      HRESULT hr = OpenDevice(true);
      if (FAILED(hr)) return hr;
    }
    const auto* p = static_cast<const BYTE*>(data);
    // nBlockAlign is never 0 for a format IsSupportedWave accepts. Trailing bytes that do not fill
    // a frame are not played but are still reported as written.
    snd_pcm_uframes_t frames = bytes / format_.nBlockAlign;
    while (frames > 0) {
      snd_pcm_sframes_t n = snd_pcm_writei(pcm_, p, frames);
      if (n < 0) {
        // An underrun or suspend is recovered quietly (the last argument is 1) and the write is
        // retried; only a failed recovery ends the call.
        if (snd_pcm_recover(pcm_, static_cast<int>(n), 1) < 0) return SPERR_DEVICE_NOT_ENABLED;
        continue;
      }
      p += static_cast<std::size_t>(n) * format_.nBlockAlign;
      frames -= static_cast<snd_pcm_uframes_t>(n);
    }
    if (written) *written = bytes;
    return S_OK;
  }
  HRESULT Purge() override {
    std::lock_guard lock(mutex_);
    if (pcm_) snd_pcm_drop(pcm_);
    CloseDevice();
    return S_OK;
  }
  HRESULT Drain() override {
    std::lock_guard lock(mutex_);
    if (pcm_) snd_pcm_drain(pcm_);
    CloseDevice();
    return S_OK;
  }

 private:
  // Uses the token's DeviceName string when it is set and non-empty, otherwise ALSA's "default".
  std::string DeviceName() {
    std::string name = "default";
    if (token_) {
      WCHAR* text = nullptr;
      if (SUCCEEDED(token_->GetStringValue(u"DeviceName", &text)) && text && *text)
        name = Utf8FromUtf16(text);
      CoTaskMemFree(text);
    }
    return name;
  }

  HRESULT OpenDevice(bool configure) {
    // Opened without blocking, so that a busy device is an error rather
    // than a wait; writes block as usual.
    if (snd_pcm_open(&pcm_, DeviceName().c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) {
      pcm_ = nullptr;
      return SPERR_NO_AUDIO_DEVICE;
    }
    snd_pcm_nonblock(pcm_, 0);
    if (!configure) return S_OK;
    // A-law and mu-law map to their ALSA codes and 8-bit PCM to unsigned 8-bit; everything else is
    // signed 16-bit little-endian.
    snd_pcm_format_t f = format_.wFormatTag == WAVE_FORMAT_ALAW    ? SND_PCM_FORMAT_A_LAW
                         : format_.wFormatTag == WAVE_FORMAT_MULAW ? SND_PCM_FORMAT_MU_LAW
                         : format_.wBitsPerSample == 8             ? SND_PCM_FORMAT_U8
                                                                   : SND_PCM_FORMAT_S16_LE;
    // The arguments allow ALSA to resample (1) and ask for a latency of 100000 µs, that is 100 ms.
    if (snd_pcm_set_params(pcm_, f, SND_PCM_ACCESS_RW_INTERLEAVED, format_.nChannels,
                           format_.nSamplesPerSec, 1, 100000) < 0) {
      CloseDevice();
      return SPERR_UNSUPPORTED_FORMAT;
    }
    return S_OK;
  }
  void CloseDevice() {
    if (pcm_) snd_pcm_close(pcm_);
    pcm_ = nullptr;
  }

  std::mutex mutex_;
  snd_pcm_t* pcm_ = nullptr;
};

}  // namespace

// Each call makes a new device object and returns the interface named by iid.
HRESULT CreateNullAudio(REFIID iid, void** object) {
  return ComCreateInstance<NullAudio>(nullptr, iid, object);
}

HRESULT CreateAlsaAudio(REFIID iid, void** object) {
  return ComCreateInstance<AlsaAudio>(nullptr, iid, object);
}

}  // namespace plat::speech
