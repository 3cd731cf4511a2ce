// Runs the header check, the tag block reader and the whole start-up load
// over arbitrary lexicon data files held in memory: a damaged file must be
// refused or answered within bounds, never read past.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "base/file.h"
#include "language/lexicon_file.h"
#include "language/lexicon_load.h"
#include "language/tag_table.h"

namespace {

void Preveri(bool pogoj, const char* kaj) {
  if (!pogoj) {
    std::fprintf(stderr, "broken: %s\n", kaj);
    std::abort();
  }
}

// Every slot up to the end mark holds a tag that ends inside it.
void PreveriTabelo(const char* t) {
  const std::size_t n = SteviloOznak(t);
  Preveri(n <= LN_NAJVEC_OZNAK, "at most 10999 tags");
  for (std::size_t i = 0; i < n; ++i) {
    Preveri(t[i * LN_REZA_OZNAKE + LN_DOLZINA_OZNAKE] == 0, "each slot ends with NUL");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* podatki, std::size_t n) {
  // A buffer of exactly the input's size, so that any read past it shows.
  std::unique_ptr<BYTE[]> f(new BYTE[n ? n : 1]);
  if (n) std::memcpy(f.get(), podatki, n);

  T_ZJTNASTAVITVE nastavitve;
  std::memset(&nastavitve, 0, sizeof nastavitve);
  nastavitve.velikost = ZJT_VELIKOST_NASTAVITEV;
  nastavitve.osnovnaMapa = u"/nonexistent/lyr-fuzz/";
  nastavitve.predhodnoNalozi = 1;

  // The header check over the image.
  RDatoteka* datoteka = nullptr;
  T_LNGLAVAZBIRKE glava;
  const int stanje = OdpriZbirko(&nastavitve, 0, 0, f.get(), n, &datoteka, &glava);
  Preveri(stanje == 0 || stanje == LN_STANJE_NI_DATOTEKE || stanje == LN_STANJE_MAGIJA ||
              stanje == LN_STANJE_RAZLICICA || stanje == LN_STANJE_ODDELEK,
          "a known state");
  Preveri((stanje == 0) == (datoteka != nullptr), "a file only on success");
  Preveri(glava.steviloVrednosti <= LN_NAJVEC_VREDNOSTI_GLAVE, "header values bounded");
  if (stanje == 0) {
    Preveri(glava.odmiki[LN_ODDELEK_OZNAKE] && glava.odmiki[LN_ODDELEK_LEME], "required offsets");
    delete datoteka;
  }

  // The tag block into a table of exactly its size.
  std::unique_ptr<char[]> tabela(new char[LN_VELIKOST_TABELE_OZNAK]);
  RPomDatoteka pom;
  pom.Pripni(f.get(), n);
  const DWORD odmik = n >= 152 ? U32IzBajtov(f.get() + 148) : 0;
  if (PreberiBlokOznak(&pom, odmik, tabela.get()) == 0) {
    PreveriTabelo(tabela.get());
    Preveri(SteviloOznak(tabela.get()) > 0, "a block holds a tag");
    // A new tag goes after the last one or, the table full, nowhere.
    const DWORD ref = DodajOznako(tabela.get(), nullptr, "Zz-zz-zz-zz-zz-zz-z");
    Preveri(ref % LN_REZA_OZNAKE == 0 && ref < LN_VELIKOST_TABELE_OZNAK, "a reference in the table");
    PreveriTabelo(tabela.get());
  } else {
    Preveri(tabela[0] == 0, "a refused block leaves the table empty");
  }

  // The whole load, from memory with the preload option.
  RPomDatoteka cela;
  cela.Pripni(f.get(), n);
  const int nalozeno = ZJTNaloziIzDatoteke(&nastavitve, &cela);
  Preveri(nalozeno == 0 || nalozeno == -1, "0 or -1");
  PreveriTabelo(LnTabelaOznak);
  if (nalozeno == 0) {
    Preveri(LnFazaNalaganja() == LN_FAZA_NALOZENO, "loaded");
    Preveri(LnVelikostSlikeZbirke() == n && std::memcmp(LnSlikaZbirke(), f.get(), n) == 0,
            "the image is the file");
  } else {
    Preveri(LnFazaNalaganja() != LN_FAZA_NALOZENO, "not loaded");
  }
  SprostiSlovarje();
  Preveri(LnSlikaZbirke() == nullptr && LnFazaNalaganja() == LN_FAZA_NENALOZENO, "released");
  return 0;
}
