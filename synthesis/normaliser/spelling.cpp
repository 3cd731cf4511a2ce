// Spelling and mixed reading.
#include "synthesis/normaliser/normaliser.h"

T_REZULTAT RLyrStBesednik::Crkuj(const char16_t*, std::uint64_t, BYTE, std::uint64_t) { return 0; }
T_REZULTAT RLyrStBesednik::CrkujZaporedje(const char16_t*, std::uint64_t&, std::uint64_t, BYTE,
                                          std::uint64_t) {
  return 0;
}
T_REZULTAT RLyrStBesednik::ObdelajMesano() { return 0; }
T_REZULTAT RLyrStBesednik::BeriMesanoBesedilo(const char16_t*, std::uint64_t, std::uint64_t) {
  return 0;
}
T_REZULTAT RLyrStBesednik::BeriMesano(const char16_t*, std::uint64_t&, std::uint64_t,
                                      std::uint64_t) {
  return 0;
}
