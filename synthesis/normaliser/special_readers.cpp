// Readers of special tokens: dates, times of day, addresses, telephone
// numbers and money amounts.
//
// For now each falls back to the mixed reading, so that the stage reads
// every special token in some form.
#include "synthesis/normaliser/normaliser.h"

T_REZULTAT RLyrStBesednik::BeriDatum() { return ObdelajMesano(); }
T_REZULTAT RLyrStBesednik::BeriCas() { return ObdelajMesano(); }
T_REZULTAT RLyrStBesednik::BeriNaslov() { return ObdelajMesano(); }
T_REZULTAT RLyrStBesednik::BeriTelefon() { return ObdelajMesano(); }
T_REZULTAT RLyrStBesednik::BeriDenar() { return ObdelajMesano(); }

T_REZULTAT RLyrStBesednik::BeriDanMesecLeto(const char16_t* besedilo, std::uint64_t zacetek,
                                            T_LYRODSEK dan, T_LYRODSEK mesec, T_LYRODSEK leto) {
  for (const T_LYRODSEK& del : {dan, mesec, leto})
    if (!del.Prazen())
      BeriMesanoBesedilo(besedilo + del.Zacetek, del.Konec - del.Zacetek, zacetek + del.Zacetek);
  return 0;
}

const T_LYRSEZNAMI* RLyrStBesednik::NajdiValuto(const char16_t* /*besedilo*/,
                                                std::uint64_t /*stevilo*/,
                                                std::uint64_t* dolzina) const {
  if (dolzina) *dolzina = 0;
  return nullptr;
}
