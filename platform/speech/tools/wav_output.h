// lyrovec-say's WAV output: a stream over the runtime's WAV file stream that
// replaces an existing file only when the first samples come, and keeps
// the output's own failures apart from the engine's.
#pragma once

#include <mutex>
#include <string>

#include "platform/com/com_object.h"
#include "platform/speech/speech_api.h"

// A regular file that exists is bound (opened and emptied) at the first
// samples: a run that fails or is stopped before then leaves it as it was.
// Anything else (a new file, a pipe, a device) is bound at once, so that a
// folder that cannot be written is told before speaking; a new file that
// never got a sample is removed again when the run fails.
class WavOutput : public ISpStream, public plat::ComObjectRoot {
 public:
  static constexpr plat::ComInterfaceEntry kInterfaces[] = {
      plat::ComEntry<WavOutput, ISpStream>(IID_ISpStream),
      plat::ComEntry<WavOutput, ISpStreamFormat>(IID_ISpStreamFormat)};

  // A new output (one reference held by the caller), or null.
  static WavOutput* Create();

  // Binds now unless the file exists as a regular file; then it only checks
  // that the file may be written. The binding's error, or the check's.
  HRESULT Prepare(const std::string& path, const GUID& formatId, const WAVEFORMATEX& format);

  // Ends the output. `whole`: the run went well, and the file is made
  // whole (bound now when no sample came: an empty WAV file, as asked).
  // Otherwise a file that got samples is closed with the sizes of what it
  // holds, and one that got none is left as it was. The close's result.
  HRESULT Finish(bool whole);

  // The first write, commit or binding that failed; S_OK while none has.
  HRESULT Failure();

  // ISpStreamFormat, ISpStream.
  HRESULT GetFormat(GUID* formatId, WAVEFORMATEX** format) override;
  HRESULT Write(const void* data, ULONG bytes, ULONG* written) override;
  HRESULT BindToFile(const WCHAR*, SPFILEMODE, const GUID*, const WAVEFORMATEX*, ULONGLONG) override {
    return SPERR_ALREADY_INITIALIZED;  // Prepare binds
  }
  HRESULT Commit() override;
  HRESULT Close() override { return Finish(true); }

  void FinalRelease();

 private:
  HRESULT BindLocked();
  void NoteLocked(HRESULT hr) {
    if (FAILED(hr) && SUCCEEDED(failure_)) failure_ = hr;
  }

  std::mutex mutex_;
  std::string path_;
  GUID formatId_{};
  WAVEFORMATEX format_{};
  ISpStream* file_ = nullptr;  // the runtime's stream, once bound
  bool created_ = false;       // nothing was there: the file is ours
  bool samples_ = false;       // samples were handed to the file
  HRESULT bindFailure_ = S_OK; // a binding that failed is not tried again
  HRESULT failure_ = S_OK;
};
