// File handles over POSIX file descriptors: opening with access and share
// modes, reading, writing, positioning, size, byte-range locks and times.
// The descriptor belongs to its kernel object and is closed with the last
// handle that names it.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/handles.h"
#include "platform/types.h"

namespace plat {

inline constexpr DWORD ERROR_HANDLE_EOF = 38;
inline constexpr DWORD ERROR_FILE_EXISTS = 80;
inline constexpr DWORD ERROR_NEGATIVE_SEEK = 131;
inline constexpr DWORD ERROR_NOT_LOCKED = 158;
inline constexpr DWORD ERROR_NO_SYSTEM_RESOURCES = 1450;

// Access rights.
inline constexpr DWORD GENERIC_READ = 0x80000000;
inline constexpr DWORD GENERIC_WRITE = 0x40000000;

// Share modes: what later opens of the same file may do.
inline constexpr DWORD FILE_SHARE_READ = 0x1;
inline constexpr DWORD FILE_SHARE_WRITE = 0x2;
inline constexpr DWORD FILE_SHARE_DELETE = 0x4;

// Dispositions.
inline constexpr DWORD CREATE_NEW = 1;
inline constexpr DWORD CREATE_ALWAYS = 2;
inline constexpr DWORD OPEN_EXISTING = 3;
inline constexpr DWORD OPEN_ALWAYS = 4;
inline constexpr DWORD TRUNCATE_EXISTING = 5;

// Attributes and flags.
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;
inline constexpr DWORD FILE_FLAG_WRITE_THROUGH = 0x80000000;
inline constexpr DWORD FILE_FLAG_NO_BUFFERING = 0x20000000;
inline constexpr DWORD FILE_FLAG_RANDOM_ACCESS = 0x10000000;
inline constexpr DWORD FILE_FLAG_SEQUENTIAL_SCAN = 0x08000000;
inline constexpr DWORD FILE_FLAG_BACKUP_SEMANTICS = 0x02000000;

// Move methods.
inline constexpr DWORD FILE_BEGIN = 0;
inline constexpr DWORD FILE_CURRENT = 1;
inline constexpr DWORD FILE_END = 2;

// Only the inheritance choice is honoured; there are no security descriptors.
struct SECURITY_ATTRIBUTES {
  DWORD nLength;
  void* lpSecurityDescriptor;
  BOOL bInheritHandle;
};

// Share modes are emulated with open-file-description locks on a few bytes
// at this offset, far beyond any data; byte-range locks must end before it.
inline constexpr std::uint64_t kShareLockBase = 0x7FFFFFFFFFFFFF00ull;

class FileObject : public KernelObject {
 public:
  // `access` is what the handle may do (GENERIC_READ, GENERIC_WRITE); the
  // descriptor itself may have been opened wider for the lock emulation.
  FileObject(int fd, DWORD access);
  ~FileObject() override;
  int fd() const { return fd_; }
  DWORD access() const { return access_; }

  // Exclusive byte-range locks of this open (see LockFile).
  BOOL Lock(std::uint64_t offset, std::uint64_t length);
  BOOL Unlock(std::uint64_t offset, std::uint64_t length);

 private:
  struct Range {
    std::uint64_t offset;
    std::uint64_t length;
  };
  int fd_;
  DWORD access_;
  std::mutex locks_mutex_;
  std::vector<Range> locks_;
};

// Wraps a descriptor in a new handle, which owns it from then on. Null (and
// the descriptor closed) when the table cannot take it. The handle's access
// follows the descriptor's open mode.
HANDLE HandleFromFd(int fd, bool inheritable = false);

// The descriptor of a file handle, or -1 with ERROR_INVALID_HANDLE.
int FdFromHandle(HANDLE handle);

// Opens or creates a file. The name is UTF-16 with "/" between parts (a
// "\" is part of a name). Returns INVALID_HANDLE_VALUE on failure: 2
// missing file, 3 missing folder, 5 access denied (also a folder without
// backup semantics), 32 share conflict, 80 an existing file with
// CREATE_NEW, 87 a bad argument. On success the last error is 183 when
// OPEN_ALWAYS or CREATE_ALWAYS found the file already there, else 0. The
// descriptor is close-on-exec unless the security attributes ask for an
// inheritable handle.
HANDLE CreateFile(const WCHAR* name, DWORD access, DWORD share, const SECURITY_ATTRIBUTES* security,
                  DWORD disposition, DWORD flagsAndAttributes, HANDLE templateFile);

// One read of up to `count` bytes; a short read is returned as it is, 0
// bytes at the end of the data. *done always receives the bytes moved.
BOOL ReadFile(HANDLE handle, void* buffer, DWORD count, DWORD* done);
// Writes all `count` bytes unless an error stops it.
BOOL WriteFile(HANDLE handle, const void* buffer, DWORD count, DWORD* done);
BOOL FlushFileBuffers(HANDLE handle);

// Moves the file position; 87 for an unknown method, 131 for a position
// before the start. *newPosition (may be null) receives the new position.
BOOL SetFilePointerEx(HANDLE handle, LONGLONG distance, ULONGLONG* newPosition, DWORD method);
BOOL GetFileSizeEx(HANDLE handle, ULONGLONG* size);
// Cuts or extends the file at the handle's position (needs write access).
BOOL SetEndOfFile(HANDLE handle);

// Exclusive, non-blocking lock of a byte range; 33 when another open holds
// an overlapping range or this open already does. A range of 0 bytes
// always succeeds. UnlockFile takes exactly a range locked before (158
// otherwise). The locks are advisory: reads and writes are not stopped.
BOOL LockFile(HANDLE handle, ULONGLONG offset, ULONGLONG length);
BOOL UnlockFile(HANDLE handle, ULONGLONG offset, ULONGLONG length);

// Creation, last access and last write time in 100-nanosecond units since
// 1601-01-01 UTC; 0 for a time the file system does not keep. Null
// pointers are skipped.
BOOL GetFileTime(HANDLE handle, ULONGLONG* creation, ULONGLONG* lastAccess, ULONGLONG* lastWrite);

// Renames a file within its file system. An existing target is replaced in
// one step with MOVEFILE_REPLACE_EXISTING (readers of the name see the old
// file or the new one, never none) and refused with 183 without it. 2 for a
// missing source, 3 for a missing folder on the way.
inline constexpr DWORD MOVEFILE_REPLACE_EXISTING = 0x1;
BOOL MoveFileEx(const WCHAR* existing, const WCHAR* newName, DWORD flags);
// Removes a file's name (opens of it keep working); 2 or 3 when missing.
BOOL DeleteFile(const WCHAR* name);

// What a handle's file is: times as GetFileTime gives them, the size, the
// number of names the file has (0 once it was removed or replaced by a
// rename while open) and its identity (volume and index).
inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x1;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
struct BY_HANDLE_FILE_INFORMATION {
  DWORD dwFileAttributes;
  ULONGLONG ftCreationTime;
  ULONGLONG ftLastAccessTime;
  ULONGLONG ftLastWriteTime;
  DWORD dwVolumeSerialNumber;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
  DWORD nNumberOfLinks;
  DWORD nFileIndexHigh;
  DWORD nFileIndexLow;
};
BOOL GetFileInformationByHandle(HANDLE handle, BY_HANDLE_FILE_INFORMATION* info);

// Whether a name leads to something that is there but is no regular file
// (a folder, a pipe, a device, a socket). Data files are only regular
// files: an open of a pipe waits for a writer, and a device such as
// /dev/urandom has no end, so such a name is refused before it is opened.
// A name that does not lead anywhere is false (the open tells why).
bool IsNotRegularFile(const WCHAR* name);

// Maps the first `size` bytes of an open file read-only; a page is mapped
// when first read (the file is read ahead into the page cache). The view
// shares the page cache with every other reader and stays valid after the
// handle is closed, until UnmapFile. Returns nullptr with the last error set
// on failure (an empty size is ERROR_INVALID_PARAMETER).
const void* MapFileReadOnly(HANDLE handle, ULONGLONG size);
BOOL UnmapFile(const void* view, ULONGLONG size);
// Turns a view from MapFileReadOnly into private memory at the same address
// with the same bytes, so that the file may then be rewritten or truncated;
// UnmapFile still frees it.
BOOL DetachMapping(const void* view, ULONGLONG size);

}  // namespace plat
