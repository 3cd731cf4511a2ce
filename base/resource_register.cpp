#include "base/resource_register.h"

#include "base/characters.h"

int RBazaVirov::Primerjaj(const T_KNJIZNICAVIROV& a, const T_KNJIZNICAVIROV& b) {
  const std::int64_t r = PrimerjajBrezVelikosti(a.Ime ? a.Ime : u"", b.Ime ? b.Ime : u"");
  // The comparison gives the place of the first difference; only its sign
  // matters, and the place need not fit in an int.
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

T_VOZELSEZNAMA<T_KNJIZNICAVIROV>* RBazaVirov::NajdiIme(const char16_t* ime) {
  T_KNJIZNICAVIROV kljuc{};
  kljuc.Ime = ime;
  return Najdi(Prvi(), kljuc, true);
}
