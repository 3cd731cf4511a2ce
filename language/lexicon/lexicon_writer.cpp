/*
 * Builds the lexicon data file from a T_ZLZVSEBINA. LnPisecZbirke::Sestavi and ZapisiDatoteko each
 * make an LnGradnikZbirke, whose Pripravi runs the same section writers twice. The first pass only
 * counts bytes, registers every tag and notes each record's offset in the writer's vectors. The
 * second pass writes the bytes, with references taken from those offsets. The tag block and the
 * header with its section offsets are then built, and Izdaj hands the header, the tag block, the
 * sections in kVrstniRed order and the compiled dictionary to a callback. Only the first error of
 * a build is kept, in the writer's m_Napaka.
 */
#include "language/lexicon/lexicon_writer.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <unordered_map>

#include "base/file.h"
#include "language/lexicon/lexicon_file.h"
#include "language/lexicon/lexicon_keys.h"
#include "language/lexicon/tag_table.h"
#include "language/lexicon/user_dictionaries.h"

namespace {

// A growing section. The first pass only counts: sizes never depend on
// what is written, and the section is then reserved at its full size.
class Bajti {
 public:
  // In counting mode no byte is stored: Velikost returns the count, Vsebina stays empty and
  // PopraviU32 does nothing.
  explicit Bajti(bool samoStej = false) : m_SamoStej(samoStej) {}
  void Rezerviraj(std::size_t n) { m_B.reserve(n); }
  void U8(BYTE v) {
    if (m_SamoStej) {
      ++m_Stevec;
    } else {
      m_B.push_back(v);
    }
  }
  // Takes a DWORD but writes only its low 16 bits, low byte first.
  void U16(DWORD v) {
    U8(static_cast<BYTE>(v));
    U8(static_cast<BYTE>(v >> 8));
  }
  void U32(DWORD v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<BYTE>(v >> (8 * i)));
  }
  void Surovo(const void* p, std::size_t n) {
    if (m_SamoStej) {
      m_Stevec += n;
      return;
    }
    const BYTE* b = static_cast<const BYTE*>(p);
    m_B.insert(m_B.end(), b, b + n);
  }
  // Bytes combined with a key byte.
  void Premesano(std::string_view s, BYTE kljuc) {
    if (m_SamoStej) {
      m_Stevec += s.size();
      return;
    }
    for (char c : s) m_B.push_back(static_cast<BYTE>(c) ^ kljuc);
  }
  // Overwrites four bytes that were already written, low byte first. It serves to patch child
  // tables once a child's offset is known, so `na` must lie at least four bytes before the end.
  void PopraviU32(std::size_t na, DWORD v) {
    if (m_SamoStej) return;
    for (int i = 0; i < 4; ++i) m_B[na + i] = static_cast<BYTE>(v >> (8 * i));
  }
  std::size_t Velikost() const { return m_SamoStej ? m_Stevec : m_B.size(); }
  const std::vector<BYTE>& Vsebina() const { return m_B; }

 private:
  bool m_SamoStej = false;
  std::size_t m_Stevec = 0;
  std::vector<BYTE> m_B;
};

// The sections after the tag block, in the file's order (the compiled
// dictionary, when there is one, comes last).
constexpr int kVrstniRed[] = {LN_ODDELEK_BESEDILA,  LN_ODDELEK_ZNACILKE,   LN_ODDELEK_PARADIGME,
                              LN_ODDELEK_GESLA,     LN_ODDELEK_BESEDE,     LN_ODDELEK_LEME,
                              LN_ODDELEK_VREDNOSTI, LN_ODDELEK_REZERVIRANO};

// A word form of the trie: its codes (1 to 42, one char each) and its
// analyses.
struct Vnos {
  // Each char holds one code; the trie's depth counts these codes, not the letters of the form.
  std::string kode;
  std::vector<const T_ZLZANALIZA*> analize;
  BYTE Koda(std::size_t i) const { return static_cast<BYTE>(kode[i]); }
};

// Tags by their padded text, found by any string_view without a copy.
struct HashBesedila {
  using is_transparent = void;
  // Together with std::equal_to<> on the map, lets a string_view be looked up without building a
  // std::string.
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
};

// A key of the lemma trie as the walk sees it: the low four bits of each
// key byte.
struct KljucLeme {
  // The first nibble is the category from KategorijaOznake, followed by the low nibble of each
  // lemma byte.
  std::vector<BYTE> polbajti;
  int paradigma;
};

// The padded text in a buffer of LN_DOLZINA_OZNAKE characters.
std::string_view Dopolnjena(std::string_view oznaka, char* medpomnilnik) {
  // The text is cut at LN_DOLZINA_OZNAKE characters or at its first NUL, whichever comes first,
  // and then padded with '-' to exactly LN_DOLZINA_OZNAKE. For example, "Ncm" becomes "Ncm"
  // followed by dashes.
  std::size_t n = std::min(oznaka.size(), LN_DOLZINA_OZNAKE);
  const std::size_t nul = oznaka.substr(0, n).find('\0');
  if (nul != std::string_view::npos) n = nul;
  std::memcpy(medpomnilnik, oznaka.data(), n);
  std::memset(medpomnilnik + n, '-', LN_DOLZINA_OZNAKE - n);
  return {medpomnilnik, LN_DOLZINA_OZNAKE};
}

// Gives the same text as the buffer overload, so LnPisecZbirke::Oznaka finds the tags that the
// builder stored.
std::string Dopolnjena(std::string_view oznaka) {
  std::string s(oznaka.substr(0, std::min(oznaka.size(), LN_DOLZINA_OZNAKE)));
  const std::size_t nul = s.find('\0');
  if (nul != std::string::npos) s.resize(nul);
  s.resize(LN_DOLZINA_OZNAKE, '-');
  return s;
}

}  // namespace

// Lays the file out in two passes over the same code: the first fixes every
// record's offset and the tag table (references are written as 0), the
// second writes the references. Sizes never depend on referenced values.
class LnGradnikZbirke {
 public:
  LnGradnikZbirke(LnPisecZbirke& pisec, const T_ZLZVSEBINA& v) : m_P(pisec), m_V(v) {}

  // Lays out every section; on failure the writer's results are cleared.
  bool Pripravi();
  // The whole file's size and its bytes, in pieces, after Pripravi.
  std::uint64_t Velikost() const { return m_Velikost; }
  bool Izdaj(const std::function<bool(const BYTE*, std::size_t)>& izdaj);

 private:
  // Always returns false, so a caller can write `return Napaka(...)`. A later message never
  // replaces an earlier one.
  bool Napaka(std::string besedilo) {
    if (m_P.m_Napaka.empty()) m_P.m_Napaka = std::move(besedilo);
    return false;
  }

  bool Sestavi();
  bool Prehod();
  bool PripraviBesede();
  bool PripraviLeme();

  bool Besedila(Bajti& b);
  bool Znacilke(Bajti& b);
  bool Paradigme(Bajti& b);
  bool Gesla(Bajti& b);
  bool Izraz(Bajti& b, const T_ZLZIZRAZ& izraz);
  bool Komponente(Bajti& b, const std::vector<T_ZLZKOMPONENTA>& komponente);
  bool VozelBesed(Bajti& b, std::size_t od, std::size_t doo, std::size_t globina);
  bool ListBesed(Bajti& b, const Vnos& vnos, std::size_t globina);
  bool VozelLem(Bajti& b, std::size_t od, std::size_t doo, std::size_t globina);
  bool Slovar(Bajti& b, const T_ZLZSLOVAR& s);

  bool Besedilo(Bajti& b, std::string_view s, BYTE kljuc, const char* kaj);
  bool Stevec(Bajti& b, std::size_t n, std::size_t najvec, const char* kaj);

  // References: written as 0 in the first pass.
  bool Oznaka(std::string_view oznaka, DWORD* ref);
  bool Indeks(std::int64_t i, const std::vector<DWORD>& odmiki, std::size_t stevilo,
              const char* kaj, DWORD* ref);
  bool Vrednost(const T_ZLZVREDNOST& v, DWORD* ref);
  bool PisiOznako(Bajti& b, std::string_view oznaka) {
    DWORD r;
    if (!Oznaka(oznaka, &r)) return false;
    b.U32(r);
    return true;
  }
  bool PisiVrednost(Bajti& b, const T_ZLZVREDNOST& v) {
    DWORD r;
    if (!Vrednost(v, &r)) return false;
    b.U32(r);
    return true;
  }
  bool PisiGeslo(Bajti& b, int i) {
    DWORD r;
    if (!Indeks(i, m_P.m_Gesla, m_V.gesla.size(), "entry", &r)) return false;
    b.U32(r);
    return true;
  }
  bool PisiParadigmo(Bajti& b, int i) {
    DWORD r;
    if (!Indeks(i, m_P.m_Paradigme, m_V.paradigme.size(), "paradigm", &r)) return false;
    b.U32(r);
    return true;
  }
  bool PisiZnacilke(Bajti& b, const std::vector<int>& znacilke) {
    for (int z : znacilke) {
      DWORD r;
      if (!Indeks(z, m_P.m_Znacilke, m_V.znacilke.size(), "feature", &r)) return false;
      b.U32(r);
    }
    return true;
  }

  LnPisecZbirke& m_P;
  const T_ZLZVSEBINA& m_V;
  // Set only between the two passes of Sestavi. Indeks and Oznaka behave differently depending on
  // it.
  bool m_Pisi = false;  // the second pass
  // Maps a padded tag text to its reference. It outlives the first pass, so the second pass finds
  // every tag the first pass registered.
  std::unordered_map<std::string, DWORD, HashBesedila, std::equal_to<>> m_Reference;
  std::vector<Vnos> m_Besede;
  std::vector<KljucLeme> m_Leme;
  Bajti m_Oddelki[LN_STEVILO_ODDELKOV];
  // Each section's reserve for the second pass comes from these counts, which are filled at the
  // end of each pass.
  std::size_t m_Velikosti[LN_STEVILO_ODDELKOV] = {};  // of the first pass
  Bajti m_Glava;
  RPomDatoteka m_BlokOznak;
  std::uint64_t m_Velikost = 0;
};

// The length byte comes first, then the bytes combined with the key; anything over 255 bytes is
// refused, since its length would not fit the byte.
bool LnGradnikZbirke::Besedilo(Bajti& b, std::string_view s, BYTE kljuc, const char* kaj) {
  if (s.size() > 255) return Napaka(std::string(kaj) + " longer than 255 bytes: " + std::string(s));
  b.U8(static_cast<BYTE>(s.size()));
  b.Premesano(s, kljuc);
  return true;
}

// Whether one byte or two are written depends only on the limit, never on n. This keeps both
// passes the same size. A limit of 255 gives one byte; 0xFFFF or LN_NAJVEC_KOMPONENT above 255
// gives two.
bool LnGradnikZbirke::Stevec(Bajti& b, std::size_t n, std::size_t najvec, const char* kaj) {
  if (n > najvec) return Napaka(std::string("too many ") + kaj);
  if (najvec > 0xFF) {
    b.U16(static_cast<DWORD>(n));
  } else {
    b.U8(static_cast<BYTE>(n));
  }
  return true;
}

// A tag's reference is its index in the table times LN_REZA_OZNAKE, so the third tag registered
// gets 2 * LN_REZA_OZNAKE. New tags are only accepted in the first pass. In the second pass, an
// unknown tag is an error, because the table is already fixed.
bool LnGradnikZbirke::Oznaka(std::string_view oznaka, DWORD* ref) {
  char medpomnilnik[LN_DOLZINA_OZNAKE];
  const std::string_view o = Dopolnjena(oznaka, medpomnilnik);
  const auto najdena = m_Reference.find(o);
  if (najdena != m_Reference.end()) {
    *ref = najdena->second;
    return true;
  }
  if (m_Pisi) return Napaka("tag missed by the first pass: " + std::string(o));
  if (m_P.m_Oznake.size() >= LN_NAJVEC_OZNAK) return Napaka("more tags than the table holds");
  *ref = static_cast<DWORD>(m_P.m_Oznake.size() * LN_REZA_OZNAKE);
  m_Reference.emplace(std::string(o), *ref);
  m_P.m_Oznake.emplace_back(o);
  return true;
}

// A negative index means "none" and is written as 0. An index out of range fails in both passes.
// The real offset is read only in the second pass, once the first pass has filled `odmiki`.
bool LnGradnikZbirke::Indeks(std::int64_t i, const std::vector<DWORD>& odmiki, std::size_t stevilo,
                             const char* kaj, DWORD* ref) {
  *ref = 0;
  if (i < 0) return true;
  if (static_cast<std::size_t>(i) >= stevilo) {
    return Napaka(std::string(kaj) + " index out of range: " + std::to_string(i));
  }
  if (m_Pisi) *ref = odmiki[static_cast<std::size_t>(i)];
  return true;
}

// A number is written as it is. The other kinds become references: an offset into their section,
// or a tag's place in the table.
bool LnGradnikZbirke::Vrednost(const T_ZLZVREDNOST& v, DWORD* ref) {
  switch (v.vrsta) {
    case T_ZLZVREDNOST::Vrsta::Stevilo:
      *ref = static_cast<DWORD>(v.stevilo);
      return true;
    case T_ZLZVREDNOST::Vrsta::Geslo:
      return Indeks(v.stevilo, m_P.m_Gesla, m_V.gesla.size(), "entry", ref);
    case T_ZLZVREDNOST::Vrsta::Paradigma:
      return Indeks(v.stevilo, m_P.m_Paradigme, m_V.paradigme.size(), "paradigm", ref);
    case T_ZLZVREDNOST::Vrsta::Znacilka:
      return Indeks(v.stevilo, m_P.m_Znacilke, m_V.znacilke.size(), "feature", ref);
    case T_ZLZVREDNOST::Vrsta::Besedilo:
      return Indeks(v.stevilo, m_P.m_Besedila, m_V.besedila.size(), "text", ref);
    case T_ZLZVREDNOST::Vrsta::Oznaka:
      return Oznaka(v.oznaka, ref);
  }
  return Napaka("unknown kind of value");
}

// ---- sections ---------------------------------------------------------------

// Records that can be referred to never start at relative offset 0, which
// means "none": each such section begins with one zero byte.

bool LnGradnikZbirke::Besedila(Bajti& b) {
  // The offset is noted before the length byte, so a reference points at the length.
  b.U8(0);
  for (std::size_t i = 0; i < m_V.besedila.size(); ++i) {
    m_P.m_Besedila[i] = static_cast<DWORD>(b.Velikost());
    if (!Besedilo(b, m_V.besedila[i], LN_KLJUC_B, "text")) return false;
  }
  return true;
}

// Layout: b0, u1, b5, u6, u10, then u14 only under LN_ZLZ_SESTO_POLJE_ZNACILK. Then come the pair
// count and the list count, the list values, the first of every pair, the second of every pair,
// and a text only under LN_ZLZ_ZNACILKE_Z_BESEDILOM. Both flags come from the content, so the
// reader must see the same flags in the header.
bool LnGradnikZbirke::Znacilke(Bajti& b) {
  b.U8(0);
  for (std::size_t i = 0; i < m_V.znacilke.size(); ++i) {
    const T_ZLZZNACILKA& z = m_V.znacilke[i];
    m_P.m_Znacilke[i] = static_cast<DWORD>(b.Velikost());
    b.U8(z.b0);
    if (!PisiVrednost(b, z.u1)) return false;
    b.U8(z.b5);
    if (!PisiVrednost(b, z.u6) || !PisiVrednost(b, z.u10)) return false;
    if ((m_V.zastavice & LN_ZLZ_SESTO_POLJE_ZNACILK) && !PisiVrednost(b, z.u14)) return false;
    if (!Stevec(b, z.pari.size(), 255, "pairs in a feature") ||
        !Stevec(b, z.seznam.size(), 255, "values in a feature")) {
      return false;
    }
    for (const T_ZLZVREDNOST& v : z.seznam) {
      if (!PisiVrednost(b, v)) return false;
    }
    for (const T_ZLZPAR& p : z.pari) {
      if (!PisiVrednost(b, p.prva)) return false;
    }
    for (const T_ZLZPAR& p : z.pari) {
      if (!PisiVrednost(b, p.druga)) return false;
    }
    if ((m_V.zastavice & LN_ZLZ_ZNACILKE_Z_BESEDILOM) &&
        !Besedilo(b, z.besedilo, LN_KLJUC_D, "feature text")) {
      return false;
    }
  }
  return true;
}

// The count takes two bytes when LN_NAJVEC_KOMPONENT is above 255. Each component is then written
// as two bytes and three values.
bool LnGradnikZbirke::Komponente(Bajti& b, const std::vector<T_ZLZKOMPONENTA>& komponente) {
  if (!Stevec(b, komponente.size(), LN_NAJVEC_KOMPONENT, "components")) return false;
  for (const T_ZLZKOMPONENTA& k : komponente) {
    b.U8(k.a);
    b.U8(k.b);
    if (!PisiVrednost(b, k.c) || !PisiVrednost(b, k.d) || !PisiVrednost(b, k.e)) return false;
  }
  return true;
}

// Each paradigm begins with its kind byte and its lemma; the kind decides what follows.
bool LnGradnikZbirke::Paradigme(Bajti& b) {
  b.U8(0);
  for (std::size_t i = 0; i < m_V.paradigme.size(); ++i) {
    const T_ZLZPARADIGMA& p = m_V.paradigme[i];
    m_P.m_Paradigme[i] = static_cast<DWORD>(b.Velikost());
    b.U8(p.vrsta);
    if (!Besedilo(b, p.lema, LN_KLJUC_A, "lemma")) return false;
    switch (p.vrsta) {
      case LN_PARADIGMA_TABELA:
        for (const T_ZLZOBLIKA& o : p.oblike) {
          // A form with no tags is refused because a 0 count byte is what ends the form list.
          if (o.oznake.empty()) return Napaka("a form without tags in " + p.lema);
          if (!Stevec(b, o.oznake.size(), 255, "tags of a form")) return false;
          b.U8(o.ohrani);
          // The last byte carries bit 7; an empty suffix is a lone NUL
          // character, which ends the text built so far.
          if (o.pripona.empty()) b.U8(LN_PRIPONA_KONEC ^ LN_KLJUC_C);
          for (std::size_t j = 0; j < o.pripona.size(); ++j) {
            const BYTE c = static_cast<BYTE>(o.pripona[j]);
            // Bit 7 marks the last suffix byte, so every character must be between 1 and 0x7F.
            if (c == 0 || c > 0x7F) return Napaka("a suffix character outside 7 bits in " + p.lema);
            const BYTE konec = j + 1 == o.pripona.size() ? LN_PRIPONA_KONEC : 0;
            b.U8(static_cast<BYTE>(c | konec) ^ LN_KLJUC_C);
          }
          for (const std::string& oznaka : o.oznake) {
            if (!PisiOznako(b, oznaka)) return false;
          }
        }
        // This byte closes the form list of a table paradigm.
        b.U8(0);
        break;
      case LN_PARADIGMA_SESTAVLJENKA:
        if (!Stevec(b, p.deli.size(), 255, "parts of a compound") || !PisiOznako(b, p.predloga)) {
          return false;
        }
        for (const T_ZLZDELSESTAVLJENKE& d : p.deli) {
          if (!PisiParadigmo(b, d.paradigma)) return false;
          b.U32(d.velikaZacetnica);
          if (!PisiOznako(b, d.predloga)) return false;
        }
        break;
      case LN_PARADIGMA_PARI:
        if (!Stevec(b, p.pari.size(), 255, "pairs of a paradigm")) return false;
        for (const T_ZLZPAR& par : p.pari) {
          if (!PisiVrednost(b, par.prva) || !PisiVrednost(b, par.druga)) return false;
        }
        break;
      case LN_PARADIGMA_ZVEZA:
        b.U32(p.zastavice);
        if (!PisiParadigmo(b, p.pregibnaParadigma) || !Komponente(b, p.komponente)) return false;
        break;
      default:
        // Other kinds hold only their lemma.
        break;
    }
  }
  return true;
}

// Layout: the expression's entry, then one byte holding the word count with the variant flag
// added, the pattern tag and the features. Each word follows as entry, capital flag and pattern,
// then optionally the variants. At least one word is required, so the count is never 0.
bool LnGradnikZbirke::Izraz(Bajti& b, const T_ZLZIZRAZ& izraz) {
  if (!PisiGeslo(b, izraz.izraz)) return false;
  if (izraz.besede.empty() || izraz.besede.size() > LN_NAJVEC_BESED_IZRAZA) {
    return Napaka("an expression needs 1 to 40 words");
  }
  b.U8(static_cast<BYTE>(izraz.besede.size() | (izraz.variante.empty() ? 0 : LN_IZRAZ_VARIANTE)));
  if (!PisiOznako(b, izraz.predloga) ||
      !Stevec(b, izraz.znacilke.size(), 255, "features of an expression") ||
      !PisiZnacilke(b, izraz.znacilke)) {
    return false;
  }
  for (const T_ZLZBESEDAIZRAZA& beseda : izraz.besede) {
    if (!PisiGeslo(b, beseda.geslo)) return false;
    b.U32(beseda.velikaZacetnica);
    if (!PisiOznako(b, beseda.vzorec)) return false;
  }
  if (!izraz.variante.empty()) {
    if (!Stevec(b, izraz.variante.size(), 255, "variants")) return false;
    for (const T_ZLZVARIANTA& v : izraz.variante) {
      if (!PisiGeslo(b, v.geslo) || !Stevec(b, v.znacilke.size(), 255, "features of a variant") ||
          !PisiZnacilke(b, v.znacilke)) {
        return false;
      }
    }
  }
  return true;
}

// Layout: the flags byte, the text's length, the extra byte and value when zDodatkom is set, a
// 16-bit expression count when there are expressions, and the paradigm under
// LN_ZLZ_GESLA_S_PARADIGMO. The scrambled text follows, then either the components or the
// expressions.
bool LnGradnikZbirke::Gesla(Bajti& b) {
  b.U8(0);
  for (std::size_t i = 0; i < m_V.gesla.size(); ++i) {
    const T_ZLZGESLO& g = m_V.gesla[i];
    m_P.m_Gesla[i] = static_cast<DWORD>(b.Velikost());
    // The marks and the class share the flags byte with the three flag bits, so they must fit
    // their bits.
    if (g.znake > LN_GESLO_ZNAKE) return Napaka("entry marks above 7: " + g.besedilo);
    if (g.razred > 3) return Napaka("entry class above 3: " + g.besedilo);
    // Both would begin right after the text.
    if (g.zKomponentami && !g.izrazi.empty()) {
      return Napaka("an entry with components and expressions: " + g.besedilo);
    }
    if (g.besedilo.size() > 255) return Napaka("entry text longer than 255 bytes: " + g.besedilo);
    BYTE zastavice = static_cast<BYTE>(g.znake | g.razred << LN_GESLO_RAZRED_PREMIK);
    if (g.zKomponentami) zastavice |= LN_GESLO_KOMPONENTE;
    if (!g.izrazi.empty()) zastavice |= LN_GESLO_VECBESEDNO;
    if (g.zDodatkom) zastavice |= LN_GESLO_DODATEK;
    b.U8(zastavice);
    b.U8(static_cast<BYTE>(g.besedilo.size()));
    if (g.zDodatkom) {
      b.U8(g.dodatek);
      if (!PisiVrednost(b, g.dodatnaBeseda)) return false;
    }
    if (!g.izrazi.empty() && !Stevec(b, g.izrazi.size(), 0xFFFF, "expressions of an entry")) {
      return false;
    }
    if ((m_V.zastavice & LN_ZLZ_GESLA_S_PARADIGMO) && !PisiParadigmo(b, g.paradigma)) return false;
    b.Premesano(g.besedilo, LN_KLJUC_A);
    if (g.zKomponentami) {
      if (!PisiVrednost(b, g.prva) || !PisiVrednost(b, g.druga) || !Komponente(b, g.komponente)) {
        return false;
      }
    }
    for (const T_ZLZIZRAZ& izraz : g.izrazi) {
      if (!Izraz(b, izraz)) return false;
    }
  }
  return true;
}

// ---- the word trie ----------------------------------------------------------

bool LnGradnikZbirke::PripraviBesede() {
  // The limit comes from the node's flags byte, where the bucket count shares space with the
  // flags.
  if (m_V.besedVVedru < 1 || m_V.besedVVedru > LN_VOZEL_STEVILO) {
    return Napaka("forms per trie node must be 1 to 127");
  }
  // Forms in the order of their codes; forms with the same codes keep the
  // order given and join their analyses.
  struct Kode {
    std::string kode;
    std::size_t beseda;
  };
  std::vector<Kode> kode;
  kode.reserve(m_V.besede.size());
  for (std::size_t i = 0; i < m_V.besede.size(); ++i) {
    const T_ZLZBESEDA& beseda = m_V.besede[i];
    BYTE k[LN_NAJDALJSA_BESEDA];
    const int n = beseda.oblika.size() > LN_NAJDALJSA_BESEDA
                      ? -1
                      : PretvoriVKode(beseda.oblika.c_str(), k, sizeof k);
    // A form longer than LN_NAJDALJSA_BESEDA, one that PretvoriVKode refuses, or one with a NUL
    // inside is refused, since PoisciBesedo could never find it.
    if (n < 0 || beseda.oblika.find('\0') != std::string::npos) {
      return Napaka("a form the trie cannot hold: " + beseda.oblika);
    }
    kode.push_back({std::string(reinterpret_cast<const char*>(k), static_cast<std::size_t>(n)), i});
  }
  // Ties on the codes are broken by input position, so forms with equal codes keep their given
  // order.
  std::sort(kode.begin(), kode.end(), [](const Kode& a, const Kode& b) {
    const int c = a.kode.compare(b.kode);
    return c != 0 ? c < 0 : a.beseda < b.beseda;
  });
  for (std::size_t i = 0; i < kode.size();) {
    Vnos vnos{std::move(kode[i].kode), {}};
    std::size_t j = i;
    // Forms with the same codes become one entry, their analyses in input order. For example,
    // forms 0 "a", 1 "b" and 2 "a" give the entry "a" with the analyses of 0 and then 2, followed
    // by "b". The `j == i` test takes the first form without comparing it to itself.
    for (; j < kode.size() && (j == i || kode[j].kode == vnos.kode); ++j) {
      for (const T_ZLZANALIZA& a : m_V.besede[kode[j].beseda].analize) vnos.analize.push_back(&a);
    }
    // A leaf's count has at most 16 bits.
    if (vnos.analize.size() > 0xFFFF) return Napaka("more than 65535 analyses of one form");
    m_Besede.push_back(std::move(vnos));
    i = j;
  }
  return true;
}

bool LnGradnikZbirke::ListBesed(Bajti& b, const Vnos& vnos, std::size_t globina) {
  // Only the codes below `globina` are stored, since the path to the node already spells the rest.
  // Each is shifted by LN_PREMIK_PRIPONE and combined with LN_KLJUC_A, which PoisciBesedo undoes.
  b.U8(static_cast<BYTE>(vnos.kode.size() - globina));
  for (std::size_t i = globina; i < vnos.kode.size(); ++i) {
    b.U8(static_cast<BYTE>(vnos.Koda(i) + LN_PREMIK_PRIPONE) ^ LN_KLJUC_A);
  }
  bool zZnacilkami = false;
  // If any analysis has features, the flag covers the whole leaf. Every analysis then carries a
  // count byte, which may be 0.
  for (const T_ZLZANALIZA* a : vnos.analize) zZnacilkami |= !a->znacilke.empty();
  const std::size_t n = vnos.analize.size();
  BYTE info = zZnacilkami ? LN_LIST_ZNACILKE : 0;
  // A count from 1 to LN_LIST_STEVILO sits in the info byte. Otherwise the bits stay 0 and a
  // 16-bit count follows, which also covers a leaf with no analyses.
  if (n >= 1 && n <= LN_LIST_STEVILO) info |= static_cast<BYTE>(n);
  b.U8(info);
  if ((info & LN_LIST_STEVILO) == 0) b.U16(static_cast<DWORD>(n));
  for (const T_ZLZANALIZA* a : vnos.analize) {
    if (!PisiGeslo(b, a->geslo) || !PisiOznako(b, a->oznaka)) return false;
    if (m_V.zastavice & LN_ZLZ_ANALIZE_Z_BESEDILOM) {
      // The text reference follows the entry and the tag only when the header flag is set, which
      // makes an analysis 12 bytes instead of 8.
      DWORD r;
      if (!Indeks(a->besedilo, m_P.m_Besedila, m_V.besedila.size(), "text", &r)) return false;
      b.U32(r);
    }
    if (zZnacilkami && (!Stevec(b, a->znacilke.size(), 255, "features of an analysis") ||
                        !PisiZnacilke(b, a->znacilke))) {
      return false;
    }
  }
  return true;
}

// The forms od to doo share their first `globina` codes.
bool LnGradnikZbirke::VozelBesed(Bajti& b, std::size_t od, std::size_t doo, std::size_t globina) {
  // When the forms fit one bucket, the node is a count byte followed by their leaves. An empty
  // trie therefore gets a root with count 0. Otherwise the node gets its flags, a child table of
  // zeros patched with each child's offset, and the leaf of the one form that ends exactly here.
  // The digit-wide table is used only when a code above LN_KODA_PRESLEDEK appears at this depth.
  if (doo - od <= m_V.besedVVedru) {
    b.U8(static_cast<BYTE>(doo - od));
    for (std::size_t i = od; i < doo; ++i) {
      if (!ListBesed(b, m_Besede[i], globina)) return false;
    }
    return true;
  }
  // Sorted by codes: a form that ends here comes first.
  const bool lastna = m_Besede[od].kode.size() == globina;
  const std::size_t prvi = lastna ? od + 1 : od;
  bool stevke = false;
  for (std::size_t i = prvi; i < doo; ++i) stevke |= m_Besede[i].Koda(globina) > LN_KODA_PRESLEDEK;
  b.U8(static_cast<BYTE>(LN_VOZEL_OTROCI | (stevke ? LN_VOZEL_STEVKE : 0) |
                         (lastna ? LN_VOZEL_LIST : 0)));
  const std::size_t tabela = b.Velikost();
  for (int i = 0; i < (stevke ? LN_OTROCI_S_STEVKAMI : LN_OTROCI_CRK); ++i) b.U32(0);
  if (lastna && !ListBesed(b, m_Besede[od], globina)) return false;
  for (std::size_t i = prvi; i < doo;) {
    const BYTE koda = m_Besede[i].Koda(globina);
    std::size_t j = i;
    while (j < doo && m_Besede[j].Koda(globina) == koda) ++j;
    // Child code c goes in slot c - 1, which is where PoisciBesedo reads. Offsets are relative to
    // the section, and only the second pass stores them.
    b.PopraviU32(tabela + 4 * (koda - 1u), static_cast<DWORD>(b.Velikost()));
    // Each call goes one code deeper, and no two entries have the same codes, so the recursion
    // stops at the longest form.
    if (!VozelBesed(b, i, j, globina + 1)) return false;
    i = j;
  }
  return true;
}

// ---- the lemma trie ---------------------------------------------------------

bool LnGradnikZbirke::PripraviLeme() {
  // The limit is the count bits of the node byte, as in VozelLem.
  if (m_V.lemVVedru < 1 || m_V.lemVVedru > LN_LEMA_STEVILO) {
    return Napaka("lemmas per trie node must be 1 to 127");
  }
  for (const T_ZLZLEMA& l : m_V.leme) {
    const int kategorija = KategorijaOznake(l.kategorija);
    if (kategorija < 0) return Napaka("a lemma without a category: " + l.lema);
    // A NUL inside the text, or 510 bytes or more, is refused.
    if (l.lema.size() >= 510 || l.lema.find('\0') != std::string::npos) {
      return Napaka("a lemma the trie cannot hold: " + l.lema);
    }
    KljucLeme k{{static_cast<BYTE>(kategorija & 0x0F)}, l.paradigma};
    for (char c : l.lema) k.polbajti.push_back(static_cast<BYTE>(c) & 0x0F);
    m_Leme.push_back(std::move(k));
  }
  // Equal paths keep the order given: the first candidate that fits wins.
  std::stable_sort(m_Leme.begin(), m_Leme.end(),
                   [](const KljucLeme& a, const KljucLeme& b) { return a.polbajti < b.polbajti; });
  return true;
}

// The root always gets a child table, so the category nibble always splits the keys. Other nodes
// become a bucket of paradigm references when their keys fit. A node with children has a flags
// byte holding LN_LEMA_OTROCI and the count of keys that end here, a table of LN_OTROCI_LEME
// offsets patched by nibble, those keys' paradigms, and then the children.
bool LnGradnikZbirke::VozelLem(Bajti& b, std::size_t od, std::size_t doo, std::size_t globina) {
  // Below the root every key of a subtree has the same category, so a node
  // of candidates never mixes parts of speech.
  if (globina > 0 && doo - od <= m_V.lemVVedru) {
    b.U8(static_cast<BYTE>(doo - od));
    for (std::size_t i = od; i < doo; ++i) {
      if (!PisiParadigmo(b, m_Leme[i].paradigma)) return false;
    }
    return true;
  }
  std::size_t prvi = od;
  while (prvi < doo && m_Leme[prvi].polbajti.size() == globina) ++prvi;
  // The count of keys ending here shares the byte with the flag.
  if (prvi - od > LN_LEMA_STEVILO) return Napaka("more than 127 lemmas on one path");
  b.U8(static_cast<BYTE>(LN_LEMA_OTROCI | (prvi - od)));
  const std::size_t tabela = b.Velikost();
  for (int i = 0; i < LN_OTROCI_LEME; ++i) b.U32(0);
  for (std::size_t i = od; i < prvi; ++i) {
    if (!PisiParadigmo(b, m_Leme[i].paradigma)) return false;
  }
  for (std::size_t i = prvi; i < doo;) {
    const BYTE polbajt = m_Leme[i].polbajti[globina];
    std::size_t j = i;
    while (j < doo && m_Leme[j].polbajti[globina] == polbajt) ++j;
    b.PopraviU32(tabela + 4 * polbajt, static_cast<DWORD>(b.Velikost()));
    if (!VozelLem(b, i, j, globina + 1)) return false;
    i = j;
  }
  return true;
}

// ---- the compiled dictionary ------------------------------------------------

bool LnGradnikZbirke::Slovar(Bajti& b, const T_ZLZSLOVAR& s) {
  // The string pool is written as its length, then its bytes scrambled with the dictionary's
  // running key. Each later table is a count followed by its fields in columns: every key, then
  // every value, and so on.
  auto I32 = [&b](std::int32_t v) { b.U32(static_cast<DWORD>(v)); };
  std::vector<BYTE> niz(s.niz.begin(), s.niz.end());
  PremesajNizeSlovarja(niz.data(), niz.size());
  b.U32(static_cast<DWORD>(niz.size()));
  b.Surovo(niz.data(), niz.size());
  for (const std::vector<T_ZLZSLOVAR::Par>* t : {&s.st, &s.be}) {
    b.U32(static_cast<DWORD>(t->size()));
    for (const auto& p : *t) I32(p.kljuc);
    for (const auto& p : *t) I32(p.vrednost);
  }
  b.U32(static_cast<DWORD>(s.ge.size()));
  for (const auto& g : s.ge) {
    if (!PisiVrednost(b, g.geslo)) return false;
  }
  for (const auto& g : s.ge) {
    if (!PisiVrednost(b, g.oznaka)) return false;
  }
  for (const auto& g : s.ge) I32(g.kljuc);
  for (const auto& g : s.ge) I32(g.vrednost);
  b.U32(static_cast<DWORD>(s.zv.size()));
  for (const auto& z : s.zv) I32(z.stevilo);
  for (const auto& z : s.zv) {
    for (const T_ZLZVREDNOST& v : z.postavke) {
      if (!PisiVrednost(b, v)) return false;
    }
  }
  for (const auto& z : s.zv) I32(z.besedilo);
  for (const auto& z : s.zv) I32(z.oznaka);
  b.U32(static_cast<DWORD>(s.si.size()));
  for (const auto& v : s.si) b.U8(v.bajt);
  for (const auto& v : s.si) I32(v.kljuc);
  for (const auto& v : s.si) I32(v.vrednost);
  b.U32(static_cast<DWORD>(s.sk.size()));
  for (const auto& v : s.sk) I32(v.prvaBeseda);
  for (const auto& v : s.sk) I32(v.steviloBesed);
  for (const auto& v : s.sk) I32(v.prviRezultat);
  for (const auto& v : s.sk) I32(v.steviloRezultatov);
  b.U32(static_cast<DWORD>(s.skBesede.size()));
  for (const auto& v : s.skBesede) I32(v.natancno);
  for (const auto& v : s.skBesede) I32(v.besedilo);
  b.U32(static_cast<DWORD>(s.skRezultati.size()));
  for (const auto& v : s.skRezultati) I32(v.vrsta);
  for (const auto& v : s.skRezultati) I32(v.stevka);
  for (const auto& v : s.skRezultati) {
    if (!PisiVrednost(b, v.vrednost)) return false;
  }
  b.U32(static_cast<DWORD>(s.an.size()));
  for (const auto& v : s.an) {
    b.Surovo(v.ime, sizeof v.ime);
    I32(v.stevilo);
    b.Surovo(v.besedila, sizeof v.besedila);
    for (const T_ZLZVREDNOST& o : v.oznake) {
      if (!PisiVrednost(b, o)) return false;
    }
    for (const T_ZLZVREDNOST& g : v.gesla) {
      if (!PisiVrednost(b, g)) return false;
    }
    for (std::int32_t x : v.vrednosti) I32(x);
  }
  // What the dictionary would refuse when it reads the block is refused here.
  if (m_Pisi && !LnBlokSlovarjaJeBerljiv(b.Vsebina().data(), b.Velikost())) {
    return Napaka("a compiled dictionary that would not read back");
  }
  return true;
}

// ---- the whole file ---------------------------------------------------------

bool LnGradnikZbirke::Prehod() {
  for (int i = 0; i < LN_STEVILO_ODDELKOV; ++i) {
    // Every section starts empty on each pass. The second pass reserves exactly what the first
    // pass counted.
    m_Oddelki[i] = Bajti(!m_Pisi);
    if (m_Pisi) m_Oddelki[i].Rezerviraj(m_Velikosti[i]);
  }
  if (!Besedila(m_Oddelki[LN_ODDELEK_BESEDILA]) || !Znacilke(m_Oddelki[LN_ODDELEK_ZNACILKE]) ||
      !Paradigme(m_Oddelki[LN_ODDELEK_PARADIGME]) || !Gesla(m_Oddelki[LN_ODDELEK_GESLA]) ||
      !VozelBesed(m_Oddelki[LN_ODDELEK_BESEDE], 0, m_Besede.size(), 0) ||
      !VozelLem(m_Oddelki[LN_ODDELEK_LEME], 0, m_Leme.size(), 0)) {
    return false;
  }
  // The values section exists only when there are values: a count, then the values.
  if (!m_V.vrednostiGlave.empty()) {
    Bajti& b = m_Oddelki[LN_ODDELEK_VREDNOSTI];
    b.U32(static_cast<DWORD>(m_V.vrednostiGlave.size()));
    for (DWORD v : m_V.vrednostiGlave) b.U32(v);
  }
  m_Oddelki[LN_ODDELEK_REZERVIRANO].Surovo(m_V.rezervirano.data(), m_V.rezervirano.size());
  if (m_V.slovar && !Slovar(m_Oddelki[LN_ODDELEK_SLOVAR], *m_V.slovar)) return false;
  for (int i = 0; i < LN_STEVILO_ODDELKOV; ++i) m_Velikosti[i] = m_Oddelki[i].Velikost();
  return true;
}

bool LnGradnikZbirke::Sestavi() {
  // The offsets start at 0 and are overwritten by each pass; their sizes set the index limits that
  // Indeks checks.
  m_P.m_Gesla.assign(m_V.gesla.size(), 0);
  m_P.m_Paradigme.assign(m_V.paradigme.size(), 0);
  m_P.m_Znacilke.assign(m_V.znacilke.size(), 0);
  m_P.m_Besedila.assign(m_V.besedila.size(), 0);
  DWORD ref;
  // The default tag is registered before all others, so it always gets reference 0. The listed
  // tags follow in their given order, and then the tags the records use.
  if (!Oznaka(LN_PRIVZETA_OZNAKA, &ref)) return false;
  for (const std::string& o : m_V.oznake) {
    if (!Oznaka(o, &ref)) return false;
  }
  if (!PripraviBesede() || !PripraviLeme() || !Prehod()) return false;
  m_Pisi = true;
  // Same code, but now references are resolved and the bytes are kept.
  if (!Prehod()) return false;

  // The tag block goes through the same writer as a live table's.
  std::unique_ptr<char[]> tabela(new char[LN_VELIKOST_TABELE_OZNAK]());
  for (std::size_t i = 0; i < m_P.m_Oznake.size(); ++i) {
    std::memcpy(tabela.get() + i * LN_REZA_OZNAKE, m_P.m_Oznake[i].c_str(), LN_REZA_OZNAKE);
  }
  if (ZapisiBlokOznak(&m_BlokOznak, tabela.get()) != REZ_V_REDU) return Napaka("the tag block");

  Bajti& glava = m_Glava;
  // The header begins with LN_ZLZ_MAGIJA_NA zero bytes so the magic sits where NaloziIzOdprte
  // reads it. The section offsets are written as 0 and patched by Postavi.
  for (DWORD i = 0; i < LN_ZLZ_MAGIJA_NA; ++i) glava.U8(0);
  glava.U32(LN_ZLZ_MAGIJA);
  glava.U32(LN_ZLZ_RAZLICICA);
  glava.U32(m_V.zastavice);
  glava.U32(m_V.izvorniJezik);
  glava.U32(m_V.ciljniJezik);
  for (int i = 0; i < LN_STEVILO_ODDELKOV; ++i) glava.U32(0);
  std::uint64_t polozaj = LN_ZLZ_VELIKOST_GLAVE;
  // An optional empty section gets offset 0 ("none"). Every other section gets the running
  // position even when it is empty. The order of these calls must match the order Izdaj emits the
  // sections in.
  auto Postavi = [&](int oddelek, std::size_t n, bool prazenJeNic) {
    m_P.m_Oddelki[oddelek] = prazenJeNic && n == 0 ? 0 : static_cast<DWORD>(polozaj);
    glava.PopraviU32(LN_ZLZ_ODMIKI_NA + 4 * oddelek, m_P.m_Oddelki[oddelek]);
    polozaj += n;
  };
  Postavi(LN_ODDELEK_OZNAKE, m_BlokOznak.Velikost(), false);
  for (int oddelek : kVrstniRed) {
    const bool neobvezen = oddelek == LN_ODDELEK_VREDNOSTI || oddelek == LN_ODDELEK_REZERVIRANO;
    Postavi(oddelek, m_Oddelki[oddelek].Velikost(), neobvezen);
  }
  if (m_V.slovar) Postavi(LN_ODDELEK_SLOVAR, m_Oddelki[LN_ODDELEK_SLOVAR].Velikost(), false);
  // Offsets are stored in 32 bits, so a larger file is refused.
  if (polozaj > 0xFFFFFFFFull) return Napaka("the file would pass 4 GB");
  m_Velikost = polozaj;
  return true;
}

bool LnGradnikZbirke::Pripravi() {
  // The previous build's results are cleared first, and again after a failure, so a failed build
  // leaves no offsets or tags behind.
  m_P.m_Napaka.clear();
  m_P.m_Oznake.clear();
  std::fill(std::begin(m_P.m_Oddelki), std::end(m_P.m_Oddelki), 0);
  if (Sestavi()) return true;
  m_P.m_Oznake.clear();
  m_P.m_Gesla.clear();
  m_P.m_Paradigme.clear();
  m_P.m_Znacilke.clear();
  m_P.m_Besedila.clear();
  std::fill(std::begin(m_P.m_Oddelki), std::end(m_P.m_Oddelki), 0);
  return false;
}

bool LnGradnikZbirke::Izdaj(const std::function<bool(const BYTE*, std::size_t)>& izdaj) {
  // An empty section produces no call. Emission stops at the first call that returns false.
  auto Oddelek = [&](const std::vector<BYTE>& b) { return b.empty() || izdaj(b.data(), b.size()); };
  if (!Oddelek(m_Glava.Vsebina())) return false;
  if (m_BlokOznak.Velikost() > 0 &&
      !izdaj(m_BlokOznak.Blok(), static_cast<std::size_t>(m_BlokOznak.Velikost()))) {
    return false;
  }
  for (int oddelek : kVrstniRed) {
    if (!Oddelek(m_Oddelki[oddelek].Vsebina())) return false;
  }
  return !m_V.slovar || Oddelek(m_Oddelki[LN_ODDELEK_SLOVAR].Vsebina());
}

// The bytes are moved into *izhod only on success; -1 means the content was refused, with the
// reason in m_Napaka. Izdaj's result is not checked because this callback always succeeds.
int LnPisecZbirke::Sestavi(const T_ZLZVSEBINA& vsebina, std::vector<BYTE>* izhod) {
  LnGradnikZbirke gradnik(*this, vsebina);
  if (!gradnik.Pripravi()) return -1;
  std::vector<BYTE> bajti;
  bajti.reserve(static_cast<std::size_t>(gradnik.Velikost()));
  gradnik.Izdaj([&bajti](const BYTE* p, std::size_t n) {
    bajti.insert(bajti.end(), p, p + n);
    return true;
  });
  *izhod = std::move(bajti);
  return 0;
}

// A linear search by padded text. It gives the same reference the builder wrote, index times
// LN_REZA_OZNAKE, or 0xFFFFFFFF for a tag not in the table.
DWORD LnPisecZbirke::Oznaka(std::string_view oznaka) const {
  const std::string o = Dopolnjena(oznaka);
  for (std::size_t i = 0; i < m_Oznake.size(); ++i) {
    if (m_Oznake[i] == o) return static_cast<DWORD>(i * LN_REZA_OZNAKE);
  }
  return 0xFFFFFFFF;
}

// -1 means the content was refused; -2 means the file could not be created, written or closed. The
// file is closed whether or not writing succeeded.
int LnPisecZbirke::ZapisiDatoteko(const T_ZLZVSEBINA& vsebina, const char16_t* ime) {
  LnGradnikZbirke gradnik(*this, vsebina);
  if (!gradnik.Pripravi()) return -1;
  RFizDatoteka datoteka;
  // Read and write, no sharing, always a new empty file.
  if (datoteka.Odpri(ime, DAT_NOVA) != REZ_V_REDU) {
    m_Napaka = "the file cannot be created";
    return -2;
  }
  // Section by section: the file is never held twice in memory.
  const bool zapisano =
      gradnik.Izdaj([&datoteka](const BYTE* p, std::size_t n) { return datoteka.Pisi(p, n) == n; });
  const bool zaprto = datoteka.Zapri() == REZ_V_REDU;
  if (!zapisano || !zaprto) {
    m_Napaka = "the file cannot be written";
    return -2;
  }
  return 0;
}
