// The subordinate-clause pass.
//
//   AnalizirajOdvisnike  the units and phrases of the sentence, then the
//                        phrase structure of each clause, joined with the
//                        clauses that follow it where a reading is found.
//
// The rule hooks the searches call are elsewhere: slots 8 and 12 in
// parser_acceptance.cpp, slot 9 in parser_clause_score.cpp, slots 10 and
// 11 in parser_phrase_rules.cpp and parser_clause_rules.cpp.
//
// The other passes: parser_first_pass.cpp (Razdvoumi), parser_clauses.cpp
// (RazdeliStavke, ObdelajStavek, PoveziPomene, ZapisiStavek) and
// parser_rules_sl.cpp (the Slovene word and clause rules, OpisiStavek).
#include "language/parser/parser.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>

// ---- the subordinate-clause pass ---------------------------------------------------------------

namespace {

// Words after a border comma that make the next clause a complement of
// saying or asking.
constexpr const char* kVprasalne[] = {"da", "ali", "&ccaron;e", "kako", "kdo", "kje", "kaj", "kdaj"};

bool EnaOd(const LnAnaliza1& p, std::int32_t beseda, std::initializer_list<const char*> besede) {
  for (const char* b : besede) {
    if (p.JeBeseda(beseda, b)) return true;
  }
  return false;
}

bool Vprasalna(const LnAnaliza1& p, std::int32_t beseda) {
  for (const char* b : kVprasalne) {
    if (p.JeBeseda(beseda, b)) return true;
  }
  return false;
}

// A quotation mark token, in any of the forms the tokenizer gives.
bool Narekovaj(const LnAnaliza1& p, std::int32_t beseda) {
  return EnaOd(p, beseda, {"!&quot;", "!&bdquo;", "!&ldquo;", "!&rdquo;", "!&laquo;", "!&raquo;"});
}

}  // namespace

std::int32_t LnAnaliza1::ZahteveMeje(std::int32_t stavek, std::int32_t naslednji) const {
  std::int32_t t = 0;
  const bool slovenski = m_pZbirka && m_pZbirka->IzvorniJezik() == 0;
  if (naslednji > 0 && naslednji < m_SteviloStavkov && naslednji < LN_NAJVEC_STAVKOV && slovenski) {
    const T_STAVEK& n = m_pStavki[naslednji];
    const std::int32_t prva = n.prvaBeseda;
    if (n.zacetekZVeznikom == 1) {
      if (EnaOd(*this, prva, {"kar", "kogar", "da"})) t |= 1;
      if (EnaOd(*this, prva, {"da", "kako"})) t |= 2;
    }
    if (JeBeseda(prva, "!,") && n.koncnaBeseda > prva + 1) {
      if (EnaOd(*this, prva + 1, {"kar", "kogar", "da", "ali", "&ccaron;e"})) t |= 1;
      if (Vprasalna(*this, prva + 1)) t |= 2;
    }
  }
  if (stavek > 0 && stavek < LN_NAJVEC_STAVKOV) {
    const T_STAVEK& c = m_pStavki[stavek];
    const T_STAVEK& pred = m_pStavki[stavek - 1];
    if (slovenski && pred.koncnaBeseda > pred.prvaBeseda && JeBeseda(c.prvaBeseda, "!,")) {
      if (JeBeseda(pred.prvaBeseda, "!,") && Vprasalna(*this, pred.prvaBeseda + 1)) t |= 2;
      if (Vprasalna(*this, pred.prvaBeseda)) t |= 2;
    }
    if (Narekovaj(*this, c.prvaBeseda)) t |= 2;
  }
  return t;
}

std::int32_t LnAnaliza1::AnalizirajOdvisnike() {
  if (m_SteviloVzorcev == 0 || m_SteviloStavkov <= 0) return 0;
  const std::int32_t stavkov = std::min(m_SteviloStavkov, LN_NAJVEC_STAVKOV);
  T_STAVEK& cela = m_pStavki[LN_CELA_POVED];
  cela.prvaBeseda = m_pStavki[0].prvaBeseda;
  cela.koncnaBeseda = m_pStavki[stavkov - 1].koncnaBeseda;
  cela.zacetekZVeznikom = 0;
  if (cela.koncnaBeseda >= LN_NAJVEC_POLOZAJEV || cela.prvaBeseda < 0) return 0;

  // Units: the multi-word pattern matches of every position.
  m_SteviloEnot = 0;
  PreberiZacetkeVzorcev();
  m_ZacetkiVeljajo = true;
  for (std::int32_t p = 0; p < LN_NAJVEC_POLOZAJEV; ++p) {
    cela.zacetekEnot[p] = m_SteviloEnot;
    if (p >= cela.prvaBeseda && p < cela.koncnaBeseda) PoisciVzorce(p);
  }
  m_ZacetkiVeljajo = false;

  // The phrases of every start position, in a fresh store (its
  // allocations stay).
  m_KorakiFraz = 0;
  m_SteviloFraz = 0;
  m_UporabljenoZnakov = 1;
  m_UporabljenoStevil = 1;
  m_ZacetekIskanja = cela.prvaBeseda;
  for (std::int32_t p = 0; p < LN_NAJVEC_POLOZAJEV; ++p) cela.polozajPred[p] = p;
  auto stanje = std::make_unique<T_STANJE_ANALIZE_S>();
  for (std::int32_t p = 0; p < LN_NAJVEC_POLOZAJEV; ++p) {
    m_IndeksFraz[p] = m_SteviloFraz;
    if (p < cela.prvaBeseda || p >= cela.koncnaBeseda) continue;
    std::memset(stanje.get(), 0, sizeof *stanje);
    m_IndeksFraz[LN_INDEKS_FRAZ_POLOZAJA] = 0;
    IsciFraze(LN_CELA_POVED, p, p, stanje.get(), 0);
    if (m_Ustavljeno) return 0;
  }

  // Room for the pattern rule's senses of every stored phrase; the
  // clause searches never grow it (they hold entries while they recurse).
  if (m_SmisliFraz.size() < static_cast<std::size_t>(m_SteviloFraz)) {
    m_SmisliFraz.resize(static_cast<std::size_t>(m_SteviloFraz));
  }

  if (m_SteviloStavkov == 1) {
    m_ShranjenoIskanje = {};
    m_ZacetekIskanja = m_pStavki[0].prvaBeseda;
    m_MejaIskanja = 0;
    AnalizirajStrukturo(0, 0, 0);
    return 0;
  }

  // A clause is tried first with as many of the following clauses as may
  // join it (nine at most), then with fewer, while the search reached the
  // end of the shorter join.
  std::int32_t nacin = 0;
  T_SHRANJENO_ISKANJE shranjeno = {};
  for (std::int32_t l = 0; l < m_SteviloStavkov && l < LN_NAJVEC_STAVKOV; ++l) {
    T_STAVEK& c = m_pStavki[l];
    if (c.stanje != 0) continue;
    const std::int32_t konec = c.koncnaBeseda;
    std::int32_t j = 0;
    while (j < 9 && l + j + 1 < m_SteviloStavkov && l + j + 1 < LN_NAJVEC_STAVKOV &&
           m_pStavki[l + j + 1].stanje == 0) {
      ++j;
    }
    m_MejaIskanja = m_pStavki[std::min(m_SteviloStavkov, LN_NAJVEC_STAVKOV) - 1].koncnaBeseda;
    m_ZacetekIskanja = c.prvaBeseda;
    bool najdeno = false;
    for (std::int32_t r = j; r >= 0 && !najdeno; --r) {
      c.koncnaBeseda = r > 0 ? m_pStavki[l + r].koncnaBeseda : konec;
      if (m_MejaIskanja < c.koncnaBeseda) continue;
      m_MejaIskanja = 0;
      m_ShranjenoIskanje = shranjeno;
      AnalizirajStrukturo(l, nacin, ZahteveMeje(l, l + r + 1));
      if (m_Ustavljeno) {
        c.koncnaBeseda = konec;
        return 0;
      }
      if (c.steviloStruktur <= 0) continue;
      najdeno = true;
      if (r > 0) {
        for (std::int32_t i = l + 1; i + r < m_SteviloStavkov; ++i) m_pStavki[i] = m_pStavki[i + r];
        m_SteviloStavkov -= r;
      }
      if (m_ShranjenoIskanje.opis[0] != 0) {
        nacin = 1;
        shranjeno = m_ShranjenoIskanje;
      }
    }
    if (!najdeno) {
      c.koncnaBeseda = konec;
      nacin = 0;
    }
  }
  return 0;
}
