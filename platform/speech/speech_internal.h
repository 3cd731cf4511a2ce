// Helpers shared by the speech runtime's sources (not exported).
#pragma once

#include <atomic>
#include <string>
#include <string_view>
#include <utility>

#include "platform/com/com.h"
#include "platform/com/registry.h"
#include "platform/speech/speech_api.h"

namespace plat::speech {

// Registry results as signed numbers, to compare with LSTATUS.
inline constexpr LSTATUS kRegOk = 0;
inline constexpr LSTATUS kRegNotFound = 2;
inline constexpr LSTATUS kRegNoMore = 259;

// Holds one reference to an interface.
template <class T>
class Ref {
 public:
  Ref() = default;
  explicit Ref(T* p, bool addRef = false) : p_(p) {
    if (p_ && addRef) p_->AddRef();
  }
  Ref(const Ref& o) : p_(o.p_) {
    if (p_) p_->AddRef();
  }
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  Ref& operator=(Ref o) {
    std::swap(p_, o.p_);
    return *this;
  }
  ~Ref() {
    if (p_) p_->Release();
  }
  T* get() const { return p_; }
  T* operator->() const { return p_; }
  explicit operator bool() const { return p_ != nullptr; }
  T** put() {
    reset();
    return &p_;
  }
  void reset() {
    if (p_) std::exchange(p_, nullptr)->Release();
  }
  T* detach() { return std::exchange(p_, nullptr); }

 private:
  T* p_ = nullptr;
};

template <class T>
HRESULT QueryTo(IUnknown* from, REFIID iid, Ref<T>* to) {
  return from->QueryInterface(iid, reinterpret_cast<void**>(to->put()));
}

// Reference counting for the runtime's objects.
class Counted {
 public:
  virtual ~Counted() = default;
  ULONG AddRefImpl() { return ++references_; }
  ULONG ReleaseImpl() {
    ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 private:
  std::atomic<ULONG> references_{1};
};

// Comparison of identifiers without regard to case.
bool EqualNoCase(std::u16string_view a, std::u16string_view b);
bool StartsWithNoCase(std::u16string_view text, std::u16string_view prefix);

// "HKEY_LOCAL_MACHINE\path" into its root and path (also the short names
// HKLM and HKCU); false for another text.
bool SplitRegistryPath(std::u16string_view id, HKEY* root, std::u16string* path);

HRESULT DupString(std::u16string_view text, WCHAR** out);

// The built-in devices' tokens live under this key and are not in the
// registry.
std::u16string DeviceTokenEnumId();
// Whether a sound card can be opened (the ALSA device exists).
bool AlsaDeviceAvailable();

// Creates the runtime's own objects.
HRESULT CreateToken(REFIID iid, void** object);
HRESULT CreateCategory(REFIID iid, void** object);
HRESULT CreateStream(REFIID iid, void** object);
HRESULT CreateVoice(REFIID iid, void** object);
HRESULT CreateLexicon(REFIID iid, void** object);
HRESULT CreateNullAudio(REFIID iid, void** object);
HRESULT CreateAlsaAudio(REFIID iid, void** object);

// Converts 16-bit mono samples at one rate into another wave format
// (PCM 8/16 bits, mono/stereo, any rate; A-law, mu-law). Keeps resampler
// state across calls.
class FormatConverter {
 public:
  FormatConverter();
  ~FormatConverter();
  FormatConverter(const FormatConverter&) = delete;
  FormatConverter& operator=(const FormatConverter&) = delete;

  // SPERR_UNSUPPORTED_FORMAT for a target it cannot make.
  HRESULT Start(DWORD sourceRate, const WAVEFORMATEX& target);
  // Appends the converted bytes of `count` samples to `out`.
  void Convert(const std::int16_t* samples, std::size_t count, std::string* out);
  // Whatever the resampler still holds.
  void Flush(std::string* out);
  bool Identity() const { return identity_; }

 private:
  void Encode(const float* samples, std::size_t count, std::string* out);

  void* resampler_ = nullptr;
  DWORD sourceRate_ = 0;
  WAVEFORMATEX target_{};
  bool identity_ = true;
};

// Whether this runtime can write a wave format.
bool IsSupportedWave(const WAVEFORMATEX& format);

}  // namespace plat::speech
