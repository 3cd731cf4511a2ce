// The sentence analyser over the compiled Slovene lexicon: sentences of a
// paragraph with their clause markers, words and punctuation; dash and
// hyphen; pending bookmarks, tag hints and pronunciations; accented words;
// pauses in a pronunciation; long texts; cancellation; forced spans.
// The folder is LYR_LEXICON_DIR; without the file the tests skip.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "language/testing/real_lexicon.h"
#include "platform/utf8.h"
#include "synthesis/analysis/sentence_analyser.h"
#include "synthesis/analysis/tests/analyser_suite.h"
#include "synthesis/model/element_text.h"
#include "synthesis/model/phonemes.h"
#include "synthesis/model/symbol_classes.h"
#include "synthesis/model/synthesis_codes.h"

namespace {

namespace fs = std::filesystem;

using lyrtest::LexiconDir;

std::string U8(const RNizU& s) { return plat::Utf8FromUtf16(s.Pogled()); }

// "|" a clause marker, a word's text, "<text>/class" punctuation, else the
// element's class name.
std::string Kratko(const RLyrElement& e) {
  if (dynamic_cast<const RLyrElStavek*>(&e)) return "|";
  if (auto* w = dynamic_cast<const RLyrElBeseda*>(&e)) return U8(w->Besedilo);
  if (auto* l = dynamic_cast<const RLyrElLocilo*>(&e)) {
    return U8(l->Besedilo) + "/" + std::to_string(l->Razred);
  }
  return ImeRazredaElementa(e);
}

std::string Kratko(const RLyrPoved& p) {
  std::string s;
  for (auto* v = p.Elementi.Prvi(); v; v = v->Naslednji) {
    if (!s.empty()) s += ' ';
    s += Kratko(*v->Vrednost);
  }
  return s;
}

template <class T>
std::vector<const T*> Vsi(const RLyrPoved& p) {
  std::vector<const T*> v;
  for (auto* n = p.Elementi.Prvi(); n; n = n->Naslednji) {
    if (auto* e = dynamic_cast<const T*>(n->Vrednost)) v.push_back(e);
  }
  return v;
}

class AnalizatorPovedi : public AnalyserSuite<> {
 protected:
  void Besedilo(const char* utf8) {
    const std::u16string b = plat::Utf16FromUtf8(utf8);
    m_A.Besedilo.Nastavi(b.data(), b.size());
  }
  std::uint64_t Mesto(const char* utf8) {
    const std::u16string b(m_A.Besedilo.Pogled());
    return b.find(plat::Utf16FromUtf8(utf8));
  }
  // Every sentence until the end of the text, each in short form.
  std::vector<std::string> Povedi(RLyrObvestilnik* n = nullptr) {
    std::vector<std::string> v;
    for (int i = 0; i < 100; ++i) {
      RLyrPoved p;
      const T_REZULTAT r = m_A.Analiziraj(&p, n);
      if (r == LYR_KONEC_BESEDILA) return v;
      EXPECT_EQ(r, REZ_V_REDU);
      if (r != REZ_V_REDU) return v;
      v.push_back(Kratko(p));
    }
    ADD_FAILURE() << "no end of text";
    return v;
  }

};

TEST_F(AnalizatorPovedi, TwoSentencesOnTwoCallsThenTheEnd) {
  Besedilo("Danes je lep dan. Mačka spi na mizi.");
  RLyrPoved p1, p2, p3;
  ASSERT_EQ(m_A.Analiziraj(&p1, nullptr), REZ_V_REDU);
  EXPECT_EQ(Kratko(p1), "| Danes je lep dan ./3");
  EXPECT_EQ(m_A.Polozaj, 17u);
  ASSERT_EQ(m_A.Analiziraj(&p2, nullptr), REZ_V_REDU);
  EXPECT_EQ(Kratko(p2), "| Mačka spi na mizi ./3");
  EXPECT_EQ(m_A.Analiziraj(&p3, nullptr), LYR_KONEC_BESEDILA);
  EXPECT_TRUE(p3.Elementi.Prazen());
  // The end resets the analyser.
  EXPECT_TRUE(m_A.Besedilo.Prazen());
  EXPECT_EQ(m_A.Polozaj, 0u);
  // Words carry their chosen analysis, its tag, and the lexicon's form and
  // phonemes.
  for (const RLyrElBeseda* w : Vsi<RLyrElBeseda>(p2)) {
    SCOPED_TRACE(OpisiElement(*w));
    EXPECT_NE(w->Analiza, 0);
    EXPECT_NE(w->Oznaka[0], '-');
    EXPECT_EQ(w->VirOblike, VIR_LEKSIKON);
    EXPECT_EQ(w->VirFonemov, VIR_LEKSIKON);
    EXPECT_FALSE(w->Fonemi.Prazen());
  }
}

TEST_F(AnalizatorPovedi, AParagraphInSentencesWithClauseMarkers) {
  Besedilo(
      "Ko je prišel domov, je takoj zaspal, ker je bil zelo utrujen. "
      "Naslednje jutro je vstal zgodaj in odšel na delo. "
      "Ali boš prišla tudi ti? Seveda!");
  const std::vector<std::string> povedi = Povedi();
  ASSERT_EQ(povedi.size(), 4u);
  EXPECT_EQ(povedi[0],
            "| Ko je prišel domov | ,/2 je takoj zaspal | ,/2 ker je bil zelo utrujen ./3");
  EXPECT_EQ(povedi[1].substr(0, 2), "| ");
  EXPECT_NE(povedi[1].find("Naslednje jutro je vstal zgodaj"), std::string::npos);
  EXPECT_EQ(povedi[1].substr(povedi[1].size() - 8), "delo ./3");
  EXPECT_EQ(povedi[2], "| Ali boš prišla tudi ti ?/4");
  EXPECT_EQ(povedi[3], "| Seveda !/6");
}

TEST_F(AnalizatorPovedi, ClauseMarkersStandAtTheirFirstToken) {
  Besedilo("Ko je prišel domov, je takoj zaspal.");
  RLyrPoved p;
  ASSERT_EQ(m_A.Analiziraj(&p, nullptr), REZ_V_REDU);
  for (auto* v = p.Elementi.Prvi(); v; v = v->Naslednji) {
    if (!dynamic_cast<RLyrElStavek*>(v->Vrednost)) continue;
    EXPECT_EQ(v->Vrednost->Zacetek, v->Vrednost->Konec);
    ASSERT_NE(v->Naslednji, nullptr);
    EXPECT_EQ(v->Vrednost->Zacetek, v->Naslednji->Vrednost->Zacetek);
  }
  // The start state of the sentence is the running state at its start.
  EXPECT_EQ(p.Stanje.Polozaj.Konec, 0u);
  EXPECT_EQ(m_A.Stanje.Locilo.Razred, RAZ_PIKA);
}

TEST_F(AnalizatorPovedi, DashBetweenGapsAndHyphenOtherwise) {
  Besedilo("To je – res – lepo. Črno-bele sanje so -, pravi. - Kam?");
  const std::vector<std::string> povedi = Povedi();
  ASSERT_GE(povedi.size(), 3u);
  EXPECT_NE(povedi[0].find("je | –/12 res | –/12 lepo"), std::string::npos) << povedi[0];
  EXPECT_NE(povedi[1].find("Črno -/13 bele"), std::string::npos) << povedi[1];
  // Against the comma: a hyphen.
  EXPECT_NE(povedi[1].find("so -/13"), std::string::npos) << povedi[1];
  // The sentence's first token.
  EXPECT_EQ(povedi.back().find("| -/13"), 0u) << povedi.back();
}

// The tokenizer keeps the dot of "V." and of "št." and goes on; where the
// tags show a label, a ruler's number or the era, the dot also ends the
// sentence before a capital, and the next call starts after it.
TEST_F(AnalizatorPovedi, ALabelOrARulersNumberEndsTheSentenceBeforeACapital) {
  Besedilo("Glej točko I. Henrik V. Vladal je dolgo. Janez V. Novak je prišel.");
  EXPECT_EQ(Povedi(), (std::vector<std::string>{"| Glej točko I.", "| Henrik V.",
                                                "| Vladal je dolgo ./3",
                                                "| Janez V. Novak je prišel ./3"}));
  // A word that is also a name ends it too: as a sentence's first word
  // "Nato" is the adverb, though inside the sentence its capital made it
  // the name.
  Besedilo("Tam je kraljeval Henrik V. Nato je nastopil mir.");
  EXPECT_EQ(Povedi(), (std::vector<std::string>{"| Tam je kraljeval Henrik V.", "| Nato je nastopil mir ./3"}));
  Besedilo("Rim je nastal l. 753 pr. n. št. Rimljani so ga branili. Bilo je l. 200 n. št. in več.");
  EXPECT_EQ(Povedi(), (std::vector<std::string>{"| Rim je nastal l. 753 pr. n. št.",
                                                "| Rimljani so ga branili ./3",
                                                "| Bilo je l. 200 n. št. | in več ./3"}));
  Besedilo("Preberi v poglavju X. Preberi ga.");
  RLyrPoved p;
  ASSERT_EQ(m_A.Analiziraj(&p, nullptr), REZ_V_REDU);
  EXPECT_EQ(Kratko(p), "| Preberi v poglavju X.");
  EXPECT_EQ(m_A.Polozaj, Mesto(" Preberi ga"));
  // Without a capital after it, or after a word that is neither, the
  // sentence goes on as the tokenizer cut it.
  m_A.Ponastavi();
  Besedilo("V točki I. je pisalo. Kupil je hišo V. Novaka.");
  EXPECT_EQ(Povedi(), (std::vector<std::string>{"| V točki I. je pisalo ./3",
                                                "| Kupil je hišo V. Novaka ./3"}));
}

TEST_F(AnalizatorPovedi, PendingElementsStandAtTheirPositions) {
  Besedilo("Danes je lep dan. Jutri bo dež.");
  // A text element blocks what follows it until its end: the owner puts
  // it after the elements inside its range.
  RLyrPoved prva;
  m_A.Cakajoci.DodajElement(new RLyrElHitrost(2.0f, 0, 0));
  m_A.Cakajoci.DodajElement(new RLyrElZaznamek(u"tri", 3, Mesto("lep"), Mesto("lep")));
  m_A.Cakajoci.DodajElement(new RLyrElBesedilo(m_A.Besedilo.Podatki(), 31, 0, 31));
  m_A.Cakajoci.DodajElement(new RLyrElPremor(300.0f, 31, 31));
  ASSERT_EQ(m_A.Analiziraj(&prva, nullptr), REZ_V_REDU);
  EXPECT_EQ(Kratko(prva), "Hitrost | Danes je Zaznamek lep dan ./3");
  EXPECT_EQ(prva.Stanje.Hitrost.Faktor, 1.0f);
  RLyrPoved druga;
  ASSERT_EQ(m_A.Analiziraj(&druga, nullptr), REZ_V_REDU);
  EXPECT_EQ(druga.Stanje.Hitrost.Faktor, 2.0f);
  EXPECT_EQ(Kratko(druga), "| Jutri bo dež ./3 Premor");
  RLyrPoved konec;
  EXPECT_EQ(m_A.Analiziraj(&konec, nullptr), LYR_KONEC_BESEDILA);
}

TEST_F(AnalizatorPovedi, ATagHintChoosesTheAnalysisUntilTheNextHint) {
  Besedilo("Lep dan je. Lep dan je.");
  m_A.Cakajoci.DodajElement(new RLyrElBesednaVrsta("S------------------", 0, 0));
  m_A.Cakajoci.DodajElement(new RLyrElBesednaVrsta(nullptr, 12, 12));
  RLyrPoved p1, p2;
  ASSERT_EQ(m_A.Analiziraj(&p1, nullptr), REZ_V_REDU);
  ASSERT_EQ(m_A.Analiziraj(&p2, nullptr), REZ_V_REDU);
  const auto w1 = Vsi<RLyrElBeseda>(p1);
  const auto w2 = Vsi<RLyrElBeseda>(p2);
  ASSERT_EQ(w1.size(), 3u);
  ASSERT_EQ(w2.size(), 3u);
  for (const RLyrElBeseda* w : w1) EXPECT_EQ(w->Oznaka[0], 'S') << OpisiElement(*w);
  // "dan" has a noun reading: chosen, with its entry.
  EXPECT_NE(w1[1]->Analiza, 0);
  // "je" has none: it keeps the hint as its tag and no analysis.
  EXPECT_EQ(w1[2]->Analiza, 0);
  EXPECT_STREQ(w1[2]->Oznaka, "S------------------");
  EXPECT_STREQ(w1[1]->Oznaka, "Somei---e----------");
  // After the open hint the verb is a verb again.
  EXPECT_EQ(w2[2]->Oznaka[0], 'G') << OpisiElement(*w2[2]);
}

TEST_F(AnalizatorPovedi, AnExplicitPronunciationIsForTheNextWordOnly) {
  Besedilo("Danes je lep dan.");
  const T_LYRFONEM kode[] = {FON_k, FON_a_N, FON_R_SOGLASNIK, FON_t};
  m_A.Cakajoci.DodajElement(new RLyrElIzgovarjava(kode, 4, Mesto("je"), Mesto("je")));
  RLyrPoved p;
  ASSERT_EQ(m_A.Analiziraj(&p, nullptr), REZ_V_REDU);
  const auto w = Vsi<RLyrElBeseda>(p);
  ASSERT_EQ(w.size(), 4u);
  EXPECT_EQ(w[0]->VirFonemov, VIR_LEKSIKON);
  EXPECT_EQ(w[1]->VirFonemov, VIR_NAGLASI);
  // The pattern class is no phoneme of a word.
  ASSERT_EQ(w[1]->Fonemi.Dolzina(), 3u);
  EXPECT_EQ(w[1]->Fonemi[2], FON_t);
  EXPECT_EQ(w[2]->VirFonemov, VIR_LEKSIKON);
  EXPECT_TRUE(m_A.Stanje.Izgovarjava.Fonemi.Prazen());
}

TEST_F(AnalizatorPovedi, AWordTypedWithAccentsKeepsItsSpelling) {
  Besedilo("Máma je doma.");
  RLyrPoved p;
  ASSERT_EQ(m_A.Analiziraj(&p, nullptr), REZ_V_REDU);
  const auto w = Vsi<RLyrElBeseda>(p);
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(U8(w[0]->Oblika), "Má|ma");
  EXPECT_EQ(w[0]->VirOblike, VIR_NAGLASI);
  EXPECT_EQ(w[0]->VirFonemov, VIR_NI);
  EXPECT_TRUE(w[0]->Fonemi.Prazen());
}

// Text copied from pages and documents: a soft hyphen is no character of
// the word, a combining accent belongs to the letter before it (the word
// then counts as typed with accents); positions stay those of the text.
TEST_F(AnalizatorPovedi, SoftHyphenAndCombiningAccentStayInTheWord) {
  Besedilo("Be\u00ADseda in Kombini\u0301rani.");
  RLyrPoved p;
  ASSERT_EQ(m_A.Analiziraj(&p, nullptr), REZ_V_REDU);
  EXPECT_EQ(Kratko(p), "| Beseda | in Kombinírani ./3");
  const auto w = Vsi<RLyrElBeseda>(p);
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0]->Zacetek, 0u);
  EXPECT_EQ(w[0]->Konec, 7u);
  EXPECT_NE(w[0]->Analiza, 0);  // found in the lexicon
  EXPECT_NE(w[2]->Analiza, 0);
  EXPECT_EQ(w[2]->VirOblike, VIR_NAGLASI);
  EXPECT_EQ(w[2]->Konec, Mesto("."));
}

// Knows one word, whose pronunciation pauses once.
struct SlovarPremora : RLyrObvestilnik {
  T_REZULTAT DajObliko(RNizU& o, const char16_t* b, std::uint64_t n, const char*) override {
    if (std::u16string_view(b, n) != u"dan") return LYR_NI_VNOSA;
    o.Nastavi(u"dá n");
    return REZ_V_REDU;
  }
  T_REZULTAT DajFoneme(RNizF& f, const char16_t* b, std::uint64_t n, const char*) override {
    if (std::u16string_view(b, n) != u"dan") return LYR_NI_VNOSA;
    f.Nastavi(static_cast<const T_LYRFONEM*>(nullptr));
    for (T_LYRFONEM k : {FON_d, FON_a_N, FON_PREMOR, FON_n}) f.DodajZnak(k);
    return REZ_V_REDU;
  }
};

TEST_F(AnalizatorPovedi, APauseInThePronunciationSplitsTheWord) {
  Besedilo("Lep dan.");
  SlovarPremora n;
  RLyrPoved p;
  ASSERT_EQ(m_A.Analiziraj(&p, &n), REZ_V_REDU);
  const auto w = Vsi<RLyrElBeseda>(p);
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0]->VirFonemov, VIR_LEKSIKON);  // the notifier had nothing
  for (int i : {1, 2}) {
    EXPECT_EQ(U8(w[i]->Besedilo), "dan");
    EXPECT_EQ(w[i]->Zacetek, 4u);
    EXPECT_EQ(w[i]->Analiza, w[1]->Analiza);
    EXPECT_STREQ(w[i]->Oznaka, w[1]->Oznaka);
    EXPECT_EQ(w[i]->VirFonemov, VIR_OBVESTILNIK);
  }
  EXPECT_EQ(U8(w[1]->Oblika), "dá");
  EXPECT_EQ(U8(w[2]->Oblika), "n");
  ASSERT_EQ(w[1]->Fonemi.Dolzina(), 2u);
  EXPECT_EQ(w[1]->Fonemi[1], FON_a_N);
  ASSERT_EQ(w[2]->Fonemi.Dolzina(), 1u);
  EXPECT_EQ(w[2]->Fonemi[0], FON_n);
}

TEST_F(AnalizatorPovedi, ALongTextWithoutSentenceEndGoesInWindows) {
  std::string t;
  // Appended in place: GCC 12 sees a false overflow in a joined temporary.
  for (int i = 0; i < 360; ++i) t.append(i ? " " : "abc ").append("beseda");
  Besedilo(t.c_str());
  std::uint64_t besed = 0;
  int klicev = 0;
  for (;;) {
    const std::uint64_t zacetek = m_A.Polozaj;
    RLyrPoved p;
    const T_REZULTAT r = m_A.Analiziraj(&p, nullptr);
    if (r == LYR_KONEC_BESEDILA) break;
    ASSERT_EQ(r, REZ_V_REDU);
    ASSERT_LT(++klicev, 10);
    for (const RLyrElBeseda* w : Vsi<RLyrElBeseda>(p)) {
      EXPECT_LE(w->Konec, zacetek + LYR_OKNO_ANALIZE);
      // No word is cut at a window's edge.
      if (w->Zacetek > 0) {
        EXPECT_EQ(U8(w->Besedilo), "beseda") << w->Zacetek;
      }
      ++besed;
    }
  }
  EXPECT_GE(klicev, 3);
  EXPECT_EQ(besed, 361u);
}

TEST_F(AnalizatorPovedi, WhiteSpaceLongerThanAWindowDoesNotEndTheText) {
  // Appended: GCC 12 sees a false overflow in a joined temporary.
  Besedilo(std::string(1500, ' ').append("Konec besedila.").c_str());
  EXPECT_EQ(Povedi(), (std::vector<std::string>{"| Konec besedila ./3"}));
}

// A run of blanks that puts a window's edge inside the next word: the
// window starts at the word, which stays whole.
TEST_F(AnalizatorPovedi, BlanksBeforeAWindowEdgeDoNotCutTheNextWord) {
  const std::string dober = "| Dober dan ./3";
  const struct {
    std::string besedilo;
    std::vector<std::string> povedi;
  } primeri[] = {
      {std::string(990, ' ') + "Dober dan.", {dober}},
      {std::string(997, ' ') + "Dober dan.", {dober}},
      {std::string(999, ' ') + "Dober dan.", {dober}},
      {std::string(1997, ' ') + "Dober dan.", {dober}},
      {"Prvi stavek." + std::string(997, ' ') + "Dober dan.", {"| Prvi stavek ./3", dober}},
      {"Prvi." + std::string(995, '\n') + "Dober dan.", {"| Prvi ./3", dober}},
  };
  for (const auto& p : primeri) {
    m_A.Ponastavi();
    Besedilo(p.besedilo.c_str());
    EXPECT_EQ(Povedi(), p.povedi) << p.besedilo.size();
  }
}

TEST_F(AnalizatorPovedi, OnlyStateElementsMakeOneSentence) {
  m_A.Cakajoci.DodajElement(new RLyrElHitrost(1.5f, 0, 0));
  m_A.Cakajoci.DodajElement(new RLyrElZaznamek(u"z", 1, 0, 0));
  m_A.Cakajoci.DodajElement(new RLyrElBesednaVrsta("S", 0, 0));
  EXPECT_EQ(Povedi(), (std::vector<std::string>{"Hitrost Zaznamek"}));
}

// Asks to stop at once.
struct Ustavi : RLyrObvestilnik {
  bool JePrekinjeno() override { return true; }
};

TEST_F(AnalizatorPovedi, CancellationLeavesThePositionAndPendingElements) {
  Besedilo("Danes je lep dan. Mačka spi.");
  m_A.Cakajoci.DodajElement(new RLyrElZaznamek(u"z", 1, 5, 5));
  Ustavi u;
  RLyrPoved p;
  EXPECT_EQ(m_A.Analiziraj(&p, &u), LYR_PREKINJENO);
  EXPECT_TRUE(p.Elementi.Prazen());
  EXPECT_EQ(m_A.Polozaj, 0u);
  EXPECT_EQ(m_A.Cakajoci.Stevilo(), 1u);
  EXPECT_FALSE(m_A.Besedilo.Prazen());
  // Asked again without a stop, it goes on from where it was.
  EXPECT_EQ(Povedi(), (std::vector<std::string>{"| Danes Zaznamek je lep dan ./3",
                                                "| Mačka spi ./3"}));
}

TEST_F(AnalizatorPovedi, AForcedSpanIsOneWordWithItsTag) {
  Besedilo("Pridem ob deset trideset domov.");
  T_ZJTRAZREZ razrez{Mesto("deset"), Mesto(" domov"), "Or"};
  m_A.Predpisani.Dodaj(razrez);
  RLyrPoved p;
  ASSERT_EQ(m_A.Analiziraj(&p, nullptr), REZ_V_REDU);
  const auto w = Vsi<RLyrElBeseda>(p);
  ASSERT_EQ(w.size(), 4u) << Kratko(p);
  EXPECT_EQ(U8(w[2]->Besedilo), "deset trideset");
  EXPECT_EQ(w[2]->Oznaka[0], 'O') << OpisiElement(*w[2]);
  EXPECT_EQ(w[2]->Oznaka[1], 'r') << OpisiElement(*w[2]);
}

TEST_F(AnalizatorPovedi, ModeWithoutSubordinateClausesGivesTheSameTokens) {
  const char* t = "Ko je prišel domov, je takoj zaspal. Mačka spi.";
  Besedilo(t);
  const auto polna = Povedi();
  Besedilo(t);
  m_A.Nacin = 1;
  const auto brez = Povedi();
  ASSERT_EQ(polna.size(), 2u);
  EXPECT_EQ(brez, polna);
}

}  // namespace
