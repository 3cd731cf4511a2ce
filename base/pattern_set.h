// The tokenizer's pattern set: the 8-bit recognisers with which the
// tokenizer keeps numbers, addresses, smileys, times and chemical formulas
// whole, built once with the fixed character sets of the tokenizer (code
// page 1250 text with SGML entities) and held by value in one object.
//
// The tokenizer owns one set, asks its members at positions of the text
// (RRegElementP::Ujemi) and reads their spans and parts right after each
// ask; the members keep the state of their last match. One set serves one
// tokenizer, on one thread at a time. The tokenizer asks with
// REG_ISTO_BESEDILO throughout one text (after vzorci::NovoBesedilo()), so
// that the members follow what they remember of a long run instead of
// reading it again from each of its marks.
#pragma once

#include "base/pattern_addresses.h"
#include "base/pattern_dates.h"
#include "base/pattern_numbers.h"
#include "base/pattern_sgml.h"
#include "base/result.h"

class LnVzorciRezalnika {
 public:
  // The 8-bit forms over the SGML leaves.
  using TRimskiStevnik = RRegElRimskiStevnikP<char, RRegElMaskaSGML>;
  using TRacionalnoStevilo = RRegElRacionalnoSteviloP<char, RRegElMaskaSGML, RRegElPresledekSGML>;
  using TDecimalnoStevilo = RRegElDecimalnoSteviloP<char, RRegElMaskaSGML>;
  using TMonetarnoStevilo =
      RRegElMonetarnoSteviloP<char, RRegElMaskaSGML, RRegElVejitevNizovP<char, RRegElNizSGML>>;
  using TNaslovIPv4 = RRegElNaslovIPv4P<char, RRegElMaskaSGML>;
  using TNaslovDNS = RRegElNaslovDNSP<char, RRegElMaskaSGML>;
  using TNaslovURL = RRegElNaslovURLP<char, RRegElMaskaSGML, RRegElNizSGML>;
  using TNaslovEPosta = RRegElNaslovEPostaP<char, RRegElMaskaSGML>;
  using TSmesko = RRegElSmeskoP<char, RRegElMaskaSGML>;
  using TDatum = RRegElDatumP<char, RRegElMaskaSGML, RRegElPresledekSGML>;
  using TCas = RRegElCasP<char, RRegElMaskaSGML>;
  using TKot = RRegElKotP<char, RRegElMaskaSGML>;
  using TTelefonskaStevilka = RRegElTelefonskaStevilkaP<char, RRegElMaskaSGML, RRegElPresledekSGML>;
  using TKemijskaSpojina = RRegElKemijskaSpojinaP<char, RRegElMaskaSGML, RRegElNizSGML>;

  // Builds the members in their order with the tokenizer's sets.
  LnVzorciRezalnika();
  // The members go in reverse order.
  ~LnVzorciRezalnika();
  // The members point at their own parts.
  LnVzorciRezalnika(const LnVzorciRezalnika&) = delete;
  LnVzorciRezalnika& operator=(const LnVzorciRezalnika&) = delete;

  // A set on the free store, or null when it cannot be had whole: the
  // object could not be allocated, or a member could not store a set (it
  // would never match, and the tokenizer would silently cut what it should
  // keep whole).
  static LnVzorciRezalnika* Ustvari();

  // The first member's error (NAP_POMNILNIK), REZ_V_REDU when all are whole.
  T_REZULTAT Stanje() const;

  // The members, in order. The tokenizer asks the URL, IPv4 address, e-mail
  // address, smiley, rational number, decimal number, time of day and
  // chemical formula; the others are built with the set and never asked.
  TRimskiStevnik m_RimskiStevnik;
  TRacionalnoStevilo m_RacionalnoStevilo;
  TDecimalnoStevilo m_DecimalnoStevilo;
  TMonetarnoStevilo m_MonetarnoStevilo;
  TNaslovIPv4 m_NaslovIPv4;
  TNaslovDNS m_NaslovDNS;
  TNaslovURL m_NaslovURL;
  TNaslovEPosta m_NaslovEPosta;
  TSmesko m_Smesko;
  TDatum m_Datum;
  TCas m_Cas;
  TKot m_Kot;
  TTelefonskaStevilka m_TelefonskaStevilka;
  TKemijskaSpojina m_KemijskaSpojina;
};
