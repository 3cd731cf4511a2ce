// A stream bound to a WAV file. The header goes out once, when the file is
// bound, with the sizes at "unknown" (0xFFFFFFFF, which WAV readers take as
// "read to the end of the file"); the samples are gathered in a buffer and
// written in large pieces. Commit writes what is buffered and the exact
// sizes, as do Close and the stream's release, so a file closed normally
// always has exact sizes; the voice commits at the end of every request, so
// a reader may open the file between requests. Later writes append.
//
// When a write fails (the disk full, a file-size limit) the header is still
// made to say what the file holds. An output that cannot be sought (a pipe,
// a character device such as /dev/null) keeps the header a stream has: the
// sizes stay unknown and the samples are appended as they come, without
// the 4 GiB limit a file's 32-bit sizes set.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/com/com_object.h"
#include "platform/last_error.h"
#include "platform/speech/speech_internal.h"
#include "platform/speech/wav_limits.h"
#include "platform/utf8.h"

namespace plat::speech {

namespace {

void Put32(std::string* out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::string* out, std::uint16_t v) {
  out->push_back(static_cast<char>(v & 0xFF));
  out->push_back(static_cast<char>(v >> 8));
}

// Writes at `at`, or appends where the output cannot be sought. `done`
// counts what went out, also when the write fails part of the way.
bool WriteAll(int fd, const void* data, std::size_t size, off_t at, bool seekable, std::size_t* done) {
  const char* p = static_cast<const char*>(data);
  *done = 0;
  while (size > 0) {
    ssize_t n = seekable ? pwrite(fd, p, size, at) : write(fd, p, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    size -= static_cast<std::size_t>(n);
    at += n;
    *done += static_cast<std::size_t>(n);
  }
  return true;
}

class WavStream : public ISpStream, public ComObjectRoot {
 public:
  static constexpr ComInterfaceEntry kInterfaces[] = {
      ComEntry<WavStream, ISpStream>(IID_ISpStream),
      ComEntry<WavStream, ISpStreamFormat>(IID_ISpStreamFormat)};

  HRESULT GetFormat(GUID* formatId, WAVEFORMATEX** format) override {
    if (!formatId || !format) return E_POINTER;
    std::lock_guard guard(mutex_);
    *format = nullptr;
    if (fd_ < 0) return SPERR_UNINITIALIZED;
    *formatId = SPDFID_WaveFormatEx;
    auto* copy = static_cast<WAVEFORMATEX*>(CoTaskMemAlloc(sizeof(WAVEFORMATEX)));
    if (!copy) return E_OUTOFMEMORY;
    *copy = format_;
    *format = copy;
    return S_OK;
  }

  HRESULT Write(const void* data, ULONG bytes, ULONG* written) override {
    std::lock_guard guard(mutex_);
    if (written) *written = 0;
    if (fd_ < 0) return SPERR_STREAM_CLOSED;
    if (bytes == 0) return S_OK;
    if (!data) return E_POINTER;
    // A file's sizes are 32 bits: more, or the placeholder itself, cannot
    // be said. A pipe or a device keeps its sizes unknown and has no limit.
    if (!WavDataFits(dataStart_, dataBytes_, bytes, seekable_)) return HRESULT_FROM_WIN32(ERROR_ARITHMETIC_OVERFLOW);
    const char* p = static_cast<const char*>(data);
    if (buffer_.size() + bytes > kBuffer) {
      HRESULT hr = Flush();
      if (FAILED(hr)) return hr;
    }
    if (bytes >= kBuffer) {
      std::size_t done = 0;
      bool ok = WriteAll(fd_, p, bytes, static_cast<off_t>(dataStart_ + flushed_), seekable_, &done);
      flushed_ += done;
      dataBytes_ += done;
      if (!ok) return HRESULT_FROM_WIN32(ErrnoError());
      if (written) *written = bytes;
      return S_OK;
    } else {
      buffer_.append(p, bytes);
    }
    dataBytes_ += bytes;
    if (written) *written = bytes;
    return S_OK;
  }

  HRESULT Commit() override {
    std::lock_guard guard(mutex_);
    if (fd_ < 0) return SPERR_STREAM_CLOSED;
    return CommitLocked();
  }

  HRESULT BindToFile(const WCHAR* fileName, SPFILEMODE mode, const GUID* formatId,
                     const WAVEFORMATEX* format, ULONGLONG) override {
    if (!fileName) return E_INVALIDARG;
    std::lock_guard guard(mutex_);
    if (fd_ >= 0) return SPERR_ALREADY_INITIALIZED;
    if (mode != SPFM_CREATE && mode != SPFM_CREATE_ALWAYS) return E_INVALIDARG;
    if (!formatId || *formatId != SPDFID_WaveFormatEx || !format) return SPERR_UNSUPPORTED_FORMAT;
    if (!IsSupportedWave(*format)) return SPERR_UNSUPPORTED_FORMAT;
    std::string path = PathFromUtf16(fileName);
    // Write only: a pipe opened for reading too would never see its reader
    // leave.
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_TRUNC;
    if (mode == SPFM_CREATE) flags |= O_EXCL;
    int fd = open(path.c_str(), flags, 0666);
    if (fd < 0) return HRESULT_FROM_WIN32(ErrnoError(true));
    struct stat st {};
    seekable_ = fstat(fd, &st) == 0 && (S_ISREG(st.st_mode) || S_ISBLK(st.st_mode));
    fd_ = fd;
    format_ = *format;
    format_.cbSize = 0;
    dataBytes_ = 0;
    flushed_ = 0;
    buffer_.clear();
    buffer_.reserve(kBuffer);
    HRESULT hr = WriteHeader();
    if (FAILED(hr)) {
      close(fd_);
      fd_ = -1;
      if (seekable_) unlink(path.c_str());
    }
    return hr;
  }

  HRESULT Close() override {
    std::lock_guard guard(mutex_);
    if (fd_ < 0) return SPERR_UNINITIALIZED;
    HRESULT hr = CommitLocked();
    // Only a file has anything to sync; a pipe or a device refuses.
    if (seekable_ && fsync(fd_) != 0 && SUCCEEDED(hr)) hr = HRESULT_FROM_WIN32(ErrnoError());
    if (close(fd_) != 0 && SUCCEEDED(hr)) hr = HRESULT_FROM_WIN32(ErrnoError());
    fd_ = -1;
    buffer_ = std::string();
    return hr;
  }

  ~WavStream() {
    if (fd_ >= 0) {
      CommitLocked();
      close(fd_);
    }
  }

 private:
  // The failure of a call as a Win32 error. Creating a file, ENOENT means
  // that its folder is missing; errors without a number of their own are
  // write faults.
  static DWORD ErrnoError(bool opening = false) {
    const int error = errno;
    if (opening && error == ENOENT) return ERROR_PATH_NOT_FOUND;
    if (error == EISDIR) return ERROR_DIRECTORY_NOT_SUPPORTED;
    if (error == ELOOP) return kErrorCantResolveFilename;
    const DWORD mapped = Win32FromErrno(error, Direction::Write);
    return mapped >= kErrnoBase ? ERROR_WRITE_FAULT : mapped;
  }

  // The name leads through a loop of symbolic links (ELOOP).
  static constexpr DWORD kErrorCantResolveFilename = 1921;

  // Samples gathered before they go to the file: a voice writes pieces of
  // 20 ms, a few hundred bytes each.
  static constexpr std::size_t kBuffer = 64 * 1024;
  // The sizes of a file whose end is not known yet.
  static constexpr std::uint32_t kUnknownSize = 0xFFFFFFFFu;

  bool Codec() const { return format_.wFormatTag != WAVE_FORMAT_PCM; }

  // The buffered samples to the file. On failure what did not go out stays
  // buffered (the error is the caller's), and dataBytes_ still counts it.
  HRESULT Flush() {
    if (buffer_.empty()) return S_OK;
    std::size_t done = 0;
    bool ok = WriteAll(fd_, buffer_.data(), buffer_.size(), static_cast<off_t>(dataStart_ + flushed_),
                       seekable_, &done);
    const DWORD error = ok ? 0 : ErrnoError();
    flushed_ += done;
    buffer_.erase(0, done);
    return ok ? S_OK : HRESULT_FROM_WIN32(error);
  }

  // Writes what is buffered and sizes that say what the file holds, also
  // when the samples could not all be written: a header claiming more (or
  // "unknown") than is there would make readers take the file for hours
  // long.
  HRESULT CommitLocked() {
    HRESULT hr = Flush();
    if (!seekable_) return hr;
    if (patched_ != flushed_) {
      HRESULT patched = PatchSizes(flushed_);
      if (SUCCEEDED(patched)) patched_ = flushed_;
      if (SUCCEEDED(hr)) hr = patched;
    }
    return hr;
  }

  // RIFF, fmt (16 bytes for PCM; 18 and a fact chunk for the G.711 codecs),
  // data; the sizes unknown until the first commit.
  HRESULT WriteHeader() {
    std::string h = "RIFF";
    Put32(&h, kUnknownSize);
    h += "WAVEfmt ";
    Put32(&h, Codec() ? 18 : 16);
    Put16(&h, format_.wFormatTag);
    Put16(&h, format_.nChannels);
    Put32(&h, format_.nSamplesPerSec);
    Put32(&h, format_.nAvgBytesPerSec);
    Put16(&h, format_.nBlockAlign);
    Put16(&h, format_.wBitsPerSample);
    if (Codec()) {
      Put16(&h, 0);
      h += "fact";
      Put32(&h, 4);
      factAt_ = h.size();
      Put32(&h, kUnknownSize);
    }
    h += "data";
    sizeAt_ = h.size();
    Put32(&h, kUnknownSize);
    dataStart_ = h.size();
    patched_ = kNeverPatched;
    std::size_t done = 0;
    if (!WriteAll(fd_, h.data(), h.size(), 0, seekable_, &done)) return HRESULT_FROM_WIN32(ErrnoError());
    return S_OK;
  }

  // The sizes of a file whose data holds `bytes`. A chunk of odd length
  // is followed by a pad byte that the RIFF size counts and the data size
  // does not; the next samples, when more come, are written over it.
  HRESULT PatchSizes(ULONGLONG bytes) {
    std::string v;
    std::size_t done = 0;
    // A pad that cannot be written (the disk full) is left out of the
    // sizes, which then still say what the file holds.
    DWORD padError = 0;
    ULONGLONG pad = 0;
    if (bytes % 2) {
      const char zero = 0;
      if (WriteAll(fd_, &zero, 1, static_cast<off_t>(dataStart_ + bytes), true, &done)) pad = 1;
      else padError = ErrnoError();
    }
    Put32(&v, static_cast<std::uint32_t>(dataStart_ - 8 + bytes + pad));
    bool ok = WriteAll(fd_, v.data(), 4, 4, true, &done);
    v.clear();
    Put32(&v, static_cast<std::uint32_t>(bytes));
    ok = ok && WriteAll(fd_, v.data(), 4, static_cast<off_t>(sizeAt_), true, &done);
    if (Codec() && format_.nBlockAlign) {
      v.clear();
      Put32(&v, static_cast<std::uint32_t>(bytes / format_.nBlockAlign));
      ok = ok && WriteAll(fd_, v.data(), 4, static_cast<off_t>(factAt_), true, &done);
    }
    if (!ok) return HRESULT_FROM_WIN32(ErrnoError());
    return padError ? HRESULT_FROM_WIN32(padError) : S_OK;
  }

  std::mutex mutex_;
  int fd_ = -1;
  bool seekable_ = true;  // a file: the sizes can be written at the end
  WAVEFORMATEX format_{};
  static constexpr ULONGLONG kNeverPatched = ~0ull;

  ULONGLONG dataBytes_ = 0;  // taken, buffered ones included
  ULONGLONG flushed_ = 0;    // in the file (or sent down the pipe)
  ULONGLONG patched_ = kNeverPatched;  // the data size the header holds
  std::string buffer_;
  std::size_t dataStart_ = 0;
  std::size_t sizeAt_ = 0;
  std::size_t factAt_ = 0;
};

}  // namespace

HRESULT CreateStream(REFIID iid, void** object) {
  return ComCreateInstance<WavStream>(nullptr, iid, object);
}

}  // namespace plat::speech
