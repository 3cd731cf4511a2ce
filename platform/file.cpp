#include "platform/file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/fault_injection.h"
#include "platform/last_error.h"

namespace plat {

FileObject::~FileObject() {
  if (fd_ >= 0) ::close(fd_);
}

HANDLE HandleFromFd(int fd, bool inheritable) {
  if (fd < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Inheritance is the handle's choice: the descriptor follows it.
  int flags = ::fcntl(fd, F_GETFD);
  if (flags >= 0) ::fcntl(fd, F_SETFD, inheritable ? (flags & ~FD_CLOEXEC) : (flags | FD_CLOEXEC));
  return InsertHandle(std::make_shared<FileObject>(fd), inheritable);
}

int FdFromHandle(HANDLE handle) {
  auto file = LookupHandleAs<FileObject>(handle);
  if (!file) {
    SetLastError(ERROR_INVALID_HANDLE);
    return -1;
  }
  return file->fd();
}

BOOL ReadFile(HANDLE handle, void* buffer, DWORD count, DWORD* done) {
  if (done) *done = 0;
  if (detail::TakeFault(CallKind::Read)) return FALSE;
  auto file = LookupHandleAs<FileObject>(handle);
  if (!file) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  for (;;) {
    ssize_t n = ::read(file->fd(), buffer, count);
    if (n >= 0) {
      if (done) *done = static_cast<DWORD>(n);
      return TRUE;
    }
    if (errno != EINTR) {
      SetLastErrorFromErrno(Direction::Read);
      return FALSE;
    }
  }
}

BOOL WriteFile(HANDLE handle, const void* buffer, DWORD count, DWORD* done) {
  if (done) *done = 0;
  if (detail::TakeFault(CallKind::Write)) return FALSE;
  auto file = LookupHandleAs<FileObject>(handle);
  if (!file) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  const auto* p = static_cast<const char*>(buffer);
  DWORD written = 0;
  while (written < count) {
    ssize_t n = ::write(file->fd(), p + written, count - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetLastErrorFromErrno(Direction::Write);
      if (done) *done = written;
      return FALSE;
    }
    written += static_cast<DWORD>(n);
  }
  if (done) *done = written;
  return TRUE;
}

BOOL FlushFileBuffers(HANDLE handle) {
  if (detail::TakeFault(CallKind::Flush)) return FALSE;
  int fd = FdFromHandle(handle);
  if (fd < 0) return FALSE;
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) {
    // Pipes and terminals have nothing to flush.
    SetLastErrorFromErrno(Direction::Write);
    return FALSE;
  }
  return TRUE;
}

}  // namespace plat
