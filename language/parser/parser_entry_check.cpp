// The entry check of the clause search (what a verb unit's government
// record asks of the clause) and the clause-node label handed to the
// clause completion.
#include <cstring>

#include "language/parser/parser.h"

namespace {

// Open-role bits the entry check sets and clears.
constexpr std::uint8_t kVloga01 = 0x01, kVloga02 = 0x02, kVloga04 = 0x04, kVloga08 = 0x08,
                       kVloga10 = 0x10, kVloga20 = 0x20, kVloga40 = 0x40, kVloga80 = 0x80;

// What a companion of a government record does to the state, by its kind:
// the open roles it fills, the form letter it asks of a later verb, and
// whether it marks the frame as leaving no role of bit 0x80 open. The
// first list (argument kinds) comes before the second (clause kinds).
struct VrstaSpremljevalca {
  std::uint8_t vrsta;
  std::uint8_t pocisti;  // open-role bits cleared
  char oblika;           // form letter set, 0 none
  bool zapreVlogo80;
};
constexpr VrstaSpremljevalca kPrviSeznam[] = {
    {2, kVloga01, 0, false},  {33, kVloga01, 0, false},  // subject-like
    {3, kVloga02, 0, false},                               // second argument
    {4, kVloga04, 0, false},  {9, kVloga04, 0, false},   // third argument
    {5, kVloga08, 0, false},  {8, kVloga08, 0, false},   {28, kVloga08, 0, false},
    {29, kVloga08, 0, false}, {30, kVloga08, 0, false},  {31, kVloga08, 0, false},
    {34, kVloga08, 0, false}, {35, kVloga08, 0, false},  {39, kVloga08, 0, false},
};
constexpr VrstaSpremljevalca kDrugiSeznam[] = {
    {19, kVloga10, 0, false},
    {21, kVloga10 | kVloga20, 0, false},
    {10, kVloga40, 0, false}, {12, kVloga40, 0, false},
    {18, kVloga80, 0, true},
    {14, 0, 'n', false}, {32, 0, 'n', false},  // infinitive ("hočem brati")
    {15, 0, 'a', false},                        // supine ("grem brat")
    {20, 0, 't', false}, {36, 0, 'z', false}, {16, 0, 'i', false}, {17, 0, 'p', false},
};

template <std::size_t N>
const VrstaSpremljevalca* Najdi(const VrstaSpremljevalca (&seznam)[N], std::uint8_t vrsta) {
  for (const VrstaSpremljevalca& v : seznam) {
    if (v.vrsta == vrsta) return &v;
  }
  return nullptr;
}

// Word-table entries (TabelaBesedSL) whose verbs, without a government
// record of their own, ask for a form or leave a role open.
constexpr std::int32_t kGlagoliNedolocnika[] = {43, 1,  2,  3,  4,  5,  6,  7,  8,
                                               9,  10, 11, 12, 13, 14, 15, 16, 17};
constexpr std::int32_t kGlagoliNamenilnika[] = {18, 19};
constexpr std::int32_t kOdprta08[] = {20, 21, 19, 8, 24, 25, 26, 27, 46, 48, 49, 50, 45, 51, 52, 53};
constexpr std::int32_t kOdprta80[] = {28, 2, 30, 31, 32, 33, 34, 54};

template <std::size_t N>
bool VTabeli(const std::int32_t (&indeksi)[N], std::uint32_t geslo) {
  if (geslo == 0) return false;
  for (const std::int32_t k : indeksi) {
    if (TabelaBesedSL[k] == geslo) return true;
  }
  return false;
}

// The verdict shared by both kinds of unit: 1 when the roles the state
// already holds conflict with those the unit leaves open.
std::int32_t SkupnaSodba(const T_STANJE_ANALIZE& s) {
  const std::uint8_t odprte = s.odprteVloge;
  const std::uint8_t zasedene = static_cast<std::uint8_t>(s.zastaviceStavka & 0xFF);
  const std::uint8_t p = s.povedkovne;
  if (odprte & zasedene & kVloga01) return 1;
  if ((odprte & kVloga02) && (odprte & kVloga08) && (zasedene & kVloga02)) return 1;
  if (odprte & zasedene & kVloga04) return 1;
  if (odprte & zasedene & kVloga08) return 1;
  if ((odprte & kVloga10) && (p & 0x01) && !(p & 0x80)) return 1;
  if ((odprte & kVloga20) && (p & 0x02)) return 1;
  if ((odprte & kVloga40) && (p & 0x40)) return 1;
  return 0;
}

}  // namespace

bool LnAnaliza1::PrisotenVStavku(const T_ENOTA& enota, std::uint32_t geslo) const {
  if (enota.steviloElementov > 0 && enota.analize[0] == -1) return true;
  if (enota.imaVladanje && enota.vladanje.druga == geslo) return true;
  const std::int32_t x = enota.steviloElementov > 0 ? enota.analize[0] : -1;
  return x >= 0 && m_pVhod && x < m_pVhod->m_SteviloAnaliz && m_pVhod->m_Analize[x].geslo == geslo;
}

std::int32_t LnAnaliza1::PreveriGeslo(std::int32_t analiza, T_STANJE_ANALIZE* stanje,
                                      std::int32_t enota) {
  if (analiza < 0 || !stanje || !m_pVhod || analiza >= m_pVhod->m_SteviloAnaliz) return 0;
  if (!m_pEnote || enota < 0 || enota >= m_SteviloEnot || enota >= LN_NAJVEC_ENOT) return 0;
  const T_LNANALIZABESEDE& x = m_pVhod->m_Analize[analiza];
  const std::uint32_t e = x.geslo;
  const T_ENOTA& u = m_pEnote[enota];
  T_STANJE_ANALIZE& s = *stanje;

  const bool okvirB = s.crkaGlagola == 'r';
  std::uint8_t& zasedenOkvir = okvirB ? s.zastavicaOkvirja : s.okvirKopiran;
  T_LNVLADANJE* okvir = okvirB ? s.okvirB : s.okvirA;
  if (zasedenOkvir) return -1;

  if (!u.imaVladanje) {
    if (s.povedkovne & 0x03) return 1;
    s.odprteVloge |= 0x73;
    if (m_pZbirka->IzvorniJezik() == 0) {
      if (VTabeli(kGlagoliNedolocnika, e)) s.crkaOblike = 'n';
      if (VTabeli(kGlagoliNamenilnika, e)) s.crkaOblike = 'a';
      if (VTabeli(kOdprta08, e)) s.odprteVloge |= kVloga08;
      if (VTabeli(kOdprta80, e)) s.odprteVloge |= kVloga80;
    }
    if (OznakaAnalize(x)[8] == 'd') s.pravila[6] = 1;
    if (s.crkaOblike == 0 && (s.zastaviceStavka & kVloga80) && (s.odprteVloge & kVloga80)) return 1;
    return SkupnaSodba(s);
  }

  zasedenOkvir = 1;
  ++m_OdvisnaIskanja;
  if (okvir) *okvir = u.vladanje;
  if (x.znacilke[0] == 0) return -1;
  T_LNVLADANJE prazen{};
  T_LNVLADANJE& v = okvir ? *okvir : prazen;
  if (!okvir) v = u.vladanje;
  if (v.stevilo > LN_NAJVEC_VLADANJ) v.stevilo = LN_NAJVEC_VLADANJ;

  s.zastaviceEnote = static_cast<std::uint8_t>((s.zastaviceEnote & 0xFC) | ((u.zastaviceZnacilke & 1) ? 2 : 1));
  if (u.zastaviceZnacilke & 2) s.zastaviceStavka |= 0x200;
  if (!(v.prva & 0x20)) s.odprteVloge |= kVloga80;
  s.odprteVloge |= 0x7f;

  const bool stikalo13 = JezikovnaLastnost(13) != 0;
  bool oblika = false, obveznaOblika = false;
  for (std::uint32_t i = 0; i < v.stevilo; ++i) {
    std::uint8_t& k = v.drugiBajti[i];
    if (k == 8 && v.prveBesede[i] == 0x10000 && v.prviBajti[i] != 0) {
      k = 16;
      v.prveBesede[i] = 0;
    }
    bool prviSeznam = true;
    if (k == 8 && stikalo13) {
      k = 5;
    } else if (k == 5 && !stikalo13) {
      k = 8;
      s.odprteVloge &= static_cast<std::uint8_t>(~kVloga08);
      prviSeznam = false;
    }
    if (prviSeznam) {
      if (const VrstaSpremljevalca* r = Najdi(kPrviSeznam, k)) {
        s.odprteVloge &= static_cast<std::uint8_t>(~r->pocisti);
        continue;
      }
    }
    if (const VrstaSpremljevalca* r = Najdi(kDrugiSeznam, k)) {
      s.odprteVloge &= static_cast<std::uint8_t>(~r->pocisti);
      if (r->oblika) {
        s.crkaOblike = static_cast<std::uint8_t>(r->oblika);
        oblika = true;
        obveznaOblika = obveznaOblika || !(v.prveBesede[i] & 1);
      }
      if (r->zapreVlogo80) v.prva |= 0x20;
    }
  }
  // An infinitive or supine brings the members its verb governs ("moram
  // knjigo brati", "kruh grem kupit"), so the roles are left to it. When
  // the government makes it optional, the members seen so far are judged
  // as by a form, but the verb's own roles hold until one comes: "hodim"
  // without "kupovat" takes no accusative, and "vsak dan" in "Vsak dan
  // hodim v šolo" is then no object (the clause scorer refuses it).
  if (oblika && !obveznaOblika) {
    T_STANJE_ANALIZE brez = s;
    brez.odprteVloge = 0;
    if (SkupnaSodba(brez)) return 1;
    s.cakaObliko = 1;
  } else {
    if (s.crkaOblike) s.odprteVloge = 0;
    if (SkupnaSodba(s)) return 1;
  }

  bool imaVrsto1 = false;
  for (std::uint32_t i = 0; i < v.stevilo; ++i) imaVrsto1 = imaVrsto1 || v.drugiBajti[i] == 1;
  if (v.drugiBajti[0] != 1 && v.drugiBajti[0] != 24 && !imaVrsto1) {
    if (s.pravila[0]) return 1;
    s.zastaviceStavka |= 0x400;
  }

  // Every required companion with an entry must stand in the clause.
  const T_STAVEK& stavek = m_pStavki[m_TrenutniStavek >= 0 && m_TrenutniStavek < LN_NAJVEC_STAVKOV
                                         ? m_TrenutniStavek
                                         : 0];
  const T_STAVEK& cela = m_pStavki[LN_CELA_POVED];
  for (std::uint32_t i = 0; i < v.stevilo; ++i) {
    const std::uint32_t geslo = v.drugeBesede[i];
    if (geslo == 0 || (v.prveBesede[i] & 1)) continue;
    bool najden = false;
    // Before the unit: the units chosen so far, step by step.
    for (std::int32_t p = stavek.prvaBeseda; !najden && p >= 0 && p < u.zacetek && p < LN_NAJVEC_POLOZAJEV;) {
      const std::int32_t k = stavek.izbranaEnota[p];
      if (k < 0 || k >= m_SteviloEnot || k >= LN_NAJVEC_ENOT) break;
      najden = PrisotenVStavku(m_pEnote[k], geslo);
      p += m_pEnote[k].steviloBesed > 0 ? m_pEnote[k].steviloBesed : 1;
    }
    if (najden) continue;
    // After it: any unit that starts inside the rest of the clause.
    const std::int32_t za = u.zacetek + u.steviloBesed;
    if (za >= stavek.koncnaBeseda || za < 0 || za >= LN_NAJVEC_POLOZAJEV) return 1;
    const std::int32_t konec = m_SteviloEnot < LN_NAJVEC_ENOT ? m_SteviloEnot : LN_NAJVEC_ENOT;
    for (std::int32_t k = cela.zacetekEnot[za]; !najden && k >= 0 && k < konec; ++k) {
      if (m_pEnote[k].zacetek >= stavek.koncnaBeseda) break;
      najden = PrisotenVStavku(m_pEnote[k], geslo);
    }
    if (!najden) return 1;
  }
  return 0;
}

// ---- the clause-node label ----

namespace {
// The labels, by branch and predicate kind; letters 8 to 15 follow
// "(-STAg-n". Letter 11 may be set from the unit-flags byte, 13 by rule
// byte 7, and 8 by the English auxiliary.
constexpr char kPovedkovniPovratni[] = "(-STAg-npprsvt-------:";  // rule byte 3 is 5
constexpr char kPovedkovniBrez[] = "(-STAg-nbps-vt-------:";      // no rule bytes 1, 3, 4
constexpr char kPovedkovniR[] = "(-STAg-nppr-vt-------:";         // predicate kind 3
constexpr char kPovedkovniP[] = "(-STAg-nppp-vt-------:";         // kind 2
constexpr char kPovedkovniS[] = "(-STAg-npps-vt-------:";         // other kinds
constexpr char kPovedkovniG[] = "(-STAg-npgp-vt-------:";         // kind 4 with rule byte 5
constexpr char kGlagolskiV[] = "(-STAg-n-v--vt-------:";          // rule byte 6 is 1
constexpr char kGlagolskiR[] = "(-STAg-n-pr-vt-------:";          // kind 3
constexpr char kGlagolskiP[] = "(-STAg-n-pp-vt-------:";          // kind 2
constexpr char kGlagolskiG[] = "(-STAg-n-gs-vt-------:";          // kind 4
constexpr char kGlagolskiS[] = "(-STAg-n-ps-vt-------:";          // other kinds
constexpr std::size_t kDolzinaOznake = sizeof kPovedkovniS - 1;
static_assert(kDolzinaOznake == 22);

void CrkaIzEnote(char* oznaka, std::uint8_t zastaviceEnote) {
  if (zastaviceEnote == 1) {
    oznaka[11] = 'd';
  } else if (zastaviceEnote == 2) {
    oznaka[11] = 'n';
  }
}
}  // namespace

std::int32_t LnAnaliza1::OznakaStavka(T_STANJE_ANALIZE* stanje) {
  if (!stanje) return 0;
  const std::int32_t kandidat = m_IndeksFraz[LN_INDEKS_RAZCLEMB];
  if (m_pRazclembe && kandidat >= 0 && kandidat < LN_NAJVEC_RAZCLEMB) {
    m_pRazclembe[kandidat].besedilo[0] = 0;
  }
  const T_STANJE_ANALIZE& s = *stanje;
  // Rule bytes 1 to 7.
  const std::uint8_t r1 = s.pravila[0], r2 = s.pravila[1], r3 = s.pravila[2], r4 = s.pravila[3],
                     r5 = s.pravila[4], r6 = s.pravila[5], r7 = s.pravila[6];
  const std::int32_t jezik = m_pZbirka->IzvorniJezik();
  const bool slovenski = jezik == 0, angleski = jezik == 2;
  const bool stikalo3 = JezikovnaLastnost(3) != 0, stikalo12 = JezikovnaLastnost(12) != 0;
  const std::uint8_t vrsta = s.vrstaPovedka;
  char oznaka[kDolzinaOznake + 1];
  auto vzemi = [&](const char* o) { std::memcpy(oznaka, o, sizeof oznaka); };
  bool crka11PoJeziku = true;  // step 4 applies

  if (s.povedkovne & 0x80) {
    if (r3 == 1 && r4 == 0 && (vrsta != 4 || (r5 && slovenski)) && (r1 || !stikalo3)) {
      if (r5 && slovenski) {
        vzemi(vrsta == 4 ? kPovedkovniG : kPovedkovniP);
      } else {
        vzemi(vrsta == 3 ? kPovedkovniR : vrsta == 2 ? kPovedkovniP : kPovedkovniS);
      }
    } else if (r3 == 0 && r4 == 0 && r1 == 0 && vrsta != 4 && slovenski) {
      vzemi(kPovedkovniBrez);
      CrkaIzEnote(oznaka, s.zastaviceEnote);
      crka11PoJeziku = false;
    } else if (r3 == 5 && r5 == 5 && r4 == 0 && vrsta != 4 && (r1 || !stikalo3)) {
      vzemi(kPovedkovniPovratni);
      crka11PoJeziku = false;
    } else {
      return 0;
    }
  } else if (r2 == 0 || r5 || r6 || (r1 == 0 && stikalo3)) {
    if (!(r6 == 1 && (r1 == 0 || r1 == 4) && r5 == 0 && s.vprasalnaCrka == 0)) return 0;
    vzemi(kGlagolskiV);
    if (stikalo12) CrkaIzEnote(oznaka, s.zastaviceEnote);
    crka11PoJeziku = false;
  } else {
    if (s.vprasalnaCrka && r2 != 2 && s.vrstniRed != 2 && angleski) return 0;
    vzemi(vrsta == 3 ? kGlagolskiR : vrsta == 2 ? kGlagolskiP : vrsta == 4 ? kGlagolskiG : kGlagolskiS);
    if (r1 == 2 && angleski) oznaka[8] = 'b';
  }
  if (crka11PoJeziku) {
    if (angleski) {
      oznaka[11] = 's';
    } else if (stikalo12) {
      CrkaIzEnote(oznaka, s.zastaviceEnote);
    }
  }
  if (r7) oznaka[13] = 'n';
  return DopolniStavekZOznako(stanje, oznaka);
}
