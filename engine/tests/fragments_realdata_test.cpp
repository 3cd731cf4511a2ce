// Fragments of a marked-up request, as the speech runtime makes them,
// through the conversion and the sentence analyser over the compiled
// Slovene lexicon: words keep the client's offsets, bookmarks and state
// stand where the markup put them, a context reads its span. The folder is
// LYR_LEXICON_DIR; without the file the tests skip.
#include <gtest/gtest.h>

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
          // Every text element stands at its own text in the client's request.
          EXPECT_EQ(m_Besedilo.substr(b->Zacetek, b->Konec - b->Zacetek), b->Besedilo.Pogled())
              << izid.back().back();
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
  EXPECT_TRUE(Vsebuje(p[0], "Zaznamek 9-9 \"7\""));
  EXPECT_TRUE(Vsebuje(p[0], "Beseda 29-32 \"lep\""));
  EXPECT_TRUE(Vsebuje(p[1], "Glasnost 57-57 0.5"));
  EXPECT_TRUE(Vsebuje(p[1], "Glasnost 71-71 1"));
  EXPECT_TRUE(Vsebuje(p[1], "Poudarek 82-82 vklop"));
  EXPECT_TRUE(Vsebuje(p[1], "Beseda 82-84 \"na\""));
}

TEST_F(Fragmenti, ContextReadsItsSpan) {
  const auto p = Povedi("Rojen je bil <context id=\"date_dmy\">1.2.2009</context>, ne prej.");
  ASSERT_EQ(p.size(), 1u);
  // The date is one word, read with the span's tag.
  EXPECT_TRUE(Vsebuje(p[0], "Beseda 36-44 \"1.2.2009\" analiza=0 Odd----"));
  EXPECT_TRUE(Vsebuje(p[0], "Locilo 54-55 \",\""));
}

}  // namespace
