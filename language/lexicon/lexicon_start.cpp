// The lexicon classes' part of the load at the library's start: the
// temporary lexicon that fills the frequent-word cache, reads the user
// dictionaries and prepares the ending table, and the release of that cache
// at the stop.
#include <new>

#include "language/lexicon/lexicon.h"
#include "language/lexicon/lexicon_load.h"
#include "language/lexicon/tag_lock.h"
#include "language/lexicon/tag_table.h"
#include "language/lexicon/user_dictionaries.h"

int LnRazsiritevZbirke::PripraviPodatke(const T_ZJTNASTAVITVE* nastavitve, bool slovarIzZbirke) {
  // Nothing of an earlier load stays: its arrays are freed and its counts
  // forgotten, and each record is cleared as the look-ups write it.
  LnZbirka0::SprostiPogosteBesede();

  LnZbirka2* zbirka = new (std::nothrow)
      LnZbirka2(nastavitve, 0, 0, LnPogosteBesede, LnPogostePrve(), LnPogosteStevilo(),
                LnPogosteAnalize(), nullptr, LnSlikaZbirke(), LnVelikostSlikeZbirke());
  if (!zbirka) return -1;
  if (zbirka->Stanje() != 0) {
    delete zbirka;
    return -1;
  }
  zbirka->Povezi(LnPrviSlovar(), LnDrugiSlovar(), LnTabelaOznak, LnZaklepOznak());
  if (zbirka->PripraviPogosteBesede(LnPogosteBesede, LnPogostePrve(), LnPogosteStevilo(),
                                    LnPogosteAnalize()) != 0) {
    delete zbirka;
    LnZbirka0::SprostiPogosteBesede();
    return -1;
  }
  // The shipped dictionary from its ".TXT" files unless it came from the
  // lexicon file, then the user's ".DIC" files, their keys resolved by the
  // temporary lexicon. A dictionary that does not load never stops the
  // library.
  LnZbirkaSlovarjem vprasana(zbirka, zbirka->IzvorniJezik(), zbirka->CiljniJezik());
  LnPreberiUporabniskeSlovarje(nastavitve, &vprasana, slovarIzZbirke);
  zbirka->PripraviKoncnice(LnKoncniceSL);
  delete zbirka;
  return 0;
}

void LnRazsiritevZbirke::Sprosti() {
  // The release empties the dictionaries itself (SprostiSlovarje).
  LnZbirka0::SprostiPogosteBesede();
}

LnRazsiritevNalaganja* LnRazsiritevZbirk() {
  static LnRazsiritevZbirke razsiritev;
  return &razsiritev;
}
