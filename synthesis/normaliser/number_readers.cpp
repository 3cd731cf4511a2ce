// Readers of numerals: numbers written with digits, Roman numerals, runs of
// digits with leading zeros.
//
// For now each falls back to the mixed reading or to spelling, so that the
// stage reads every numeral token in some form.
#include "synthesis/normaliser/normaliser.h"

T_REZULTAT RLyrStBesednik::BeriStevilo() { return ObdelajMesano(); }

T_REZULTAT RLyrStBesednik::BeriRimsko(const char16_t* besedilo, std::uint64_t& polozaj,
                                      std::uint64_t stevilo, const char* /*oznaka*/,
                                      std::uint64_t zacetek) {
  return CrkujZaporedje(besedilo, polozaj, stevilo, 0, zacetek);
}

T_REZULTAT RLyrStBesednik::BeriArabsko(const char16_t* besedilo, std::uint64_t& polozaj,
                                       std::uint64_t stevilo, const char* /*oznaka*/,
                                       std::uint64_t zacetek, std::uint64_t* celo,
                                       std::uint64_t* ulomek) {
  if (celo) *celo = LYR_NI_VREDNOSTI;
  if (ulomek) *ulomek = LYR_NI_VREDNOSTI;
  return BeriMesano(besedilo, polozaj, stevilo, zacetek);
}

T_REZULTAT RLyrStBesednik::BeriCelo(const char16_t* stevke, std::uint64_t stevilo,
                                    const char* /*oznaka*/, std::uint64_t zacetek,
                                    std::uint64_t /*meja*/, std::uint64_t* vrednost) {
  if (vrednost) *vrednost = LYR_NI_VREDNOSTI;
  return BeriMesanoBesedilo(stevke, stevilo, zacetek);
}
