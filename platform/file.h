// File handles over POSIX file descriptors: reading, writing and flushing.
// The descriptor belongs to its kernel object and is closed with the last
// handle that names it.
#pragma once

#include "platform/handles.h"
#include "platform/types.h"

namespace plat {

inline constexpr DWORD ERROR_HANDLE_EOF = 38;
inline constexpr DWORD ERROR_NO_SYSTEM_RESOURCES = 1450;

class FileObject : public KernelObject {
 public:
  explicit FileObject(int fd) : fd_(fd) {}
  ~FileObject() override;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Wraps a descriptor in a new handle, which owns it from then on. Null (and
// the descriptor closed) when the table cannot take it.
HANDLE HandleFromFd(int fd, bool inheritable = false);

// The descriptor of a file handle, or -1 with ERROR_INVALID_HANDLE.
int FdFromHandle(HANDLE handle);

// One read of up to `count` bytes; a short read is returned as it is, 0
// bytes at the end of the data. *done always receives the bytes moved.
BOOL ReadFile(HANDLE handle, void* buffer, DWORD count, DWORD* done);
// Writes all `count` bytes unless an error stops it.
BOOL WriteFile(HANDLE handle, const void* buffer, DWORD count, DWORD* done);
BOOL FlushFileBuffers(HANDLE handle);

}  // namespace plat
