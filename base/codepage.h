// Code page 1250 both ways, from the library's own table; no process locale.
#pragma once

#include <cstddef>

#include "platform/types.h"

inline constexpr UINT KS_ANSI = 0;      // the system's 8-bit code page: 1250 here
inline constexpr UINT KS_1250 = 1250;
inline constexpr UINT KS_UTF8 = 65001;

// The UTF-16 unit of a byte; the undefined bytes give the C1 control of the
// same value.
char16_t ZnakIzCp1250(unsigned char bajt);

// The UTF-16 unit of a byte in code page 1252, which rich text files in
// Western fonts use; its undefined bytes give the C1 control as in 1250.
char16_t ZnakIzCp1252(unsigned char bajt);

// The byte of a UTF-16 unit, or -1 when the code page has none.
int BajtCp1250(char16_t znak);

// Like BajtCp1250, but "?" for a unit without a byte.
inline char BajtCp1250AliVprasaj(char16_t znak) {
  int b = BajtCp1250(znak);
  return static_cast<char>(b < 0 ? '?' : b);
}

// Converts exactly n units or bytes; the destination holds n.
void Cp1250VUtf16(const char* izvor, std::size_t n, char16_t* cilj);
void Utf16VCp1250(const char16_t* izvor, std::size_t n, char* cilj);
