// The text normaliser's walk, routing and word makers.
#include "synthesis/normaliser/normaliser.h"

RLyrStBesednik::RLyrStBesednik() = default;
RLyrStBesednik::~RLyrStBesednik() = default;

T_REZULTAT RLyrStBesednik::ObdelajElement() { return RLyrStopnja::ObdelajElement(); }
T_REZULTAT RLyrStBesednik::ObdelajLocilo() { return RLyrStopnja::ObdelajElement(); }
T_REZULTAT RLyrStBesednik::ObdelajBesedo() { return RLyrStopnja::ObdelajElement(); }
T_REZULTAT RLyrStBesednik::BeriPosebno() { return RLyrStopnja::ObdelajElement(); }
T_REZULTAT RLyrStBesednik::DodajPremor(std::uint64_t, std::uint64_t) { return 0; }
T_REZULTAT RLyrStBesednik::DodajStevnik(std::uint64_t, const char*, std::uint64_t, std::uint64_t) {
  return 0;
}
T_REZULTAT RLyrStBesednik::DodajBesedo(const char16_t*, std::uint64_t, std::uint64_t) { return 0; }
T_REZULTAT RLyrStBesednik::BeriSimbol(std::int32_t, std::uint64_t, std::uint64_t) { return 0; }
const T_LYRSEZNAMI* RLyrStBesednik::SeznamiRazreda(std::int32_t) { return nullptr; }
const char16_t* RLyrStBesednik::SeznamZaStevilo(const T_LYRSEZNAMI& s, std::uint64_t) {
  return s.Seznam[0];
}
void RLyrStBesednik::OdstraniTrenutni() {}
bool RLyrStBesednik::Vstavi(RLyrElement* element) {
  delete element;
  return false;
}
