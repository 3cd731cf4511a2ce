// Clauses: the segmentation of a sentence, the clause pass (verbs and their
// companions, the first word, the language's clause rules, the adjective-
// noun link of extra values) and the commit of a clause into the output.
#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "language/parser/parser.h"
#include "language/parser/parser_internal.h"

namespace {

using lnp::Zavrnjena;

// Words that open a new clause, by the lexicon's source language.
const char* const kVeznikiSL[] = {"in", "ter", "da", "ko", "kar", "ali", "ker", "&ccaron;e"};
const char* const kVeznikiDE[] = {"und", "oder", "dass", "da&szlig;", "aber",
                                  "als", "was",  "wie",  "denn"};
const char* const kVeznikiEN[] = {"and",  "that", "if",    "when",    "which",   "I",   "they",
                                  "she",  "we",   "he",    "it",      "you",     "how", "where",
                                  "because", "who", "what", "whether", "to", "before", "as"};
// English subject pronouns among them.
const char* const kOsebkiEN[] = {"I", "they", "she", "we", "he", "it", "you"};

template <std::size_t N>
bool EnaIz(const LnAnaliza1& p, std::int32_t w, const char* const (&seznam)[N]) {
  for (const char* s : seznam) {
    if (p.JeBeseda(w, s)) return true;
  }
  return false;
}

// The extra values of a record as a list, and written back over it (the
// list keeps its length, so the record's own array has room).
std::vector<std::uint32_t> Vrednosti(const T_LNANALIZABESEDE& a) {
  std::vector<std::uint32_t> v;
  for (std::size_t i = 0;; ++i) {
    const std::uint32_t z = DajZnacilko(a, i);
    if (z == 0) break;
    v.push_back(z);
  }
  return v;
}

void ZapisiVrednosti(T_LNANALIZABESEDE& a, const std::vector<std::uint32_t>& v) {
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (i < LN_ZNACILK_V_ZAPISU) {
      a.znacilke[i] = v[i];
    } else if (a.vecZnacilk) {
      a.vecZnacilk[i - LN_ZNACILK_V_ZAPISU] = v[i];
    }
  }
}

// The preferred value first: the values in front of its place move one
// back; a value that is not in the list pushes the last one out.
void PrednostnaNaprej(T_LNANALIZABESEDE& a, std::uint32_t p) {
  std::vector<std::uint32_t> v = Vrednosti(a);
  if (v.empty() || v[0] == p) return;
  std::size_t mesto = 0;
  while (mesto < v.size() && v[mesto] != p) ++mesto;
  if (mesto == v.size()) mesto = v.size() - 1;
  for (std::size_t i = mesto; i > 0; --i) v[i] = v[i - 1];
  v[0] = p;
  ZapisiVrednosti(a, v);
}

bool ImaVrednost(const T_LNANALIZABESEDE& a, std::uint32_t p) {
  for (std::size_t i = 0;; ++i) {
    const std::uint32_t z = DajZnacilko(a, i);
    if (z == 0) return false;
    if (z == p) return true;
  }
}

}  // namespace

// ---- segmentation ----------------------------------------------------------------------

std::int32_t LnAnaliza1::RazdeliStavke() {
  m_SteviloStavkov = 0;
  if (m_SteviloBesed <= 0 || !m_pVhod || !m_pStavki) return 0;
  const std::int32_t n = m_SteviloBesed;
  const std::int32_t jezik = m_pZbirka ? m_pZbirka->IzvorniJezik() : -1;

  // A punctuation token that separates clauses. A dash does so only with a
  // gap after it; a dash that ends the container has nothing after it and
  // no gap.
  auto loci = [&](std::int32_t e) {
    std::int32_t dolzina = 0;
    const char* t = BesediloZetona(e, &dolzina);
    if (!t) return false;
    if (dolzina > LN_NAJDALJSE_LOCILO) dolzina = LN_NAJDALJSE_LOCILO;
    bool vejica = false, crtica = false, oklepaj = false;
    for (std::int32_t i = 0; i < dolzina && t[i]; ++i) {
      // An entity ("&bdquo;", "&ndash;", "&hellip;") is one character; its
      // closing ";" is no semicolon. The en and em dash cut as "-" does.
      if (t[i] == '&') {
        std::int32_t k = i + 1;
        while (k < dolzina && k - i <= 10 &&
               ((t[k] >= 'a' && t[k] <= 'z') || (t[k] >= 'A' && t[k] <= 'Z') ||
                (t[k] >= '0' && t[k] <= '9') || t[k] == '#')) {
          ++k;
        }
        if (k > i + 1 && k < dolzina && t[k] == ';') {
          const std::string_view ime(t + i + 1, static_cast<std::size_t>(k - i - 1));
          crtica = crtica || ime == "ndash" || ime == "mdash" || ime == "minus";
          i = k;
          continue;
        }
      }
      vejica = vejica || t[i] == ',' || t[i] == ':';
      crtica = crtica || t[i] == '-';
      oklepaj = oklepaj || t[i] == '(' || t[i] == ')' || t[i] == ';';
    }
    if (vejica || oklepaj) return true;
    if (!crtica) return false;
    const std::int32_t z = Zeton(e);
    if (z + 1 >= m_pVhod->m_SteviloBesed) return false;
    // A gap after the dash: the next token starts past the dash's own text
    // (one byte for "-", the whole entity for "&ndash;").
    const std::int64_t dolzinaCrtice =
        m_pVhod->m_BesedaDolzina[z] > 1 ? m_pVhod->m_BesedaDolzina[z] : 1;
    return static_cast<std::int64_t>(m_pVhod->m_BesedaZacetek[z + 1]) -
               m_pVhod->m_BesedaZacetek[z] >
           dolzinaCrtice;
  };
  auto veznik = [&](std::int32_t e) {
    switch (jezik) {
      case 0: return EnaIz(*this, e, kVeznikiSL);
      case 1: return EnaIz(*this, e, kVeznikiDE);
      case 2: return EnaIz(*this, e, kVeznikiEN);
      default: return false;
    }
  };

  std::int32_t c = 0;
  std::int32_t d = 0;
  std::int64_t s = 0;
  for (std::int32_t e = 0; e <= n; ++e) {
    int f = 0;
    if (e == n) {
      f = 1;
    } else if (JeLocilo(e)) {
      f = loci(e) ? 1 : 0;
    } else {
      if (s > 0 || !veznik(e)) {
        f = 0;
      } else if (e > 0 && JeLocilo(e - 1) && loci(e - 1)) {
        f = 0;  // the punctuation in front has cut already
      } else if (jezik == 2 && EnaIz(*this, e, kOsebkiEN)) {
        f = c + 1 < e && !JeBeseda(e + 1, ",") && !JeBeseda(e + 1, ".") &&
                    !JeBeseda(e + 1, "!!") && !JeBeseda(e + 1, "?")
                ? 1
                : 0;
      } else {
        f = 2;
      }
      const std::int32_t stevilo = SteviloAnaliz(e);
      const T_LNANALIZABESEDE* a = Analize(e);
      for (std::int32_t i = 0; i < stevilo; ++i) {
        if (a[i].steviloBesed > s) s = a[i].steviloBesed;
      }
    }
    if (f != 0 && c < e) {
      T_STAVEK& st = m_pStavki[m_SteviloStavkov];
      std::memset(&st, 0, sizeof st);
      st.prvaBeseda = c;
      st.koncnaBeseda = e;
      st.zacetekZVeznikom = d;
      ++m_SteviloStavkov;
      if (m_SteviloStavkov >= LN_NAJVEC_STAVKOV) {
        st.koncnaBeseda = n;
        break;
      }
      c = e;
      d = f == 2 ? 1 : 0;
    }
    if (s > 0) --s;
  }

  for (std::int32_t k = 0; k < m_SteviloStavkov; ++k) {
    T_STAVEK& st = m_pStavki[k];
    st.steviloStruktur = 0;
    st.steviloZavrnitev = 0;
    st.opis = 0;
    st.stanje = LN_STAVEK_LOCILA;
    for (std::int32_t w = st.prvaBeseda; w < st.koncnaBeseda; ++w) {
      if (JeLocilo(w)) continue;
      if (SteviloAnaliz(w) == 0) {
        st.stanje = LN_STAVEK_NEZNANA_BESEDA;
      } else if (st.stanje == LN_STAVEK_LOCILA) {
        st.stanje = LN_STAVEK_NAVADEN;
      }
    }
  }
  return 0;
}

// ---- lists cut at their commas ------------------------------------------------------------

void LnAnaliza1::SeznamVSklonu() {
  if (!m_pZbirka || m_pZbirka->IzvorniJezik() != 0) return;
  // The one case of every live reading of a word when all are nouns, else 0.
  auto sklon = [&](std::int32_t w) {
    const std::int32_t stevilo = SteviloAnaliz(w);
    const T_LNANALIZABESEDE* a = Analize(w);
    char k = 0;
    for (std::int32_t i = 0; i < stevilo; ++i) {
      if (Zavrnjena(a[i])) continue;
      const LnOznaka o = OznakaAnalize(a[i]);
      if (o[0] != 'S' || o[4] == '-' || (k != 0 && o[4] != k)) return '\0';
      k = o[4];
    }
    return k;
  };
  const std::int32_t stavkov = std::min<std::int32_t>(m_SteviloStavkov, LN_NAJVEC_STAVKOV);
  for (std::int32_t c = 1; c < stavkov; ++c) {
    const T_STAVEK& st = m_pStavki[c];
    // The clause is the comma, one word and at most punctuation after it.
    const std::int32_t w = st.prvaBeseda + 1;
    if (w >= st.koncnaBeseda || !JeBeseda(st.prvaBeseda, ",") || JeLocilo(w) || st.prvaBeseda < 1) continue;
    bool sam = true;
    for (std::int32_t p = w + 1; p < st.koncnaBeseda && sam; ++p) sam = JeLocilo(p) != 0;
    if (!sam || JeLocilo(st.prvaBeseda - 1)) continue;
    // The noun before the comma in one case other than the nominative.
    const char k = sklon(st.prvaBeseda - 1);
    if (k == 0 || k == 'i') continue;
    const std::int32_t stevilo = SteviloAnaliz(w);
    const T_LNANALIZABESEDE* a = Analize(w);
    bool ima = false;
    for (std::int32_t i = 0; i < stevilo && !ima; ++i) {
      const LnOznaka o = OznakaAnalize(a[i]);
      ima = !Zavrnjena(a[i]) && o[0] == 'S' && o[4] == k;
    }
    if (!ima) continue;
    for (std::int32_t i = 0; i < stevilo; ++i) {
      const LnOznaka o = OznakaAnalize(a[i]);
      if (!Zavrnjena(a[i]) && (o[0] != 'S' || o[4] != k)) ZavrziAnalizo(w, i);
    }
  }
}

// ---- the clause pass -------------------------------------------------------------------

namespace {

// Companion kinds that must stand in the next position.
bool SosednjiSpremljevalec(std::uint8_t vrsta) {
  switch (vrsta) {
    case 5: case 8: case 10: case 11: case 12: case 13: case 14: case 32: return true;
    default: return false;
  }
}

}  // namespace

std::int32_t LnAnaliza1::ObdelajStavek(std::int32_t stavek) {
  if (stavek < 0 || stavek >= LN_NAJVEC_STAVKOV || !m_pVhod || !m_pZbirka) return 0;
  const std::int32_t n = m_SteviloBesed;

  // 1. Verbs whose government needs a companion word right after them.
  for (std::int32_t j = 0; j < n; ++j) {
    const std::int32_t stevilo = SteviloAnaliz(j);
    T_LNANALIZABESEDE* a = Analize(j);
    for (std::int32_t k = 0; k < stevilo; ++k) {
      if (Zavrnjena(a[k]) || DajZnacilko(a[k], 0) == 0 || OznakaAnalize(a[k])[0] != 'G') continue;
      bool prva = true;
      for (std::int32_t i = 0; prva && i < k; ++i) prva = a[i].geslo != a[k].geslo;
      if (!prva) continue;
      T_LNVLADANJE v;
      std::memset(&v, 0, sizeof v);
      if (m_pZbirka->DajVladanjeGesla(a[k].geslo, &v) != 0) continue;
      // The count comes from the lexicon file: never past the record's items.
      const std::uint32_t spremljevalcev =
          v.stevilo < LN_NAJVEC_VLADANJ ? v.stevilo : static_cast<std::uint32_t>(LN_NAJVEC_VLADANJ);
      if (spremljevalcev == 0) continue;
      bool ustavljen = false;
      std::int32_t zapomnjena = -1;
      for (std::uint32_t i = 0; i < spremljevalcev && !ustavljen; ++i) {
        const std::uint8_t vrsta = v.drugiBajti[i];
        const std::uint32_t geslo = v.drugeBesede[i];
        if (geslo != 0 && !(v.prveBesede[i] & 1)) {
          if (!SosednjiSpremljevalec(vrsta)) {
            ustavljen = true;
            break;
          }
          std::int32_t najdena = -1;
          const std::int32_t nn = j + 1 < n ? SteviloAnaliz(j + 1) : 0;
          const T_LNANALIZABESEDE* b = j + 1 < n ? Analize(j + 1) : nullptr;
          for (std::int32_t l = 0; najdena < 0 && l < nn; ++l) {
            if (!Zavrnjena(b[l]) && b[l].geslo == geslo) najdena = l;
          }
          if (najdena < 0 || b[najdena].steviloBesed == 0) {
            ustavljen = true;
            break;
          }
          zapomnjena = najdena;
        }
        if (vrsta == 19) ustavljen = true;
      }
      if (ustavljen) {
        for (std::int32_t l = stevilo - 1; l >= k; --l) {
          if (a[l].geslo == a[k].geslo && !Zavrnjena(a[l])) ZavrziAnalizo(j, l);
        }
        continue;
      }
      if (zapomnjena < 0) continue;
      // The verb takes the companion in: its readings of this entry span
      // the companion's tokens too. A reading whose parts would not fit the
      // record's 40 is left as it is.
      const T_LNANALIZABESEDE& b = Analize(j + 1)[zapomnjena];
      const std::uint32_t r = b.steviloBesed;
      const std::uint32_t geslo = a[k].geslo;
      for (std::int32_t l = k; l < stevilo; ++l) {
        T_LNANALIZABESEDE& x = a[l];
        if (x.geslo != geslo) continue;
        const std::uint32_t s = x.steviloBesed;
        if (s > LN_BESED_IZRAZA || r > LN_BESED_IZRAZA - s) continue;
        if (s == 1) {
          x.gesla[0] = x.geslo;
          x.oznake[0] = x.oznaka & LN_OZNAKA_ODMIK;
        }
        if (r == 1) {
          x.besedila[s] = b.besedila[0];
          x.gesla[s] = b.geslo;
          x.oznake[s] = b.oznaka & LN_OZNAKA_ODMIK;
        } else {
          for (std::uint32_t c = 0; c < r; ++c) {
            x.besedila[s + c] = b.besedila[c];
            x.gesla[s + c] = b.gesla[c];
            x.oznake[s + c] = b.oznake[c];
          }
        }
        x.steviloBesed = s + r;
      }
    }
  }

  // 2. A clause cut off in front of a conjunction begins with one (or with
  // a relative pronoun); "kar" is left alone.
  const T_STAVEK& st = m_pStavki[stavek];
  if (st.zacetekZVeznikom && n >= 1 && !JeBeseda(0, "kar")) {
    const std::int32_t stevilo = SteviloAnaliz(0);
    T_LNANALIZABESEDE* a = Analize(0);
    for (std::int32_t i = 0; i < stevilo; ++i) {
      if (Zavrnjena(a[i])) continue;
      const LnOznaka o = OznakaAnalize(a[i]);
      if (o[0] != 'V' && !(o[0] == 'Z' && o[1] == 'z' && o[10] == 's')) ZavrziAnalizo(0, i);
    }
  }

  // 3. No clause opens with a locative or an instrumental.
  if (n >= 1 && !JeLocilo(0)) {
    const std::int32_t stevilo = SteviloAnaliz(0);
    T_LNANALIZABESEDE* a = Analize(0);
    auto mo = [](char c) { return c == 'm' || c == 'o'; };
    for (std::int32_t i = 0; i < stevilo; ++i) {
      if (Zavrnjena(a[i])) continue;
      const LnOznaka o = OznakaAnalize(a[i]);
      const bool zavrzi = (o[0] == 'S' && mo(o[4])) || (o[0] == 'P' && mo(o[5])) ||
                          (o[0] == 'K' && (o[1] == 'v' || o[1] == 'd') && o[5] == 'r' && mo(o[4])) ||
                          (o[0] == 'Z' && (o[10] == 'p' || o[10] == 's') && mo(o[5]));
      if (zavrzi) ZavrziAnalizo(0, i);
    }
  }

  // 4., 5. The language's clause rules while they find something, at most
  // three rounds.
  for (int krog = 0; krog < 3; ++krog) {
    const std::int32_t prej = m_Zavrnitve;
    RazdvoumiStavek();
    if (m_Zavrnitve == prej) break;
  }
  m_pStavki[stavek].steviloZavrnitev += m_Zavrnitve;

  // 6.
  PoveziPomene();
  return 0;
}

std::int32_t LnAnaliza1::PoveziPomene() {
  if (!m_pVhod || !m_pZbirka) return 0;
  // The distinct extra values of a word's surviving readings of a category,
  // at most LN_NAJVEC_POMENOV of them.
  auto pomeni = [&](std::int32_t w, char kategorija, std::vector<std::uint32_t>& v) {
    v.clear();
    const std::int32_t n = SteviloAnaliz(w);
    const T_LNANALIZABESEDE* a = Analize(w);
    for (std::int32_t i = 0; i < n; ++i) {
      if (Zavrnjena(a[i]) || OznakaAnalize(a[i])[0] != kategorija) continue;
      for (std::size_t k = 0;; ++k) {
        const std::uint32_t z = DajZnacilko(a[i], k);
        if (z == 0) break;
        bool nova = true;
        for (std::uint32_t x : v) nova = nova && x != z;
        if (!nova) continue;
        if (v.size() >= LN_NAJVEC_POMENOV) return;
        v.push_back(z);
      }
    }
  };
  std::vector<std::uint32_t> pridevniki, samostalniki;
  std::vector<std::uint32_t> razredi;
  std::vector<bool> znani;
  DWORD crke[LN_NAJVEC_RELACIJ];
  DWORD cilji[LN_NAJVEC_RELACIJ];
  for (std::int32_t b = 1; b < m_SteviloBesed; ++b) {
    pomeni(b - 1, 'P', pridevniki);
    pomeni(b, 'S', samostalniki);
    if (pridevniki.empty() || samostalniki.empty()) continue;
    razredi.assign(pridevniki.size(), 0);
    znani.assign(pridevniki.size(), false);
    for (std::size_t i = 0; i < pridevniki.size(); ++i) {
      DWORD razred = 0;
      znani[i] = m_pZbirka->DajPodatkeZnacilke(pridevniki[i], nullptr, nullptr, nullptr, nullptr,
                                               &razred, nullptr) >= 0;
      razredi[i] = razred;
    }
    std::int64_t najboljsa = 0;
    std::uint32_t h = 0, f = 0;
    for (std::uint32_t samostalnik : samostalniki) {
      std::int32_t m = m_pZbirka->DajPareZnacilke(samostalnik, crke, cilji, LN_NAJVEC_RELACIJ);
      if (m < 0) m = 0;
      if (m > LN_NAJVEC_RELACIJ) m = LN_NAJVEC_RELACIJ;
      for (std::size_t i = 0; i < pridevniki.size(); ++i) {
        if (!znani[i]) continue;
        for (std::int32_t r = 0; r < m; ++r) {
          if (cilji[r] != razredi[i]) continue;
          std::int64_t utez = 0;
          switch (crke[r]) {
            case ' ': utez = 10000000; break;
            case '"': utez = 600000; break;
            case '$': utez = -600000; break;
            case '&': utez = -10000000; break;
            default: break;
          }
          if (utez > najboljsa) {
            najboljsa = utez;
            h = pridevniki[i];
            f = samostalnik;
          }
        }
      }
    }
    if (najboljsa != 0) {
      m_pVhod->m_BesedaPrednostnaVrednost[Zeton(b - 1)] = static_cast<std::int32_t>(h);
      m_pVhod->m_BesedaPrednostnaVrednost[Zeton(b)] = static_cast<std::int32_t>(f);
    }
  }
  return 0;
}

// ---- the commit --------------------------------------------------------------------------

std::int32_t LnAnaliza1::ZapisiStavek(std::int32_t stavek) {
  if (stavek < 0 || stavek >= LN_ZAPISOV_STAVKOV || !m_pVhod || !m_pIzhod || !m_pZbirka) {
    return -1;
  }
  const T_STAVEK& s = m_pStavki[stavek];
  LnPodatkiBesedila& izhod = *m_pIzhod;
  LnPodatkiBesedila& vhod = *m_pVhod;

  // 1. The clause record.
  const std::int32_t ns = izhod.m_SteviloStavkov;
  izhod.m_StavekPrvaBeseda[ns] = m_PrvaBeseda;
  izhod.m_StavekSteviloBesed[ns] = m_SteviloBesed;
  izhod.m_StavekOpis[ns] = s.opis;
  if (JeNapaka(izhod.DodajStavek())) return -1;

  const bool strukture = s.steviloStruktur > 0;

  // 2. Multi-word analyses are replaced by the analyses of their parts.
  for (std::int32_t i = 0; i < m_SteviloBesed; ++i) {
    const std::int32_t stevilo = SteviloAnaliz(i);
    T_LNANALIZABESEDE* a = Analize(i);
    for (std::int32_t j = 0; j < stevilo; ++j) {
      T_LNANALIZABESEDE& x = a[j];
      if (Zavrnjena(x) || x.steviloBesed <= 1) continue;
      const LnOznaka o = OznakaAnalize(x);
      if (x.gesla[0] == 0 && !(o[0] == 'O' && o[1] == 'd')) continue;
      if (strukture && !(x.oznaka & LN_OZNAKA_ZDRUZLJIVA)) continue;
      const bool izbrana = vhod.m_BesedaIzbranaAnaliza[Zeton(i)] == j;
      bool obdrzana = false;
      std::int64_t odmik = 0;
      for (std::uint32_t c = 0; c < x.steviloBesed && c < LN_BESED_IZRAZA; ++c) {
        // A component without an entry ends a lexicon expression's list; a
        // date's components are number readings, which have no entry but a
        // tag, and must come back rather than leave their tokens bare.
        if (!strukture && x.gesla[c] == 0 && x.oznake[c] == 0) break;
        // Only the clause's own words are looked at.
        const std::int64_t w64 = i + odmik;
        std::int32_t najdena = -1;
        T_LNANALIZABESEDE* b = nullptr;
        if (w64 < m_SteviloBesed) {
          const std::int32_t w = static_cast<std::int32_t>(w64);
          const std::int32_t nb = SteviloAnaliz(w);
          b = Analize(w);
          for (std::int32_t l = 0; najdena < 0 && l < nb; ++l) {
            if (b[l].geslo == x.gesla[c] && (b[l].oznaka & LN_OZNAKA_ODMIK) == x.oznake[c]) {
              najdena = l;
            }
          }
        }
        if (najdena < 0) {
          ++odmik;
          continue;
        }
        T_LNANALIZABESEDE& y = b[najdena];
        if (&y == &x) {
          // A verb that took its companion in is its own first part: it
          // goes back to its one-word reading instead of being lost.
          obdrzana = true;
        }
        y.oznaka &= LN_OZNAKA_ODMIK;
        if (strukture) {
          y.oznaka |= LN_OZNAKA_ZDRUZLJIVA;
          if (izbrana) vhod.m_BesedaIzbranaAnaliza[Zeton(static_cast<std::int32_t>(w64))] = najdena;
        }
        if (DajZnacilko(y, 0) == 0) {
          const std::uint32_t privzeta = m_pZbirka->DajVrednostGlave(LN_GLAVA_PRIVZETI_POMEN);
          if (privzeta != 0) DodajZnacilko(y, privzeta);
        }
        odmik += x.geslo != x.gesla[0] ? y.steviloBesed : 1;
      }
      if (obdrzana) {
        x.steviloBesed = 1;
        continue;
      }
      x.oznaka = (x.oznaka & LN_OZNAKA_ODMIK) | LN_OZNAKA_ZAVRNJENA;
    }
  }

  // 3. Each word's surviving analyses, the chosen one first.
  for (std::int32_t w = 0; w < m_SteviloBesed; ++w) {
    const std::int32_t t = Zeton(w);
    if (!VObsegu(w) || t >= izhod.m_SteviloBesed) break;
    const std::int32_t prvaIzhoda = izhod.m_SteviloAnaliz;
    izhod.m_BesedaSteviloAnaliz[t] = 0;
    izhod.m_BesedaPrvaAnaliza[t] = prvaIzhoda;
    izhod.m_BesedaIzbranaAnaliza[t] = 0;
    const std::uint32_t prednostna = static_cast<std::uint32_t>(vhod.m_BesedaPrednostnaVrednost[t]);
    izhod.m_BesedaPrednostnaVrednost[t] = static_cast<std::int32_t>(prednostna);
    const std::int32_t stevilo = SteviloAnaliz(w);
    T_LNANALIZABESEDE* analize = Analize(w);
    std::int32_t izbrana = vhod.m_BesedaIzbranaAnaliza[t];
    if (izbrana < 0 || izbrana >= stevilo) izbrana = 0;
    for (std::int32_t k = 0; k < stevilo; ++k) {
      const std::int32_t j = k == 0 ? izbrana : (k <= izbrana ? k - 1 : k);
      T_LNANALIZABESEDE& a = analize[j];
      if (Zavrnjena(a)) {
        a.oznaka &= LN_OZNAKA_ODMIK;
        continue;
      }
      if (strukture && !(a.oznaka & LN_OZNAKA_ZDRUZLJIVA)) continue;
      const bool ugibana = OznakaAnalize(a)[18] == 'x';
      // The output's analysis array never grows: analyses beyond it are
      // left out rather than written past its end.
      if (ugibana || izhod.m_SteviloAnaliz >= izhod.m_KapacitetaAnaliz) {
        a.oznaka &= LN_OZNAKA_ODMIK;
        continue;
      }
      T_LNANALIZABESEDE& kopija = izhod.m_Analize[izhod.m_SteviloAnaliz];
      if (JeNapaka(KopirajAnalizo(kopija, a))) {
        // Without memory the copy keeps the five features of the record.
        PocistiAnalizo(kopija);
        std::memcpy(&kopija, &a, sizeof kopija);
        kopija.vecZnacilk = nullptr;
      }
      if (strukture && k == 0 && prednostna != 0) PrednostnaNaprej(kopija, prednostna);
      kopija.oznaka &= LN_OZNAKA_ODMIK;
      ++izhod.m_SteviloAnaliz;
      ++izhod.m_BesedaSteviloAnaliz[t];
      a.oznaka &= LN_OZNAKA_ODMIK;
    }

    // 4. Without structures the analysis holding the preferred value comes
    // first, with the value first in its list.
    const std::int32_t zapisanih = izhod.m_BesedaSteviloAnaliz[t];
    if (strukture || prednostna == 0 || zapisanih == 0) continue;
    for (std::int32_t r = 0; r < zapisanih; ++r) {
      T_LNANALIZABESEDE& z = izhod.m_Analize[prvaIzhoda + r];
      if (!ImaVrednost(z, prednostna)) continue;
      T_LNANALIZABESEDE& prva = izhod.m_Analize[prvaIzhoda];
      if (r != 0) {
        // Plain swap of two records of the same array: each keeps its own
        // array of further values.
        T_LNANALIZABESEDE zacasna;
        std::memcpy(&zacasna, &prva, sizeof zacasna);
        std::memcpy(&prva, &z, sizeof prva);
        std::memcpy(&z, &zacasna, sizeof z);
      }
      std::vector<std::uint32_t> v = Vrednosti(prva);
      for (std::size_t i = 1; i < v.size(); ++i) {
        if (v[i] != prednostna) continue;
        v[i] = v[0];
        v[0] = prednostna;
        ZapisiVrednosti(prva, v);
        break;
      }
      break;
    }
  }
  return 0;
}
