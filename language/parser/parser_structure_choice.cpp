// The phrase-structure analysis of one clause: runs the clause search,
// scores the readings it found, keeps the best ten and writes the chosen
// one back (chosen analyses, preferred extra values, compatible marks,
// the clause text "*(-POV:...)&(-POV:...)").
#include "language/parser/parser.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "language/parser/annotation.h"
#include "language/parser/parser_internal.h"

namespace {

constexpr std::int32_t kOhranjenih = 10;

// Whether `s` stands in t at i. The texts are literals, so the compare is
// of a known length: the scorer tries some twenty labels at every node.
template <std::size_t M>
bool Na(const char* t, std::size_t n, std::size_t i, const char (&s)[M]) {
  // Most tries fail at the first two letters: no call for them.
  if (i + (M - 1) > n || t[i] != s[0]) return false;
  if constexpr (M > 2) {
    return t[i + 1] == s[1] && std::memcmp(t + i + 2, s + 2, M - 3) == 0;
  }
  return true;
}
bool NaNiz(const char* t, std::size_t n, std::size_t i, const char* s) {
  const std::size_t m = std::strlen(s);
  return i + m <= n && std::memcmp(t + i, s, m) == 0;
}
// The first occurrence of `s` in t from `od`, or n, looked for letter by
// letter: for a text expected a few letters on, where the set-up of a
// search of the whole text costs more than the walk.
template <std::size_t M>
std::size_t NajdiBlizu(const char* t, std::size_t n, std::size_t od, const char (&s)[M]) {
  for (std::size_t k = od; k + (M - 1) <= n; ++k) {
    if (Na(t, n, k, s)) return k;
  }
  return n;
}
// The first occurrence of `s` in t from `od`, or n.
std::size_t Najdi(const char* t, std::size_t n, std::size_t od, const char* s) {
  if (od >= n) return n;
  const char* k = lnp::NajdiNiz(t + od, n - od, s, std::strlen(s));
  return k ? static_cast<std::size_t>(k - t) : n;
}
bool Vsebuje(const char* t, std::size_t n, const char* s) { return Najdi(t, n, 0, s) < n; }
char Crka(const char* t, std::size_t n, std::size_t i) { return i < n ? t[i] : 0; }

}  // namespace

bool LnAnaliza1::ZadnjaBesedaJe(std::int32_t stavek, const char* beseda) const {
  if (stavek < 0 || stavek >= m_SteviloStavkov || stavek >= LN_NAJVEC_STAVKOV) return false;
  const T_STAVEK& c = m_pStavki[stavek];
  if (c.koncnaBeseda <= c.prvaBeseda) return false;
  std::int32_t dolzina = 0;
  const char* t = BesediloZetona(c.koncnaBeseda - 1, &dolzina);
  const std::size_t n = std::strlen(beseda);
  return t && dolzina == static_cast<std::int32_t>(n) && std::memcmp(t, beseda, n) == 0;
}

std::int64_t LnAnaliza1::OceniRazclembo(std::int32_t stavek, const char* t, std::size_t n) {
  const std::int32_t jezik = m_pZbirka ? m_pZbirka->IzvorniJezik() : -1;
  std::int64_t tocke = 0;
  // Whether the text holds "(*PVD:(-GSE:": found by the walk below,
  // which visits every "(" (steps 1 and 2 add their terms after it).
  bool pvdGse = false;
  // 1. The top mark.
  const bool znamkaMinus = Crka(t, n, 1) == '-';
  if (znamkaMinus) tocke += 10000000;

  // 2. A clause description.
  std::int32_t brezOsebka = 0;
  bool pvdGseT = false;
  if (Na(t, n, 2, "STA")) {
    if (Crka(t, n, 9) == 'v') tocke += ZadnjaBesedaJe(stavek, "!") ? 10000000 : -10000000;
    if (Crka(t, n, 7) == 'n' && (Crka(t, n, 5) == 'v' || Vsebuje(t, n, "(-VPR"))) {
      const bool naslednji = stavek + 1 < m_SteviloStavkov && stavek + 1 < LN_NAJVEC_STAVKOV;
      if (ZadnjaBesedaJe(stavek, "?") ||
          (naslednji && !ZadnjaBesedaJe(stavek, ".") && ZadnjaBesedaJe(stavek + 1, "?"))) {
        if (Na(t, n, 24, "OSB") || Vsebuje(t, n, "(-VPRs")) tocke += 20000000;
        else if (Vsebuje(t, n, "(-VPRp")) tocke += 10100000;
        else tocke += 10000000;
      } else {
        tocke -= 10000000;
      }
    }
    if (Crka(t, n, 5) == 'r') tocke += 1;
    if (Na(t, n, 8, "bppstt")) tocke -= 10;
    pvdGseT = Crka(t, n, 12) == 't';
    if (Crka(t, n, 9) == 'g') brezOsebka = Crka(t, n, 5) == 'v' ? 2 : 1;
  }
  // 3. A clause without a verb.
  if (Na(t, n, 2, "STC")) {
    const T_STAVEK& c = m_pStavki[stavek];
    const bool zadnji = stavek + 1 >= m_SteviloStavkov;
    if (zadnji && c.koncnaBeseda > c.prvaBeseda && !JeLocilo(c.koncnaBeseda - 1)) tocke += 13000000;
    else if (ZadnjaBesedaJe(stavek, ".")) tocke += 100000;
    if (Na(t, n, 8, "MED")) tocke += ZadnjaBesedaJe(stavek, "!") ? 30000000 : 10000000;
  }

  // 4 to 6. The walk over the nodes.
  const std::int64_t tockePred = tocke;
  std::int32_t d = 0, plus = -1, jedro = -1, stevilo = -1, argument = -1, besedArgumenta = 0;
  bool listArgumenta = false, poOsebku = false, pdoa = false;
  std::int32_t enic = 0, drugaOseba = 0, r = 0;
  // The first "DST", looked for only when a node asks (most readings
  // have no such node, and the search walks the whole text).
  std::size_t prviDST = n + 1;
  auto PrviDST = [&] {
    if (prviDST > n) prviDST = Najdi(t, n, 0, "DST");
    return prviDST;
  };
  // How far into the text the walk's decisions so far read: a look that
  // found its text at k read a few letters past it; one that ran to the
  // end read all of it, and the next text may differ there.
  std::size_t doseg = 0;
  auto Beri = [&](std::size_t k) {
    if (doseg == std::string::npos) return;
    doseg = k >= n ? std::string::npos : std::max(doseg, k + 16);
  };
  // The walk of the reading before is taken up where it still holds: the
  // points are at the clause node's members (depth 1). The texts differ
  // first in the clause node's label letters, which only the clause node
  // reads: where the walks stand alike at the first member, a later point
  // holds when what it read from there on is alike in both texts (every
  // look reads forward, but the one for "DST", which reads from the start).
  T_HOJA_OCENE& hoja = m_HojaOcene;
  const bool isti = hoja.jezik == jezik && hoja.brezOsebka == brezOsebka && hoja.zastavica == m_ZastavicaStrukture;
  bool prviClen = true;
  auto Tocka = [&](std::size_t i) {
    T_TOCKA_OCENE k;
    k.i = i;
    // Every letter before i was read.
    k.doseg = doseg == std::string::npos ? doseg : std::max(doseg, i);
    k.tocke = tocke - tockePred;
    k.d = d, k.plus = plus, k.jedro = jedro, k.stevilo = stevilo, k.argument = argument;
    k.besedArgumenta = besedArgumenta, k.enic = enic, k.drugaOseba = drugaOseba, k.r = r;
    k.listArgumenta = listArgumenta, k.poOsebku = poOsebku, k.pdoa = pdoa, k.pvdGse = pvdGse;
    k.dstZnan = prviDST <= n;
    k.prviDST = k.dstZnan ? prviDST : 0;
    return k;
  };
  auto Enaki = [](const T_TOCKA_OCENE& a, const T_TOCKA_OCENE& b) {
    return a.i == b.i && a.doseg == b.doseg && a.tocke == b.tocke && a.d == b.d && a.plus == b.plus &&
           a.jedro == b.jedro && a.stevilo == b.stevilo && a.argument == b.argument &&
           a.besedArgumenta == b.besedArgumenta && a.enic == b.enic && a.drugaOseba == b.drugaOseba &&
           a.r == b.r && a.listArgumenta == b.listArgumenta && a.poOsebku == b.poOsebku && a.pdoa == b.pdoa &&
           a.pvdGse == b.pvdGse && a.dstZnan == b.dstZnan && a.prviDST == b.prviDST;
  };
  for (std::size_t i = 0; i < n; ++i) {
    const char z = t[i];
    if (z == '(' && d == 1) {
      T_TOCKA_OCENE k = Tocka(i);
      if (prviClen) {
        prviClen = false;
        std::size_t ostane = 0;
        if (isti && !hoja.tocke.empty() && Enaki(hoja.tocke[0], k)) {
          const std::size_t l = lnp::SkupniDo(hoja.besedilo, std::string_view(t, n), i);
          const std::size_t lCel = lnp::SkupniDo(hoja.besedilo, std::string_view(t, n));
          while (ostane < hoja.tocke.size()) {
            const T_TOCKA_OCENE& x = hoja.tocke[ostane];
            if (x.doseg > l || (x.dstZnan && (x.prviDST >= hoja.besedilo.size() || x.prviDST + 3 > lCel))) break;
            ++ostane;
          }
        }
        hoja.tocke.resize(ostane);
        if (ostane > 1) {
          k = hoja.tocke.back();
          hoja.tocke.pop_back();
          i = k.i;
          doseg = k.doseg;
          tocke = tockePred + k.tocke;
          d = k.d, plus = k.plus, jedro = k.jedro, stevilo = k.stevilo, argument = k.argument;
          besedArgumenta = k.besedArgumenta, enic = k.enic, drugaOseba = k.drugaOseba, r = k.r;
          listArgumenta = k.listArgumenta, poOsebku = k.poOsebku, pdoa = k.pdoa, pvdGse = k.pvdGse;
          if (k.dstZnan) prviDST = k.prviDST;
        } else {
          hoja.tocke.clear();
        }
        hoja.besedilo.assign(t, n);
        hoja.jezik = jezik;
        hoja.brezOsebka = brezOsebka;
        hoja.zastavica = m_ZastavicaStrukture;
      }
      hoja.tocke.push_back(k);
    }
    if (z == '[') {
      r = 1;
      std::size_t j = i + 1;
      for (; j < n && t[j] != ']'; ++j) r += t[j] == ',';
      Beri(j);
      if (argument >= 0) {
        if (listArgumenta) ++besedArgumenta;
        listArgumenta = true;
      }
      continue;
    }
    if (z == ']') {
      if (jedro >= 0) tocke += r * 10000000LL;
      else if (stevilo >= 0) tocke += r * 6000000LL;
      else if (argument >= 0) tocke += r * 10000LL;
      else if (plus >= 0) tocke += r * 100LL;
      if (r >= 2) tocke += r * 110000LL;
      continue;
    }
    if (z == ')') {
      if (argument == d && besedArgumenta >= 2) tocke += 50000LL * besedArgumenta;
      if (plus >= d) plus = -1;
      if (jedro >= d) jedro = -1;
      if (stevilo >= d) stevilo = -1;
      if (argument >= d) argument = -1;
      if (d > 0) --d;
      continue;
    }
    if (z != '(') continue;
    // The labels compared below lie within this many letters.
    Beri(std::min(n, i + 48));
    if (i + 4 >= n) continue;
    ++d;
    const char znamka = t[i + 1];
    const std::size_t o = i + 2;  // the label
    auto Oz = [&]<std::size_t M>(const char (&s)[M]) { return Na(t, n, o, s); };
    auto Od = [&]<std::size_t M>(const char (&s)[M]) { return Na(t, n, i + 1, s); };
    if (!pvdGse && Od("*PVD:(-GSE:")) pvdGse = true;
    if (Oz("PR4;")) tocke -= 10000000;
    if (Oz("PR3:")) tocke -= 1;
    if (Oz("STS")) tocke -= 20000000;
    if (Oz("POD:(-PFR:(-DPF:(-STV")) tocke -= 20000000;
    if (Oz("PDO") && jezik == 0) {
      const void* dvopicje = o < n ? std::memchr(t + o, ':', n - o) : nullptr;
      const std::size_t dv = dvopicje ? static_cast<std::size_t>(static_cast<const char*>(dvopicje) - t) : n;
      Beri(dv);
      if (Na(t, n, dv + 1, "(") && Na(t, n, dv + 3, "PZV")) {
        const std::size_t dv2 = NajdiBlizu(t, n, dv + 3, ":");
        Beri(dv2);
        if (Na(t, n, dv2 + 1, "(") && Na(t, n, dv2 + 3, "PRE")) {
          const std::size_t jed = NajdiBlizu(t, n, dv2, "JED");
          Beri(jed);
          if (Na(t, n, jed + 6, "SAMd")) tocke -= 10000000;
        }
      }
    }
    if (Oz("OSB")) poOsebku = true;
    if (znamka == '+') {
      if (plus < 0) plus = d;
      continue;
    }
    if (znamka == '0') {
      if (jedro < 0) jedro = d;
      if (poOsebku && jezik == 0) tocke += 200000;
      continue;
    }
    if (znamka == '*') {
      if (jedro < 0) jedro = d;
      if (Oz("LOCy") && jezik == 0) tocke -= 400000;
      if (Oz("PVD:(-GSE:")) {
        if (PrviDST() == n) tocke += 510000;
        else if (PrviDST() > i) tocke += 600000;
      }
      continue;
    }
    if (Oz("XLE") && Crka(t, n, o + 3) != 'b') {
      stevilo = d;
      continue;
    }
    if (znamka != '-' && znamka != '=') {
      // An argument of the verb (its slot digit).
      if (Oz("DST")) {
        tocke -= 100000;
      } else {
        std::int64_t osnova = 0;
        if (Oz("POD:") || Oz("PDL:")) osnova = 300000;
        else if (Oz("PDOa:") && jezik == 2) osnova = 500000;
        else if (Oz("PR4;")) osnova = -1000;
        else if (Oz("LYR:")) osnova = 1000000;
        tocke += osnova;
        if (Oz("POD:(-PFR:(-DPF:(-PRV") && jezik == 1) {
          const std::size_t pc = Najdi(t, n, o, ";");
          Beri(pc);
          if (Crka(t, n, pc + 1) == '}') tocke -= 400000;
        }
      }
      if (znamka == '1' && ++enic >= 2) tocke += 100000;
      argument = d;
      besedArgumenta = 1;
      listArgumenta = false;
      continue;
    }
    if (znamka != '-') continue;
    // A member without a slot.
    std::int64_t osnova = 100000;
    if (Od("-PDOc:(-SFR:(-DSF:(-PFR:(-DPF:(-PRVo:{1;}")) {
      osnova = 1100000;
    } else if (Od("-PDOc:(-SFR:")) {
      osnova = 100000;
    } else if (Od("-PDOc:(-PRF")) {
      osnova = 300000;
      const std::size_t a = Najdi(t, n, i, "[");
      std::size_t j = a + 1;
      for (; j < n && t[j] != ']'; ++j) osnova += t[j] == ',' ? 700000 : 0;
      Beri(j);
    } else if (Od("-PDOa:") && jezik == 2) {
      osnova = 0;
      const char* zastavica = reinterpret_cast<const char*>(&m_ZastavicaStrukture);
      const bool preskoci = m_ZastavicaStrukture != 0 && NaNiz(t, n, i, std::string(zastavica, 1).c_str());
      if (!pdoa && !preskoci) {
        osnova = 400100;
        pdoa = true;
      }
    } else if (Od("-PDOp:") && jezik == 2) {
      osnova = 300000;
    } else if ((Od("-PDOn:(-PRF") || Od("-PDOi:(-PRF")) && jezik == 2) {
      osnova = 200000;
    } else if (Od("-CLE:")) {
      osnova = 50000;
    } else if (Od("-PRK")) {
      osnova = 1100000;
    } else if (Od("-CLNi") || (Od("-CLN") && jezik == 4)) {
      osnova = 105000;
    } else if (Od("-NOZ") && jezik == 0) {
      osnova = -500000;
    } else if (Od("-OSZ") && Crka(t, n, o + 7) == ';' && Crka(t, n, o + 6) != 'd' &&
               Crka(t, n, o + 6) != 'p' && Crka(t, n, o + 6) != 't') {
      osnova = -300000;
    } else if (Od("-SAMd:")) {
      osnova = -500000;
    } else if (Od("-GPT:")) {
      osnova = 100000;
    } else if (Od("-SVPo:(-SFR:(-DSF:(-JED:(-OSZ")) {
      const std::size_t l = i + 1 + std::strlen("-SVPo:(-SFR:(-DSF:(-JED:(-OSZ");
      const char a = Crka(t, n, l);
      osnova = a == 'p' ? 50 : a == '-' ? 20 : a == '=' ? 10 : 0;
      if (Crka(t, n, l + 4) == ';') osnova -= 1;
      if (Na(t, n, l, "nest")) osnova -= 10;
    }
    if (Od("-NOZ") && ((brezOsebka == 1 && Crka(t, n, o + 6) == 'p') ||
                       (brezOsebka == 2 && Crka(t, n, o + 6) == 'd'))) {
      osnova += 1000;
    }
    if (Od("-OSZ") && Crka(t, n, o + 6) == 'd') {
      if (Crka(t, n, o + 4) == 'e') drugaOseba |= 1;
      if (Crka(t, n, o + 4) == 'm') drugaOseba |= 2;
    }
    tocke += osnova;
  }
  if (pvdGse) {
    if (!znamkaMinus) tocke -= 800000;
    if (pvdGseT) tocke -= 500000;
  }
  // 7. Both numbers of the second person in one clause.
  if (jezik == 2 && drugaOseba == 3) tocke -= 1;
  // Our own: a Slovene clause that opens with a comma and a word that may
  // be a subordinating conjunction reads that word as the conjunction
  // (", kot mnogi mislijo" is no noun "kot" with a subject); so does the
  // sentence's first clause before a comma and its main clause ("Kot smo
  // se dogovorili, pridem jutri." is no object "kot" of "dogovoriti").
  if (jezik == 0) {
    const std::int32_t v = VeznikOdvisnika(stavek);
    if (v >= 0 && !JeVeznikBranja(t, n, v)) tocke -= 10000000;
  }
  return tocke;
}

std::int32_t LnAnaliza1::VeznikOdvisnika(std::int32_t stavek) const {
  if (stavek < 0 || stavek >= m_SteviloStavkov || stavek >= LN_NAJVEC_STAVKOV) return -1;
  const T_STAVEK& c = m_pStavki[stavek];
  std::int32_t v = c.prvaBeseda + 1;
  if (!JeBeseda(c.prvaBeseda, ",")) {
    // The sentence's first word, with a word after it in its clause and a
    // clause after it that opens with a comma ("Da, pridem." has none).
    v = 0;
    while (v < c.koncnaBeseda && JeLocilo(v)) ++v;
    const std::int32_t naslednji = stavek + 1;
    if (v < c.prvaBeseda || v + 1 >= c.koncnaBeseda || JeLocilo(v + 1) || naslednji >= m_SteviloStavkov ||
        naslednji >= LN_NAJVEC_STAVKOV || !JeBeseda(m_pStavki[naslednji].prvaBeseda, ","))
      return -1;
  }
  if (v >= c.koncnaBeseda || JeLocilo(v)) return -1;
  const std::int32_t stevilo = SteviloAnaliz(v);
  const T_LNANALIZABESEDE* a = Analize(v);
  for (std::int32_t i = 0; i < stevilo; ++i) {
    const LnOznaka o = OznakaAnalize(a[i]);
    if (!lnp::Zavrnjena(a[i]) && o[0] == 'V' && o[1] == 'd') return v;
  }
  return -1;
}

// Whether a "(-VEZ" node of the reading holds the word at `v` alone.
bool LnAnaliza1::JeVeznikBranja(const char* t, std::size_t n, std::int32_t v) {
  char list[16];
  const int m = std::snprintf(list, sizeof list, "[%d]", v);
  if (m <= 0) return false;
  for (std::size_t k = Najdi(t, n, 0, "(-VEZ"); k < n; k = Najdi(t, n, k + 1, "(-VEZ")) {
    std::size_t z = k + 1;
    while (z < n && t[z] != '[' && t[z] != '(' && t[z] != ')') ++z;
    if (NaNiz(t, n, z, list)) return true;
  }
  return false;
}

// ---- the analysis of one clause ---------------------------------------------------------------

std::int32_t LnAnaliza1::AnalizirajStrukturo(std::int32_t stavek, std::int32_t nacin,
                                             std::int32_t zahteve) {
  if (stavek < 0 || stavek >= LN_NAJVEC_STAVKOV || !m_pStavki || !m_pRazclembe) return 0;
  T_STAVEK& c = m_pStavki[stavek];
  // 1, 2.
  if (c.stanje != 0) return 0;
  m_TrenutniStavek = stavek;
  const T_STAVEK& cela = m_pStavki[LN_CELA_POVED];
  for (std::int32_t p = std::max(c.prvaBeseda, 0); p < c.koncnaBeseda && p < cela.koncnaBeseda &&
                                                  p < LN_NAJVEC_POLOZAJEV;
       ++p) {
    c.zacetekEnot[p] = cela.zacetekEnot[p];
  }
  // 3.
  T_STANJE_ANALIZE s;
  std::memset(&s, 0, sizeof s);
  m_IndeksFraz[LN_INDEKS_RAZCLEMB] = 0;
  m_SteviloDvojk = 0;
  m_KorakiStavkov = 0;
  s.besedilo = c.besedilo;
  s.okvirA = &c.okvirA;
  s.okvirB = &c.okvirB;
  // 4, 5.
  if (nacin != 0) {
    std::memcpy(s.prejsnjiOpis, m_ShranjenoIskanje.opis, sizeof s.prejsnjiOpis);
    if (m_ShranjenoIskanje.opis[4] != 'v') {
      std::memcpy(c.prejsnjeUjemanje, m_ShranjenoIskanje.ujemanje, LN_UJEMANJE);
      s.zahteve = static_cast<std::uint8_t>(nacin);
    }
  }
  if (zahteve & 1) s.zahteve |= 0x02;
  if (zahteve & 2) s.zahteve |= 0x04;
  if (m_ShranjenoIskanje.crka == 'g') s.zahteve |= 0x08;
  std::memset(&m_ShranjenoIskanje, 0, sizeof m_ShranjenoIskanje);
  // 6.
  if (c.koncnaBeseda >= LN_NAJVEC_POLOZAJEV || c.prvaBeseda < 0 || c.koncnaBeseda < c.prvaBeseda) return 0;
  // 7. Moving a stranded preposition to the clause's start is for
  // languages that strand them (switch 7); Slovene does not, and no other
  // language is built.
  // 8.
  for (std::int32_t p = 0; p < LN_NAJVEC_POLOZAJEV; ++p) c.polozajPred[p] = p;
  PreberiEnote();
  m_ZnaneEnote = true;
  IsciStavcneRazclembe(stavek, c.prvaBeseda, &s);
  m_ZnaneEnote = false;
  const std::int32_t kandidatov =
      std::clamp(m_IndeksFraz[LN_INDEKS_RAZCLEMB], 0, LN_NAJVEC_RAZCLEMB - 1);
  // 9.
  if (nacin == 2) return kandidatov > 0 ? 1 : 0;
  if (nacin != 0 && nacin != 1) return 0;

  // 10. Scores; readings without text go last in their order of finding.
  std::vector<std::int32_t> vrsta;
  std::vector<std::int64_t> tocke(static_cast<std::size_t>(kandidatov), 0);
  bool sBesedilom = false;
  for (std::int32_t j = 0; j < kandidatov; ++j) {
    T_RAZCLEMBA& r = m_pRazclembe[j];
    r.besedilo[LN_BESEDILO_STAVKA - 1] = 0;
    const std::size_t n = std::strlen(r.besedilo);
    if (n == 0) {
      vrsta.push_back(j);
      continue;
    }
    sBesedilom = true;
    const std::int64_t t = r.tocke + OceniRazclembo(stavek, r.besedilo, n);
    tocke[static_cast<std::size_t>(j)] = t;
    // Stable: after every reading of the same score.
    auto mesto = std::find_if(vrsta.begin(), vrsta.end(),
                              [&](std::int32_t k) { return tocke[static_cast<std::size_t>(k)] < t; });
    vrsta.insert(mesto, j);
  }
  // 11, 12.
  if (!vrsta.empty()) {
    const T_RAZCLEMBA& izbrana = m_pRazclembe[vrsta[0]];
    std::memcpy(m_ShranjenoIskanje.ujemanje, izbrana.stanje.ujemanje, LN_UJEMANJE);
    if (std::strncmp(izbrana.besedilo, "(-STC:", 6) != 0 && std::strlen(izbrana.besedilo) > 5) {
      // A fixed field of its first letters, zero-filled, not a string.
      const char* od = izbrana.besedilo + 5;
      const std::size_t n = std::min(std::strlen(od), sizeof m_ShranjenoIskanje.opis);
      std::memset(m_ShranjenoIskanje.opis, 0, sizeof m_ShranjenoIskanje.opis);
      std::memcpy(m_ShranjenoIskanje.opis, od, n);
    }
    if (std::strstr(izbrana.besedilo, "LYR:(")) m_ShranjenoIskanje.crka = 'g';
  }
  if (vrsta.size() > static_cast<std::size_t>(kOhranjenih)) vrsta.resize(kOhranjenih);
  c.steviloStruktur = static_cast<std::int32_t>(vrsta.size());
  if (vrsta.empty()) return 0;

  // 13, 14.
  ZapisiIzbrano(c, m_pRazclembe[vrsta[0]]);

  // 15. Compatible marks and the clause text.
  const T_ZJTNASTAVITVE* nastavitve = Nastavitve();
  const std::int32_t oznacenih = nastavitve ? static_cast<std::int32_t>(nastavitve->ohranjeneRazclembe) : 0;
  std::string izhod;
  for (std::size_t j = 0; j < vrsta.size(); ++j) {
    const T_RAZCLEMBA& r = m_pRazclembe[vrsta[j]];
    if (!sBesedilom || oznacenih <= 0 || static_cast<std::int32_t>(j) < oznacenih) OznaciZdruzljive(c, r);
    const std::size_t n = std::strlen(r.besedilo);
    if (n > 0 && n + izhod.size() + 10 < LN_BESEDILO_IZHODA) {
      izhod += izhod.empty() ? "*" : "&";
      izhod += "(-POV:";
      izhod.append(r.besedilo, n);
      izhod += ")";
    }
  }
  // 16.
  if (!izhod.empty()) {
    if (!m_pIzhod) return -1;
    const std::int32_t odmik = m_pIzhod->DodajNiz(izhod.c_str());
    if (odmik < 0) return -1;
    c.opis = odmik;
  }
  return 0;
}

void LnAnaliza1::ZapisiIzbrano(const T_STAVEK& c, const T_RAZCLEMBA& r) {
  LnPodatkiBesedila* v = m_pVhod;
  if (!v) return;
  auto zeton = [&](std::int32_t w) { return m_PrvaBeseda + w; };
  for (std::int32_t p = c.prvaBeseda; p >= 0 && p < c.koncnaBeseda && p < LN_NAJVEC_POLOZAJEV;) {
    const std::int32_t e = r.enote[p];
    if (e < 0 || e >= m_SteviloEnot || e >= LN_NAJVEC_ENOT) break;
    const T_ENOTA& u = m_pEnote[e];
    std::int32_t w = zeton(r.polozaji[p]);
    const std::int32_t elementov = std::min(u.steviloElementov, LN_NAJVEC_POLOZAJEV);
    for (std::int32_t i = 0; i < elementov; ++i) {
      const std::int32_t x = u.analize[i];
      if (x < 0 || x >= v->m_SteviloAnaliz) {
        ++w;
        continue;
      }
      if (w >= 0 && w < v->m_SteviloBesed) {
        const std::int32_t k = x - v->m_BesedaPrvaAnaliza[w];
        if (k >= 0 && k < v->m_BesedaSteviloAnaliz[w]) v->m_BesedaIzbranaAnaliza[w] = k;
      }
      const std::uint32_t razpon = v->m_Analize[x].steviloBesed;
      w += razpon > 0 ? static_cast<std::int32_t>(razpon) : 1;
    }
    p += u.steviloBesed > 0 ? u.steviloBesed : 1;
  }

  // Preferred extra values: a leaf's first extra value that the chosen
  // analysis of its word carries.
  const char* t = r.besedilo;
  const std::size_t n = strnlen(t, LN_BESEDILO_STAVKA);
  for (std::size_t i = 0; i < n; ++i) {
    if (t[i] != '{') continue;
    std::size_t j = i + 1;
    while (j < n && t[j] != '}' && t[j] != ';') ++j;
    if (j >= n || t[j] != ';') continue;
    const std::uint32_t vrednost = static_cast<std::uint32_t>(std::strtoul(t + j + 1, nullptr, 16));
    while (j < n && t[j] != '}') ++j;
    if (vrednost == 0 || j + 1 >= n || t[j + 1] != '[') continue;
    for (std::size_t k = j + 2; k < n && t[k] != ']';) {
      const long w = std::strtol(t + k, nullptr, 10);
      while (k < n && t[k] != ',' && t[k] != ']') ++k;
      if (k < n && t[k] == ',') ++k;
      if (w < 0 || w >= v->m_SteviloBesed || v->m_BesedaSteviloAnaliz[w] <= 0) continue;
      const std::int32_t izbrana = v->m_BesedaIzbranaAnaliza[w];
      if (izbrana < 0 || izbrana >= v->m_BesedaSteviloAnaliz[w]) continue;
      const T_LNANALIZABESEDE& a = v->m_Analize[v->m_BesedaPrvaAnaliza[w] + izbrana];
      for (std::size_t m = 0;; ++m) {
        const std::uint32_t z = DajZnacilko(a, m);
        if (z == 0) break;
        if (z == vrednost) {
          v->m_BesedaPrednostnaVrednost[w] = static_cast<std::int32_t>(vrednost);
          break;
        }
      }
    }
  }
}

void LnAnaliza1::OznaciZdruzljive(const T_STAVEK& c, const T_RAZCLEMBA& r) {
  if (!m_pVhod) return;
  for (std::int32_t p = c.prvaBeseda; p >= 0 && p < c.koncnaBeseda && p < LN_NAJVEC_POLOZAJEV;) {
    const std::int32_t e = r.enote[p];
    if (e < 0 || e >= m_SteviloEnot || e >= LN_NAJVEC_ENOT) break;
    const T_ENOTA& u = m_pEnote[e];
    const std::int32_t elementov = std::min(u.steviloElementov, LN_NAJVEC_POLOZAJEV);
    for (std::int32_t i = 0; i < elementov; ++i) {
      const std::int32_t x = u.analize[i];
      if (x >= 0 && x < m_pVhod->m_SteviloAnaliz) m_pVhod->m_Analize[x].oznaka |= LN_OZNAKA_ZDRUZLJIVA;
    }
    p += u.steviloBesed > 0 ? u.steviloBesed : 1;
  }
}
