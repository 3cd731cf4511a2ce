// A rebar's band layout as the profile keeps it: up to three records of
// 16 bytes, four unsigned 32-bit little-endian fields each (record size,
// always 16; band id; band width cx; band style). Written and applied over
// what the layout needs of a rebar, so that the rules run without a
// toolkit.
#pragma once

#include <span>

#include "platform/types.h"

inline constexpr std::size_t kZapisPasu = 16;
inline constexpr std::size_t kNajvecPasov = 3;
inline constexpr std::size_t kPostavitevPasov = kZapisPasu * kNajvecPasov;  // the owner's 48 bytes

struct PodatkiPasu {
  UINT id = 0;
  UINT cx = 0;
  UINT slog = 0;
};

class PasoviVrstice {
 public:
  virtual ~PasoviVrstice() = default;
  virtual UINT SteviloPasov() const = 0;
  // The position of the band with that id; -1 for none.
  virtual int IdVPolozaj(UINT id) const = 0;
  virtual bool PremakniPas(UINT od, UINT kam) = 0;
  virtual bool PreberiPas(UINT polozaj, PodatkiPasu* pas) const = 0;
  // Sets the band's width and style; with `prazno` (the mask empty) it
  // sets nothing but still answers as the control would.
  virtual bool NastaviPas(UINT polozaj, const PodatkiPasu& pas, bool prazno) = 0;
};

// One record per band in band order into the 48 bytes (records beyond the
// band count left as they are); false for a fourth band or a band that
// cannot be read.
bool ZapisiPostavitevPasov(const PasoviVrstice& vrstica, std::span<BYTE, kPostavitevPasov> zapis);
// Applies a record list: one record per band position; a record whose id
// is unknown leaves its position as it is; a record larger than 16 bytes
// is skipped with an empty mask; false on the first refused step, when
// the bytes run out, or for a record declaring fewer than 16 bytes (read
// before any of its fields).
bool PreberiPostavitevPasov(PasoviVrstice& vrstica, std::span<const BYTE> zapis);
