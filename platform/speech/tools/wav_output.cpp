// lyrovec-say's WAV output over the runtime's WAV file stream.
#include "platform/speech/tools/wav_output.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/last_error.h"
#include "platform/utf8.h"

// The AddRef gives the caller its one reference; when creation fails, nothing is returned.
WavOutput* WavOutput::Create() {
  plat::ComObject<WavOutput>* made = nullptr;
  if (FAILED(plat::ComObject<WavOutput>::CreateInstance(&made))) return nullptr;
  made->AddRef();
  return made;
}

HRESULT WavOutput::Prepare(const std::string& path, const GUID& formatId, const WAVEFORMATEX& format) {
  std::lock_guard guard(mutex_);
  path_ = path;
  formatId_ = formatId;
  format_ = format;
  struct stat st {};
  if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
    // Opening it would empty it: that waits for the samples. Whether it
    // may be written is known now.
    if (access(path.c_str(), W_OK) == 0) return S_OK;
    return HRESULT_FROM_WIN32(plat::Win32FromErrno(errno, plat::Direction::Write));
  }
  // lstat does not follow a link, so a dangling symlink does not count as created and is never
  // removed by Finish.
  created_ = lstat(path.c_str(), &st) != 0 && errno == ENOENT;
  return BindLocked();
}

// Callers hold mutex_. Once bound, this returns S_OK at once. A failed bind is kept in
// bindFailure_ and returned again without another try. SPFM_CREATE_ALWAYS empties an existing
// file.
HRESULT WavOutput::BindLocked() {
  if (file_) return S_OK;
  if (FAILED(bindFailure_)) return bindFailure_;
  ISpStream* stream = nullptr;
  HRESULT hr = plat::CoCreateInstance(CLSID_SpStream, nullptr, CLSCTX_ALL, IID_ISpStream,
                                      reinterpret_cast<void**>(&stream));
  if (SUCCEEDED(hr))
    hr = stream->BindToFile(plat::Utf16FromUtf8(path_).c_str(), SPFM_CREATE_ALWAYS, &formatId_, &format_,
                            SPFEI_ALL_EVENTS);
  if (FAILED(hr)) {
    if (stream) stream->Release();
    bindFailure_ = hr;
    NoteLocked(hr);
    return hr;
  }
  file_ = stream;
  return S_OK;
}

HRESULT WavOutput::GetFormat(GUID* formatId, WAVEFORMATEX** format) {
  if (!formatId || !format) return E_POINTER;
  std::lock_guard guard(mutex_);
  auto* copy = static_cast<WAVEFORMATEX*>(plat::CoTaskMemAlloc(sizeof(WAVEFORMATEX)));
  *format = copy;
  if (!copy) return E_OUTOFMEMORY;
  *copy = format_;
  *formatId = formatId_;
  return S_OK;
}

HRESULT WavOutput::Write(const void* data, ULONG bytes, ULONG* written) {
  std::lock_guard guard(mutex_);
  if (written) *written = 0;
  // An empty write returns before binding, so it never empties an existing file.
  if (bytes == 0) return S_OK;
  HRESULT hr = BindLocked();
  if (FAILED(hr)) return hr;
  // This is set before the write, so a file whose write failed is still kept by Finish.
  samples_ = true;
  hr = file_->Write(data, bytes, written);
  NoteLocked(hr);
  return hr;
}

HRESULT WavOutput::Commit() {
  std::lock_guard guard(mutex_);
  // Nothing is bound yet, so there is nothing to commit.
  if (!file_) return S_OK;
  const HRESULT hr = file_->Commit();
  NoteLocked(hr);
  return hr;
}

HRESULT WavOutput::Finish(bool whole) {
  std::lock_guard guard(mutex_);
  if (whole) {
    const HRESULT hr = BindLocked();
    if (FAILED(hr)) return hr;
  }
  if (!file_) return S_OK;
  const HRESULT hr = file_->Close();
  NoteLocked(hr);
  file_->Release();
  file_ = nullptr;
  // Example: Prepare creates a new path, the run then fails with no samples, and the file is
  // unlinked. An existing file that was never bound returned at the check above and is left
  // untouched.
  if (!whole && !samples_ && created_) unlink(path_.c_str());
  return hr;
}

HRESULT WavOutput::Failure() {
  std::lock_guard guard(mutex_);
  return failure_;
}

// This releases the stream without closing it; the file is not finished here.
void WavOutput::FinalRelease() {
  if (file_) file_->Release();
}
