/*
 * Keeps one error number per thread and turns errno values into Win32 error numbers.
 * SetLastErrorFromErrno maps a value through Win32FromErrno, stores the result in the calling
 * thread's slot and returns it, and GetLastError reads that slot back.
 */
#include "platform/last_error.h"

#include <cerrno>

namespace plat {

namespace {
// Thread-local, so one thread's failure never replaces the error another thread is about to read.
thread_local DWORD t_last_error = ERROR_SUCCESS;
}

DWORD GetLastError() { return t_last_error; }

void SetLastError(DWORD error) { t_last_error = error; }

// EIO is the only value that depends on the direction, and it reads as a read fault for None. An
// unlisted errno n gives kErrnoBase + n, so 11 becomes 0x2000000B, and a negative value gives
// kErrnoBase itself.
DWORD Win32FromErrno(int error, Direction direction) {
  switch (error) {
    case ENOENT: return ERROR_FILE_NOT_FOUND;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE: return ERROR_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM: return ERROR_ACCESS_DENIED;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EROFS: return ERROR_WRITE_PROTECT;
    case EIO: return direction == Direction::Write ? ERROR_WRITE_FAULT : ERROR_READ_FAULT;
    case ENOSPC: return ERROR_HANDLE_DISK_FULL;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case ENAMETOOLONG: return ERROR_INVALID_NAME;
    case EFBIG: return ERROR_FILE_TOO_LARGE;
    case EPIPE: return ERROR_NO_DATA;
    default: break;
  }
  // A failed call must never leave "no error" behind.
  return kErrnoBase + static_cast<DWORD>(error < 0 ? 0 : error);
}

DWORD SetLastErrorFromErrno(int error, Direction direction) {
  DWORD mapped = Win32FromErrno(error, direction);
  SetLastError(mapped);
  return mapped;
}

DWORD SetLastErrorFromErrno(Direction direction) { return SetLastErrorFromErrno(errno, direction); }

}  // namespace plat
