// Fragments of a marked-up request, as the speech runtime makes them,
// through the conversion and the sentence analyser over the compiled
// Slovene lexicon: words keep the client's offsets, bookmarks and state
// stand where the markup put them, a context reads its span. The folder is
// LYR_LEXICON_DIR; without the file the tests skip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/fragment_conversion.h"
#include "language/testing/real_lexicon.h"
#include "platform/speech/speech_xml.h"
#include "platform/utf8.h"
#include "synthesis/analysis/tests/analyser_suite.h"
#include "synthesis/model/element_text.h"
#include "synthesis/model/synthesis_codes.h"
#include "synthesis/model/symbol_classes.h"
#include "synthesis/normaliser/normaliser.h"

namespace {

namespace fs = std::filesystem;

using lyrtest::LexiconDir;

class Fragmenti : public AnalyserSuite<RLyrAnalizatorMS> {
 protected:
  // The sentences of a marked-up text, one line per element.
  std::vector<std::vector<std::string>> Povedi(const char* utf8, DWORD zastavice = 0) {
    m_Besedilo = plat::Utf16FromUtf8(utf8);
    plat::speech::FragmentList seznam;
    EXPECT_TRUE(plat::speech::ParseSpeechXml(m_Besedilo, plat::speech::BaseState(1060), &seznam));
    EXPECT_EQ(m_A.PretvoriFragmente(zastavice, seznam.First()), 0);
    std::vector<std::vector<std::string>> izid;
    for (int i = 0; i < 50; ++i) {
      RLyrPoved p;
      const T_REZULTAT r = m_A.Analiziraj(&p, nullptr);
      if (r == LYR_KONEC_BESEDILA) return izid;
      EXPECT_EQ(r, REZ_V_REDU);
      if (r != REZ_V_REDU) return izid;
      izid.emplace_back();
      for (auto* v = p.Elementi.Prvi(); v; v = v->Naslednji) {
        izid.back().push_back(OpisiElement(*v->Vrednost));
        if (auto* b = dynamic_cast<const RLyrElBesedilo*>(v->Vrednost)) {
          // Every text element's range maps to its own text in the
          // client's request.
          const std::uint64_t z = m_A.Odseki.IzvorZacetka(b->Zacetek), k = m_A.Odseki.IzvorKonca(b->Konec);
          EXPECT_EQ(m_Besedilo.substr(z, k - z), b->Besedilo.Pogled()) << izid.back().back();
        }
      }
    }
    ADD_FAILURE() << "no end of text";
    return izid;
  }

  std::u16string m_Besedilo;
};

bool Vsebuje(const std::vector<std::string>& poved, const std::string& zacetek) {
  for (const std::string& e : poved) {
    if (e.rfind(zacetek, 0) == 0) return true;
  }
  return false;
}

TEST_F(Fragmenti, MarkupThroughTheAnalyser) {
  const auto p = Povedi(
      "Danes je <bookmark mark=\"7\"/>lep dan. <volume level=\"50\">Mačka</volume> spi "
      "<emph>na</emph> mizi.");
  ASSERT_EQ(p.size(), 2u);
  // Ranges are the analysed text's: "Danes je lep dan. Mačka spi na mizi."
  EXPECT_TRUE(Vsebuje(p[0], "Zaznamek 9-9 \"7\""));
  EXPECT_TRUE(Vsebuje(p[0], "Beseda 9-12 \"lep\""));
  EXPECT_TRUE(Vsebuje(p[1], "Glasnost 18-18 0.5"));
  EXPECT_TRUE(Vsebuje(p[1], "Glasnost 23-23 1"));
  EXPECT_TRUE(Vsebuje(p[1], "Poudarek 28-28 vklop"));
  EXPECT_TRUE(Vsebuje(p[1], "Beseda 28-30 \"na\""));
}

TEST_F(Fragmenti, ContextReadsItsSpan) {
  const auto p = Povedi("Rojen je bil <context id=\"date_dmy\">1.2.2009</context>, ne prej.");
  ASSERT_EQ(p.size(), 1u);
  // The date is one word, read with the span's tag.
  EXPECT_TRUE(Vsebuje(p[0], "Beseda 13-21 \"1.2.2009\" analiza=0 Odd----"));
  EXPECT_TRUE(Vsebuje(p[0], "Locilo 22-23 \",\""));  // the markup between keeps them apart
}

// The elements of a request are made as the analysis comes near them: a
// text with a bookmark before each of its 2,000 words never holds more
// pending than a sentence has, and every bookmark reaches its sentence.
TEST_F(Fragmenti, MarkupIsConvertedAsTheAnalysisGoes) {
  std::string oznake = "<speak>";
  for (int i = 0; i < 250; ++i) {
    for (const char* w : {"Danes", "je", "lep", "dan", "in", "sonce", "sije.", "\n"}) {
      if (*w != '\n') oznake += "<bookmark mark=\"" + std::to_string(i) + "\"/>";
      oznake += w;
      oznake += ' ';
    }
  }
  oznake += "</speak>";
  m_Besedilo = plat::Utf16FromUtf8(oznake);
  plat::speech::FragmentList seznam;
  ASSERT_TRUE(plat::speech::ParseSpeechXml(m_Besedilo, plat::speech::BaseState(1060), &seznam));
  ASSERT_EQ(m_A.PretvoriFragmente(0, seznam.First()), 0);
  std::uint64_t najvec = m_A.Cakajoci.Stevilo(), zaznamkov = 0, povedi = 0;
  for (;;) {
    RLyrPoved p;
    const T_REZULTAT r = m_A.Analiziraj(&p, nullptr);
    if (r == LYR_KONEC_BESEDILA) break;
    ASSERT_EQ(r, REZ_V_REDU);
    ++povedi;
    najvec = std::max(najvec, m_A.Cakajoci.Stevilo());
    for (auto* v = p.Elementi.Prvi(); v; v = v->Naslednji)
      zaznamkov += dynamic_cast<const RLyrElZaznamek*>(v->Vrednost) != nullptr;
  }
  EXPECT_EQ(povedi, 250u);
  EXPECT_EQ(zaznamkov, 250u * 7);
  EXPECT_LE(najvec, 16u);
}

// The normaliser after the conversion and the analyser: what a marked-up
// text is read as, its bookmarks "{name}" where they stand, " /" between
// sentences, words by their forms.
class Branje : public Fragmenti {
 protected:
  void SetUp() override {
    Fragmenti::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(m_S.Odpri(), REZ_V_REDU);
  }
  void TearDown() override {
    m_S.Zapri();
    Fragmenti::TearDown();
  }

  std::string Beri(const std::string& utf8) {
    m_Besedilo = plat::Utf16FromUtf8("<speak>" + utf8 + "</speak>");
    plat::speech::FragmentList seznam;
    EXPECT_TRUE(plat::speech::ParseSpeechXml(m_Besedilo, plat::speech::BaseState(1060), &seznam));
    m_A.Ponastavi();
    EXPECT_EQ(m_A.PretvoriFragmente(0, seznam.First()), 0);
    std::string s;
    for (int i = 0; i < 50; ++i) {
      RLyrPoved p;
      const T_REZULTAT r = m_A.Analiziraj(&p, nullptr);
      if (r == LYR_KONEC_BESEDILA) return s;
      EXPECT_EQ(r, REZ_V_REDU);
      if (r != REZ_V_REDU) return s;
      // As the engine runs it.
      RLyrSeznamElementov neme;
      EXPECT_EQ(IzlociNeme(p.Elementi, neme), REZ_V_REDU);
      EXPECT_EQ(m_S.NastaviVhod(&p, nullptr), REZ_V_REDU);
      EXPECT_EQ(m_S.Obdelaj(), REZ_V_REDU);
      EXPECT_EQ(VrniNeme(p.Elementi, neme), REZ_V_REDU);
      if (!s.empty()) s += " /";
      for (auto* v = p.Elementi.Prvi(); v; v = v->Naslednji) {
        std::string w;
        if (const auto* z = dynamic_cast<const RLyrElZaznamek*>(v->Vrednost)) {
          w = "{" + plat::Utf8FromUtf16(z->Ime.Pogled()) + "}";
        } else if (const auto* e = dynamic_cast<const RLyrElBeseda*>(v->Vrednost)) {
          w = plat::Utf8FromUtf16((e->Oblika.Prazen() ? e->Besedilo : e->Oblika).Pogled());
        } else if (const auto* l = dynamic_cast<const RLyrElLocilo*>(v->Vrednost)) {
          if (l->Razred != RAZ_PRESLEDEK) w = "<" + plat::Utf8FromUtf16(l->Besedilo.Pogled()) + ">";
        }
        if (w.empty()) continue;
        if (!s.empty()) s += ' ';
        s += w;
      }
    }
    ADD_FAILURE() << "no end of text";
    return s;
  }

  RLyrStBesednik m_S;
};

// The reading without the bookmarks.
std::string BrezZaznamkov(std::string s) {
  for (std::size_t i; (i = s.find(" {")) != std::string::npos;) s.erase(i, s.find('}', i) + 1 - i);
  if (s.rfind("{", 0) == 0) s.erase(0, s.find('}') + 2);
  return s;
}

// An element that says no word and changes none (a bookmark, an emphasis,
// a part of speech, a short silence) leaves the words around it, their
// readings and their sentence as the same text without it has them; the
// bookmark stands before the word it precedes.
TEST_F(Branje, MarkupThatSaysNoWordChangesNoReading) {
  struct Primer {
    const char* oznake;
    const char* zaznamek;  // what the reading holds around a bookmark, or null
  } primeri[] = {
      {"Otroci do 29. <bookmark mark=\"a\"/>leta pa imajo popust.", "{a} léta"},
      {"Otroci do 29. <emph>leta</emph> pa imajo popust.", nullptr},
      {"Otroci do 1. <partofspeech part=\"noun\">miza</partofspeech> leta.", nullptr},
      {"Dne 5. <bookmark mark=\"b\"/>maja smo odšli na izlet.", "{b} mája"},
      {"Kopališče obratuje do 31. <bookmark mark=\"c\"/>avgusta.", "{c} avgústa"},
      {"Rojen je bil 15. <emph>marca</emph> 1990.", nullptr},
      {"Razstava bo odprta do 15. <silence msec=\"100\"/>junija.", nullptr},
      {"Dr. <bookmark mark=\"d\"/>Petra <bookmark mark=\"e\"/>Zupan je predavala.", "{e} Zúpan"},
      {"Vlak odpelje ob 7.30 <bookmark mark=\"f\"/>zjutraj.", "{f} zjútraj"},
      {"Do 15. <bookmark mark=\"i\"/><emph>avgusta</emph> je zaprto.", "{i} avgústa"},
      // A real sentence's end before a bookmark stays one.
      {"Prišli smo domov. <bookmark mark=\"g\"/>Nato smo zaspali.", "{g} nató"},
      {"Bilo je 5. <bookmark mark=\"h\"/>Nato smo šli.", "{h} nató"},
  };
  for (const Primer& p : primeri) {
    std::string golo = p.oznake;
    for (std::size_t i; (i = golo.find('<')) != std::string::npos;) golo.erase(i, golo.find('>', i) + 1 - i);
    const std::string z = Beri(p.oznake);
    EXPECT_EQ(BrezZaznamkov(z), Beri(golo)) << p.oznake;
    if (p.zaznamek) {
      EXPECT_NE(z.find(p.zaznamek), std::string::npos) << p.oznake << "\n" << z;
    }
  }
  // The readings themselves, as the plain text has them.
  EXPECT_NE(Beri("Otroci do 29. <bookmark mark=\"a\"/>leta pa imajo popust.").find("devetindvájsetega"),
            std::string::npos);
  EXPECT_NE(Beri("Dne 5. <bookmark mark=\"b\"/>maja smo odšli na izlet.").find("pétega"), std::string::npos);
}

// A silence as long as a sentence's end ends the sentence before it.
TEST_F(Branje, ALongSilenceEndsTheSentence) {
  const std::string z = Beri("Otroci do 29. <silence msec=\"2000\"/>leta pa imajo popust.");
  EXPECT_NE(z.find("<.> /"), std::string::npos) << z;
  const std::string brez = Beri("Prišli smo <silence msec=\"2000\"/>domov.");
  EXPECT_NE(brez.find("smò /"), std::string::npos) << brez;
  EXPECT_EQ(Beri("Prišli smo <silence msec=\"300\"/>domov.").find(" /"), std::string::npos);
}

}  // namespace
