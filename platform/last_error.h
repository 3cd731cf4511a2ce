// Thread-local last error holding Win32 error numbers.
#pragma once

#include "platform/com/export.h"
#include "platform/types.h"

namespace plat {

inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_INVALID_FUNCTION = 1;
inline constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
inline constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
inline constexpr DWORD ERROR_TOO_MANY_OPEN_FILES = 4;
inline constexpr DWORD ERROR_ACCESS_DENIED = 5;
inline constexpr DWORD ERROR_INVALID_HANDLE = 6;
inline constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
inline constexpr DWORD ERROR_WRITE_PROTECT = 19;
inline constexpr DWORD ERROR_WRITE_FAULT = 29;
inline constexpr DWORD ERROR_READ_FAULT = 30;
inline constexpr DWORD ERROR_SHARING_VIOLATION = 32;
inline constexpr DWORD ERROR_LOCK_VIOLATION = 33;
inline constexpr DWORD ERROR_HANDLE_DISK_FULL = 39;
inline constexpr DWORD ERROR_NOT_SUPPORTED = 50;
inline constexpr DWORD ERROR_INVALID_PARAMETER = 87;
inline constexpr DWORD ERROR_INVALID_NAME = 123;
inline constexpr DWORD ERROR_ALREADY_EXISTS = 183;
inline constexpr DWORD ERROR_FILE_TOO_LARGE = 223;
inline constexpr DWORD ERROR_NO_DATA = 232;
inline constexpr DWORD ERROR_DIRECTORY_NOT_SUPPORTED = 336;
inline constexpr DWORD ERROR_ARITHMETIC_OVERFLOW = 534;
inline constexpr DWORD ERROR_NO_MORE_ITEMS = 259;
inline constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
inline constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
inline constexpr DWORD ERROR_RESOURCE_DATA_NOT_FOUND = 1812;
inline constexpr DWORD ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;
inline constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

// errno values without a Win32 counterpart become this base plus errno.
// Bit 29 marks application-defined numbers, so no Win32 table lists them
// and every caller falls back to its operation's default.
inline constexpr DWORD kErrnoBase = 0x20000000;

// Exported by the shared COM library: one last error per thread for the
// whole process.
LYRCOM_API DWORD GetLastError();
LYRCOM_API void SetLastError(DWORD error);

// Which way the failed call moved data; EIO reads as a read or write fault.
enum class Direction { None, Read, Write };

// Maps errno onto a Win32 error number; never returns 0.
LYRCOM_API DWORD Win32FromErrno(int error, Direction direction = Direction::None);

// Sets the last error from errno (or from the given value) and returns it.
LYRCOM_API DWORD SetLastErrorFromErrno(Direction direction = Direction::None);
LYRCOM_API DWORD SetLastErrorFromErrno(int error, Direction direction);

}  // namespace plat
