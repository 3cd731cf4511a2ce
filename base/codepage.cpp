// Code page 1250 both ways, over the platform's table.
#include "base/codepage.h"

#include "platform/text.h"

char16_t ZnakIzCp1250(unsigned char bajt) { return plat::UnitFromCp1250(bajt); }

int BajtCp1250(char16_t znak) { return plat::Cp1250FromUnit(znak); }

void Cp1250VUtf16(const char* izvor, std::size_t n, char16_t* cilj) {
  plat::Cp1250ToUtf16(izvor, n, cilj);
}

void Utf16VCp1250(const char16_t* izvor, std::size_t n, char* cilj) {
  for (std::size_t i = 0; i < n; ++i) cilj[i] = BajtCp1250AliVprasaj(izvor[i]);
}
