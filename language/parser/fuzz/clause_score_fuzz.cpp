// The clause acceptance and the clause scorer over random states, frames
// and annotation texts: the first 48 bytes set the state's marks and codes,
// the next 64 the two government frames (as a lexicon file may give them),
// the rest is the reading's text. Whatever the data: nothing is read or
// written outside the texts, and a stored reading is a label of 22
// characters ("(=STA" or "(-STC:") followed by text, shorter than the
// candidate's buffer.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "../tests/test_lexicon.h"
#include "language/parser/parser.h"

namespace {

void Preveri(bool pogoj, const char* kaj) {
  if (!pogoj) {
    std::fprintf(stderr, "broken: %s\n", kaj);
    std::abort();
  }
}

struct Okolje {
  Okolje() {
    NapolniStandardno(zbirka);
    zbirka.Znacilka(0x41, 'k', 0, 7);
    zbirka.NastaviVrednostGlave(26, 7);
    parser = std::make_unique<LnAnalizaSL>(&zbirka);
  }
  LnTestnaZbirka zbirka;
  std::unique_ptr<LnAnalizaSL> parser;
};

void Okvir(const std::uint8_t* p, T_LNVLADANJE* o) {
  *o = {};
  std::memcpy(&o->prva, p, 4);
  o->stevilo = p[4] % 12;  // past ten too: the count is clamped where it is read
  for (std::size_t i = 0; i < 9; ++i) {
    o->prviBajti[i] = p[5 + 3 * i] % 12;
    o->drugiBajti[i] = p[6 + 3 * i] % 41;
    o->prveBesede[i] = p[7 + 3 * i] & 0x05 ? (p[7 + 3 * i] & 1) | ((p[7 + 3 * i] & 4) ? 0x40000u : 0) : 0;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* podatki, std::size_t velikost) {
  static Okolje okolje;
  if (velikost < 112) return 0;
  LnAnalizaSL& p = *okolje.parser;
  T_STAVEK& c = p.m_pStavki[0];
  p.m_TrenutniStavek = 0;
  p.m_IndeksFraz[LN_INDEKS_RAZCLEMB] = 0;
  Okvir(podatki + 48, &c.okvirA);
  Okvir(podatki + 80, &c.okvirB);

  T_STANJE_ANALIZE s{};
  const std::uint8_t* b = podatki;
  s.tocke = static_cast<std::int8_t>(b[0]) * 1000;
  s.zveza = b[1];
  s.vrstniRed = b[2] % 3;
  s.crkaGlagola = b[3] & 1 ? "rntaipz"[b[3] % 7] : 0;
  s.crkaOblike = b[4] & 1 ? "rntaipz"[b[4] % 7] : 0;
  s.zastaviceStavka = static_cast<std::uint16_t>(b[5] | (b[6] << 8));
  s.korakiZveze = b[7] % 3;
  s.odprteVloge = b[8];
  for (int i = 0; i < 12; ++i) s.ujemanje[i] = "-emdzstpi"[b[9 + i] % 9];
  for (int i = 0; i < 12; ++i) s.dodatneCrke[i] = "-emdzstpi"[b[21 + i] % 9];
  s.povratne = b[33];
  s.zahteve = b[34];
  s.deleznik = b[35] & 0x80 ? 5 : 0;
  s.vrstaPovedka = b[36] % 6;
  s.vprasalnaCrka = b[37] & 1 ? "dprv1"[b[37] % 5] : 0;
  s.veznaCrka = b[38] & 1 ? "dlopqrg"[b[38] % 7] : 0;
  s.steviloClenov = b[39] % 4;
  for (int i = 0; i < 8; ++i) s.pravila[i] = b[40 + i] & 0x87;
  s.okvirKopiran = b[41] & 0x40 ? 1 : 0;
  s.zastavicaOkvirja = b[42] & 0x40 ? 1 : 0;
  s.zastaviceEnote = b[43] % 4;
  s.zaprtja = b[44] % 8;
  s.oziralnaCrka = b[45] & 0x40 ? 'r' : 0;
  s.besedilo = c.besedilo;
  s.okvirA = &c.okvirA;
  s.okvirB = &c.okvirB;
  const std::size_t n = velikost - 112 < LN_BESEDILO_STAVKA - 10 ? velikost - 112 : LN_BESEDILO_STAVKA - 10;
  std::memcpy(c.besedilo, podatki + 112, n);
  s.dolzina = n;

  for (int k = 0; k < 2; ++k) {
    T_STANJE_ANALIZE kopija = s;
    const std::int32_t r =
        k == 0 ? p.DopolniStavek(&kopija) : p.DopolniStavekZOznako(&kopija, "(-STAg-n-ps-vt-------:");
    Preveri(r >= 0 && r <= 2, "an answer outside 0 to 2");
    if (r == 0) continue;
    const char* t = p.m_pRazclembe[0].besedilo;
    const std::size_t d = strnlen(t, LN_BESEDILO_STAVKA);
    Preveri(d < LN_BESEDILO_STAVKA, "a stored reading without its end");
    Preveri(d >= 6 && (std::strncmp(t, "(=STA", 5) == 0 || std::strncmp(t, "(-STC:", 6) == 0),
            "a stored reading without its label");
  }
  return 0;
}
