// Sense scoring of a clause annotation: relates the leaves' feature lists
// by the reading's structure (verb and numbered arguments, adjective and
// noun, preposition and noun, nouns of one member), scores each feature by
// the lexicon's feature pairs, puts the best feature of every related list
// first in place and returns the reading's score.
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "language/lexicon/tag_table.h"
#include "language/parser/annotation.h"
#include "language/parser/parser.h"
#include "language/parser/parser_internal.h"

namespace {

constexpr std::int32_t kNajvecVozlov = 59;
constexpr std::int32_t kNajvecZnacilk = 100;
constexpr std::int32_t kNajvecRelacij = 49;
constexpr std::int32_t kNajvecOsebkov = 20;
constexpr std::int32_t kNajvecPridevnikov = 10;
constexpr std::int32_t kNajvecParov = 200;

// Relation codes; a verb's argument a is 8a + 56.
constexpr std::uint32_t kPridevnikSamostalnik = 32;
constexpr std::uint32_t kPredlogSamostalnik = 40;
constexpr std::uint32_t kSamostalnikSamostalnik = 48;
std::uint32_t KodaArgumenta(std::int32_t a) { return static_cast<std::uint32_t>(8 * a + 56); }

// The header values naming the classes of animate and inanimate things.
constexpr std::int32_t kGlavaZivo = 10;
constexpr std::int32_t kGlavaNezivo = 11;

struct Podatki {
  BYTE vrsta = 0;
  DWORD zastavice = 0, razred = 0;
};

Podatki Beri(LnZbirka0* zbirka, std::uint32_t z) {
  Podatki p;
  DWORD u1 = 0, sesto = 0;
  BYTE b0 = 0;
  if (zbirka->DajPodatkeZnacilke(z, &u1, &b0, &p.vrsta, &p.zastavice, &p.razred, &sesto) < 0) {
    p = {};
  }
  return p;
}

struct Vozel {
  char* seznam;        // just after ";"
  std::size_t odmik;   // of `seznam` from the part's start
  std::size_t dolzina;  // up to and with the "}"
  std::int32_t stevilo;
  std::uint32_t znacilke[kNajvecZnacilk];
  std::int64_t tocke[kNajvecZnacilk];
  std::int32_t relacij;
  std::int32_t zadnji;
  bool pravilen;  // lower-case hex items, "," between, "}" at the end
};

struct Relacija {
  std::int32_t od, k;
  std::uint32_t koda;
};

bool JeHeks(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The walk's running values (what began at which depth; -1 none).
struct Hoja {
  std::int32_t globina = 0;
  std::int32_t argument = 0, globinaArgumenta = -1;
  std::int32_t povedkovni = 0, globinaPovedkovnega = -1;
  std::int32_t predlog = -1, globinaPredloga = -1;
  std::int32_t globinaOsebka = -1, globinaClena = -1, globinaSvp = -1;
  std::int32_t prviSamostalnik = -1;
  std::int32_t osebki[kNajvecOsebkov] = {}, steviloOsebkov = 0;
  std::int32_t pridevniki[kNajvecPridevnikov] = {}, steviloPridevnikov = 0;
  std::int64_t dodatek = 0;
};

// The walk as it stood at a top-level node of a whole text: where, how
// far into the text what it had done read (one past the last letter), and
// its nodes, relations and running values. The walk of a text that shares
// the letters up to `doseg` and the verb's node stands there alike.
struct Tocka {
  std::size_t mesto = 0, doseg = 0;
  std::int32_t vozlov = 0, relacij = 0;
  Hoja hoja;
};

// The work of one call: its fixed tables and what exceeding them does.
class Ocenjevalec {
 public:
  void Nastavi(LnZbirka0* zbirka) { zbirka_ = zbirka; }

  // One part of the text (NUL-ended, `dolzina` letters). False when the
  // node table overflowed. A whole text with a key (`kljuc`, not 0) is
  // walked on from the last point of the whole text before, scored with
  // the same key, whose reads lie in the part the two share; any other
  // call forgets those points (its nodes take the tables).
  bool Del(char* s, std::size_t dolzina, std::uint64_t kljuc, std::int64_t* rezultat);

 private:
  // What the walk's decisions read: up to and with `q`.
  void Dosezeno(const char* q) {
    if (q > doseg_) doseg_ = q;
  }
  // The node of the first list after `od` (inside the node that starts at
  // `od` when `vVozliscu`, else up to the text's end): -2 table full, -1 no
  // list.
  std::int32_t NovVozel(char* od, bool vVozliscu, bool samoNenicelne);
  bool Povezi(std::int32_t od, std::int32_t k, std::uint32_t koda) {
    if (od < 0 || k < 0) return true;
    if (relacij_ == kNajvecRelacij) return false;
    relacije_[relacij_++] = {od, k, koda};
    return true;
  }
  void Glagol(char* s);
  void Oceni();
  std::int64_t Zapisi();

  LnZbirka0* zbirka_ = nullptr;
  Vozel vozli_[kNajvecVozlov];
  std::int32_t vozlov_ = 0;
  Relacija relacije_[kNajvecRelacij];
  std::int32_t relacij_ = 0;
  bool glagolOznacen_[kNajvecZnacilk] = {};
  std::int32_t glagol_ = -1;
  char* zacetek_ = nullptr;
  const char* doseg_ = nullptr;
  // The whole text scored last as it came (before its lists were
  // reordered), its lexicon, its verb's node, and the walk's points in it.
  std::string prej_;
  std::uint64_t kljucPrej_ = 0;
  LnZbirka0* zbirkaPrej_ = nullptr;
  std::int32_t glagolPrej_ = -1;
  std::vector<Tocka> tocke_;
  // The verb's node was made and dropped (no features, or too many): it
  // took the table's first place, which the walk before may have held.
  bool prepisan_ = false;
};

std::int32_t Ocenjevalec::NovVozel(char* od, bool vVozliscu, bool samoNenicelne) {
  // Inside the node: up to the ")" that closes the node at `od` (its end
  // as KonecVozlisca finds it).
  char* s = od;
  std::int32_t globina = 0;
  for (; *s; ++s) {
    if (vVozliscu) {
      if (*s == '(') ++globina;
      if (*s == ')' && --globina == 0) {
        Dosezeno(s);
        return -1;
      }
    }
    if (*s != '{') continue;
    char* q = s + 1;
    while (*q && *q != ';' && *q != '}') ++q;
    Dosezeno(q);
    if (*q == ';') break;
  }
  Dosezeno(s);
  if (!*s) return -1;
  char* seznam = std::strchr(s, ';') + 1;
  if (vozlov_ == kNajvecVozlov) return -2;
  Vozel& v = vozli_[vozlov_];
  // Only the fields read before they are written: the feature arrays are
  // read up to `stevilo` alone (zeroing them whole was a tenth of the work).
  v.dolzina = 0;
  v.stevilo = 0;
  v.relacij = 0;
  v.zadnji = 0;
  v.seznam = seznam;
  v.odmik = static_cast<std::size_t>(seznam - zacetek_);
  char* q = seznam;
  v.pravilen = true;
  bool poVejici = true;  // an item is due
  while (*q && *q != '}') {
    if (!JeHeks(*q)) {
      v.pravilen = v.pravilen && *q == ',' && !poVejici;
      poVejici = true;
      ++q;
      continue;
    }
    poVejici = false;
    std::uint32_t x = 0;
    while (JeHeks(*q)) {
      const char c = *q++;
      v.pravilen = v.pravilen && !(c >= 'A' && c <= 'F');
      x = (x << 4) | static_cast<std::uint32_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    if (samoNenicelne && x == 0) continue;
    if (v.stevilo == kNajvecZnacilk) return -2;
    v.tocke[v.stevilo] = 0;
    v.znacilke[v.stevilo++] = x;
  }
  Dosezeno(q);
  v.pravilen = v.pravilen && *q == '}' && !poVejici;
  v.dolzina = static_cast<std::size_t>(q - seznam) + (*q == '}' ? 1 : 0);
  return vozlov_++;
}

// Step 1: the verb's features and the animacy its arguments ask for.
void Ocenjevalec::Glagol(char* s) {
  char* pvd = std::strstr(s, "(0PVD:");
  if (!pvd) pvd = std::strstr(s, "(0POD:");
  if (!pvd) return;
  const std::int32_t g = NovVozel(pvd, false, true);
  if (g < 0 || vozli_[g].stevilo == 0) {
    // Made and dropped, or begun and left over a list too long: either
    // wrote over the table's first place.
    if (g != -1) prepisan_ = true;
    if (g >= 0) --vozlov_;
    return;
  }
  glagol_ = g;
  Vozel& v = vozli_[g];
  const DWORD zivo = zbirka_->DajVrednostGlave(kGlavaZivo);
  const DWORD nezivo = zbirka_->DajVrednostGlave(kGlavaNezivo);
  DWORD kode[kNajvecParov], vrednosti[kNajvecParov];
  for (std::int32_t i = 0; i < v.stevilo; ++i) {
    const Podatki p = Beri(zbirka_, v.znacilke[i]);
    if (p.zastavice & 0x04) v.tocke[i] -= 10000000;
    if (p.zastavice & 0x08) v.tocke[i] -= 1000000;
    std::int32_t n = zbirka_->DajPareZnacilke(v.znacilke[i], kode, vrednosti, kNajvecParov);
    n = std::clamp(n, 0, kNajvecParov);
    std::uint8_t zeli[10] = {};  // per argument 1 to 9: 1 animate, 2 inanimate
    for (std::int32_t k = 0; k < n; ++k) {
      if (kode[k] < 64 || (kode[k] - 57) % 8 != 0) continue;
      const std::uint32_t a = (kode[k] - 57) / 8;
      if (a < 1 || a > 9) continue;
      if (zivo && vrednosti[k] == zivo) zeli[a] = 1;
      if (nezivo && vrednosti[k] == nezivo) zeli[a] = 2;
    }
    for (std::int32_t a = 1; a <= 9; ++a) {
      if (!zeli[a]) continue;
      // The argument's node, and its noun phrase.
      const char* q = s;
      for (;;) {
        q = std::strchr(q, '(');
        if (!q || (q[1] == '0' + a && q[2] && std::strncmp(q + 2, "DST", 3) != 0)) break;
        ++q;
      }
      if (!q) continue;
      const char* fraza = nullptr;
      if (std::strncmp(q + 2, "SFR", 3) == 0) {
        fraza = q;
      } else {
        const char* d = std::strchr(q, ':');
        if (d && d[1] == '(' && d[2] && std::strncmp(d + 3, "SFR", 3) == 0) fraza = d + 1;
      }
      if (!fraza) continue;
      T_UJEMANJE z;
      if (BeriZnacilkeFraze(fraza, &z, zbirka_) != 0) continue;
      const char zivost = z.crke[LN_UJ_ZIVOST];
      if ((zeli[a] == 1 && zivost == 'n') || (zeli[a] == 2 && zivost == 'd')) {
        v.tocke[i] -= 10000000;
        glagolOznacen_[i] = true;
        break;
      }
    }
  }
}

// The tag of the first tag part from `s` to the node's end begins with "Z".
// `*doseg`: the last letter read.
bool ZaimkovnaOznaka(const char* s, LnZbirka0* zbirka, const char** doseg) {
  std::int32_t globina = 0;
  for (; *s; ++s) {
    if (*s == '(') ++globina;
    if (*s == ')' && --globina <= 0) {
      *doseg = s;
      return false;
    }
    if (*s == '<') {
      std::uint32_t x = 0;
      const char* q = s + 1;
      for (; JeHeks(*q); ++q) {
        x = (x << 4) | static_cast<std::uint32_t>(*q <= '9' ? *q - '0' : (*q | 0x20) - 'a' + 10);
      }
      *doseg = q;
      const char* t = zbirka->DajOznako(x & LN_OZNAKA_ODMIK);
      return t && t[0] == 'Z';
    }
  }
  *doseg = s;
  return false;
}

// The end of the node at `s`.
const char* KonecVozlisca(const char* s) {
  std::int32_t globina = 0;
  for (; *s; ++s) {
    if (*s == '(') ++globina;
    if (*s == ')' && --globina == 0) return s;
  }
  return s;
}

// Letter by letter: no compare reads past a difference (nor the text's end).
bool Oznaka(const char* s, const char* o) {
  return s[1] && s[2] == o[0] && s[3] == o[1] && s[4] == o[2];
}

bool Ocenjevalec::Del(char* s, std::size_t dolzina, std::uint64_t kljuc, std::int64_t* rezultat) {
  vozlov_ = 0;
  relacij_ = 0;
  glagol_ = -1;
  std::fill(std::begin(glagolOznacen_), std::end(glagolOznacen_), false);
  zacetek_ = s;
  prepisan_ = false;
  // The verb's node is made anew each time (it reads the whole text); its
  // reads are not the walk's.
  Glagol(s);
  doseg_ = s;
  Hoja h;
  char* p = s;
  const bool cel = kljuc != 0;
  if (!cel) {
    tocke_.clear();
    prej_.clear();
    kljucPrej_ = 0;
    zbirkaPrej_ = nullptr;
  } else {
    // The last point of the text before whose reads lie in the part this
    // text shares with it; its nodes and relations are still in the tables.
    const std::size_t skupno = lnp::SkupniDo(prej_, std::string_view(s, dolzina));
    std::size_t n = 0;
    if (kljucPrej_ == kljuc && zbirkaPrej_ == zbirka_ && glagolPrej_ == glagol_ && !prepisan_) {
      while (n < tocke_.size() && tocke_[n].mesto <= skupno && tocke_[n].doseg <= skupno) ++n;
    }
    if (n > 0) {
      const Tocka& t = tocke_[n - 1];
      for (std::int32_t i = 0; i < t.vozlov; ++i) {
        if (i == glagol_) continue;
        Vozel& v = vozli_[i];
        std::fill(v.tocke, v.tocke + v.stevilo, 0);
        v.relacij = 0;
        v.zadnji = 0;
        v.seznam = s + v.odmik;
      }
      vozlov_ = t.vozlov;
      relacij_ = t.relacij;
      h = t.hoja;
      p = s + t.mesto;
      doseg_ = s + t.doseg - 1;
      --n;  // the walk notes it again
    }
    tocke_.resize(n);
    prej_.assign(s, dolzina);
    kljucPrej_ = kljuc;
    zbirkaPrej_ = zbirka_;
    glagolPrej_ = glagol_;
  }
  std::int32_t& globina = h.globina;
  std::int32_t& argument = h.argument;
  std::int32_t& globinaArgumenta = h.globinaArgumenta;
  std::int32_t& povedkovni = h.povedkovni;
  std::int32_t& globinaPovedkovnega = h.globinaPovedkovnega;
  std::int32_t& predlog = h.predlog;
  std::int32_t& globinaPredloga = h.globinaPredloga;
  std::int32_t& globinaOsebka = h.globinaOsebka;
  std::int32_t& globinaClena = h.globinaClena;
  std::int32_t& globinaSvp = h.globinaSvp;
  std::int32_t& prviSamostalnik = h.prviSamostalnik;
  std::int32_t* osebki = h.osebki;
  std::int32_t& steviloOsebkov = h.steviloOsebkov;
  std::int32_t* pridevniki = h.pridevniki;
  std::int32_t& steviloPridevnikov = h.steviloPridevnikov;
  std::int64_t& dodatek = h.dodatek;

  for (; *p; ++p) {
    if (*p == ')') {
      if (globina == globinaArgumenta) globinaArgumenta = -1, argument = 0;
      if (globina == globinaPovedkovnega) globinaPovedkovnega = -1, povedkovni = 0;
      if (globina == globinaPredloga) globinaPredloga = -1, predlog = -1;
      if (globina == globinaOsebka) globinaOsebka = -1, steviloOsebkov = 0;
      if (globina == globinaClena) globinaClena = -1;
      if (globina == globinaSvp) globinaSvp = -1;
      --globina;
      continue;
    }
    if (*p != '(') continue;
    if (cel && globina == 0) {
      Tocka t;
      t.mesto = static_cast<std::size_t>(p - s);
      t.doseg = static_cast<std::size_t>(doseg_ - s) + 1;
      t.vozlov = vozlov_;
      t.relacij = relacij_;
      t.hoja = h;
      tocke_.push_back(t);
    }
    // The label's letters, and the ":" of the node's first member below.
    Dosezeno(p + 4);
    ++globina;
    const char znamka = p[1];
    const bool vSvp = globinaSvp >= 0;
    if (Oznaka(p, "SVP") && !vSvp) {
      globinaSvp = globina;
      continue;
    }
    if (znamka >= '1' && znamka <= '9' && !vSvp && glagol_ >= 0) {
      if (Oznaka(p, "POD") || Oznaka(p, "PDL")) {
        povedkovni = znamka - '0';
        globinaPovedkovnega = globina;
      } else {
        argument = znamka - '0';
        globinaArgumenta = globina;
      }
    }
    if (Oznaka(p, "DSF") && !vSvp) {
      globinaClena = globina;
      prviSamostalnik = -1;
      steviloPridevnikov = 0;
    } else if (Oznaka(p, "OSB")) {
      globinaOsebka = globina;
      steviloOsebkov = 0;
    } else if (Oznaka(p, "PZV")) {
      const char* d = std::strchr(p, ':');
      Dosezeno(d ? d + 5 : s + dolzina);
      if (!d || d[1] != '(') continue;
      const char* clan = d + 1;
      char* od = nullptr;
      if (Oznaka(clan, "PRE")) {
        od = const_cast<char*>(clan);
      } else if (Oznaka(clan, "CLE")) {
        od = const_cast<char*>(KonecVozlisca(clan));
        Dosezeno(od);
      }
      if (!od) continue;
      const std::int32_t v = NovVozel(od, false, false);
      if (v == -2) return false;
      if (v >= 0) {
        predlog = v;
        globinaPredloga = globina;
      }
      globinaClena = -1;
    } else if (Oznaka(p, "PRV") && steviloPridevnikov < kNajvecPridevnikov &&
               (globinaClena >= 0 || povedkovni)) {
      const std::int32_t v = NovVozel(p, true, false);
      if (v == -2) return false;
      if (v < 0) continue;
      const char* prebrano = nullptr;
      if (ZaimkovnaOznaka(p, zbirka_, &prebrano)) dodatek += 200000;
      Dosezeno(prebrano);
      if (povedkovni) {
        if (!Povezi(glagol_, v, KodaArgumenta(povedkovni))) break;
        bool polno = false;
        for (std::int32_t k = 0; k < steviloOsebkov && !polno; ++k) {
          polno = !Povezi(v, osebki[k], kPridevnikSamostalnik);
        }
        if (polno) break;
      }
      if (globinaClena >= 0) pridevniki[steviloPridevnikov++] = v;
    } else if (Oznaka(p, "JED") && globinaClena >= 0) {
      const char* d = std::strchr(p, ':');
      Dosezeno(d ? d + 5 : s + dolzina);
      if (!d || d[1] != '(' || !(Oznaka(d + 1, "SAM") || Oznaka(d + 1, "SAZ"))) continue;
      const std::int32_t v = NovVozel(p, true, false);
      if (v == -2) return false;
      if (v < 0) continue;
      if (vSvp) {
        // An embedded noun is related like an adjective.
        const char* prebrano = nullptr;
        if (ZaimkovnaOznaka(p, zbirka_, &prebrano)) dodatek += 200000;
        Dosezeno(prebrano);
        if (steviloPridevnikov < kNajvecPridevnikov) pridevniki[steviloPridevnikov++] = v;
        continue;
      }
      if (prviSamostalnik < 0) {
        bool polno = !Povezi(predlog, v, kPredlogSamostalnik);
        for (std::int32_t k = 0; k < steviloPridevnikov && !polno; ++k) {
          polno = !Povezi(pridevniki[k], v, kPridevnikSamostalnik);
        }
        if (!polno && argument) polno = !Povezi(glagol_, v, KodaArgumenta(argument));
        if (polno) break;
        if (globinaOsebka >= 0 && steviloOsebkov < kNajvecOsebkov) osebki[steviloOsebkov++] = v;
        prviSamostalnik = v;
      } else if (!Povezi(prviSamostalnik, v, kSamostalnikSamostalnik)) {
        break;
      }
    }
  }
  Oceni();
  *rezultat += dodatek + Zapisi();
  return true;
}

// Step 3: every relation scores every pair of its two nodes' features.
void Ocenjevalec::Oceni() {
  DWORD kode[kNajvecParov], vrednosti[kNajvecParov];
  for (std::int32_t r = 0; r < relacij_; ++r) {
    const Relacija& rel = relacije_[r];
    Vozel& F = vozli_[rel.od];
    Vozel& G = vozli_[rel.k];
    const std::uint32_t c = rel.koda;
    for (std::int32_t gi = 0; gi < G.stevilo; ++gi) {
      const Podatki g = Beri(zbirka_, G.znacilke[gi]);
      std::int32_t n = zbirka_->DajPareZnacilke(G.znacilke[gi], kode, vrednosti, kNajvecParov);
      n = std::clamp(n, 0, kNajvecParov);
      for (std::int32_t fi = 0; fi < F.stevilo; ++fi) {
        const Podatki f = Beri(zbirka_, F.znacilke[fi]);
        const bool fc = f.vrsta == 'c' || f.vrsta == 'C', gc = g.vrsta == 'c' || g.vrsta == 'C';
        if (fc && gc) {
          F.tocke[fi] += 400;
          G.tocke[gi] += 400;
        } else if (c == kPredlogSamostalnik && fc && !gc) {
          F.tocke[fi] -= 100;
          G.tocke[gi] -= 100;
        }
        if ((f.zastavice & 0x04) && F.stevilo > 1) F.tocke[fi] -= 200000;
        if ((g.zastavice & 0x04) && G.stevilo > 1) G.tocke[gi] -= 200000;
        for (std::int32_t k = 0; k < n; ++k) {
          if (vrednosti[k] != f.razred) continue;
          std::int64_t d = 0;
          if (kode[k] == c) d = 10000000;
          else if (kode[k] == c + 2) d = 600000;
          else if (kode[k] == c + 4) d = -600000;
          else if (kode[k] == c + 6) d = -10000000;
          F.tocke[fi] += d;
          G.tocke[gi] += d;
        }
      }
    }
    ++F.relacij;
    ++G.relacij;
    F.zadnji = rel.k;
    G.zadnji = rel.od;
  }
}

// Step 4: best feature first in every related list; the reading's score.
std::int64_t Ocenjevalec::Zapisi() {
  std::int64_t vsota = 0;
  for (std::int32_t i = 0; i < vozlov_; ++i) {
    Vozel& v = vozli_[i];
    if (v.relacij == 0 || v.stevilo == 0) continue;
    std::int32_t red[kNajvecZnacilk];
    for (std::int32_t k = 0; k < v.stevilo; ++k) red[k] = k;
    std::stable_sort(red, red + v.stevilo, [&](std::int32_t a, std::int32_t b) {
      return v.tocke[a] > v.tocke[b];
    });
    const std::int64_t M = v.tocke[red[0]];
    bool dodaj = M >= 0 || v.stevilo >= 2 || (i == glagol_ && glagolOznacen_[0]);
    if (!dodaj && v.stevilo == 1) {
      const Vozel& z = vozli_[v.zadnji];
      dodaj = std::all_of(z.tocke, z.tocke + z.stevilo, [](std::int64_t t) { return t < 0; });
    }
    if (dodaj) vsota += M;
    // The ordered list, written back only over a well-formed list whose
    // room it takes exactly (one written with leading zeros, or holding
    // zeros the verb's node left out, stays as it was).
    char novo[kNajvecZnacilk * 9 + 1];
    std::size_t n = 0;
    for (std::int32_t k = 0; k < v.stevilo; ++k) {
      if (k) novo[n++] = ',';
      char h[9];
      std::size_t m = 0;
      std::uint32_t x = v.znacilke[red[k]];
      do {
        h[m++] = "0123456789abcdef"[x & 0xF];
        x >>= 4;
      } while (x);
      while (m) novo[n++] = h[--m];
    }
    novo[n++] = '}';
    if (v.pravilen && n == v.dolzina) std::memcpy(v.seznam, novo, n);
  }
  return vsota;
}

// The start of the next "DST" node from `s` (its "(" at or after `s`), or
// null. Found by its "T", the rarest letter of a reading's text.
char* NaslednjiDst(char* s, std::size_t dolzina) {
  for (std::size_t i = 4; i < dolzina;) {
    char* t = static_cast<char*>(std::memchr(s + i, 'T', dolzina - i));
    if (!t) return nullptr;
    if (t[-4] == '(' && t[-2] == 'D' && t[-1] == 'S') return t - 4;
    i = static_cast<std::size_t>(t - s) + 1;
  }
  return nullptr;
}

}  // namespace

std::int32_t OceniPomene(LnZbirka0* zbirka, char* besedilo, std::uint64_t kljuc) {
  if (!zbirka || !besedilo) return 0;
  const std::size_t dolzina = std::strlen(besedilo);
  char* drugi = dolzina > 3 ? NaslednjiDst(besedilo + 3, dolzina - 3) : nullptr;
  char* tretji =
      drugi ? NaslednjiDst(drugi + 1, dolzina - static_cast<std::size_t>(drugi + 1 - besedilo))
            : nullptr;
  // The call's tables are large; one per thread is reused.
  static thread_local std::unique_ptr<Ocenjevalec> lastnik;
  if (!lastnik) lastnik = std::make_unique<Ocenjevalec>();
  Ocenjevalec* ocenjevalec = lastnik.get();
  ocenjevalec->Nastavi(zbirka);
  std::int64_t rezultat = 0;
  bool dobro = true;
  if (drugi) {
    const char shranjen = *drugi;
    *drugi = 0;
    dobro = ocenjevalec->Del(besedilo, static_cast<std::size_t>(drugi - besedilo), 0, &rezultat);
    *drugi = shranjen;
    if (dobro) {
      char* konec = tretji;
      const char shranjenKonec = konec ? *konec : 0;
      if (konec) *konec = 0;
      dobro = ocenjevalec->Del(drugi, std::strlen(drugi), 0, &rezultat);
      if (konec) *konec = shranjenKonec;
    }
  } else {
    dobro = ocenjevalec->Del(besedilo, dolzina, kljuc, &rezultat);
  }
  if (!dobro) return 0;
  // Scores add up in 64 bits; the reading's score is kept to 32.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      rezultat, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}
