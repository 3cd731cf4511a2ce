/*
 * Opens a lexicon data file, either over a caller's memory image or as a buffered disk file,
 * checks its header and section bounds, and collects the header values. It also reads and writes
 * the scrambled tag block. OdpriZbirko builds the file object and hands it to PreveriGlavo, which
 * reads fixed little-endian fields through BeriU32Na and BeriNa and then runs PreveriMejeZbirke.
 * Every read first moves to an absolute position, so no call relies on where an earlier one left
 * the file, except the value and tag reads that follow a count.
 */
#include "language/lexicon/lexicon_file.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "base/block.h"
#include "language/lexicon/lexicon_keys.h"
#include "language/lexicon/tag_table.h"

bool BeriNa(RDatoteka* datoteka, std::uint64_t polozaj, void* cilj, std::uint64_t n) {
  // The move must land exactly on polozaj; a short file makes Premakni return another position and
  // the read is refused. With n of 0 only the move is checked.
  if (datoteka->Premakni(static_cast<std::int64_t>(polozaj), 0) != polozaj) return false;
  return n == 0 || datoteka->BeriZapise(cilj, n, 1) == 1;
}

T_LNMEJE PreveriMejeZbirke(RDatoteka* datoteka) {
  // These asserts tie the layout constants used by LnPreveriMejeZbirke to the format header's, so
  // the bounds check and the header reader cannot drift apart.
  static_assert(lnmeje::kGlava == LN_ZLZ_VELIKOST_GLAVE && lnmeje::kOdmikiNa == LN_ZLZ_ODMIKI_NA &&
                lnmeje::kMagijaNa == LN_ZLZ_MAGIJA_NA && lnmeje::kRazlicicaNa == LN_ZLZ_RAZLICICA_NA &&
                lnmeje::kMagija == LN_ZLZ_MAGIJA && lnmeje::kRazlicica == LN_ZLZ_RAZLICICA &&
                lnmeje::kOddelkov == LN_STEVILO_ODDELKOV && LN_ODDELEK_REZERVIRANO == 9);
  std::uint64_t velikost = datoteka->Velikost();
  // A size that cannot be learned counts as an empty file for the bounds check.
  if (velikost == kNeveljavenPolozaj) velikost = 0;
  // The checker gets reads at absolute positions through BeriNa, so it needs no file type of its
  // own.
  return LnPreveriMejeZbirke(velikost, [datoteka](std::uint64_t polozaj, void* cilj, std::size_t n) {
    return BeriNa(datoteka, polozaj, cilj, n);
  });
}

bool BeriU32Na(RDatoteka* datoteka, std::uint64_t polozaj, DWORD* vrednost) {
  BYTE b[4];
  *vrednost = 0;
  if (!BeriNa(datoteka, polozaj, b, 4)) return false;
  *vrednost = U32IzBajtov(b);
  return true;
}

int PreveriGlavo(RDatoteka* datoteka, int izvorniJezik, int ciljniJezik, T_LNGLAVAZBIRKE* glava) {
  std::memset(glava, 0, sizeof *glava);
  DWORD magija, razlicica, izvorni, ciljni;
  // A failed read leaves magija at 0, which never equals LN_ZLZ_MAGIJA, so a file shorter than the
  // header ends here with LN_STANJE_MAGIJA.
  BeriU32Na(datoteka, LN_ZLZ_MAGIJA_NA, &magija);
  if (magija != LN_ZLZ_MAGIJA) return LN_STANJE_MAGIJA;
  BeriU32Na(datoteka, LN_ZLZ_RAZLICICA_NA, &razlicica);
  if (razlicica != LN_ZLZ_RAZLICICA) return LN_STANJE_RAZLICICA;
  DWORD zastavice;
  BeriU32Na(datoteka, LN_ZLZ_ZASTAVICE_NA, &zastavice);
  BeriU32Na(datoteka, LN_ZLZ_IZVORNI_JEZIK_NA, &izvorni);
  BeriU32Na(datoteka, LN_ZLZ_CILJNI_JEZIK_NA, &ciljni);
  // A file built for another language pair is refused with the same state as a wrong version.
  if (izvorni != static_cast<DWORD>(izvorniJezik) || ciljni != static_cast<DWORD>(ciljniJezik)) {
    return LN_STANJE_RAZLICICA;
  }

  // Zeroed first, so offsets are 0 wherever the read brought nothing.
  BYTE odmiki[4 * LN_STEVILO_ODDELKOV] = {};
  BeriNa(datoteka, LN_ZLZ_ODMIKI_NA, odmiki, sizeof odmiki);
  for (int i = 0; i < LN_STEVILO_ODDELKOV; ++i) glava->odmiki[i] = U32IzBajtov(odmiki + 4 * i);
  // Only the dictionary, texts, values and reserved offsets (1, 7, 8, 9) may be 0; any other zero
  // offset refuses the file.
  for (int i : {LN_ODDELEK_OZNAKE, LN_ODDELEK_BESEDE, LN_ODDELEK_PARADIGME, LN_ODDELEK_GESLA,
                LN_ODDELEK_ZNACILKE, LN_ODDELEK_LEME}) {
    if (glava->odmiki[i] == 0) {
      std::memset(glava, 0, sizeof *glava);
      return LN_STANJE_ODDELEK;
    }
  }
  // A file cut short answers its look-ups with whatever is left: refused here.
  if (PreveriMejeZbirke(datoteka).vrsta != LnMeje::V_REDU) {
    std::memset(glava, 0, sizeof *glava);
    return LN_STANJE_MEJE;
  }
  // The flags are stored only once every check has passed, so a refused header stays all zero.
  glava->zastavice = zastavice;

  const DWORD vrednosti = glava->odmiki[LN_ODDELEK_VREDNOSTI];
  DWORD stevilo;
  // The values section is optional: a u32 count, then that many u32 values.
  if (vrednosti != 0 && BeriU32Na(datoteka, vrednosti, &stevilo)) {
    // Clamped to 49 so the read fits b and glava->vrednosti.
    if (stevilo > LN_NAJVEC_VREDNOSTI_GLAVE) stevilo = LN_NAJVEC_VREDNOSTI_GLAVE;
    BYTE b[4 * LN_NAJVEC_VREDNOSTI_GLAVE];
    // Values the file does not hold in full stay zero.
    const std::uint64_t prebrano = datoteka->Beri(b, 4ull * stevilo) / 4;
    // Beri continues right after the count, where BeriU32Na left the file, and the division drops
    // a trailing partial value: a count of 5 with 18 bytes left gives 4 values.
    for (std::uint64_t i = 0; i < prebrano; ++i) glava->vrednosti[i] = U32IzBajtov(b + 4 * i);
    glava->steviloVrednosti = static_cast<DWORD>(prebrano);
  }
  return 0;
}

int OdpriZbirko(const T_ZJTNASTAVITVE* nastavitve, int izvorniJezik, int ciljniJezik,
                const void* slika, std::uint64_t velikostSlike, RDatoteka** datoteka,
                T_LNGLAVAZBIRKE* glava) {
  *datoteka = nullptr;
  std::memset(glava, 0, sizeof *glava);
  RDatoteka* d = nullptr;
  // The image is used only when both the pointer and the size are nonzero; otherwise the name
  // comes from the settings.
  if (slika && velikostSlike) {
    RPomDatoteka* pom = new (std::nothrow) RPomDatoteka;
    // The image is shared and read-only: a memory file over a caller's block
    // never writes it unless asked to, and nothing here asks.
    if (!pom || pom->Pripni(const_cast<void*>(slika), velikostSlike) < 0) {
      delete pom;
      return LN_STANJE_NI_DATOTEKE;
    }
    d = pom;
  } else {
    RNizU ime;
    if (!nastavitve || !ImeZbirke(nastavitve->osnovnaMapa, izvorniJezik, ciljniJezik, false, &ime)) {
      return LN_STANJE_NI_DATOTEKE;
    }
    // Read, others may read, random access, behind a 512-byte window; only
    // a regular file (a pipe would hold the open).
    RMedFizDatoteka* med = new (std::nothrow) RMedFizDatoteka();
    if (!med || med->Stanje() < 0 || med->Datoteka().OdpriNavadno(ime.Podatki(), DAT_ODPRI_PO_IMENU) < 0) {
      delete med;
      return LN_STANJE_NI_DATOTEKE;
    }
    d = med;
  }
  const int stanje = PreveriGlavo(d, izvorniJezik, ciljniJezik, glava);
  if (stanje != 0) {
    // A file whose header is refused is closed and freed here, so the caller sees a null *datoteka
    // and nothing open.
    d->Zapri();
    delete d;
    std::memset(glava, 0, sizeof *glava);
    return stanje;
  }
  *datoteka = d;
  return 0;
}

// The table is emptied before anything is read, so every -1 leaves it empty.
int PreberiBlokOznak(RDatoteka* datoteka, DWORD odmik, char* tabela) {
  IzprazniTabeloOznak(tabela);
  DWORD n;
  // The u32 length sits at odmik, and the block bytes follow it directly, which the unpositioned
  // read below relies on.
  if (!BeriU32Na(datoteka, odmik, &n)) return -1;
  // The writer always puts the neutral tag first: a block without a tag
  // (the end mark alone) is damaged, not an empty table.
  if (n < LN_REZA_OZNAKE + 1 || n > LN_VELIKOST_TABELE_OZNAK || (n - 1) % LN_REZA_OZNAKE != 0) {
    return -1;
  }
  if (datoteka->BeriZapise(tabela, n, 1) != 1) {
    IzprazniTabeloOznak(tabela);
    return -1;
  }
  // Unscrambled in place before the slots are checked, since the check reads plain text.
  PremesajBlokOznak(reinterpret_cast<BYTE*>(tabela), n);
  bool dober = tabela[n - 1] == 0;
  for (DWORD j = 0; dober && j + 1 < n; j += LN_REZA_OZNAKE) {
    // Each slot must start with a character and have NUL at LN_DOLZINA_OZNAKE, its terminator.
    dober = tabela[j] != 0 && tabela[j + LN_DOLZINA_OZNAKE] == 0;
  }
  if (!dober) {
    IzprazniTabeloOznak(tabela);
    return -1;
  }
  return 0;
}

T_REZULTAT ZapisiBlokOznak(RTokPodatkov* tok, const char* tabela) {
  // A table without its end mark still gives a block a reader takes.
  const std::size_t oznak = std::min(SteviloOznak(tabela), LN_NAJVEC_OZNAK);
  // One slot per tag plus the end byte: 3 tags of 20 bytes give n = 61 and 65 bytes written with
  // the length.
  const std::size_t n = oznak * LN_REZA_OZNAKE + 1;
  BYTE* kopija = static_cast<BYTE*>(PrilagodiBlok(nullptr, n + 4));
  if (!kopija) return NAP_POMNILNIK;
  const DWORD dolzina = static_cast<DWORD>(n);
  // The length prefix is written little-endian, as BeriU32Na reads it.
  for (int i = 0; i < 4; ++i) kopija[i] = static_cast<BYTE>(dolzina >> (8 * i));
  std::memcpy(kopija + 4, tabela, n - 1);
  kopija[4 + n - 1] = 0;
  // Only the copy is scrambled; the caller's table stays plain.
  PremesajBlokOznak(kopija + 4, n);
  const std::uint64_t zapisano = tok->Pisi(kopija, n + 4);
  SprostiBlok(kopija);
  // A short write reports the stream's own error when it has one, else NAP_PISANJE.
  if (zapisano != n + 4) return tok->Stanje() < 0 ? tok->Stanje() : NAP_PISANJE;
  return REZ_V_REDU;
}
