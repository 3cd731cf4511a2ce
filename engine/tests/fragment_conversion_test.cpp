// Fragment lists into the analyser's pending elements, text and forced
// spans.
#include "engine/fragment_conversion.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/fault_injection.h"
#include "platform/utf8.h"
#include "synthesis/model/element_text.h"
#include "synthesis/model/synthesis_codes.h"

namespace {

// A fragment list built in the test; fragments link up when converted.
// A deque keeps the references Dodaj hands out.
class Fragmenti {
 public:
  SPVTEXTFRAG& Dodaj(SPVACTIONS dejanje, const char16_t* besedilo, ULONG odmik) {
    // Each fragment is Slovenian at volume 100, with every other field zero. A null text has
    // length 0.
    SPVTEXTFRAG f{};
    f.State.eAction = dejanje;
    f.State.LangID = 1060;
    f.State.Volume = 100;
    f.pTextStart = besedilo;
    f.ulTextLen = besedilo ? static_cast<ULONG>(std::char_traits<char16_t>::length(besedilo)) : 0;
    f.ulTextSrcOffset = odmik;
    // push_back on a deque keeps the earlier elements in place, so references from earlier calls
    // stay valid.
    seznam_.push_back(f);
    return seznam_.back();
  }
  const SPVTEXTFRAG* Prvi() {
    // Links are made only here, once all fragments are in. The last pNext stays null from the
    // zeroed fragment.
    for (std::size_t i = 0; i + 1 < seznam_.size(); ++i) seznam_[i].pNext = &seznam_[i + 1];
    return seznam_.empty() ? nullptr : &seznam_[0];
  }

 private:
  std::deque<SPVTEXTFRAG> seznam_;
};

// Every pending element of the request, made at once. A text's element
// holds only its range: its text is the buffer's.
std::vector<std::string> Cakajoci(RLyrAnalizatorMS& a) {
  std::vector<std::string> izid;
  // UINT64_MAX asks for every pending element of the request at once.
  EXPECT_EQ(a.DopolniCakajoce(UINT64_MAX), 0);
  for (auto* v = a.Cakajoci.Prvi(); v; v = v->Naslednji) izid.push_back(OpisiElement(*v->Vrednost));
  return izid;
}

std::string Besedilo(const RLyrAnalizatorMS& a) { return plat::Utf8FromUtf16(a.Besedilo.Pogled()); }

using Seznam = std::vector<std::string>;

TEST(PretvoriFragmente, OneSpeakFragment) {
  Fragmenti f;
  f.Dodaj(SPVA_Speak, u"Dober dan.", 0);
  RLyrAnalizatorMS a;
  ASSERT_EQ(a.PretvoriFragmente(0, f.Prvi()), 0);
  // The language comes first, then a text element over 0..10 that holds no text of its own.
  EXPECT_EQ(Cakajoci(a), (Seznam{"Jezik 0-0 1060", "Besedilo 0-10 \"\""}));
  EXPECT_EQ(Besedilo(a), "Dober dan.");
  EXPECT_EQ(a.Predpisani.Stevilo(), 0u);
  EXPECT_EQ(a.Polozaj, 0u);
}

// The texts follow each other as the client's text reads without its
// markup; the runs give the client's offsets back.
TEST(PretvoriFragmente, TextsFollowEachOtherAndStateChangesStandWhereTheyChange) {
  Fragmenti f;
  f.Dodaj(SPVA_Speak, u"Dober", 0);
  SPVTEXTFRAG& drugi = f.Dodaj(SPVA_Speak, u"dan", 9);
  // These changes come out at text position 6, before "dan": volume 50 as 0.5, rate −10 as 1/3 and
  // the noun as tag 'S'.
  drugi.State.Volume = 50;
  drugi.State.RateAdj = -10;
  drugi.State.PitchAdj.MiddleAdj = 24;
  drugi.State.EmphAdj = 1;
  drugi.State.ePartOfSpeech = SPPS_Noun;
  SPVTEXTFRAG& tretji = f.Dodaj(SPVA_Speak, u".", 12);
  tretji.State = drugi.State;
  tretji.State.ePartOfSpeech = SPPS_Function;  // lifts the hint
  RLyrAnalizatorMS a;
  // SPF_NLP_SPEAK_PUNC puts BeriLocila in front of everything.
  ASSERT_EQ(a.PretvoriFragmente(SPF_NLP_SPEAK_PUNC, f.Prvi()), 0);
  // Markup between two texts that would touch keeps them apart.
  EXPECT_EQ(Besedilo(a), "Dober dan.");
  EXPECT_EQ(Cakajoci(a), (Seznam{
                             "BeriLocila 0-0 vklop",
                             "Jezik 0-0 1060",
                             "Besedilo 0-5 \"\"",
                             "Poudarek 6-6 vklop",
                             "Hitrost 6-6 0.333333",
                             "Glasnost 6-6 0.5",
                             "Ton 6-6 sredina=2 razpon=1",
                             "BesednaVrsta 6-6 S------------------",
                             "Besedilo 6-9 \"\"",
                             "BesednaVrsta 9-9 -------------------",
                             "Besedilo 9-10 \"\"",
                         }));
  const RLyrOdsekiBesedila& o = a.Odseki;
  ASSERT_EQ(o.Odseki.Stevilo(), 3u);
  EXPECT_EQ(o.IzvorZacetka(0), 0u);
  EXPECT_EQ(o.IzvorKonca(5), 5u);
  EXPECT_EQ(o.IzvorZacetka(5), 5u);  // the blank put between: the end of the first
  // "dan" sits at 6..9 in the text and at 9..12 in the client's text, so position 6 maps back to
  // 9.
  EXPECT_EQ(o.IzvorZacetka(6), 9u);
  EXPECT_EQ(o.IzvorKonca(9), 12u);
  EXPECT_EQ(o.IzvorZacetka(9), 12u);
  EXPECT_EQ(o.IzvorKonca(10), 13u);
  // So does a pause.
  Fragmenti p;
  p.Dodaj(SPVA_Speak, u"Dober", 0);
  // A 100 ms silence becomes a pause at 5 with a blank after it, but does not end the sentence.
  p.Dodaj(SPVA_Silence, nullptr, 5).State.SilenceMSecs = 100;
  p.Dodaj(SPVA_Speak, u"dan", 30);
  RLyrAnalizatorMS c;
  ASSERT_EQ(c.PretvoriFragmente(0, p.Prvi()), 0);
  EXPECT_EQ(Besedilo(c), "Dober dan");
  EXPECT_EQ(Cakajoci(c), (Seznam{"Jezik 0-0 1060", "Besedilo 0-5 \"\"", "Premor 5-5 100 ms",
                                 "Besedilo 6-9 \"\""}));
  EXPECT_EQ(c.Odseki.IzvorZacetka(5), 5u);
  EXPECT_EQ(c.Odseki.IzvorZacetka(6), 30u);
  EXPECT_EQ(c.KoncaPovedi.Stevilo(), 0u);
  // One as long as a sentence's end also ends the sentence there.
  p.Dodaj(SPVA_Silence, nullptr, 40).State.SilenceMSecs = 5000;
  p.Dodaj(SPVA_Speak, u"Nato", 60);
  // Ponastavi lets the same analyser convert the longer list from scratch.
  c.Ponastavi();
  ASSERT_EQ(c.PretvoriFragmente(0, p.Prvi()), 0);
  EXPECT_EQ(Besedilo(c), "Dober dan Nato");
  ASSERT_EQ(c.KoncaPovedi.Stevilo(), 1u);
  // The 5000 ms silence ends the sentence at 9, the end of "dan" in the text.
  EXPECT_EQ(c.KoncaPovedi[0], 9u);
  // A text that starts with a blank, or follows one, needs none put in.
  Fragmenti g;
  // "Do 29. " ends with a blank and " pa" starts with one, so no blank is put in before "leta" or
  // before " pa".
  g.Dodaj(SPVA_Speak, u"Do 29. ", 7);
  g.Dodaj(SPVA_Bookmark, u"a", 14);
  g.Dodaj(SPVA_Speak, u"leta", 34);
  g.Dodaj(SPVA_Speak, u" pa", 45);
  RLyrAnalizatorMS b;
  ASSERT_EQ(b.PretvoriFragmente(0, g.Prvi()), 0);
  EXPECT_EQ(Besedilo(b), "Do 29. leta pa");
  EXPECT_EQ(Cakajoci(b), (Seznam{"Jezik 0-0 1060", "Besedilo 0-7 \"\"", "Zaznamek 7-7 \"a\"",
                                 "Besedilo 7-11 \"\"", "Besedilo 11-14 \"\""}));
  // Position 7 is the end of "Do 29. " (client 7 + 7 = 14) and the start of "leta" (34). Likewise,
  // 11 ends at 34 + 4 = 38, and 12 is the 'p' at 45 + 1 = 46.
  EXPECT_EQ(b.Odseki.IzvorZacetka(7), 34u);
  EXPECT_EQ(b.Odseki.IzvorKonca(7), 14u);
  EXPECT_EQ(b.Odseki.IzvorKonca(11), 38u);
  EXPECT_EQ(b.Odseki.IzvorZacetka(12), 46u);
}

TEST(PretvoriFragmente, ActionsBecomeTheirElements) {
  Fragmenti f;
  f.Dodaj(SPVA_Bookmark, u"42", 0);
  f.Dodaj(SPVA_Silence, nullptr, 0).State.SilenceMSecs = 250;
  f.Dodaj(SPVA_SpellOut, u"ABC", 2);
  // The stress and length marks fold into the first code, so four ids give the two codes 3 and 29.
  const char16_t ids[] = {u'a', 0x02C8, 0x02D0, u'k', 0};
  SPVTEXTFRAG& izgovor = f.Dodaj(SPVA_Pronounce, u"x", 6);
  izgovor.State.pPhoneIds = const_cast<SPPHONEID*>(ids);
  SPVTEXTFRAG& goli = f.Dodaj(SPVA_Pronounce, nullptr, 8);
  goli.State.pPhoneIds = const_cast<SPPHONEID*>(ids);
  f.Dodaj(SPVA_Section, u"zz", 20);
  f.Dodaj(SPVA_Bookmark, u"konec", 20);
  RLyrAnalizatorMS a;
  ASSERT_EQ(a.PretvoriFragmente(0, f.Prvi()), 0);
  const Seznam opisi = Cakajoci(a);
  // The section fragment adds no element: the eleven are language, bookmark, pause, spelling on,
  // text, spelling off, pronunciation, text, empty pronunciation, word and bookmark.
  ASSERT_EQ(opisi.size(), 11u);
  EXPECT_EQ(opisi[1], "Zaznamek 0-0 \"42\"");
  EXPECT_EQ(opisi[2], "Premor 0-0 250 ms");
  EXPECT_EQ(opisi[3], "Crkovanje 0-0 vklop");
  EXPECT_EQ(opisi[4], "Besedilo 0-3 \"\"");
  EXPECT_EQ(opisi[5], "Crkovanje 3-3 izklop");
  EXPECT_EQ(opisi[7], "Besedilo 4-5 \"\"");
  EXPECT_EQ(opisi[10], "Zaznamek 5-5 \"konec\"");
  // Pronunciation, text, and an empty pronunciation that ends it.
  auto* v = a.Cakajoci.Prvi();
  // Six steps reach the pronunciation at index 6.
  for (int i = 0; i < 6; ++i) v = v->Naslednji;
  const auto* prva = dynamic_cast<const RLyrElIzgovarjava*>(v->Vrednost);
  ASSERT_NE(prva, nullptr);
  ASSERT_EQ(prva->Fonemi.Dolzina(), 2u);
  EXPECT_EQ(prva->Fonemi[0], 3u);
  EXPECT_EQ(prva->Fonemi[1], 29u);
  const auto* zadnja = dynamic_cast<const RLyrElIzgovarjava*>(v->Naslednji->Naslednji->Vrednost);
  ASSERT_NE(zadnja, nullptr);
  EXPECT_EQ(zadnja->Fonemi.Dolzina(), 0u);
  // Without text: an empty word that carries the phonemes itself.
  const auto* beseda = dynamic_cast<const RLyrElBeseda*>(v->Naslednji->Naslednji->Naslednji->Vrednost);
  ASSERT_NE(beseda, nullptr);
  EXPECT_EQ(beseda->Zacetek, 5u);
  // The word stands at text position 5, after "ABC x", and maps back to the fragment's client
  // offset 8.
  EXPECT_EQ(a.Odseki.IzvorZacetka(beseda->Zacetek), 8u);
  EXPECT_EQ(beseda->Besedilo.Dolzina(), 0u);
  EXPECT_EQ(beseda->Fonemi.Dolzina(), 2u);
  EXPECT_EQ(beseda->VirFonemov, VIR_NAGLASI);
  // Bookmarks, silences, sections and an empty word add no text.
  EXPECT_EQ(Besedilo(a), "ABC x");
}

TEST(PretvoriFragmente, ContextsBecomeForcedSpans) {
  const char16_t datum[] = u"DATE_dmy";
  const char16_t msd[] = u"msd_Sometc";
  const char16_t neznan[] = u"address";
  Fragmenti f;
  f.Dodaj(SPVA_Speak, u"Datum:", 0);
  f.Dodaj(SPVA_Speak, u"1.2.", 7).State.Context.pCategory = datum;
  // "2009" touches "1.2." (client 11), so no blank is put in. The same category stretches the span
  // from 7 to 15, the end of "2009" in the text.
  f.Dodaj(SPVA_Speak, u"2009", 11).State.Context.pCategory = datum;  // the same element
  f.Dodaj(SPVA_Speak, u"je", 16).State.Context.pCategory = msd;
  f.Dodaj(SPVA_Speak, u"tu", 19).State.Context.pCategory = neznan;
  f.Dodaj(SPVA_Speak, u"in", 22).State.Context.pCategory = msd;
  RLyrAnalizatorMS a;
  ASSERT_EQ(a.PretvoriFragmente(0, f.Prvi()), 0);
  ASSERT_EQ(a.Predpisani.Stevilo(), 3u);
  EXPECT_EQ(a.Predpisani[0].zacetek, 7u);
  EXPECT_EQ(a.Predpisani[0].konec, 15u);
  EXPECT_STREQ(a.Predpisani[0].oznaka, "Odd----------------");
  EXPECT_EQ(a.Predpisani[1].zacetek, 16u);
  // The spans are in text positions: "je" is 16..18 once the blanks are in. The unknown category
  // "address" closes the span without opening one.
  EXPECT_EQ(a.Predpisani[1].konec, 18u);  // closed by the unknown category
  EXPECT_STREQ(a.Predpisani[1].oznaka, "Sometc");
  // The last span stays open to the end of the text.
  EXPECT_EQ(a.Predpisani[2].zacetek, 22u);
  EXPECT_EQ(a.Predpisani[2].konec, 24u);
}

TEST(OznakaKategorije, Table) {
  struct Primer {
    const char16_t* kategorija;
    bool je;
    const char* oznaka;
  };
  // Category names match in any case. A known one gives its tag padded with '-', while an msd_ tag
  // is copied as it stands and cut to the tag's length. Any other name, or null, gives false and
  // an all-dash tag.
  const Primer primeri[] = {
      {u"date_mdy", true, "Odm----------------"},
      {u"Date_YM", true, "Odf----------------"},
      {u"time", true, "Or-----------------"},
      {u"number_decimal", true, "K----a-------------"},
      {u"NUMBER_ROMAN", true, "K----r-------------"},
      {u"phone_number", true, "Ot-----------------"},
      {u"currency", true, "Oo-----------------"},
      {u"web_url", true, "Onu----------------"},
      {u"email_address", true, "One----------------"},
      {u"MSD_Sozei", true, "Sozei"},
      {u"msd_\u010Crka", true, "\xC8rka"},                 // into code page 1250
      {u"msd_ABCDEFGHIJKLMNOPQRSTUVWXYZ", true, "ABCDEFGHIJKLMNOPQRS"},  // cut to a tag
      {u"msd_", false, "-------------------"},
      {u"date", false, "-------------------"},
      {u"time_x", false, "-------------------"},
      {u"\u00E9time", false, "-------------------"},
      {nullptr, false, "-------------------"},
  };
  for (const Primer& p : primeri) {
    // The tag is written in every case, also when the category is refused.
    char oznaka[ZJT_DOLZINA_OZNAKE];
    EXPECT_EQ(OznakaKategorije(p.kategorija, oznaka), p.je);
    EXPECT_STREQ(oznaka, p.oznaka);
  }
}

TEST(PretvoriFragmente, OverlappingOrBackwardOffsetsAreRefused) {
  // "Dober" covers 2..7, so a start of 3 overlaps it and a start of 0 goes backwards.
  for (ULONG odmik : {3u, 0u}) {
    Fragmenti f;
    f.Dodaj(SPVA_Speak, u"Dober", 2);
    f.Dodaj(SPVA_Speak, u"dan", odmik);
    RLyrAnalizatorMS a;
    EXPECT_EQ(a.PretvoriFragmente(0, f.Prvi()), NAP_NEVELJAVEN_PARAMETER) << odmik;
  }
  // Touching texts are fine.
  Fragmenti f;
  f.Dodaj(SPVA_Speak, u"Dober", 0);
  f.Dodaj(SPVA_Speak, u"dan", 5);
  RLyrAnalizatorMS a;
  ASSERT_EQ(a.PretvoriFragmente(0, f.Prvi()), 0);
  EXPECT_EQ(Besedilo(a), "Doberdan");
}

TEST(PretvoriFragmente, AnElementThatCannotBeHadFailsTheConversion) {
  // Each allocation fails in turn; a failure is reported and never leaves
  // an empty node, and some attempt gets through whole.
  const char16_t ids[] = {u'a', u'.', u'b', 0};
  // preskok is how many allocations succeed before one fails. The loop ends at the first run that
  // completes without the failure being used, and 200 caps it.
  for (int preskok = 0;; ++preskok) {
    ASSERT_LT(preskok, 200);
    Fragmenti f;
    f.Dodaj(SPVA_Speak, u"Dober", 0);
    f.Dodaj(SPVA_Bookmark, u"7", 6);
    f.Dodaj(SPVA_Pronounce, u"dan", 6).State.pPhoneIds = const_cast<SPPHONEID*>(ids);
    f.Dodaj(SPVA_Speak, u"zdaj", 10).State.Volume = 20;
    RLyrAnalizatorMS a;
    plat::test::FailNextAllocation(preskok);
    T_REZULTAT r = a.PretvoriFragmente(0, f.Prvi());
    // DopolniCakajoce also allocates, so its failures are part of the run.
    if (r == 0) r = a.DopolniCakajoce(UINT64_MAX);
    // TakeFault still finding the fault means it was never used, so the run needed fewer
    // allocations than preskok.
    const bool sprozeno = !plat::detail::TakeFault(plat::CallKind::Allocate);
    plat::test::ClearFaults();
    for (auto* v = a.Cakajoci.Prvi(); v; v = v->Naslednji) ASSERT_NE(v->Vrednost, nullptr);
    if (r == 0) {
      EXPECT_EQ(Besedilo(a), "Dober dan zdaj");
      // A complete run always gives the same text and eight pending elements, however many
      // attempts failed before it.
      EXPECT_EQ(Cakajoci(a).size(), 8u);
      if (!sprozeno) break;
    } else {
      EXPECT_EQ(r, LYR_NAPAKA_POMNILNIK);
    }
  }
}

TEST(PretvoriFragmente, EmptyListAndAStopRequest) {
  RLyrAnalizatorMS a;
  // A null list is no error: nothing is pending and the text stays empty.
  EXPECT_EQ(a.PretvoriFragmente(0, nullptr), 0);
  EXPECT_TRUE(a.Cakajoci.Prvi() == nullptr);
  EXPECT_EQ(a.Besedilo.Dolzina(), 0u);

  struct Ustavi : RKazalnikNapredka {
    // A progress indicator that always asks to stop makes the conversion end with LYR_PREKINJENO.
    bool JePrekinjeno() override { return true; }
  } ustavi;
  Fragmenti f;
  f.Dodaj(SPVA_Speak, u"Dober", 0);
  RLyrAnalizatorMS b;
  EXPECT_EQ(b.PretvoriFragmente(0, f.Prvi(), &ustavi), LYR_PREKINJENO);
}

}  // namespace
