#include "platform/file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "platform/clock.h"
#include "platform/fault_injection.h"
#include "platform/last_error.h"
#include "platform/utf8.h"

namespace plat {

namespace {

// The share marks: one byte each at kShareLockBase. Every open holds a
// shared lock on the marks of what it does and of what it denies; a new
// open looks for other opens' locks on the marks that conflict with it.
enum Mark : int { kHasRead = 0, kHasWrite = 1, kDeniesRead = 2, kDeniesWrite = 3, kMarkCount = 4 };

bool SetRangeLock(int fd, short type, std::uint64_t start, std::uint64_t length) {
  struct flock l {};
  l.l_type = type;
  l.l_whence = SEEK_SET;
  l.l_start = static_cast<off_t>(start);
  l.l_len = static_cast<off_t>(length);
  for (;;) {
    if (::fcntl(fd, F_OFD_SETLK, &l) == 0) return true;
    if (errno != EINTR) return false;
  }
}

// 1 when another open holds a lock overlapping the range, 0 when none does,
// -1 (errno set) when the question cannot be asked.
int OtherOpenHolds(int fd, std::uint64_t start, std::uint64_t length) {
  struct flock l {};
  l.l_type = F_WRLCK;
  l.l_whence = SEEK_SET;
  l.l_start = static_cast<off_t>(start);
  l.l_len = static_cast<off_t>(length);
  if (::fcntl(fd, F_OFD_GETLK, &l) != 0) return -1;
  return l.l_type != F_UNLCK ? 1 : 0;
}

// A shared lock needs a descriptor open for reading.
bool CanReadLock(int fd) {
  int fl = ::fcntl(fd, F_GETFL);
  return fl >= 0 && (fl & O_ACCMODE) != O_WRONLY;
}

// Takes this open's share marks, then looks for conflicting opens. Taking
// before looking means that of two opens racing each other at least one
// sees the other. Returns false (marks given back) on a conflict.
// File systems without lock support get no emulation.
bool ClaimShare(int fd, DWORD access, DWORD share) {
  const bool reads = access & GENERIC_READ;
  const bool writes = access & GENERIC_WRITE;
  const bool deniesRead = !(share & FILE_SHARE_READ);
  const bool deniesWrite = !(share & FILE_SHARE_WRITE);
  if (CanReadLock(fd)) {
    const bool take[kMarkCount] = {reads, writes, deniesRead, deniesWrite};
    for (int m = 0; m < kMarkCount; ++m) {
      if (!take[m]) continue;
      if (!SetRangeLock(fd, F_RDLCK, kShareLockBase + m, 1)) {
        if (errno == EAGAIN || errno == EACCES) {
          SetRangeLock(fd, F_UNLCK, kShareLockBase, kMarkCount);
          return false;  // a foreign exclusive lock on the marks
        }
        return true;
      }
    }
  }
  const bool check[kMarkCount] = {deniesRead, deniesWrite, reads, writes};
  for (int m = 0; m < kMarkCount; ++m) {
    if (!check[m]) continue;
    if (OtherOpenHolds(fd, kShareLockBase + m, 1) == 1) {
      SetRangeLock(fd, F_UNLCK, kShareLockBase, kMarkCount);
      return false;
    }
  }
  return true;
}

int OpenRetrying(const std::string& path, int flags) {
  for (;;) {
    int fd = ::open(path.c_str(), flags, 0666);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

// Opens with the preferred mode, falling back where the file allows less:
// write-only access without read permission, and file systems that refuse
// direct I/O (which then get the system's buffering).
int OpenFile(const std::string& path, int mode, int fallbackMode, int flags) {
  int fd = OpenRetrying(path, mode | flags);
  if (fd < 0 && errno == EINVAL && (flags & O_DIRECT)) {
    flags &= ~O_DIRECT;
    fd = OpenRetrying(path, mode | flags);
  }
  if (fd < 0 && errno == EACCES && fallbackMode >= 0) fd = OpenRetrying(path, fallbackMode | flags);
  return fd;
}

void SetOpenError(const std::string& path, int error) {
  // A folder opened for writing is refused as access denied.
  if (error == EISDIR) {
    SetLastError(ERROR_ACCESS_DENIED);
    return;
  }
  // A missing file and a missing folder on the way are told apart.
  if (error == ENOENT) {
    const std::size_t slash = path.find_last_of('/');
    struct stat st {};
    if (slash != std::string::npos && slash != 0 &&
        (::stat(path.substr(0, slash).c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) {
      SetLastError(ERROR_PATH_NOT_FOUND);
      return;
    }
  }
  SetLastErrorFromErrno(error, Direction::None);
}

std::uint64_t FileTimeOf(const struct statx_timestamp& t) {
  // Beyond about year 30000 the count would not fit: treat it as unknown.
  if (t.tv_sec < -20000000000LL || t.tv_sec > 900000000000LL) return 0;
  const std::int64_t units = static_cast<std::int64_t>(t.tv_sec) * 10000000 + t.tv_nsec / 100 +
                             static_cast<std::int64_t>(kFileTimeOfUnixEpoch);
  return units > 0 ? static_cast<std::uint64_t>(units) : 0;
}

}  // namespace

FileObject::FileObject(int fd, DWORD access) : fd_(fd), access_(access) {}

FileObject::~FileObject() {
  if (fd_ >= 0) ::close(fd_);
}

BOOL FileObject::Lock(std::uint64_t offset, std::uint64_t length) {
  if (offset >= kShareLockBase || length > kShareLockBase - offset) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::lock_guard guard(locks_mutex_);
  if (length) {
    for (const Range& r : locks_) {
      if (r.length && offset < r.offset + r.length && r.offset < offset + length) {
        SetLastError(ERROR_LOCK_VIOLATION);
        return FALSE;
      }
    }
    // A readable descriptor takes a shared lock and then looks for others,
    // so that read-only opens can lock as well; together the two steps are
    // exclusive against every other open.
    const bool shared = CanReadLock(fd_);
    if (!SetRangeLock(fd_, shared ? F_RDLCK : F_WRLCK, offset, length)) {
      if (errno == EAGAIN || errno == EACCES) {
        SetLastError(ERROR_LOCK_VIOLATION);
      } else {
        SetLastErrorFromErrno(Direction::None);
      }
      return FALSE;
    }
    if (shared) {
      int held = OtherOpenHolds(fd_, offset, length);
      if (held != 0) {
        const int error = errno;
        SetRangeLock(fd_, F_UNLCK, offset, length);
        if (held == 1) {
          SetLastError(ERROR_LOCK_VIOLATION);
        } else {
          SetLastErrorFromErrno(error, Direction::None);
        }
        return FALSE;
      }
    }
  }
  try {
    locks_.push_back({offset, length});
  } catch (...) {
    if (length) SetRangeLock(fd_, F_UNLCK, offset, length);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  return TRUE;
}

BOOL FileObject::Unlock(std::uint64_t offset, std::uint64_t length) {
  std::lock_guard guard(locks_mutex_);
  for (auto it = locks_.begin(); it != locks_.end(); ++it) {
    if (it->offset != offset || it->length != length) continue;
    if (length && !SetRangeLock(fd_, F_UNLCK, offset, length)) {
      SetLastErrorFromErrno(Direction::None);
      return FALSE;
    }
    locks_.erase(it);
    return TRUE;
  }
  SetLastError(ERROR_NOT_LOCKED);
  return FALSE;
}

HANDLE HandleFromFd(int fd, bool inheritable) {
  if (fd < 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  // Inheritance is the handle's choice: the descriptor follows it.
  int flags = ::fcntl(fd, F_GETFD);
  if (flags >= 0) ::fcntl(fd, F_SETFD, inheritable ? (flags & ~FD_CLOEXEC) : (flags | FD_CLOEXEC));
  DWORD access = 0;
  int mode = ::fcntl(fd, F_GETFL);
  if (mode >= 0 && !(mode & O_PATH)) {
    if ((mode & O_ACCMODE) != O_WRONLY) access |= GENERIC_READ;
    if ((mode & O_ACCMODE) != O_RDONLY) access |= GENERIC_WRITE;
  }
  return InsertHandle(std::make_shared<FileObject>(fd, access), inheritable);
}

int FdFromHandle(HANDLE handle) {
  auto file = LookupHandleAs<FileObject>(handle);
  if (!file) {
    SetLastError(ERROR_INVALID_HANDLE);
    return -1;
  }
  return file->fd();
}

HANDLE CreateFile(const WCHAR* name, DWORD access, DWORD share, const SECURITY_ATTRIBUTES* security,
                  DWORD disposition, DWORD flagsAndAttributes, HANDLE /*templateFile*/) {
  if (detail::TakeFault(CallKind::Open)) return INVALID_HANDLE_VALUE;
  if (!name || disposition < CREATE_NEW || disposition > TRUNCATE_EXISTING ||
      (disposition == TRUNCATE_EXISTING && !(access & GENERIC_WRITE))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  if (!name[0]) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  access &= GENERIC_READ | GENERIC_WRITE;
  const std::string path = PathFromUtf16(name);
  const bool truncate = disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;

  // A writer's descriptor is opened for reading as well, so that it can
  // hold the shared share marks; the handle's own access is enforced on
  // every call. Truncation waits until the share check has passed.
  const int mode = (access & GENERIC_WRITE) || truncate ? O_RDWR : O_RDONLY;
  const int fallbackMode = access == GENERIC_WRITE && !truncate ? O_WRONLY : -1;
  int flags = O_CLOEXEC | O_NOCTTY;
  if (flagsAndAttributes & FILE_FLAG_WRITE_THROUGH) flags |= O_DSYNC;
  if (flagsAndAttributes & FILE_FLAG_NO_BUFFERING) flags |= O_DIRECT;

  int fd = -1;
  bool existed = false;
  switch (disposition) {
    case CREATE_NEW:
      fd = OpenFile(path, mode, fallbackMode, flags | O_CREAT | O_EXCL);
      if (fd < 0 && errno == EEXIST) {
        SetLastError(ERROR_FILE_EXISTS);
        return INVALID_HANDLE_VALUE;
      }
      break;
    case OPEN_EXISTING:
    case TRUNCATE_EXISTING:
      fd = OpenFile(path, mode, fallbackMode, flags);
      break;
    default:
      // Create when missing, and know whether it was there; a file removed
      // between the two tries is tried again.
      for (int attempt = 0; attempt < 8; ++attempt) {
        fd = OpenFile(path, mode, fallbackMode, flags | O_CREAT | O_EXCL);
        if (fd >= 0 || errno != EEXIST) break;
        fd = OpenFile(path, mode, fallbackMode, flags);
        if (fd >= 0) {
          existed = true;
          break;
        }
        if (errno != ENOENT) break;
      }
      break;
  }
  if (fd < 0) {
    SetOpenError(path, errno);
    return INVALID_HANDLE_VALUE;
  }

  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    SetOpenError(path, errno);
    ::close(fd);
    return INVALID_HANDLE_VALUE;
  }
  if (S_ISDIR(st.st_mode) && !(flagsAndAttributes & FILE_FLAG_BACKUP_SEMANTICS)) {
    ::close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  if (S_ISREG(st.st_mode) && !ClaimShare(fd, access, share)) {
    ::close(fd);
    SetLastError(ERROR_SHARING_VIOLATION);
    return INVALID_HANDLE_VALUE;
  }
  if (truncate && S_ISREG(st.st_mode) && st.st_size != 0 && ::ftruncate(fd, 0) != 0) {
    SetLastErrorFromErrno(Direction::Write);
    ::close(fd);
    return INVALID_HANDLE_VALUE;
  }
  if (flagsAndAttributes & FILE_FLAG_RANDOM_ACCESS) ::posix_fadvise(fd, 0, 0, POSIX_FADV_RANDOM);
  if (flagsAndAttributes & FILE_FLAG_SEQUENTIAL_SCAN) {
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  }

  const bool inheritable = security && security->bInheritHandle;
  if (inheritable) ::fcntl(fd, F_SETFD, 0);
  std::shared_ptr<FileObject> object;
  try {
    object = std::make_shared<FileObject>(fd, access);
  } catch (...) {
    ::close(fd);
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return INVALID_HANDLE_VALUE;
  }
  HANDLE handle = InsertHandle(std::move(object), inheritable);
  if (!handle) return INVALID_HANDLE_VALUE;  // the record closed the descriptor
  SetLastError(existed && disposition != OPEN_EXISTING && disposition != TRUNCATE_EXISTING
                   ? ERROR_ALREADY_EXISTS
                   : ERROR_SUCCESS);
  return handle;
}

BOOL ReadFile(HANDLE handle, void* buffer, DWORD count, DWORD* done) {
  if (done) *done = 0;
  if (detail::TakeFault(CallKind::Read)) return FALSE;
  auto file = LookupHandleAs<FileObject>(handle);
  if (!file) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!(file->access() & GENERIC_READ)) {
    SetLastError(ERROR_ACCESS_DENIED);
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
  if (!(file->access() & GENERIC_WRITE)) {
    SetLastError(ERROR_ACCESS_DENIED);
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

BOOL SetFilePointerEx(HANDLE handle, LONGLONG distance, ULONGLONG* newPosition, DWORD method) {
  if (detail::TakeFault(CallKind::Seek)) return FALSE;
  int fd = FdFromHandle(handle);
  if (fd < 0) return FALSE;
  if (method > FILE_END) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const int whence = method == FILE_BEGIN ? SEEK_SET : method == FILE_CURRENT ? SEEK_CUR : SEEK_END;
  off_t at = ::lseek(fd, static_cast<off_t>(distance), whence);
  if (at < 0) {
    // The method is valid, so EINVAL means a position before the start.
    if (errno == EINVAL) {
      SetLastError(ERROR_NEGATIVE_SEEK);
    } else {
      SetLastErrorFromErrno(Direction::None);
    }
    return FALSE;
  }
  if (newPosition) *newPosition = static_cast<ULONGLONG>(at);
  return TRUE;
}

BOOL GetFileSizeEx(HANDLE handle, ULONGLONG* size) {
  int fd = FdFromHandle(handle);
  if (fd < 0) return FALSE;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    SetLastErrorFromErrno(Direction::None);
    return FALSE;
  }
  if (size) *size = static_cast<ULONGLONG>(st.st_size);
  return TRUE;
}

BOOL SetEndOfFile(HANDLE handle) {
  auto file = LookupHandleAs<FileObject>(handle);
  if (!file) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!(file->access() & GENERIC_WRITE)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  off_t at = ::lseek(file->fd(), 0, SEEK_CUR);
  if (at < 0 || ::ftruncate(file->fd(), at) != 0) {
    SetLastErrorFromErrno(Direction::Write);
    return FALSE;
  }
  return TRUE;
}

BOOL LockFile(HANDLE handle, ULONGLONG offset, ULONGLONG length) {
  if (detail::TakeFault(CallKind::Lock)) return FALSE;
  auto file = LookupHandleAs<FileObject>(handle);
  if (!file) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return file->Lock(offset, length);
}

BOOL UnlockFile(HANDLE handle, ULONGLONG offset, ULONGLONG length) {
  if (detail::TakeFault(CallKind::Lock)) return FALSE;
  auto file = LookupHandleAs<FileObject>(handle);
  if (!file) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return file->Unlock(offset, length);
}

BOOL GetFileTime(HANDLE handle, ULONGLONG* creation, ULONGLONG* lastAccess, ULONGLONG* lastWrite) {
  int fd = FdFromHandle(handle);
  if (fd < 0) return FALSE;
  struct statx sx {};
  if (::statx(fd, "", AT_EMPTY_PATH, STATX_ATIME | STATX_MTIME | STATX_BTIME, &sx) != 0) {
    SetLastErrorFromErrno(Direction::None);
    return FALSE;
  }
  if (creation) *creation = (sx.stx_mask & STATX_BTIME) ? FileTimeOf(sx.stx_btime) : 0;
  if (lastAccess) *lastAccess = (sx.stx_mask & STATX_ATIME) ? FileTimeOf(sx.stx_atime) : 0;
  if (lastWrite) *lastWrite = (sx.stx_mask & STATX_MTIME) ? FileTimeOf(sx.stx_mtime) : 0;
  return TRUE;
}

BOOL MoveFileEx(const WCHAR* existing, const WCHAR* newName, DWORD flags) {
  if (!existing || !newName || (flags & ~MOVEFILE_REPLACE_EXISTING)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!existing[0] || !newName[0]) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  const std::string from = PathFromUtf16(existing);
  const std::string to = PathFromUtf16(newName);
  int r;
  if (flags & MOVEFILE_REPLACE_EXISTING) {
    r = ::rename(from.c_str(), to.c_str());
  } else {
    r = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (r != 0 && (errno == EINVAL || errno == ENOSYS)) {
      // A file system without the no-replace rename: a second name that
      // cannot exist twice, then the old name goes.
      r = ::link(from.c_str(), to.c_str());
      if (r == 0) ::unlink(from.c_str());
    }
  }
  if (r != 0) {
    if (errno == EEXIST) {
      SetLastError(ERROR_ALREADY_EXISTS);
    } else if (errno == ENOENT && ::access(from.c_str(), F_OK) == 0) {
      SetOpenError(to, errno);
    } else {
      SetOpenError(from, errno);
    }
    return FALSE;
  }
  return TRUE;
}

BOOL DeleteFile(const WCHAR* name) {
  if (!name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!name[0]) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return FALSE;
  }
  const std::string path = PathFromUtf16(name);
  if (::unlink(path.c_str()) != 0) {
    SetOpenError(path, errno == EISDIR ? EACCES : errno);
    return FALSE;
  }
  return TRUE;
}

BOOL GetFileInformationByHandle(HANDLE handle, BY_HANDLE_FILE_INFORMATION* info) {
  if (!info) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const int fd = FdFromHandle(handle);
  if (fd < 0) return FALSE;
  struct statx sx {};
  if (::statx(fd, "", AT_EMPTY_PATH,
              STATX_TYPE | STATX_MODE | STATX_NLINK | STATX_INO | STATX_SIZE | STATX_ATIME |
                  STATX_MTIME | STATX_BTIME,
              &sx) != 0) {
    SetLastErrorFromErrno(Direction::None);
    return FALSE;
  }
  *info = BY_HANDLE_FILE_INFORMATION{};
  info->dwFileAttributes = S_ISDIR(sx.stx_mode) ? FILE_ATTRIBUTE_DIRECTORY : 0;
  if (!(sx.stx_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) info->dwFileAttributes |= FILE_ATTRIBUTE_READONLY;
  if (info->dwFileAttributes == 0) info->dwFileAttributes = FILE_ATTRIBUTE_NORMAL;
  info->ftCreationTime = (sx.stx_mask & STATX_BTIME) ? FileTimeOf(sx.stx_btime) : 0;
  info->ftLastAccessTime = (sx.stx_mask & STATX_ATIME) ? FileTimeOf(sx.stx_atime) : 0;
  info->ftLastWriteTime = (sx.stx_mask & STATX_MTIME) ? FileTimeOf(sx.stx_mtime) : 0;
  info->dwVolumeSerialNumber = static_cast<DWORD>(sx.stx_dev_major << 20 | sx.stx_dev_minor);
  info->nFileSizeHigh = static_cast<DWORD>(sx.stx_size >> 32);
  info->nFileSizeLow = static_cast<DWORD>(sx.stx_size);
  info->nNumberOfLinks = sx.stx_nlink;
  info->nFileIndexHigh = static_cast<DWORD>(sx.stx_ino >> 32);
  info->nFileIndexLow = static_cast<DWORD>(sx.stx_ino);
  return TRUE;
}

const void* MapFileReadOnly(HANDLE handle, ULONGLONG size) {
  if (detail::TakeFault(CallKind::MapFile)) return nullptr;
  const int fd = FdFromHandle(handle);
  if (fd < 0) return nullptr;
  if (size == 0 || size > static_cast<ULONGLONG>(SIZE_MAX)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Pages come in when first read: a process maps only what it looks at,
  // so a large lexicon costs the resident memory of the words a text uses.
  // The read-ahead hint fills the page cache in the background (without
  // mapping the pages), so those first reads seldom wait for the disk.
  void* view = ::mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_PRIVATE, fd, 0);
  if (view == MAP_FAILED) {
    SetLastErrorFromErrno();
    return nullptr;
  }
  ::madvise(view, static_cast<std::size_t>(size), MADV_WILLNEED);
  return view;
}

BOOL UnmapFile(const void* view, ULONGLONG size) {
  if (!view || size == 0 || ::munmap(const_cast<void*>(view), static_cast<std::size_t>(size)) != 0) {
    if (!view || size == 0) SetLastError(ERROR_INVALID_PARAMETER);
    else SetLastErrorFromErrno();
    return FALSE;
  }
  return TRUE;
}

BOOL DetachMapping(const void* view, ULONGLONG size) {
  if (!view || size == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const auto n = static_cast<std::size_t>(size);
  std::unique_ptr<unsigned char[]> copy(new (std::nothrow) unsigned char[n]);
  if (!copy) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return FALSE;
  }
  std::memcpy(copy.get(), view, n);
  // Replaces the file's pages in place; readers keep their pointers.
  void* p = ::mmap(const_cast<void*>(view), n, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
  if (p == MAP_FAILED) {
    SetLastErrorFromErrno();
    return FALSE;
  }
  std::memcpy(p, copy.get(), n);
  ::mprotect(p, n, PROT_READ);
  return TRUE;
}

bool IsNotRegularFile(const WCHAR* name) {
  struct stat st {};
  return name && ::stat(PathFromUtf16(name).c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

}  // namespace plat
