// Paradigms: inflected forms of inflection tables, compounds and phrases,
// all forms of a table, pair lists, component lists of phrases, and the
// paradigm of a lemma through the lemma trie.
#include <cstring>

#include "language/common/character_helpers.h"
#include "language/common/general_heap.h"
#include "language/lexicon/lexicon.h"
#include "language/lexicon/lexicon_internal.h"
#include "language/lexicon/lexicon_keys.h"
#include "language/lexicon/tag_table.h"

namespace {

bool JeStevka(char c) { return c >= '0' && c <= '9'; }

// A pattern as 19 characters and a NUL: "-" where it ends early, all "-"
// for none.
void DopolniVzorec(const char* vzorec, char* cilj) {
  std::size_t i = 0;
  if (vzorec)
    for (; i < LN_DOLZINA_OZNAKE && vzorec[i]; ++i) cilj[i] = vzorec[i];
  for (; i < LN_DOLZINA_OZNAKE; ++i) cilj[i] = '-';
  cilj[LN_DOLZINA_OZNAKE] = 0;
}

// A pattern letter "-" or a digit takes any letter; any other must equal the
// tag's, or the tag leaves the position open.
bool UstrezaMesto(char oznaka, char vzorec) {
  // The pattern side wins first: "-" or a digit accepts anything, while a tag "-" accepts any
  // pattern letter.
  return vzorec == '-' || JeStevka(vzorec) || vzorec == oznaka || oznaka == '-';
}

// DajObliko's fit: besides the positions, a tag with a mark at 18 fits only
// a pattern with the same mark.
bool UstrezaObliki(const char* oznaka, const char* vzorec) {
  // Position 18 is stricter here: a tag with "x" there is refused by a pattern with "-" there,
  // which UstrezaOblikam would accept.
  if (oznaka[18] != '-' && oznaka[18] != vzorec[18]) return false;
  for (std::size_t i = 0; i < LN_DOLZINA_OZNAKE; ++i) {
    if (!UstrezaMesto(oznaka[i], vzorec[i])) return false;
  }
  return true;
}

bool UstrezaOblikam(const char* oznaka, const char* vzorec) {
  for (std::size_t i = 0; i < LN_DOLZINA_OZNAKE; ++i) {
    if (!UstrezaMesto(oznaka[i], vzorec[i])) return false;
  }
  return true;
}

// The form suffix of one group: characters of 7 bits (a NUL ends the form,
// its remaining bytes are passed over), the byte with bit 7 the last. The
// form stays within the paradigm buffer; false for a longer one or a read
// that fails.
bool BeriPripono(LnBralnikZbirke& b, char* oblika, std::size_t& dolzina) {
  bool konec = false;
  for (std::size_t i = 0; i < LN_VELIKOST_PARADIGME; ++i) {
    // Each byte is unscrambled with key C; bit 7 marks the last byte, and the low seven bits are
    // the character.
    const BYTE c = b.U8() ^ LN_KLJUC_C;
    if (!b.VRedu()) return false;
    const char znak = static_cast<char>(c & 0x7F);
    if (znak == 0) {
      konec = true;
    } else if (!konec) {
      // One byte is kept free for the NUL written at the end.
      if (dolzina + 1 >= LN_VELIKOST_PARADIGME) return false;
      oblika[dolzina++] = znak;
    }
    if (c & LN_PRIPONA_KONEC) {
      oblika[dolzina] = 0;
      return true;
    }
  }
  // A suffix with no end byte within LN_VELIKOST_PARADIGME bytes is refused.
  return false;
}

// A part of a compound while its form is made.
struct T_DEL {
  DWORD paradigma;
  DWORD velikaZacetnica;
  char predloga[LN_REZA_OZNAKE];
};

// Every digit d of the templates becomes the letter.
void Vezi(char d, char crka, char* predloga, T_DEL* deli, std::size_t stevilo) {
  for (std::size_t i = 0; i < LN_DOLZINA_OZNAKE; ++i) {
    // The compound's own template and each part's template are rewritten together, so a binding
    // made from one part reaches all the others.
    if (predloga[i] == d) predloga[i] = crka;
  }
  for (std::size_t k = 0; k < stevilo; ++k) {
    for (std::size_t i = 0; i < LN_DOLZINA_OZNAKE; ++i) {
      if (deli[k].predloga[i] == d) deli[k].predloga[i] = crka;
    }
  }
}

class Deli {
 public:
  explicit Deli(std::size_t n)
      : m_Deli(static_cast<T_DEL*>(ln::DodeliPrazno(n, sizeof(T_DEL)))) {}
  ~Deli() { ln::Sprosti(m_Deli); }
  Deli(const Deli&) = delete;
  Deli& operator=(const Deli&) = delete;
  T_DEL* Podatki() { return m_Deli; }

 private:
  T_DEL* m_Deli;
};

}  // namespace

const char* LnZbirka2::DajObliko(DWORD paradigma, const char* vzorec, DWORD* oznaka) {
  return Oblika(paradigma, vzorec, oznaka, 0);
}

const char* LnZbirka2::Oblika(DWORD paradigma, const char* vzorec, DWORD* oznaka, int globina) {
  if (oznaka) *oznaka = 0;
  // Guessed paradigms are never read from the file, and globina bounds the recursion through
  // compounds and phrases.
  if (paradigma == 0 || (paradigma & LN_GESLO_UGIBANO) || globina > kNajglobljaOblika) {
    return nullptr;
  }
  LnBralnikZbirke b(m_Datoteka, Polozaj(LN_ODDELEK_PARADIGME, paradigma));
  const BYTE vrsta = b.U8();
  const BYTE l = b.U8();
  char lema[256];
  if (!b.Beri(lema, l)) return nullptr;
  // The lemma is stored scrambled with key A, at most 255 bytes, so lema[256] always fits its NUL.
  PremesajSKljucem(reinterpret_cast<BYTE*>(lema), l, LN_KLJUC_A);
  lema[l] = 0;
  // The result lives in m_Paradigma, so the next call overwrites it; callers copy it before
  // calling again.
  auto Lema = [&]() {
    LnKopirajOmejeno(m_Paradigma, sizeof m_Paradigma, lema);
    return m_Paradigma;
  };
  // With no pattern the lemma itself is the answer, which PoisciParadigmo uses to compare
  // candidates.
  if (!vzorec) return Lema();
  char v[LN_REZA_OZNAKE];
  DopolniVzorec(vzorec, v);

  switch (vrsta) {
    case LN_PARADIGMA_TABELA: {
      char oblika[LN_VELIKOST_PARADIGME];
      std::size_t dolzina = std::strlen(lema);
      std::memcpy(oblika, lema, dolzina + 1);
      // Each group holds a tag count (0 ends the table), a keep length, a suffix and the tags; the
      // form is the previous one cut to the keep length plus the suffix. Lemma "miza", keep 3 and
      // suffix "e" give "mize"; a keep length of 3 and suffix "i" next give "mizi".
      for (;;) {
        const BYTE oznak = b.U8();
        if (!b.VRedu() || oznak == 0) return nullptr;
        const BYTE ohrani = b.U8();
        // The keep length can only shorten the form; a larger one keeps its current length.
        if (ohrani < dolzina) dolzina = ohrani;
        if (!BeriPripono(b, oblika, dolzina)) return nullptr;
        for (BYTE i = 0; i < oznak; ++i) {
          const DWORD o = b.U32();
          if (!b.VRedu()) return nullptr;
          char t[LN_REZA_OZNAKE];
          KopirajOznako(o, t);
          // The first tag that fits wins, and its number goes to *oznaka.
          if (UstrezaObliki(t, v)) {
            if (oznaka) *oznaka = o;
            std::memcpy(m_Paradigma, oblika, dolzina + 1);
            return m_Paradigma;
          }
        }
      }
    }

    case LN_PARADIGMA_SESTAVLJENKA: {
      const BYTE stevilo = b.U8();
      char predloga[LN_REZA_OZNAKE];
      KopirajOznako(b.U32(), predloga);
      if (!b.VRedu()) return nullptr;
      if (stevilo == 0) return Lema();
      Deli hramba(stevilo);
      T_DEL* deli = hramba.Podatki();
      if (!deli) return nullptr;
      for (BYTE k = 0; k < stevilo; ++k) {
        deli[k].paradigma = b.U32();
        deli[k].velikaZacetnica = b.U32();
        KopirajOznako(b.U32(), deli[k].predloga);
      }
      if (!b.VRedu()) return nullptr;

      // The pattern binds the template's variables; a letter it contradicts
      // means no form.
      for (std::size_t i = 0; i < LN_DOLZINA_OZNAKE; ++i) {
        const char p = v[i];
        if (p == '-' || JeStevka(p) || predloga[i] == p || predloga[i] == '-') continue;
        if (!JeStevka(predloga[i])) return nullptr;
        Vezi(predloga[i], p, predloga, deli, stevilo);
      }

      // The parts from the last to the first; each binds what its form's tag
      // tells for the parts before it.
      char besedilo[LN_VELIKOST_PARADIGME] = "";
      std::size_t dolzina = 0;
      for (std::size_t k = stevilo; k-- > 0;) {
        // Each part is built with its own bound template; the letters of its resulting tag then
        // bind that template's digits, which fixes the parts before it and the compound's tag.
        DWORD o;
        const char* f = Oblika(deli[k].paradigma, deli[k].predloga, &o, globina + 1);
        if (!f) return nullptr;
        char t[LN_REZA_OZNAKE];
        KopirajOznako(o, t);
        for (std::size_t i = 0; i < LN_DOLZINA_OZNAKE; ++i) {
          const char d = deli[k].predloga[i];
          if (JeStevka(d) && t[i] != '-') Vezi(d, t[i], predloga, deli, stevilo);
        }
        // A leading "=" of a part's form is left out of the compound.
        if (*f == '=') ++f;
        const std::size_t d = std::strlen(f);
        const std::size_t locilo = dolzina ? 1 : 0;
        if (d + locilo + dolzina + 1 > sizeof besedilo) return nullptr;
        // The new part is put in front, with one blank before the text already built, after the
        // size check keeps everything and its NUL within besedilo.
        std::memmove(besedilo + d + locilo, besedilo, dolzina + 1);
        std::memcpy(besedilo, f, d);
        if (locilo) besedilo[d] = ' ';
        dolzina += d + locilo;
        // The capital flag is applied while this part is at the front of the text.
        if (deli[k].velikaZacetnica == 1) VelikaZacetnica(besedilo);
      }
      std::memcpy(m_Paradigma, besedilo, dolzina + 1);
      // *oznaka is what DodajOznako gives for the template with all bindings made.
      if (oznaka) *oznaka = DodajOznako(predloga);
      return m_Paradigma;
    }

    case LN_PARADIGMA_ZVEZA: {
      const DWORD zastavice = b.U32();
      const DWORD pregibna = b.U32();
      if (!b.VRedu()) return nullptr;
      // A phrase whose inflected word has no paradigm, or a guessed one, is given as its lemma.
      if (pregibna == 0 || (pregibna & LN_GESLO_UGIBANO)) return Lema();
      LnBralnikZbirke p(m_Datoteka, Polozaj(LN_ODDELEK_PARADIGME, pregibna));
      const BYTE vrstaPregibne = p.U8();
      if (!p.VRedu() ||
          (vrstaPregibne != LN_PARADIGMA_TABELA && vrstaPregibne != LN_PARADIGMA_PARI)) {
        return Lema();
      }
      if (v[0] == 'P' || (zastavice & 0x1000)) return Lema();
      const char* f = nullptr;
      if (vrstaPregibne == LN_PARADIGMA_TABELA) {
        f = Oblika(pregibna, v, oznaka, globina + 1);
      } else {
        DWORD prve[LN_NAJVEC_KOMPONENT], druge[LN_NAJVEC_KOMPONENT];
        // For a pair list, the first pair's first paradigm gives the form.
        if (DajPare(pregibna, prve, druge) > 0) f = Oblika(prve[0], v, oznaka, globina + 1);
      }
      if (!f) return v[8] == 'd' ? nullptr : Lema();
      // The rest of the phrase follows the inflected word.
      char oblika[LN_VELIKOST_PARADIGME];
      // Copied because f points into m_Paradigma, which is written again below.
      LnKopirajOmejeno(oblika, sizeof oblika, f);
      const char* presledek = std::strchr(lema, ' ');
      // The lemma's text from its first blank follows the form unless the form already equals that
      // rest: lemma "dober dan" with form "dobrega" gives "dobrega dan".
      if (presledek && std::strcmp(oblika, presledek + 1) != 0) {
        const std::size_t d = std::strlen(oblika);
        const std::size_t r = std::strlen(presledek);
        if (d + r + 1 > sizeof oblika) return nullptr;
        std::memcpy(oblika + d, presledek, r + 1);
      }
      std::memcpy(m_Paradigma, oblika, std::strlen(oblika) + 1);
      return m_Paradigma;
    }

    default:
      return Lema();
  }
}

std::int32_t LnZbirka2::DajOblike(DWORD paradigma, const char* vzorec, char* besedilo,
                                  std::int32_t velikost, DWORD* oznake, std::int32_t prostor) {
  // The results are 0 for at least one form, -1 for none, -2 when besedilo is full, -4 for no
  // table paradigm, and -5 when the tag array is missing or full.
  if (paradigma == 0 || (paradigma & LN_GESLO_UGIBANO)) return -4;
  LnBralnikZbirke b(m_Datoteka, Polozaj(LN_ODDELEK_PARADIGME, paradigma));
  const BYTE vrsta = b.U8();
  const BYTE l = b.U8();
  char oblika[LN_VELIKOST_PARADIGME];
  if (!b.Beri(oblika, l) || vrsta != LN_PARADIGMA_TABELA) return -4;
  PremesajSKljucem(reinterpret_cast<BYTE*>(oblika), l, LN_KLJUC_A);
  oblika[l] = 0;
  char v[LN_REZA_OZNAKE];
  DopolniVzorec(vzorec, v);

  // Forms go into besedilo one after another, each ending in NUL, with one more NUL after the
  // last; a null or non-positive buffer has no capacity, so any match gives -2.
  const std::size_t kapaciteta = besedilo && velikost > 0 ? static_cast<std::size_t>(velikost) : 0;
  std::size_t uporabljeno = 0;
  std::int32_t najdenih = 0;
  std::size_t dolzina = std::strlen(oblika);
  // A table cut off by the file's end ends there.
  for (;;) {
    const BYTE oznak = b.U8();
    if (!b.VRedu() || oznak == 0) break;
    const BYTE ohrani = b.U8();
    if (ohrani < dolzina) dolzina = ohrani;
    if (!BeriPripono(b, oblika, dolzina)) break;
    for (BYTE i = 0; i < oznak; ++i) {
      const DWORD o = b.U32();
      // This break leaves only the loop over tags; the next count read then fails and ends the
      // table.
      if (!b.VRedu()) break;
      char t[LN_REZA_OZNAKE];
      KopirajOznako(o, t);
      if (!UstrezaOblikam(t, v)) continue;
      // Room for the form, its NUL and the final NUL is checked before the tag room. With velikost
      // 10 and two-letter forms, three fit (9 bytes) and a fourth gives -2.
      if (uporabljeno + dolzina + 1 >= kapaciteta) return -2;
      if (!oznake || najdenih >= prostor) return -5;
      std::memcpy(besedilo + uporabljeno, oblika, dolzina + 1);
      uporabljeno += dolzina + 1;
      oznake[najdenih++] = o;
    }
  }
  if (kapaciteta) besedilo[uporabljeno] = 0;
  return najdenih ? 0 : -1;
}

std::int32_t LnZbirka2::DajPare(DWORD paradigma, DWORD* prve, DWORD* druge) {
  if (paradigma == 0 || (paradigma & LN_GESLO_UGIBANO)) return 0;
  LnBralnikZbirke b(m_Datoteka, Polozaj(LN_ODDELEK_PARADIGME, paradigma));
  if (b.U8() != LN_PARADIGMA_PARI || !b.VRedu()) return 0;
  // The lemma (a length byte and that many bytes) is passed over.
  b.Preskoci(b.U8());
  const BYTE n = b.U8();
  // At most LN_NAJVEC_KOMPONENT pairs are kept, so prve and druge need that many slots; further
  // pairs are not read.
  const std::size_t obdrzi = n < LN_NAJVEC_KOMPONENT ? n : LN_NAJVEC_KOMPONENT;
  for (std::size_t i = 0; i < obdrzi; ++i) {
    const DWORD p = b.U32();
    const DWORD d = b.U32();
    if (prve) prve[i] = p;
    if (druge) druge[i] = d;
  }
  // Any failed read makes the whole result 0, even though the arrays may already be partly
  // written.
  return b.VRedu() ? static_cast<std::int32_t>(obdrzi) : 0;
}

std::int32_t LnZbirka2::DajParePregibanja(DWORD paradigma, DWORD* vrednosti, BYTE* bajti,
                                          std::int32_t prostor) {
  if (paradigma == 0 || (paradigma & LN_GESLO_UGIBANO)) return 0;
  LnBralnikZbirke b(m_Datoteka, Polozaj(LN_ODDELEK_PARADIGME, paradigma));
  if (b.U8() != LN_PARADIGMA_TABELA || !b.VRedu()) return 0;
  // The lemma is passed over, and then one group of the table, if its tag count is nonzero; the
  // count byte read next follows that group.
  b.Preskoci(b.U8());
  const BYTE oznak = b.U8();
  if (oznak != 0) {
    b.Preskoci(1);
    char oblika[LN_VELIKOST_PARADIGME];
    std::size_t dolzina = 0;
    if (!BeriPripono(b, oblika, dolzina)) return 0;
    b.Preskoci(4ull * oznak);
  }
  const BYTE m = b.U8();
  // At most prostor entries are read, each a byte and a u32; a prostor of 0 or less reads none.
  const std::size_t obdrzi = prostor <= 0 ? 0 : m < prostor ? m : static_cast<std::size_t>(prostor);
  for (std::size_t i = 0; i < obdrzi; ++i) {
    const BYTE a = b.U8();
    const DWORD w = b.U32();
    if (bajti) bajti[i] = a;
    if (vrednosti) vrednosti[i] = w;
  }
  return b.VRedu() ? static_cast<std::int32_t>(obdrzi) : 0;
}

std::int32_t LnZbirka2::DajVladanje(DWORD paradigma, T_LNVLADANJE* vladanje) {
  if (paradigma == 0 || (paradigma & LN_GESLO_UGIBANO)) return -1;
  LnBralnikZbirke b(m_Datoteka, Polozaj(LN_ODDELEK_PARADIGME, paradigma));
  if (b.U8() != LN_PARADIGMA_ZVEZA || !b.VRedu()) return -1;
  // With no record to fill, 0 only confirms that the paradigm is a phrase.
  if (!vladanje) return 0;
  b.Preskoci(b.U8());
  if (!b.VRedu()) return -1;
  // BeriVladanje reads from the position right after the lemma.
  return BeriVladanje(b.Polozaj(), vladanje) ? 0 : -1;
}

DWORD LnZbirka2::PoisciParadigmo(const char* lema, char kategorija) {
  if (!lema) return 0;
  const std::size_t dolzina = strnlen(lema, 510);
  const int stevilka = KategorijaOznake(kategorija);
  if (dolzina >= 510 || stevilka < 1) return 0;
  // The key is the category number byte followed by the lemma, at most 1 + 509 bytes.
  BYTE kljuc[511];
  kljuc[0] = static_cast<BYTE>(stevilka);
  std::memcpy(kljuc + 1, lema, dolzina);
  const std::size_t n = dolzina + 1;

  std::uint64_t vozel = 0;
  std::size_t i = 0;
  BYTE zastavice;
  std::uint64_t kandidati;
  for (;;) {
    // Each trie node starts with a flags byte; with the child bit, 16 u32 child offsets follow,
    // chosen by the low four bits of the next key byte.
    LnBralnikZbirke b(m_Datoteka, Polozaj(LN_ODDELEK_LEME, vozel));
    zastavice = b.U8();
    if (!b.VRedu()) return 0;
    if (!(zastavice & LN_LEMA_OTROCI)) {
      // A node without children holds its candidates right after the flags, even with key bytes
      // left over, so candidates are checked by their lemma below.
      kandidati = b.Polozaj();
      break;
    }
    if (i == n) {
      // When the key ends at a node with children, its candidates follow the child table.
      kandidati = b.Polozaj() + 4ull * LN_OTROCI_LEME;
      break;
    }
    b.Preskoci(4ull * (kljuc[i] & 0x0F));
    const DWORD otrok = b.U32();
    // A zero child offset means no lemma with this key.
    if (!b.VRedu() || otrok == 0) return 0;
    vozel = otrok;
    ++i;
  }

  DWORD seznam[LN_LEMA_STEVILO];
  // At most 127 candidates, which seznam holds.
  const std::size_t stevilo = zastavice & LN_LEMA_STEVILO;
  LnBralnikZbirke b(m_Datoteka, kandidati);
  for (std::size_t k = 0; k < stevilo; ++k) seznam[k] = b.U32();
  if (!b.VRedu()) return 0;

  for (std::size_t k = 0; k < stevilo; ++k) {
    // Only the four low bits of each key byte steer the walk, so different lemmas share nodes; the
    // candidate's own lemma must match exactly.
    const char* l = DajObliko(seznam[k], nullptr, nullptr);
    if (!l || std::strcmp(l, lema) != 0) continue;
    // Homographs of the auxiliary verbs: the paradigm that has their forms.
    const char* vzorec = nullptr;
    const char* oblika = nullptr;
    if (m_CiljniJezik == 0 && std::strcmp(lema, "biti") == 0) {
      vzorec = "Gpppte-------------";
      oblika = "bo";
    } else if (m_CiljniJezik == 2 && std::strcmp(lema, "be") == 0) {
      vzorec = "Gpn----------------";
      oblika = "be";
    } else if (m_CiljniJezik == 2 && std::strcmp(lema, "can") == 0) {
      vzorec = "Gnpsde--n----------";
      oblika = "can";
    }
    if (vzorec) {
      const char* f = DajObliko(seznam[k], vzorec, nullptr);
      if (!f || std::strcmp(f, oblika) != 0) continue;
    }
    return seznam[k];
  }
  return 0;
}
