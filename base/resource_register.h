// The register of resource libraries: one entry per library, kept sorted by
// the library's name compared without regard to case, so that a library
// can be found by name.
#pragma once

#include <cstdint>

#include "base/containers.h"

// One library. The list copies the four fields into its nodes and looks
// only at the name; the other fields are the register user's.
struct T_KNJIZNICAVIROV {
  std::uint64_t Modul;
  std::uint64_t Jezik;
  // NUL-terminated; owned by the register's user, who keeps it alive while
  // the entry is listed. Null reads as the empty name.
  const char16_t* Ime;
  std::uint64_t Zastavice;
};

class RBazaVirov : public RUrejenSeznam<T_KNJIZNICAVIROV> {
 public:
  // Names compared without regard to case.
  int Primerjaj(const T_KNJIZNICAVIROV& a, const T_KNJIZNICAVIROV& b) override;

  // The node of the library of that name, or null.
  T_VOZELSEZNAMA<T_KNJIZNICAVIROV>* NajdiIme(const char16_t* ime);
};
