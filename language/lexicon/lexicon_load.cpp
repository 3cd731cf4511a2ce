#include "language/lexicon/lexicon_load.h"

#include "base/block.h"
#include "platform/file.h"
#include "language/lexicon/lexicon_file.h"
#include "language/lexicon/lexicon_format.h"
#include "language/lexicon/tag_table.h"
#include "language/lexicon/user_dictionaries.h"

namespace {

LnRazsiritevNalaganja* g_Razsiritev = nullptr;
int g_Faza = LN_FAZA_NENALOZENO;
const BYTE* g_Slika = nullptr;
std::uint64_t g_VelikostSlike = 0;
// The image is a read-only view of the file rather than a block of ours.
bool g_SlikaPreslikana = false;

LnRazsiritevNalaganja* Razsiritev() { return g_Razsiritev ? g_Razsiritev : LnRazsiritevZbirk(); }

// From the temporary lexicon on.
int Pripravi(const T_ZJTNASTAVITVE* nastavitve, bool slovarIzZbirke) {
  g_Faza = LN_FAZA_NALAGANJE;
  if (Razsiritev()->PripraviPodatke(nastavitve, slovarIzZbirke) != 0) return -1;
  g_Faza = LN_FAZA_NALOZENO;
  return 0;
}

// A load that was never stopped leaves nothing for the next one to trip on.
void ZacniZNicle() {
  SprostiSlovarje();
  IzprazniTabeloOznak(LnTabelaOznak);
}

int NaloziIzOdprte(const T_ZJTNASTAVITVE* nastavitve, RDatoteka* datoteka, HANDLE rocaj);

void SprostiSliko() {
  if (g_SlikaPreslikana) {
    plat::UnmapFile(g_Slika, g_VelikostSlike);
  } else {
    SprostiBlok(const_cast<BYTE*>(g_Slika));
  }
  g_Slika = nullptr;
  g_VelikostSlike = 0;
  g_SlikaPreslikana = false;
}

}  // namespace

LnRazsiritevNalaganja::~LnRazsiritevNalaganja() = default;

void LnRazsiritevNalaganja::PreberiSlovarIzZbirke(const T_ZJTNASTAVITVE*, RDatoteka* datoteka) {
  LnPreberiPrviSlovarIzZbirke(datoteka);
}

int LnRazsiritevNalaganja::PripraviPodatke(const T_ZJTNASTAVITVE* nastavitve, bool slovarIzZbirke) {
  RDatoteka* datoteka;
  T_LNGLAVAZBIRKE glava;
  if (OdpriZbirko(nastavitve, 0, 0, LnSlikaZbirke(), LnVelikostSlikeZbirke(), &datoteka, &glava) !=
      0) {
    return -1;
  }
  datoteka->Zapri();
  delete datoteka;
  // Without a lexicon no key of GE, ZV, SK or AN is found; ST and BE are
  // whole. A dictionary that does not load never stops the library.
  LnPreberiUporabniskeSlovarje(nastavitve, nullptr, slovarIzZbirke);
  return 0;
}

void LnRazsiritevNalaganja::Sprosti() {}

void LnNastaviRazsiritevNalaganja(LnRazsiritevNalaganja* razsiritev) { g_Razsiritev = razsiritev; }

bool LnOdklopiSlikoOdDatoteke() {
  return !g_SlikaPreslikana || plat::DetachMapping(g_Slika, g_VelikostSlike);
}

int LnFazaNalaganja() { return g_Faza; }
const BYTE* LnSlikaZbirke() { return g_Slika; }
std::uint64_t LnVelikostSlikeZbirke() { return g_VelikostSlike; }

int SprostiSlovarje() {
  g_Faza = LN_FAZA_NENALOZENO;
  Razsiritev()->Sprosti();
  LnSprostiUporabniskeSlovarje();
  SprostiSliko();
  return 0;
}

int ZJTNaloziPodatke(const T_ZJTNASTAVITVE* nastavitve) {
  ZacniZNicle();
  RNizU ime;
  RMedFizDatoteka datoteka;
  // Read, others may read, sequential scan, behind a 512-byte window.
  if (!nastavitve || !ImeZbirke(nastavitve->osnovnaMapa, 0, 0, false, &ime) ||
      datoteka.Datoteka().OdpriNavadno(ime.Podatki(), DAT_BERI_ZAPOREDNO) < 0) {
    PostaviPrivzetoOznako(LnTabelaOznak);
    return Pripravi(nastavitve, false);
  }
  return NaloziIzOdprte(nastavitve, &datoteka, datoteka.Datoteka().Rocaj());
}

int ZJTNaloziIzDatoteke(const T_ZJTNASTAVITVE* nastavitve, RDatoteka* datoteka) {
  ZacniZNicle();
  auto* fiz = dynamic_cast<RFizDatoteka*>(datoteka);
  return NaloziIzOdprte(nastavitve, datoteka, fiz ? fiz->Rocaj() : INVALID_HANDLE_VALUE);
}

namespace {

int NaloziIzOdprte(const T_ZJTNASTAVITVE* nastavitve, RDatoteka* datoteka, HANDLE rocaj) {
  DWORD magija, razlicica, odmikOznak, odmikSlovarja;
  BeriU32Na(datoteka, LN_ZLZ_MAGIJA_NA, &magija);
  BeriU32Na(datoteka, LN_ZLZ_RAZLICICA_NA, &razlicica);
  // A file cut short, or whose sections lie outside it, is refused before
  // its tag block and dictionary are taken.
  if (magija != LN_ZLZ_MAGIJA || razlicica != LN_ZLZ_RAZLICICA ||
      PreveriMejeZbirke(datoteka).vrsta != LnMeje::V_REDU) {
    datoteka->Zapri();
    return -1;
  }
  BeriU32Na(datoteka, LN_ZLZ_ODMIKI_NA + 4 * LN_ODDELEK_OZNAKE, &odmikOznak);
  if (PreberiBlokOznak(datoteka, odmikOznak, LnTabelaOznak) != 0) {
    datoteka->Zapri();
    return -1;
  }

  bool slovarIzZbirke = false;
  BeriU32Na(datoteka, LN_ZLZ_ODMIKI_NA + 4 * LN_ODDELEK_SLOVAR, &odmikSlovarja);
  if (odmikSlovarja != 0) {
    datoteka->Premakni(odmikSlovarja, 0);
    Razsiritev()->PreberiSlovarIzZbirke(nastavitve, datoteka);
    slovarIzZbirke = true;
  }

  if (nastavitve && nastavitve->predhodnoNalozi) {
    // Not having the memory is no error: the lexicon then reads the file.
    const std::uint64_t velikost = datoteka->Velikost();
    const void* pogled = nullptr;
    // A disk file is mapped: no copy, and its pages are shared with every
    // process that reads the lexicon. Where that fails it is read.
    if (rocaj != INVALID_HANDLE_VALUE && velikost != kNeveljavenPolozaj && velikost != 0) {
      pogled = plat::MapFileReadOnly(rocaj, velikost);
    }
    if (pogled) {
      g_Slika = static_cast<const BYTE*>(pogled);
      g_VelikostSlike = velikost;
      g_SlikaPreslikana = true;
    } else if (velikost != kNeveljavenPolozaj && velikost != 0) {
      BYTE* slika = static_cast<BYTE*>(PrilagodiBlok(nullptr, velikost));
      // An image that was not read whole would answer with stray bytes.
      if (slika && BeriNa(datoteka, 0, slika, velikost)) {
        g_Slika = slika;
        g_VelikostSlike = velikost;
      } else {
        SprostiBlok(slika);
      }
    }
  }
  datoteka->Zapri();
  return Pripravi(nastavitve, slovarIzZbirke);
}

}  // namespace
