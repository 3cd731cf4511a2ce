#pragma once
// A text through the sentence analyser over the compiled Slovene lexicon and
// then through the normaliser stage, read back as words. The language
// library starts once per suite; without the lexicon every test skips.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "language/analysis/analysis_interface.h"
#include "language/testing/real_lexicon.h"
#include "platform/utf8.h"
#include "synthesis/analysis/sentence_analyser.h"
#include "synthesis/analysis/tests/analyser_suite.h"
#include "synthesis/model/phonemes.h"
#include "synthesis/model/synthesis_codes.h"
#include "synthesis/normaliser/normaliser.h"

class StopnjaZLeksikonom : public AnalyserSuite<> {
 protected:
  void SetUp() override {
    AnalyserSuite::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(m_S.Odpri(), REZ_V_REDU);
  }
  void TearDown() override {
    m_S.Zapri();
    AnalyserSuite::TearDown();
  }

  // Every sentence of the text through the stage, as words: a word by its
  // text (its phonemes in brackets when it has none), a pause "|", a kept
  // punctuation mark in angle brackets.
  std::string Beri(const char* utf8, BYTE locila = 0, BYTE crkovanje = 0) {
    const std::u16string b = plat::Utf16FromUtf8(utf8);
    m_A.Ponastavi();
    m_A.Besedilo.Nastavi(b.data(), b.size());
    std::string s;
    for (;;) {
      RLyrPoved p;
      const T_REZULTAT r = m_A.Analiziraj(&p, nullptr);
      if (r == LYR_KONEC_BESEDILA) break;
      EXPECT_EQ(r, REZ_V_REDU);
      if (r != REZ_V_REDU) break;
      p.Stanje.BeriLocila.Vklopljen = locila;
      p.Stanje.Crkovanje.Vklopljen = crkovanje;
      EXPECT_EQ(m_S.NastaviVhod(&p, nullptr), REZ_V_REDU);
      EXPECT_EQ(m_S.Obdelaj(), REZ_V_REDU);
      if (m_MejaPovedi && !s.empty()) s += m_MejaPovedi;
      for (auto* v = p.Elementi.Prvi(); v; v = v->Naslednji) {
        std::string w;
        if (const auto* e = dynamic_cast<const RLyrElBeseda*>(v->Vrednost)) {
          if (m_Oblike && !e->Oblika.Prazen()) {
            w = plat::Utf8FromUtf16(e->Oblika.Pogled());
          } else if (!e->Besedilo.Prazen()) {
            w = plat::Utf8FromUtf16(e->Besedilo.Pogled());
          } else {
            w = "[";
            // Appended piece by piece here and below: GCC 12 sees a false
            // overflow in joined temporaries when it optimises.
            for (std::uint64_t i = 0; i < e->Fonemi.Dolzina() && e->Fonemi[i]; ++i) {
              if (i) w += ' ';
              w += ZapisFonema(e->Fonemi[i]);
            }
            w += "]";
          }
        } else if (const auto* l = dynamic_cast<const RLyrElLocilo*>(v->Vrednost)) {
          if (l->Razred == RAZ_PRESLEDEK) {
            w = "|";
          } else {
            w.append("<").append(plat::Utf8FromUtf16(l->Besedilo.Pogled())).append(">");
          }
        }
        if (w.empty()) continue;
        if (!s.empty()) s += ' ';
        s += w;
      }
    }
    return s;
  }

  RLyrStBesednik m_S;
  // Written between two sentences when set (" /"), so that a test sees
  // where the sentence analyser ended them.
  const char* m_MejaPovedi = nullptr;
  // Words by their form (with its accents) where they have one: an
  // abbreviation keeps its text and is read as its form ("dr." doktoríca).
  bool m_Oblike = false;
};
