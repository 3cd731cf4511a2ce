// The lexicon classes' part of the load at the library's start: the
// temporary lexicon that fills the frequent-word cache and prepares the
// ending table, and the release of that cache at the stop.
#include <new>

#include "language/lexicon.h"
#include "language/lexicon_load.h"
#include "language/tag_lock.h"
#include "language/tag_table.h"

int LnRazsiritevZbirke::PripraviPodatke(const T_ZJTNASTAVITVE* nastavitve, bool slovarIzZbirke) {
  (void)slovarIzZbirke;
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
  // The user dictionaries are wired and loaded here (the shipped one from
  // its ".TXT" files unless it came from the lexicon file, then the user's
  // ".DIC" files): wired to the user dictionaries when they land.
  zbirka->Povezi(nullptr, nullptr, LnTabelaOznak, LnZaklepOznak());
  if (zbirka->PripraviPogosteBesede(LnPogosteBesede, LnPogostePrve(), LnPogosteStevilo(),
                                    LnPogosteAnalize()) != 0) {
    delete zbirka;
    LnZbirka0::SprostiPogosteBesede();
    return -1;
  }
  zbirka->PripraviKoncnice(LnKoncniceSL);
  delete zbirka;
  return 0;
}

void LnRazsiritevZbirke::Sprosti() {
  // The user dictionaries are emptied here: wired to the user dictionaries
  // when they land.
  LnZbirka0::SprostiPogosteBesede();
}

LnRazsiritevNalaganja* LnRazsiritevZbirk() {
  static LnRazsiritevZbirke razsiritev;
  return &razsiritev;
}
