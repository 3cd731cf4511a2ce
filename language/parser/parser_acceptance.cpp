// Clause acceptance and the pattern rule: what happens to a reading of the
// clause search once it has taken every word (slot 8, the acceptance with
// its Slovene decision table), and when a stored phrase is offered as the
// reading's next member (slot 12, which wraps the phrase as a subject,
// object, adverbial or predicative member and goes on with the search).
//
// The state's fields carry the names of the rules that set them; the
// accessors of parser_internal.h give them the names used here (role code,
// predicate mark, verb codes A to D, ...). The table of both naming schemes
// is in docs/parser.md.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "language/parser/annotation.h"
#include "language/parser/parser.h"
#include "language/parser/parser_internal.h"

using namespace lnp;

namespace {

// The reading's text stays at most 4998 characters long.
constexpr std::uint64_t kProstorBesedila = LN_BESEDILO_STAVKA - 1;

bool Postavljena(char c) { return c != 0 && c != '-'; }

void ZamenjajVse(std::string* t, const char* iskano, const char* novo) {
  const std::size_t n = std::strlen(iskano);
  for (std::size_t k = t->find(iskano); k != std::string::npos; k = t->find(iskano, k + n)) {
    t->replace(k, n, novo);
  }
}

// A clause-node label: "(-STAg-n", the eight letters, five "-" and ":".
struct Oznaka {
  char c[23];
  explicit Oznaka(const char* crke) {
    std::snprintf(c, sizeof c, "(-STAg-n%.8s-----:", crke);
  }
};

}  // namespace

// ---- the clause without a predicate ----------------------------------------------------------

std::int32_t LnAnaliza1::SprejmiBrezPovedka(T_STANJE_ANALIZE* stanje) {
  if (!stanje || !stanje->besedilo) return 0;
  T_STANJE_ANALIZE& s = *stanje;
  if (s.deleznik != 0) return 0;
  const std::int32_t kandidat = m_IndeksFraz[LN_INDEKS_RAZCLEMB];
  if (!m_pRazclembe || kandidat < 0 || kandidat >= LN_NAJVEC_RAZCLEMB) return 0;
  T_RAZCLEMBA& r = m_pRazclembe[kandidat];
  r.besedilo[0] = 0;

  if (s.steviloClenov != 1) return -1;
  const bool prosto = s.veznaCrka == 0 && !(s.zastaviceStavka & 64);
  const std::uint8_t vloga = VlogaOsebka(s);
  const bool a = (vloga == 1 || vloga == 4) && prosto;
  const bool b = DrugiClenov(s) == 1 && vloga == 0 && prosto;
  const bool c = (s.zveza & 0x80) && prosto;
  if (!a && !b && !c) return -1;
  const std::uint64_t n = std::min<std::uint64_t>(s.dolzina, LN_BESEDILO_STAVKA - 1);
  if (b && !a && !c && ((n >= 6 && std::memcmp(s.besedilo, "(-PDOy", 6) == 0) || s.zaprtja != 0)) {
    return 0;
  }

  std::string t = "(-STC:";
  t.append(s.besedilo, n);
  t += ')';
  ZamenjajVse(&t, "(-SVPo:(-SFR:(-DSF:(-JED:(-OSZ-", "(-SVPo:(-SFR:(-DSF:(-JED:(-OSZn");
  if (t.size() >= LN_BESEDILO_STAVKA) return 0;
  std::memcpy(r.besedilo, t.c_str(), t.size() + 1);
  r.tocke = s.tocke + OceniPomene(m_pZbirka, r.besedilo);
  PotrdiVecbesedne(r.besedilo);
  return 2;
}

// ---- acceptance ------------------------------------------------------------------------------

std::int32_t LnAnaliza1::SprejmiSplosno(T_STANJE_ANALIZE* stanje) { return OznakaStavka(stanje); }

std::int32_t LnAnaliza1::DopolniStavek(T_STANJE_ANALIZE* stanje) {
  const std::int32_t r = SprejmiBrezPovedka(stanje);
  return r == -1 ? SprejmiSplosno(stanje) : r;
}

// The Slovene decision table: verb codes A (auxiliary), B (the second verb
// word), C (a third verb word) and D (the verb form of GVE), the form code
// and the marks choose the clause label; the scorer decides the rest.
std::int32_t LnAnalizaSL::DopolniStavek(T_STANJE_ANALIZE* stanje) {
  if (!stanje) return 0;
  T_STANJE_ANALIZE& s = *stanje;
  const std::uint8_t a = GlagolA(s), b = GlagolB(s) & 0x3f, c = GlagolC(s), d = GlagolD(s);
  const std::uint8_t oblika = s.vrstaPovedka;
  const std::uint8_t vloga = VlogaOsebka(s);
  const bool brezRazreda = s.crkaGlagola == 0;
  const bool f8 = (s.zastaviceStavka & 8) != 0;
  const bool pomozni1 = (s.povratne & 1) != 0;

  auto oceni = [&](Oznaka o) {
    if (s.zastaviceEnote == 1) o.c[11] = 'd';
    else if (s.zastaviceEnote == 2) o.c[11] = 'n';
    if (Zanikanje(s)) o.c[13] = 'n';
    return DopolniStavekZOznako(stanje, o.c);
  };

  if (s.povratne & 0x80) {
    if (OznakaPovedka(s) && c == 0 && d == 0 && (oblika == 1 || oblika == 3) && b == 0) {
      return oceni(Oznaka(oblika == 3 ? "-zr-vt--" : "-zs-vt--"));
    }
    if (a == 0 || b != 2) return 0;
    if (oblika == 4 || pomozni1 || c || (f8 && brezRazreda)) return 0;
    return oceni(Oznaka(oblika == 3 ? "pzr-tt--" : "pzs-tt--"));
  }

  const std::int32_t brez = SprejmiBrezPovedka(stanje);
  if (brez != -1) return brez;

  if (a && b == 1 && oblika != 4 && c) {
    return oblika == 3 ? 0 : oceni(Oznaka("ppe-vt--"));
  }
  if (a && b == 1 && oblika != 4) return oceni(Oznaka(oblika == 3 ? "ppr-vt--" : "ppp-vt--"));
  if (a == 1 && b == 1 && oblika == 4) return oceni(Oznaka(c ? "pgp-vt--" : "pgs-vt--"));
  if (b == 1 && oblika == 0 && c == 0) {
    if (s.vprasalnaCrka || s.veznaCrka) return 0;
    Oznaka o("bpp-vt--");
    if (s.oziralnaCrka == 'r') {
      o.c[10] = 'r';
      if (vloga == 1 || vloga == 4) o.c[8] = '-';
    } else {
      o.c[8] = vloga ? 'b' : '-';
    }
    return oceni(o);
  }
  if (a && b == 2 && oblika != 4) {
    if (pomozni1 || (c && oblika == 3) || (f8 && brezRazreda)) return 0;
    return oceni(Oznaka(c ? "ppp-tt--" : oblika == 3 ? "ppr-tt--" : "pps-tt--"));
  }
  if (b == 2 && oblika == 0 && c == 0 && vloga && a == 0) {
    if (pomozni1 || f8) return 0;
    Oznaka o("bpp-tt--");
    o.c[10] = s.oziralnaCrka == 'r' ? 'r' : 'p';
    return oceni(o);
  }
  if (d != 2) return SprejmiSplosno(stanje);
  if ((vloga == 0 || vloga == 4) && c == 0 && b == 2) {
    if (pomozni1 || f8) return 0;
    return oceni(Oznaka("pv--tt--"));
  }
  return SprejmiSplosno(stanje);
}

// ---- the pattern rule ------------------------------------------------------------------------

namespace {

// The stored phrase as the pattern rule reads it.
struct Vzorec {
  const T_FRAZA& f;
  const char* besedilo;  // its annotation text
  std::size_t dolzina;

  // Letter i of the 32-letter tag area (the phrase's agreement, date
  // letters and attribute letter, then its outer agreement); "-" unset.
  char Crka(int i) const {
    const char c = i < 20 ? f.ujemanje[i] : f.zunanjeUjemanje[i - 20];
    return c ? c : '-';
  }
  // A nested noun phrase answers with its outer level.
  bool Izbirnik() const { return f.gnezdenje != 0; }
  char Sklon() const { return Crka(Izbirnik() ? 22 : 2); }
  void Rezina(char* r) const {
    // Letters 0 to 11, or 20 to 31 (the outer level): one array either way.
    const char* izvor = Izbirnik() ? f.zunanjeUjemanje : f.ujemanje;
    static_assert(sizeof f.zunanjeUjemanje >= 12 && sizeof f.ujemanje >= 12);
    // Eight letters at a time (the second eight overlap the first): a zero
    // letter becomes "-", found by the carry-free zero-byte test.
    for (int od : {0, 4}) {
      std::uint64_t x;
      std::memcpy(&x, izvor + od, sizeof x);
      constexpr std::uint64_t k7f = 0x7f7f7f7f7f7f7f7fULL, k80 = 0x8080808080808080ULL;
      const std::uint64_t nic = ~(((x & k7f) + k7f) | x) & k80;  // high bit of each zero letter
      x |= (nic >> 7) * static_cast<std::uint64_t>('-');
      std::memcpy(r + od, &x, sizeof x);
    }
  }
  bool Zvezdica() const { return f.vprasalna == '*'; }
  bool Moznost(std::uint16_t m) const { return (f.samostalniske & m) != 0; }
  std::string Zapiranje() const {
    return std::string(static_cast<std::size_t>(f.oklepaji > 0 ? f.oklepaji : 0) + 1, ')');
  }
};

// The pieces of a member appended as their joined text would be: all of
// them, or none when together they do not fit (no text is built first).
bool PripniDele(char* besedilo, std::uint64_t* dolzina, std::initializer_list<std::string_view> deli) {
  std::size_t n = 0;
  for (std::string_view d : deli) n += d.size();
  const std::uint64_t zacetek = *dolzina;
  if (!besedilo || zacetek > kProstorBesedila - 2 || n > kProstorBesedila - 1 - zacetek) return false;
  for (std::string_view d : deli) {
    if (!d.empty()) std::memcpy(besedilo + *dolzina, d.data(), d.size());
    *dolzina += d.size();
  }
  return true;
}

}  // namespace

void LnAnaliza1::PreberiSmisle(const char* t, std::size_t dolzina, T_SMISLI_FRAZE* smisli) const {
  smisli->besedilo.assign(t, dolzina);
  smisli->skupine.clear();
  const char* zacetek = nullptr;
  const char* prvo = std::strchr(t, ';');
  if (prvo && t[1] != '+') {
    zacetek = prvo + 1;
    if (dolzina > 8 && t[6] == '(' && t[8] == 'C') {
      const char* drugo = std::strchr(zacetek, ';');
      zacetek = drugo ? drugo + 1 : nullptr;
    }
  }
  auto& skupine = smisli->skupine;
  const char* ostanek = zacetek;
  if (zacetek) {
    const char* p = zacetek;
    for (int i = 0; i < 100; ++i) {
      char* konecStevila = nullptr;
      const unsigned long z = std::strtoul(p, &konecStevila, 16);
      if (konecStevila == p || z == 0) break;
      p = konecStevila;
      DWORD u1 = 0, u6 = 0, u10 = 0, sesto = 0;
      BYTE b0 = 0, b5 = 0;
      char crka = '-';
      if (m_pZbirka->DajPodatkeZnacilke(static_cast<DWORD>(z), &u1, &b0, &b5, &u6, &u10, &sesto) >= 0 && b5) {
        crka = static_cast<char>(b5);
      }
      if (std::strchr("-giuv", crka)) crka = 'n';
      if (crka != 'x') {
        char hex[24];
        std::snprintf(hex, sizeof hex, "%lx", z);
        std::pair<char, std::string>* g = nullptr;
        if (crka != 'C') {
          for (auto& k : skupine) {
            if (k.first == crka) g = &k;
          }
        }
        if (!g) {
          skupine.push_back({crka, ""});
          g = &skupine.back();
        }
        if (!g->second.empty()) g->second += ',';
        g->second += hex;
      }
      if (*p != ',') break;
      ++p;
    }
    ostanek = p;
  }
  // A preposition without senses: one member of letter "-".
  if (skupine.empty()) {
    zacetek = nullptr;
    skupine.push_back({'-', ""});
  }
  smisli->zacetek = zacetek ? static_cast<std::int32_t>(zacetek - t) : -1;
  smisli->ostanek = ostanek ? static_cast<std::int32_t>(ostanek - t) : 0;
}

std::int32_t LnAnaliza1::DodajVzorcniClen(std::int32_t stavek, std::int32_t konec, T_STANJE_ANALIZE* stanje,
                                          const T_FRAZA* fraza) {
  if (!stanje || !fraza || !stanje->besedilo) return 0;
  const T_STANJE_ANALIZE& s = *stanje;
  const T_FRAZA& f = *fraza;
  const char* t = f.besedilo > 0 && f.besedilo < m_UporabljenoZnakov ? m_pZnaki + f.besedilo : "";
  const Vzorec v{f, t, std::strlen(t)};

  switch (f.vrsta) {
    case 1:
      if (s.steviloClenov || s.vprasalnaCrka) return 0;
      break;
    case 2:
      if (s.zaprtja) return 0;
      break;
    case 3:
      if (s.zaprtja || (OznakaPovedka(s) && s.crkaOblike == 0)) return 0;
      break;
    case 4:
      if (s.korakiZveze != 2) return 0;
      break;
    default:
      break;
  }

  // One continuation: the member appended to a copy, the marks cleared and
  // the search on after the phrase.
  auto nadaljujDele = [&](T_STANJE_ANALIZE k, std::initializer_list<std::string_view> clen, bool drugi,
                          std::uint8_t oznakaVzorca) {
    ++k.steviloClenov;
    if (drugi) ++DrugiClenov(k);
    if (k.dolzina > 0 && !PripniBesedilo(k.besedilo, &k.dolzina, kProstorBesedila, ",")) return;
    if (!PripniDele(k.besedilo, &k.dolzina, clen)) return;
    ZakljuciZvezo(&k);
    k.korakiZveze = oznakaVzorca;
    IsciStavcneRazclembe(stavek, konec, &k);
  };
  auto nadaljuj = [&](T_STANJE_ANALIZE k, const std::string& clen, bool drugi, std::uint8_t oznakaVzorca) {
    nadaljujDele(k, {clen}, drugi, oznakaVzorca);
  };

  // A finished number or date: its text as it is.
  if (f.koncano == 1 || f.koncano == 2) {
    nadaljujDele(s, {std::string_view(t, v.dolzina)}, true, f.koncano == 2 ? 2 : 0);
    return 0;
  }

  // A date without its year: the date value from the phrase's letters.
  if (f.skupina == 0x20) {
    if (v.Crka(12) != 'b' || v.Crka(14) == '-' || v.Crka(15) == '-') return 0;
    T_STANJE_ANALIZE k = s;
    std::string clen(t, v.dolzina);
    clen += "(-XLEa:{";
    clen += v.Crka(13);
    clen += ',';
    if (v.Crka(14) == '-') {
      clen += "---";
    } else {
      clen += 'a';
      clen.append(f.drugoBesedilo, 2);
    }
    clen += ',';
    if (v.Crka(15) == '-') {
      clen += "--";
    } else {
      clen += 'b';
      clen += v.Crka(15);
    }
    clen += ",--}";
    // The words: the leaf of the phrase's last unit widened to its first.
    const std::int32_t zadnja = f.prvaEnota + f.steviloEnot - 1;
    if (f.steviloEnot <= 0 || zadnja <= 0 || zadnja >= m_UporabljenoStevil) return 0;
    const std::int32_t e = m_pStevila[zadnja];
    if (e < 0 || e >= m_SteviloEnot) return 0;
    char list[LN_BESEDILO_STAVKA];
    std::uint64_t n = 0;
    std::int64_t tocke = 0;
    const std::int32_t prva = f.zacetnaEnotaDatuma >= 0 && f.zacetnaEnotaDatuma < m_SteviloEnot ? f.zacetnaEnotaDatuma : -1;
    if (DodajList(e, list, &tocke, &n, sizeof list, 0, -1, prva, 0) != 0) return 0;
    clen.append(list, n);
    clen += "))";
    k.tocke += tocke;
    nadaljuj(k, clen, true, 1);
    return 0;
  }

  if (!(f.skupina & 0x01)) return 0;

  const char sklon = v.Sklon();
  // The agreement slice, made when a member first needs it (most phrases
  // offered here end in no member that does).
  char rezinaPolje[LN_UJEMANJE];
  bool rezinaNarejena = false;
  auto Rezina = [&]() -> const char* {
    if (!rezinaNarejena) v.Rezina(rezinaPolje);
    rezinaNarejena = true;
    return rezinaPolje;
  };
  const std::uint16_t fl = s.zastaviceStavka;
  const std::uint8_t vloge = s.odprteVloge;
  auto clenZ = [&](const char* oznaka) { return std::string(oznaka) + std::string(t, v.dolzina) + v.Zapiranje(); };
  auto zdruzi = [&](char* cilj) { return ZdruziOznaki(cilj, Rezina()) != 0; };
  // The clause mark of an object that opens a clause without a conjunction.
  auto oznakaStavka = [&](T_STANJE_ANALIZE& k) {
    if (s.steviloClenov == 0 && s.veznaCrka == 0 && VlogaOsebka(k) != 2) k.vrstniRed = 1;
  };

  bool seznam = false;
  if (v.Moznost(2) && v.Moznost(128) && (v.Moznost(256) || v.Moznost(512) || v.Moznost(1024)) && sklon == 't') {
    T_STANJE_ANALIZE k = s;
    k.zastaviceStavka &= ~256;
    nadaljujDele(k, {"(-PDOc:", std::string_view(t, v.dolzina), v.Zapiranje()}, true, 0);
  }
  // A time noun with a determiner or adjective in the genitive is an
  // adverbial of time, no genitive object: "tistega dne", "vsakega leta",
  // "naslednjega jutra". A bare genitive stays an object ("dneva ni bilo"),
  // except a month's, which Slovene uses alone ("Volitve bodo junija.").
  if (v.Moznost(2) && v.Moznost(256) && sklon == 'r' && !(f.skupina & 0x08) &&
      (std::strstr(t, "(-PFR:") != nullptr || v.Moznost(0x1000))) {
    T_STANJE_ANALIZE k = s;
    k.zastaviceStavka &= ~256;
    nadaljujDele(k, {"(-PDOc:", std::string_view(t, v.dolzina), v.Zapiranje()}, true, 0);
  }
  // A noun of time by its pattern is an adverbial only: the same words
  // also make a common noun's phrase, which gives the other members once.
  if (v.Moznost(0x800)) return 0;
  if ((f.skupina & 0x08) && v.Moznost(2) && (!(s.zahteve & 0x80) || v.Zvezdica())) {
    seznam = true;
    // The list of senses after the first ";" (the second one for a
    // "C" node at 6): one member per kind letter of the senses, read once
    // per stored phrase.
    T_SMISLI_FRAZE lokalne;
    const std::ptrdiff_t indeks = m_pFraze ? fraza - m_pFraze : -1;
    const bool shranjena = indeks >= 0 && indeks < m_SteviloFraz &&
                           static_cast<std::size_t>(indeks) < m_SmisliFraz.size();
    T_SMISLI_FRAZE& smisli = shranjena ? m_SmisliFraz[static_cast<std::size_t>(indeks)] : lokalne;
    if (!shranjena || smisli.besedilo.size() != v.dolzina || std::memcmp(smisli.besedilo.data(), t, v.dolzina) != 0) {
      PreberiSmisle(t, v.dolzina, &smisli);
    }
    const char* zacetek = smisli.zacetek >= 0 ? t + smisli.zacetek : nullptr;
    const char* ostanek = t + smisli.ostanek;
    const auto& skupine = smisli.skupine;
    for (const auto& [crkaSkupine, stevila] : skupine) {
      T_STANJE_ANALIZE k = s;
      const char crka[] = {'(', '-', 'P', 'D', 'O', crkaSkupine == 'C' ? 'c' : crkaSkupine, ':'};
      const std::string_view oznaka(crka, sizeof crka);
      const std::string zapiranje = v.Zapiranje();
      if (v.Zvezdica()) k.vprasalnaCrka = 'd';
      if (crkaSkupine == 'a') k.zastaviceStavka |= 128;
      if (crkaSkupine == 'C') {
        if (!v.Moznost(128) && !v.Moznost(1024)) continue;
        if (v.Moznost(128) && (v.Moznost(256) || v.Moznost(512))) k.tocke += 25000000;
        if (v.Moznost(128) && v.Moznost(1024)) k.tocke += 1000000;
        if (v.Moznost(1024) && !v.Moznost(128)) k.tocke += 100000;
      }
      if (crkaSkupine == 'c' && v.Moznost(128)) k.tocke += 1000000;
      if (zacetek) {
        nadaljujDele(k, {oznaka, std::string_view(t, static_cast<std::size_t>(zacetek - t)), stevila,
                         std::string_view(ostanek), zapiranje},
                     true, 0);
      } else {
        nadaljujDele(k, {oznaka, std::string_view(t, v.dolzina), zapiranje}, true, 0);
      }
    }
  }
  if (!seznam && (f.prislovne & 2) && v.Crka(13) != 'q') {
    T_STANJE_ANALIZE k = s;
    const char vrsta = v.Crka(12);
    bool gre = true;
    if (vrsta == 'p') {
      gre = !k.pomozniBajt && OznakaPovedka(k) != 1 && !GlagolB(k) && !GlagolC(k) && !GlagolD(k) && GlagolA(k) != 6;
      k.pomozniBajt = 1;
    }
    if (gre && zdruzi(k.ujemanje)) {
      if (v.Zvezdica()) k.vprasalnaCrka = 'd';
      if (vrsta == 'a') k.zastaviceStavka |= 128;
      const char oznaka[] = {'(', '-', 'P', 'D', 'O', vrsta, ':', 0};
      nadaljujDele(k, {oznaka, std::string_view(t, v.dolzina), v.Zapiranje()}, true, vrsta == 'c' || vrsta == 'C' ? 2 : 0);
    }
  }
  // A prepositional phrase is an adverbial or a prepositional object,
  // never a subject, a case object or a predicative ("v vasi" is no
  // object in "Hiša stoji v vasi").
  if (f.skupina & 0x08) return 0;
  const char c13 = v.Crka(13), c2 = v.Crka(2);
  if ((f.pridevniske & 2) && c13 != 'f' && c13 != 'p') {
    if ((c2 == '-' || c2 == 'i') && !(s.predmetneOznake & 1) && !(vloge & 16)) {
      T_STANJE_ANALIZE k = s;
      k.predmetneOznake |= 1;
      if (v.Zvezdica()) k.vprasalnaCrka = 'r';
      if (!k.vrstaPovedka) k.tocke -= 40000;
      if (zdruzi(k.ujemanje)) nadaljujDele(k, {"(-POD:", std::string_view(t, v.dolzina), v.Zapiranje()}, false, 0);
    }
    const char c7 = v.Crka(7);
    if ((c2 == '-' || c2 == 'r' || c2 == 't') && !(s.predmetneOznake & 2) && !(vloge & 32) && (fl & (8 | 2)) &&
        (c7 == '-' || c7 == s.dodatneCrke[2])) {
      T_STANJE_ANALIZE k = s;
      k.predmetneOznake |= 2;
      if (v.Zvezdica()) k.vprasalnaCrka = 'r';
      if (zdruzi(k.dodatneCrke)) nadaljujDele(k, {"(-PDL:", std::string_view(t, v.dolzina), v.Zapiranje()}, false, 0);
    }
  }
  if (!v.Moznost(2)) return 0;
  const bool f256 = (fl & 256) != 0;
  const bool imenovalnik = (sklon == 'i' && !f256) || (sklon == 'r' && f256);
  if (imenovalnik && VlogaOsebka(s) == 0 && !(fl & 1024)) {
    T_STANJE_ANALIZE k = s;
    if (v.Zvezdica()) k.vprasalnaCrka = 0;
    const std::string clen = clenZ("(-OSB:");
    VlogaOsebka(k) = clen.find("(-JED:(-OSZ") != std::string::npos ? 4 : 1;
    char r[LN_UJEMANJE];
    std::memcpy(r, Rezina(), sizeof r);
    if (f256) {
      r[1] = 'e';
      r[2] = 'i';
    }
    if (r[0] == 's') {
      if (Postavljena(r[6])) r[6] = '-';
      if (Postavljena(r[7])) r[7] = '-';
    }
    k.zastaviceStavka &= ~256;
    if (ZdruziOznaki(k.ujemanje, r) && !(GlagolD(k) && VlogaOsebka(k) != 4)) nadaljuj(k, clen, false, 0);
  }
  if (imenovalnik && !(fl & 1) && !(vloge & 1)) {
    T_STANJE_ANALIZE k = s;
    k.zastaviceStavka = static_cast<std::uint16_t>((k.zastaviceStavka | 1) & ~256);
    if (v.Zvezdica()) k.vprasalnaCrka = 'p';
    nadaljujDele(k, {"(-PR1:", std::string_view(t, v.dolzina), v.Zapiranje()}, false, 0);
  }
  if (sklon == 'r' && (!(fl & 2) || (!(fl & 16) && s.crkaGlagola)) && !((vloge & 2) && (vloge & 8))) {
    T_STANJE_ANALIZE k = s;
    if (v.Zvezdica()) k.vprasalnaCrka = 'p';
    oznakaStavka(k);
    const bool gre = (fl & (8 | 2)) || zdruzi(k.dodatneCrke);
    k.zastaviceStavka |= (fl & 2) ? 16 : 2;
    if (gre) nadaljujDele(k, {"(-PR2:", std::string_view(t, v.dolzina), v.Zapiranje()}, false, 0);
  }
  if (sklon == 'd' && !(fl & 4) && !(vloge & 4) && !(s.povratne & 2)) {
    T_STANJE_ANALIZE k = s;
    if (v.Zvezdica()) k.vprasalnaCrka = 'p';
    oznakaStavka(k);
    k.zastaviceStavka |= 4;
    nadaljujDele(k, {"(-PR3:", std::string_view(t, v.dolzina), v.Zapiranje()}, false, 0);
  }
  if (((sklon == 't' && !f256) || (sklon == 'r' && f256)) && !(fl & 32) && !(vloge & 8)) {
    T_STANJE_ANALIZE k = s;
    if (v.Zvezdica()) k.vprasalnaCrka = 'p';
    oznakaStavka(k);
    const bool gre = (fl & (8 | 2)) || zdruzi(k.dodatneCrke);
    k.zastaviceStavka |= (fl & 8) ? 32 : 8;
    if (gre) nadaljujDele(k, {"(-PR4:", std::string_view(t, v.dolzina), v.Zapiranje()}, false, 0);
  }
  return 0;
}
