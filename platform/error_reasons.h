// Why a file or a device could not be used, in words: the strings of the
// programs' UI-language bundles that tell a Win32 error code, so that a
// box says what went wrong ("the file system is read-only") rather than a
// number. One table for every box that tells a failure's reason.
#pragma once

#include <cstdint>

#include "platform/last_error.h"
#include "platform/types.h"

namespace plat {

// "Error code %1.": the reason of a code without words (%1 the code in
// hexadecimal).
inline constexpr UINT IDS_KODA_NAPAKE = 28448;

// The Win32 error a code stands for: itself, or the code that a result of
// the Win32 facility (0x8007xxxx) carries; 0 for any other result.
constexpr DWORD NapakaWin32(std::uint32_t koda) {
  if ((koda & 0xFFFF0000u) == 0x80070000u) return koda & 0xFFFFu;
  return koda < 0x10000u ? koda : 0;
}

// The string that tells the error in words; 0 when it has none.
constexpr UINT NizRazlogaNapake(std::uint32_t koda) {
  struct Razlog {
    DWORD napaka;
    UINT niz;
  };
  constexpr Razlog kRazlogi[] = {
      {ERROR_FILE_NOT_FOUND, 28449},    {ERROR_PATH_NOT_FOUND, 28450},          {ERROR_ACCESS_DENIED, 28451},
      {ERROR_WRITE_PROTECT, 28452},     {ERROR_HANDLE_DISK_FULL, 28453},        {ERROR_FILE_TOO_LARGE, 28454},
      {ERROR_INVALID_NAME, 28455},      {ERROR_READ_FAULT, 28456},              {ERROR_WRITE_FAULT, 28457},
      {ERROR_SHARING_VIOLATION, 28458}, {ERROR_LOCK_VIOLATION, 28458},          {ERROR_TOO_MANY_OPEN_FILES, 28459},
      {ERROR_NOT_ENOUGH_MEMORY, 28460}, {ERROR_DIRECTORY_NOT_SUPPORTED, 28461},
  };
  const DWORD napaka = NapakaWin32(koda);
  for (const Razlog& r : kRazlogi)
    if (napaka != 0 && r.napaka == napaka) return r.niz;
  return 0;
}

}  // namespace plat
