// The writer with a scripted site: audio, events and their offsets, the
// volume, cancellation and a refused write.
#include "engine/audio_event_writer.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/site_notifier.h"
#include "engine/tests/fake_site.h"
#include "synthesis/model/synthesis_codes.h"

namespace {

RLyrElZvocniZapis* Zvok(std::vector<std::int16_t> vzorci) {
  // The samples go into an element whose text range is 0..0.
  auto* z = new RLyrElZvocniZapis(0, 0);
  for (std::int16_t v : vzorci) z->Vzorci.Dodaj(v);
  return z;
}

RLyrElBeseda* Beseda(std::uint64_t zacetek, std::uint64_t konec) {
  // The word's text is "x", of length 1, spanning zacetek..konec.
  return new RLyrElBeseda(u"x", 1, zacetek, konec);
}

class Writer : public ::testing::Test {
 protected:
  // site is declared before obvestilnik, so it exists when the notifier takes its own reference.
  // The destructor drops the reference Make gave the test.
  Writer() : site(FakeSite::Make()), obvestilnik(site) {}
  ~Writer() override { site->Release(); }

  T_REZULTAT Run() {
    // Every run must take its input; the result of Obdelaj is returned.
    EXPECT_EQ(pisec.NastaviVhod(&poved, &obvestilnik), 0);
    return pisec.Obdelaj();
  }
  void Add(RLyrElement* e) { poved.Elementi.DodajElement(e); }
  std::vector<int> Ids() const {
    std::vector<int> ids;
    for (const auto& e : site->events) ids.push_back(e.e.eEventId);
    return ids;
  }

  FakeSite* site;
  RLyrObvestilnikMS obvestilnik;
  RLyrStZapisovalnikMS pisec;
  RLyrPoved poved;
};

TEST_F(Writer, WordBoundariesAloneAndTheirOffsets) {
  // The interest also carries SPFEI_FLAGCHECK; only word boundaries are expected, so the bookmark
  // gives no event.
  site->interest = SPFEI(SPEI_WORD_BOUNDARY) | SPFEI_FLAGCHECK;
  pisec.NovTok();
  Add(new RLyrElZaznamek(u"1", 1, 0, 0));
  Add(Zvok({1, 2, 3}));
  Add(Beseda(10, 15));
  Add(new RLyrElFonem(1, 0, 50, 10, 15));
  Add(Zvok({4, 5}));
  Add(Beseda(20, 18));  // a range that goes backwards has length 0
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(site->audio, (std::vector<std::int16_t>{1, 2, 3, 4, 5}));
  ASSERT_EQ(Ids(), (std::vector<int>{SPEI_WORD_BOUNDARY, SPEI_WORD_BOUNDARY}));
  const SPEVENT& prva = site->events[0].e;
  // wParam is the word's length (15 − 10 = 5) and lParam its start (10). The offset, 6, is in
  // bytes: three 16-bit samples before it.
  EXPECT_EQ(prva.wParam, 5u);
  EXPECT_EQ(prva.lParam, 10);
  EXPECT_EQ(prva.ullAudioStreamOffset, 6u);
  EXPECT_EQ(prva.ulStreamNum, 1u);
  // The backwards range (20..18) gives length 0, at byte 10 after five samples.
  EXPECT_EQ(site->events[1].e.wParam, 0u);
  EXPECT_EQ(site->events[1].e.ullAudioStreamOffset, 10u);
  EXPECT_EQ(pisec.Vzorcev, 5u);

  // The next sentence of the request goes on where this one ended; a new
  // request starts a new stream at 0.
  poved.Elementi.Pocisti();
  Add(Beseda(30, 31));
  ASSERT_EQ(Run(), 0);
  // The element list still holds Beseda(30, 31), which is run again below.
  EXPECT_EQ(site->events.back().e.ullAudioStreamOffset, 10u);
  pisec.NovTok();
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(site->events.back().e.ullAudioStreamOffset, 0u);
  EXPECT_EQ(site->events.back().e.ulStreamNum, 2u);
}

TEST_F(Writer, BookmarksCarryTheirNumberAndText) {
  site->interest = SPFEI(SPEI_TTS_BOOKMARK);
  // The number is read from the leading digits after blanks, with a sign. Text without digits
  // gives 0, and overflow saturates at LLONG_MAX or LLONG_MIN.
  const struct {
    const char16_t* ime;
    LONGLONG stevilka;
  } primeri[] = {{u"12abc", 12}, {u"x", 0}, {u" -5", -5},
                 {u"99999999999999999999", LLONG_MAX}, {u"-99999999999999999999", LLONG_MIN}};
  for (const auto& p : primeri) {
    Add(new RLyrElZaznamek(p.ime, std::char_traits<char16_t>::length(p.ime), 4, 4));
  }
  ASSERT_EQ(Run(), 0);
  ASSERT_EQ(site->events.size(), std::size(primeri));
  for (std::size_t i = 0; i < std::size(primeri); ++i) {
    const auto& e = site->events[i];
    EXPECT_EQ(e.e.eEventId, SPEI_TTS_BOOKMARK);
    EXPECT_EQ(e.e.elParamType, SPET_LPARAM_IS_STRING);
    // The number travels in wParam and the name as the string lParam.
    EXPECT_EQ(static_cast<LONGLONG>(e.e.wParam), primeri[i].stevilka);
    EXPECT_EQ(e.text, primeri[i].ime);
  }
}

TEST_F(Writer, SentenceBoundarySpansTheTextElements) {
  site->interest = SPFEI(SPEI_SENTENCE_BOUNDARY);
  Add(new RLyrElStavek(0, 0, 0));
  Add(new RLyrElLocilo(u"!", 1, 3, 3, 20));
  Add(new RLyrElFonem(1, 0, 50, 30, 40));  // not text
  ASSERT_EQ(Run(), 0);
  poved.Elementi.Pocisti();
  Add(new RLyrElPremor(100, 5, 5));
  ASSERT_EQ(Run(), 0);
  // A sentence without text has no position in the text: no boundary.
  ASSERT_EQ(Ids(), (std::vector<int>{SPEI_SENTENCE_BOUNDARY}));
  // lParam is the start, 3, and wParam the length 17, that is 20 − 3 from the punctuation
  // element's values.
  EXPECT_EQ(site->events[0].e.wParam, 17u);
  EXPECT_EQ(site->events[0].e.lParam, 3);
}

TEST_F(Writer, PhonemesAndVisemes) {
  site->interest = SPFEI(SPEI_PHONEME) | SPFEI(SPEI_VISEME);
  // Code 3 with a duration of 80.4 rounds to 80. w(0) is the duration above the next phoneme's id
  // ('k'), and l(0) is the stressed feature (1) above this phoneme's id.
  Add(new RLyrElFonem(3, 0, 80.4f, 0, 1));   // long stressed a
  Add(new RLyrElZlog(1, 1));
  Add(new RLyrElFonem(29, 0, 60.5f, 1, 2));  // k
  Add(new RLyrElPoudarek(1, 2, 2));
  Add(new RLyrElFonem(70, 0, -3, 2, 2));     // outside the inventory
  ASSERT_EQ(Run(), 0);
  ASSERT_EQ(site->events.size(), 6u);
  auto w = [&](int i) { return static_cast<std::uint64_t>(site->events[i].e.wParam); };
  auto l = [&](int i) { return static_cast<std::int64_t>(site->events[i].e.lParam); };
  EXPECT_EQ(site->events[0].e.eEventId, SPEI_PHONEME);
  EXPECT_EQ(w(0), (80u << 16) | u'k');
  EXPECT_EQ(l(0), (1 << 16) | 0x61);
  EXPECT_EQ(site->events[1].e.eEventId, SPEI_VISEME);
  // The viseme event has the same layout: the next viseme (20) in wParam, and this phoneme's
  // viseme (2) in lParam.
  EXPECT_EQ(w(1), (80u << 16) | 20u);  // k's viseme
  EXPECT_EQ(l(1), (1 << 16) | 2);
  // 60.5 rounds to 61, and code 70 has no phone id, so the next field is 0.
  EXPECT_EQ(w(2), (61u << 16) | 0u);   // the next code has no phone id
  EXPECT_EQ(l(2), 0x6B);               // a consonant is not stressed
  EXPECT_EQ(w(3), 61u << 16);
  EXPECT_EQ(l(3), 20);
  // With emphasis on, and a code the viseme table does not hold.
  EXPECT_EQ(w(4), 0u);                 // last phoneme: no next; a negative duration is 0
  // The emphasis feature (2) follows the RLyrElPoudarek element; code 70 has neither a phone id
  // nor a viseme.
  EXPECT_EQ(l(4), 2 << 16);
  EXPECT_EQ(w(5), 0u);
  EXPECT_EQ(l(5), 2 << 16);
}

TEST(DajVizem, TableAndItsEnd) {
  EXPECT_EQ(DajVizem(0), 0);
  EXPECT_EQ(DajVizem(4), 21);
  EXPECT_EQ(DajVizem(37), 8);
  EXPECT_EQ(DajVizem(58), 16);
  // The table ends at code 58; every larger code, up to the largest unsigned value, gives viseme
  // 0.
  EXPECT_EQ(DajVizem(59), 0);
  EXPECT_EQ(DajVizem(60), 0);
  EXPECT_EQ(DajVizem(129), 0);
  EXPECT_EQ(DajVizem(0xFFFFFFFFu), 0);
}

TEST_F(Writer, VolumeOfTheTextAndOfTheSite) {
  Add(Zvok({7, -7, 100}));                  // state 1, site 1: untouched
  Add(new RLyrElGlasnost(0.5f, 0, 0));
  Add(Zvok({7, -7, 100}));                  // halved toward zero
  Add(new RLyrElGlasnost(-1.0f, 0, 0));
  Add(Zvok({7, -7}));                       // below 0: silence
  Add(new RLyrElGlasnost(2.0f, 0, 0));
  Add(Zvok({32767}));                       // above 1: as it is
  ASSERT_EQ(Run(), 0);
  // Halving rounds toward zero: 7 → 3, −7 → −3, 100 → 50. A negative volume silences and a volume
  // above 1 leaves the samples unchanged.
  EXPECT_EQ(site->audio, (std::vector<std::int16_t>{7, -7, 100, 3, -3, 50, 0, 0, 32767}));

  // The site's volume multiplies in once it has been reported.
  site->audio.clear();
  // The first GetActions reports a volume change, and the site's 50 becomes a factor of 0.5.
  site->actions = {SPVES_VOLUME};
  site->volume = 50;
  poved.Elementi.Pocisti();
  Add(Zvok({100, -100}));
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(site->audio, (std::vector<std::int16_t>{50, -50}));
}

TEST_F(Writer, AbortInTheMiddleWritesNoMore) {
  site->interest = SPFEI(SPEI_WORD_BOUNDARY);
  Add(Zvok({1}));
  Add(Beseda(0, 1));
  Add(Zvok({2}));
  // The third GetActions call reports abort. Only the first sample and one event get out, and the
  // run ends with LYR_PREKINJENO.
  site->actions = {0, 0, SPVES_ABORT};
  EXPECT_EQ(Run(), LYR_PREKINJENO);
  EXPECT_EQ(site->audio, (std::vector<std::int16_t>{1}));
  EXPECT_EQ(site->events.size(), 1u);
}

TEST_F(Writer, ARefusedWriteEndsTheSentence) {
  // The second Write returns E_ABORT. Vzorcev counts only the sample that was written.
  site->writesLeft = 1;
  Add(Zvok({1}));
  Add(Zvok({2}));
  Add(Zvok({3}));
  EXPECT_EQ(Run(), LYR_ZAPIS_ZAVRNJEN);
  EXPECT_EQ(site->audio, (std::vector<std::int16_t>{1}));
  EXPECT_EQ(pisec.Vzorcev, 1u);
}

TEST_F(Writer, AFailingInterestQuestionAsksForNothing) {
  // GetEventInterest fails after writing all bits. The writer takes that as no interest, so no
  // events are sent, while the audio still goes out.
  site->failQueries = true;
  site->interest = ~0ull;
  Add(Beseda(0, 1));
  Add(Zvok({5}));
  ASSERT_EQ(Run(), 0);
  EXPECT_TRUE(site->events.empty());
  EXPECT_EQ(site->audio.size(), 1u);
}

TEST(WriterWithoutSite, WalksTheSentenceAsTheBaseDoes) {
  // Without a site the volume state is still updated, but no sample is counted.
  RLyrObvestilnik obvestilnik;
  RLyrStZapisovalnikMS pisec;
  RLyrPoved poved;
  poved.Elementi.DodajElement(new RLyrElGlasnost(0.5f, 0, 0));
  poved.Elementi.DodajElement(Zvok({8}));
  ASSERT_EQ(pisec.NastaviVhod(&poved, &obvestilnik), 0);
  EXPECT_EQ(pisec.Obdelaj(), 0);
  EXPECT_FLOAT_EQ(pisec.Stanje.Glasnost.Faktor, 0.5f);
  EXPECT_EQ(pisec.Vzorcev, 0u);
}

}  // namespace
