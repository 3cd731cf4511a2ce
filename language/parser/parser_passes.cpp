// The subordinate-clause pass and the rule hooks of the phrase level, in
// their first form: each does the part that the driver and the primitives
// rely on, and the rules proper are added to these bodies.
//
//   AnalizirajOdvisnike  prepares the sentence record and empties the phrase
//                        store; the phrase and structure searches come on top.
//   slots 8, 9, 12       refuse every reading and phrase, so that no
//                        clause gets a structure until the rules exist
//                        (slots 10 and 11, the phrase and clause-level
//                        rules, are in parser_phrase_rules.cpp and
//                        parser_clause_rules.cpp).
//
// The other passes: parser_first_pass.cpp (Razdvoumi), parser_clauses.cpp
// (RazdeliStavke, ObdelajStavek, PoveziPomene, ZapisiStavek) and
// parser_rules_sl.cpp (the Slovene word and clause rules, OpisiStavek).
#include "language/parser/parser.h"

// ---- the subordinate-clause pass ---------------------------------------------------------------

std::int32_t LnAnaliza1::AnalizirajOdvisnike() {
  if (m_SteviloVzorcev == 0 || m_SteviloStavkov <= 0) return 0;
  T_STAVEK& cela = m_pStavki[LN_CELA_POVED];
  cela.prvaBeseda = m_pStavki[0].prvaBeseda;
  cela.koncnaBeseda = m_pStavki[m_SteviloStavkov - 1].koncnaBeseda;
  cela.zacetekZVeznikom = 0;
  if (cela.koncnaBeseda >= LN_NAJVEC_POLOZAJEV) return 0;

  m_SteviloEnot = 0;
  for (std::int32_t p = 0; p < LN_NAJVEC_POLOZAJEV; ++p) cela.zacetekEnot[p] = m_SteviloEnot;

  // A fresh phrase store for the sentence; its allocations stay.
  m_KorakiFraz = 0;
  m_SteviloFraz = 0;
  m_UporabljenoZnakov = 1;
  m_UporabljenoStevil = 1;
  m_ZacetekIskanja = cela.prvaBeseda;
  for (std::int32_t p = 0; p < LN_NAJVEC_POLOZAJEV; ++p) {
    cela.polozajPred[p] = p;
    m_IndeksFraz[p] = m_SteviloFraz;
  }
  m_IndeksFraz[LN_INDEKS_FRAZ_POLOZAJA] = 0;
  return 0;
}

// ---- rule hooks of the phrase level ------------------------------------------------------

std::int32_t LnAnaliza1::DopolniStavek(T_STANJE_ANALIZE*) { return 0; }
std::int32_t LnAnaliza1::DopolniStavekZOznako(T_STANJE_ANALIZE*, const char*) { return 0; }
std::int32_t LnAnaliza1::DodajVzorcniClen(std::int32_t, std::int32_t, T_STANJE_ANALIZE*,
                                          const T_FRAZA*) {
  return 0;
}

// ---- the Slovene rules -----------------------------------------------------------------------

std::int32_t LnAnalizaSL::DopolniStavek(T_STANJE_ANALIZE*) { return 0; }
