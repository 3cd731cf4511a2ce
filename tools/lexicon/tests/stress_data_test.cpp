// Stress as lexical data: a lemma's line reaching every form of its
// paradigm by its pattern, suffix classes, comparatives, adverbs made from adjectives,
// monosyllables, which source wins for a form of two lemmas, whole
// pronunciations, and damaged lines refused.
#include "tools/lexicon/stress_data.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>

#include "tools/lexicon/hand_data.h"
#include "tools/lexicon/lexicon_content.h"
#include "tools/lexicon/utf8_text.h"

namespace lexcompile {
namespace {

using lexsource::Tag19;

HandData Read(const std::string& text) {
  HandData data;
  std::istringstream in(text);
  ReadHandData(in, "stress.lex", data);
  return data;
}

LexiconEntry Entry(const std::string& lemma, char category,
                   std::initializer_list<std::pair<const char*, const char*>> forms) {
  LexiconEntry e;
  e.lemma = lemma;
  e.category = category;
  for (const auto& [form, tag] : forms) e.forms.push_back({form, Tag19::FromText(tag)});
  return e;
}

// The accented form every form of the entries gets.
std::map<std::string, std::string> Apply(const std::string& data, const std::vector<LexiconEntry>& entries,
                                         CompileReport* report = nullptr) {
  CompileReport own;
  Pronunciations p;
  ApplyStressData(Read(data), entries, p, report ? *report : own);
  std::map<std::string, std::string> out;
  for (const auto& [form, row] : p) out[form] = row.accented;
  return out;
}

TEST(StressDataTest, ALemmasPatternReachesEachForm) {
  const std::vector<LexiconEntry> entries = {
      Entry("otrok", 'S',
            {{"otrok", "Somei"}, {"otroka", "Somer"}, {"otrokoma", "Somdd"}, {"otroci", "Sommi"}}),
      Entry("mož", 'S', {{"mož", "Somei"}, {"moža", "Somer"}, {"možmi", "Sommo"}}),
      Entry("nesti", 'G',
            {{"nesti", "Ggnn"},
             {"nesem", "Ggvspe"},
             {"nesite", "Ggvvdm"},
             {"nesla", "Ggdr-ez"},
             {"nesel", "Ggdr-em"}}),
      Entry("narediti", 'G',
            {{"narediti", "Ggdn"},
             {"naredim", "Ggdspe"},
             {"naredil", "Ggdr-em"},
             {"naredila", "Ggdr-ez"},
             {"naredite", "Ggdvdm"}}),
      Entry("oblikovati", 'G',
            {{"oblikovati", "Ggnn"},
             {"oblikujem", "Ggnspe"},
             {"oblikuj", "Ggnvde"},
             {"oblikoval", "Ggnd-em"}}),
      Entry("Maribor", 'S', {{"Maribor", "Snmei"}, {"Mariboru", "Snmem"}}),
      Entry("pisati", 'G',
            {{"pisati", "Gpn"}, {"pišem", "Gppspe"}, {"pišite", "Gpv-dm"}, {"pisal", "Gpdr-em"}}),
      Entry("hoditi", 'G',
            {{"hoditi", "Gpn"},
             {"hodim", "Gppspe"},
             {"hodil", "Gpdr-em"},
             {"hodila", "Gpdr-ez"},
             {"hodi", "Gpv-de"},
             {"hodite", "Gpv-dm"},
             {"hodimo", "Gppspm"},
             {"hodijo", "Gppstm"}}),
  };
  const auto a = Apply(
      "stress otròk S\nstress móž S end\nstress nêsti G end\nstress naredíti G\n"
      "stress oblikováti G ovati\nstress Máribor S\nstress pisáti G píšem\n"
      "stress hodíti G hódim\n",
      entries);
  const std::map<std::string, std::string> want = {
      {"otrok", "otròk"},         {"otroka", "otrôka"},     {"otrokoma", "otrôkoma"},
      {"otroci", "otrôci"},       {"mož", "móž"},           {"moža", "možá"},
      {"možmi", "možmí"},         {"nesti", "nêsti"},       {"nesem", "nesêm"},
      {"nesite", "nesíte"},       {"nesla", "nêsla"},       {"nesel", "nêsel"},
      {"narediti", "naredíti"},   {"naredim", "naredím"},   {"naredil", "narédil"},
      {"naredila", "naredíla"},   {"naredite", "naredíte"}, {"oblikovati", "oblikováti"},
      {"oblikujem", "oblikújem"}, {"oblikuj", "oblikúj"},   {"oblikoval", "oblikovál"},
      {"Maribor", "Máribor"},     {"Mariboru", "Máriboru"}, {"pisati", "pisáti"},
      {"pišem", "píšem"},         {"pišite", "píšite"},     {"pisal", "pisál"},
      {"hoditi", "hodíti"},       {"hodim", "hódim"},       {"hodil", "hódil"},
      {"hodila", "hodíla"},       {"hodi", "hódi"},         {"hodite", "hodíte"},
      {"hodimo", "hodímo"},       {"hodijo", "hódijo"}};
  EXPECT_EQ(a, want);
}

// The masculine l-participle of a verb stressed on the i of -iti moves its
// stress one nucleus back, the other participles keep the lemma's; a verb
// stressed on its stem keeps it, a root without a vowel after a prefix
// keeps the i, and a passive participle is left alone. Verbs in -eti do so
// when their present in -im is stressed on the stem.
TEST(StressDataTest, MasculineParticiplesOfVerbsInIti) {
  struct Case {
    const char* lemma;
    const char* form;
    const char* tag;
    const char* want;
  };
  const Case cases[] = {
      {"spremeniti", "spremenil", "Gpdr-emt", "spreménil"},
      {"spremeniti", "spremenila", "Gpdr-ezt", "spremeníla"},
      {"spremeniti", "spremenili", "Gpdr-mmt", "spremeníli"},
      {"spremeniti", "spremenjen", "Gpdd-emt", "spremenjén"},
      {"dogovoriti", "dogovoril", "Gpdr-emt", "dogovóril"},  // prefixed, by the line of "govoríti"
      {"misliti", "mislil", "Gpdr-emt", "míslil"},
      {"misliti", "mislila", "Gpdr-ezt", "míslila"},
      {"razbiti", "razbil", "Gpdr-emt", "razbíl"},
      {"odkriti", "odkril", "Gpdr-emt", "odkríl"},
      {"izgubiti", "izgubil", "Gpdr-emt", "izgúbil"},
      {"želeti", "želel", "Gpdr-emt", "žélel"},
      {"želeti", "želela", "Gpdr-ezt", "želéla"},
  };
  std::vector<LexiconEntry> entries;
  for (const Case& c : cases) {
    const std::string lemma = c.lemma;
    if (entries.empty() || entries.back().lemma != lemma) entries.push_back(Entry(lemma, 'G', {}));
    entries.back().forms.push_back({c.form, Tag19::FromText(c.tag)});
  }
  const auto a = Apply(
      "stress spremeníti G\nstress govoríti G\nstress mísliti G\nstress razbíti G\nstress odkríti "
      "G\n"
      "stress izgubíti G\nstress želéti G žélim\n",
      entries);
  for (const Case& c : cases) {
    ASSERT_TRUE(a.count(c.form)) << c.form;
    EXPECT_EQ(a.at(c.form), c.want) << c.form;
  }
}

TEST(StressDataTest, ClassesAdverbsAndMonosyllables) {
  const std::vector<LexiconEntry> entries = {
      Entry("študirati", 'G', {{"študirati", "Ggnn"}, {"študiram", "Ggnspe"}}),
      Entry("petindvajseti'25", 'K', {{"petindvajseti", "Kvmei"}, {"petindvajsetega", "Kvmer"}}),
      Entry("samodejen", 'P', {{"samodejen", "Pkomei"}, {"samodejnejši", "Pkpmei"}}),
      Entry("samodejno/6samodejen", 'R', {{"samodejno", "Rno"}}),
      Entry("dom", 'S', {{"dom", "Somei"}, {"domovi", "Sommi"}}),
      Entry("lep", 'P', {{"lep", "Pkomei"}, {"lepega", "Pkomer"}}),
      Entry("kratek", 'P', {{"krajšimi", "Pkpmmo"}}),
      Entry("velik", 'P', {{"največjega", "Pksmer"}}),
      Entry("hitro/6hiter", 'R', {{"hitreje", "Rnp"}}),
      Entry("zavod", 'G', {{"zavod", "Ggnn"}}),  // a verb of one syllable: no rule
      Entry("trgati", 'G', {{"trgati", "Gpn"}, {"trgam", "Gppspe"}, {"trgala", "Gpdr-ez"}}),
      Entry("raztrgati", 'G', {{"raztrgati", "Gdn"}, {"raztrgal", "Gddr-em"}}),
      Entry("zaorati", 'G', {{"zaorati", "Gdn"}}),  // r after a vowel: not syllabic
  };
  CompileReport report;
  const auto a = Apply(
      "stress-suffix írati G\nstress-suffix dvájseti K\nstress samodéjen P\nstress nikjér R\n", entries,
      &report);
  EXPECT_EQ(a.at("študirati"), "študírati");
  EXPECT_EQ(a.at("študiram"), "študíram");
  EXPECT_EQ(a.at("petindvajseti"), "petindvájseti");
  EXPECT_EQ(a.at("petindvajsetega"), "petindvájsetega");
  EXPECT_EQ(a.at("samodejen"), "samodéjen");
  // Comparatives by rule: the e of "-ejš-", else the vowel before "š", "j".
  EXPECT_EQ(a.at("samodejnejši"), "samodejnéjši");
  EXPECT_EQ(a.at("krajšimi"), "krájšimi");
  EXPECT_EQ(a.at("največjega"), "najvéčjega");
  EXPECT_EQ(a.at("hitreje"), "hitréje");
  EXPECT_EQ(a.at("samodejno"), "samodéjno");
  EXPECT_EQ(a.at("domovi"), "dómovi");
  EXPECT_EQ(a.at("lepega"), "lépega");
  EXPECT_FALSE(a.count("zavod"));
  // A verb stem ending in a syllabic r stresses the r.
  EXPECT_EQ(a.at("trgati"), "tŕgati");
  EXPECT_EQ(a.at("trgam"), "tŕgam");
  EXPECT_EQ(a.at("trgala"), "tŕgala");
  EXPECT_EQ(a.at("raztrgati"), "raztŕgati");
  EXPECT_EQ(a.at("raztrgal"), "raztŕgal");
  EXPECT_FALSE(a.count("zaorati"));
  EXPECT_EQ(report.counts["stress lines stressing no form"], 1u);
  ASSERT_EQ(report.notes.size(), 1u);
  EXPECT_NE(report.notes[0].find("stress.lex:4"), std::string::npos);
}

// A verb in -eti without a line stresses the e of -éti, the present's
// ending and every l-participle's e; a prefixed one counts its prefix; one
// with a line of its own or its verb's keeps that line ("vídeti"). A verb
// with a syllabic r stresses it in its own forms only.
TEST(StressDataTest, VerbsInEtiWithoutALine) {
  const std::vector<LexiconEntry> entries = {
      Entry("veleti", 'G',
            {{"veleti", "Gpn"},
             {"velim", "Gppspe"},
             {"velijo", "Gppstm"},
             {"veli", "Gpv-de"},
             {"velel", "Gpdr-emt"},
             {"velela", "Gpdr-ezt"},
             {"veleli", "Gpdr-mmt"}}),
      // The spelling dictionary's guess files "trpeti" under "trpati" too:
      // the syllabic r of "tŕpati" is not that verb's.
      Entry("trpati", 'G',
            {{"trpati", "Gpn"}, {"trpam", "Gppspe"}, {"trpeti", "Gpn"}, {"trpim", "Gppspe"}}),
      Entry("trpeti", 'G', {{"trpeti", "Gpn"}, {"trpim", "Gppspe"}, {"trpel", "Gpdr-emt"}}),
      Entry("odreveneti", 'G', {{"odreveneti", "Gdn"}, {"odrevenel", "Gddr-emt"}}),
      Entry("razpreti", 'G', {{"razpreti", "Gdn"}, {"razprem", "Gdpspe"}, {"razprl", "Gddr-emt"}}),
      Entry("uvideti", 'G', {{"uvideti", "Gdn"}, {"uvidel", "Gddr-emt"}}),
      Entry("meti", 'G', {{"meti", "Gpn"}, {"manem", "Gppspe"}}),
  };
  const auto a = Apply("stress vídeti G\n", entries);
  const std::map<std::string, std::string> want = {{"veleti", "veléti"},
                                                   {"velim", "velím"},
                                                   {"velijo", "velíjo"},
                                                   {"veli", "velí"},
                                                   {"velel", "velél"},
                                                   {"velela", "veléla"},
                                                   {"veleli", "veléli"},
                                                   {"trpeti", "trpéti"},
                                                   {"trpim", "trpím"},
                                                   {"trpel", "trpél"},
                                                   {"trpati", "tŕpati"},
                                                   {"trpam", "tŕpam"},
                                                   {"odreveneti", "odrevenéti"},
                                                   {"odrevenel", "odrevenél"},
                                                   {"razpreti", "razpréti"},
                                                   {"razprem", "razprém"},
                                                   {"razprl", "razpŕl"},
                                                   {"uvideti", "uvídeti"},
                                                   {"uvidel", "uvídel"},
                                                   {"meti", "méti"},
                                                   {"manem", "mánem"}};
  EXPECT_EQ(a, want);
}

// A prefixed verb without a line takes its verb's (after one or two
// prefixes, the present's stress too); a lemma the spelling dictionary
// guessed wrongly ("muzeje" for "muzej") takes the line of its form when
// the two begin alike up to the stressed vowel.
TEST(StressDataTest, PrefixedVerbsAndGuessedLemmas) {
  const std::vector<LexiconEntry> entries = {
      Entry("zaklicati", 'G', {{"zaklicati", "Gpn"}, {"zaklical", "Gpdr-em"}, {"zakliče", "Gppste"}}),
      Entry("prepoklicati", 'G', {{"prepoklicati", "Ggdn"}}),
      Entry("prehoditi", 'G', {{"prehoditi", "Gpn"}, {"prehodim", "Gppspe"}, {"prehodil", "Gpdr-em"}, {"prehodila", "Gpdr-ez"}}),
      Entry("razlomiti", 'G', {{"razlomiti", "Ggdn"}}),  // no line for "lomiti"
      Entry("muzeje", 'S', {{"muzeje", "Sosei"}, {"muzej", "Sosmr"}, {"muzeju", "Sosed"}}),
      Entry("muzikal", 'S', {{"muzikal", "Somei"}, {"muzej", "Somer"}}),  // begins otherwise
  };
  CompileReport report;
  const auto a = Apply("stress klícati G\nstress hodíti G hódim\nstress muzéj S\n", entries, &report);
  const std::map<std::string, std::string> want = {
      {"zaklicati", "zaklícati"}, {"zaklical", "zaklícal"},     {"zakliče", "zaklíče"},
      {"prepoklicati", "prepoklícati"}, {"prehoditi", "prehodíti"}, {"prehodim", "prehódim"},
      {"prehodil", "prehódil"}, {"prehodila", "prehodíla"}, {"muzeje", "muzéje"},         {"muzej", "muzéj"},
      {"muzeju", "muzéju"}};
  EXPECT_EQ(a, want);
  EXPECT_EQ(report.counts["prefixed verbs stressed by their verb's line"], 3u);
  EXPECT_EQ(report.counts["guessed lemmas stressed by the line of a form"], 1u);
}

// A noun in -ost keeps its adjective's stressed nucleus, whether the
// adjective's form is stressed by a line or by the source's accented form;
// its own line wins, and without an adjective it is left alone.
TEST(StressDataTest, NounsInOstTakeTheirAdjectivesStress) {
  const std::vector<LexiconEntry> entries = {
      Entry("javnost", 'S', {{"javnost", "Sozei"}, {"javnosti", "Sozer"}, {"javnostjo", "Sozeo"}}),
      Entry("javen", 'P', {{"javen", "Pkomei"}, {"javna", "Pkozei"}}),
      Entry("pomembnost", 'S', {{"pomembnost", "Sozei"}, {"pomembnostmi", "Sozmo"}}),
      Entry("pomemben", 'P', {{"pomemben", "Pkomei"}, {"pomembna", "Pkozei"}}),
      Entry("možnost", 'S', {{"možnost", "Sozei"}}),
      Entry("možen", 'P', {{"možen", "Pkomei"}, {"možna", "Pkozei"}}),
      Entry("radost", 'S', {{"radost", "Sozei"}}),  // no adjective "rada" here
      Entry("kost", 'S', {{"kosti", "Sozer"}}),     // one syllable: its own rule
  };
  Pronunciations p{{"javna", {"javna", "jávna", "j\"a:wna"}},
                   {"možna", {"možna", "móžna", "m\"o:Zna"}},
                   {"javnost", {"javnost", "javnóst", "jaWn\"o:st"}}};
  CompileReport report;
  ApplyStressData(Read("stress pomémben P\nstress možnóst S\n"), entries, p, report);
  EXPECT_EQ(p.at("javnost").accented, "jávnost");
  EXPECT_EQ(p.at("javnost").phonetic, "j\"a:WnOst");
  EXPECT_EQ(p.at("javnosti").accented, "jávnosti");
  EXPECT_EQ(p.at("javnostjo").accented, "jávnostjo");
  EXPECT_EQ(p.at("pomembnost").accented, "pomémbnost");
  EXPECT_EQ(p.at("pomembnostmi").accented, "pomémbnostmi");
  EXPECT_EQ(p.at("možnost").accented, "možnóst");
  EXPECT_FALSE(p.count("radost"));
  EXPECT_EQ(report.counts["nouns in -ost stressed as their adjective"], 2u);
}

// A noun in -ost of two syllables made from an adjective of one syllable
// (one nucleus, or a fleeting e before its last r, l or k) whose feminine
// is stressed on that syllable stresses -óst in every form; not one of a
// participle, of an l-participle in -el, of an adjective in -en, or an
// adjective whose feminine is stressed on its ending; and not a longer
// noun.
TEST(StressDataTest, NounsInOstOfAnAdjectiveOfOneSyllableStressOst) {
  const std::vector<LexiconEntry> entries = {
      Entry("mladost", 'S', {{"mladost", "Sozei"}, {"mladostjo", "Sozeo"}, {"mladostmi", "Sozmo"}}),
      Entry("mlad", 'P', {{"mlad", "Pkomei"}, {"mlada", "Pkozei"}}),
      Entry("modrost", 'S', {{"modrost", "Sozei"}}),
      Entry("moder", 'P', {{"moder", "Pkomei"}, {"modra", "Pkozei"}}),
      Entry("trpkost", 'S', {{"trpkost", "Sozei"}}),
      Entry("trpek", 'P', {{"trpek", "Pkomei"}, {"trpka", "Pkozei"}}),
      Entry("trpki", 'P', {{"trpki", "Pvomei"}, {"trpka", "Pvozei"}}),  // the definite alone
      Entry("znanost", 'S', {{"znanost", "Sozei"}}),
      Entry("znan", 'P', {{"znan", "Pkomei"}, {"znana", "Pkozei"}}),
      Entry("znan/5znati", 'P', {{"znan", "Pdomei"}, {"znana", "Pdozei"}}),
      Entry("zraslost", 'S', {{"zraslost", "Sozei"}}),
      Entry("zrasel", 'P', {{"zrasel", "Pkomei"}, {"zrasla", "Pkozei"}}),
      Entry("zrasti", 'G', {{"zrasti", "Ggdn"}, {"zrasel", "Gpdr-em"}}),
      Entry("grlnost", 'S', {{"grlnost", "Sozei"}}),
      Entry("grlen", 'P', {{"grlen", "Pkomei"}, {"grlna", "Pkozei"}}),
      Entry("grln", 'P', {{"grln", "Pkomei"}, {"grlna", "Pkozei"}}),  // a second, shorter guess
      Entry("mokrost", 'S', {{"mokrost", "Sozei"}}),
      Entry("moker", 'P', {{"moker", "Pkomei"}, {"mokra", "Pkozei"}}),
      Entry("premladost", 'S', {{"premladost", "Sozei"}}),
      Entry("premlad", 'P', {{"premlad", "Pkomei"}, {"premlada", "Pkozei"}}),
  };
  Pronunciations p{{"mlada", {"mlada", "mláda", "ml\"a:da"}},
                   {"znana", {"znana", "znána", "zn\"a:na"}},
                   {"zrasla", {"zrasla", "zrásla", "zr\"a:sla"}},
                   {"grlna", {"grlna", "gŕlna", "g\"@rlna"}},
                   {"mokra", {"mokra", "mokrá", "mOkr\"a:"}},
                   {"premlada", {"premlada", "premláda", "prEml\"a:da"}},
                   {"mladost", {"mladost", "mládost", "ml\"a:dOst"}}};
  CompileReport report;
  ApplyStressData(Read("stress mlád P\n"), entries, p, report);
  EXPECT_EQ(p.at("mladost").accented, "mladóst");
  EXPECT_EQ(p.at("mladost").phonetic, "mlad\"o:st");
  EXPECT_EQ(p.at("mladostjo").accented, "mladóstjo");
  EXPECT_EQ(p.at("mladostmi").accented, "mladóstmi");
  EXPECT_EQ(p.at("modrost").accented, "modróst");
  EXPECT_EQ(p.at("trpkost").accented, "trpkóst");
  EXPECT_EQ(p.at("znanost").accented, "znánost");
  EXPECT_EQ(p.at("zraslost").accented, "zráslost");
  EXPECT_EQ(p.at("grlnost").accented, "gŕlnost");
  EXPECT_FALSE(p.count("mokrost"));  // "mokrá": neither class
  EXPECT_EQ(p.at("premladost").accented, "premládost");
  EXPECT_EQ(report.counts["nouns in -ost of an adjective of one syllable stressed on -ost"], 3u);
  EXPECT_EQ(report.counts["nouns in -ost stressed as their adjective"], 4u);
}

TEST(StressDataTest, TheFirstLineWinsAFormOfTwoLemmasAndMovesTheNotation) {
  const std::vector<LexiconEntry> entries = {
      Entry("kazalo", 'S', {{"kazalo", "Sosei"}}),
      Entry("kazati", 'G', {{"kazati", "Ggnn"}, {"kazalo", "Ggnd-es"}}),
  };
  HandData hand = Read("stress kazálo S\nstress kázati G\nsound na_primer na_primér n a p r i m \"e: r\n");
  Pronunciations p{{"kazalo", {"kazalo", "kázalo", "k\"a:zalO"}}};
  CompileReport report;
  CorrectAccents(hand, entries, p, report);
  EXPECT_EQ(p.at("kazalo").accented, "kazálo");
  EXPECT_EQ(p.at("kazalo").phonetic, "kaz\"a:lO");
  EXPECT_EQ(p.at("kazati").accented, "kázati");
  EXPECT_EQ(p.at("na primer").accented, "na primér");
  EXPECT_EQ(p.at("na primer").phonetic, "n a p r i m \"e: r");
  EXPECT_EQ(report.counts["forms with a pronunciation of the hand data"], 1u);
}

// A form two lemmas stress apart keeps the first line's stress as the
// form's, and the other lemma's as that lemma's reading; a form both stress
// alike has no reading, and a single accent line wins over every reading.
TEST(StressDataTest, ALemmaStressingAFormOtherwiseKeepsItAsItsReading) {
  const std::vector<LexiconEntry> entries = {
      Entry("obvestilo", 'S',
            {{"obvestilo", "Sosei"}, {"obvestil", "Sosmr"}, {"obvestila", "Soser"}}),
      Entry("obvestiti", 'G',
            {{"obvestiti", "Gpn"}, {"obvestil", "Gpdr-emt"}, {"obvestila", "Gpdr-ezt"}}),
      Entry("kazalo", 'S', {{"kazalo", "Sosei"}}),
      Entry("kazati", 'G', {{"kazati", "Gpn"}, {"kazalo", "Gpdr-est"}}),
  };
  HandData hand = Read(
      "stress obvestílo S\nstress obvestíti G\nstress kazálo S\nstress kázati G\naccent kazalo "
      "kazálo\n");
  Pronunciations p{{"obvestil", {"obvestil", "obvéstil", "O b v \"e: s t i l"}},
                   {"kazalo", {"kazalo", "kázalo", "k \"a: z a l O"}}};
  ReadingPronunciations readings;
  CompileReport report;
  CorrectAccents(hand, entries, p, report, &readings);
  EXPECT_EQ(p.at("obvestil").accented, "obvestíl");
  EXPECT_EQ(p.at("obvestil").phonetic, "O b v E s t \"i: l");
  ASSERT_EQ(readings.size(), 1u);
  const auto& verb = readings.at(ReadingKey("obvestiti", 'G', "obvestil"));
  EXPECT_EQ(verb.accented, "obvéstil");
  EXPECT_EQ(verb.phonetic, "O b v \"e: s t i l");
  EXPECT_FALSE(readings.count(ReadingKey("obvestiti", 'G', "obvestila")));  // obvestíla either way
  EXPECT_FALSE(readings.count(ReadingKey("kazati", 'G', "kazalo")));        // the accent line's
  EXPECT_EQ(report.counts["readings stressed otherwise than their form"], 2u);
}

// A say line gives each form of its lemma the stem's sounds and the
// ending's; an acronym's line its one form.
TEST(StressDataTest, SayLinesSoundAWholeParadigm) {
  const std::vector<LexiconEntry> entries = {
      Entry("Google", 'S', {{"Google", "Snmei"}, {"Googla", "Snmer"}, {"Googlom", "Snmeo"}, {"Googlov", "Snmmr"}}),
      Entry("NATO", 'S', {{"NATO", "Szmei"}, {"NATU", "Szmed"}}),
      Entry("zda", 'S', {{"zda", "Szmei"}}),
  };
  HandData hand = Read(
      "say Google Googl g \"u: g @ l / g \"u: g l\nsay NATO NAT n \"a: t O / n \"a: t\n"
      "say zda - z E d E \"a:\nsay Nobody - n \"o: b O d i\n");
  Pronunciations p{{"Googla", {"Googla", "Góogla", "g O \"o: g l a"}}};
  CompileReport report;
  CorrectAccents(hand, entries, p, report);
  const std::map<std::string, std::string> want = {
      {"Google", "g \"u: g @ l"}, {"Googla", "g \"u: g l a"}, {"Googlom", "g \"u: g l O m"},
      {"Googlov", "g \"u: g l O w"}, {"NATO", "n \"a: t O"},     {"NATU", "n \"a: t u"},
      {"zda", "z E d E \"a:"}};
  std::map<std::string, std::string> got;
  for (const auto& [form, row] : p) got[form] = row.phonetic;
  EXPECT_EQ(got, want);
  EXPECT_EQ(p.at("Googla").accented, "Googla");
  ASSERT_EQ(report.notes.size(), 1u);
  EXPECT_NE(report.notes[0].find("Nobody"), std::string::npos);
}

// The fleeting e: the e before a noun's or adjective's final consonants
// that the genitive drops is a schwa, stressed in the accented form as the
// stressed schwa; a kept e, and a form two entries write with the e
// fleeting and kept, stay.
TEST(StressDataTest, TheFleetingEIsASchwa) {
  EXPECT_EQ(DropsItsE("pes", "psa"), true);
  EXPECT_EQ(DropsItsE("pesem", "pesmi"), true);
  EXPECT_EQ(DropsItsE("ogenj", "ognja"), true);
  EXPECT_EQ(DropsItsE("dober", "dobrega"), true);
  EXPECT_EQ(DropsItsE("\u010Dlanek", "\u010Dlanka"), true);
  EXPECT_EQ(DropsItsE("hotel", "hotela"), false);
  EXPECT_EQ(DropsItsE("pes", "pes"), false);
  EXPECT_EQ(DropsItsE("mesto", "mesta"), std::nullopt);  // no e before a final consonant
  EXPECT_EQ(DropsItsE("e", "e"), std::nullopt);
  EXPECT_EQ(DropsItsE("sever", "severja"), false);
  const std::vector<LexiconEntry> entries = {
      Entry("pes", 'S', {{"pes", "Somei"}, {"psa", "Somer"}}),
      Entry("konec", 'S', {{"konec", "Somei"}, {"konca", "Somer"}}),
      Entry("dober", 'P', {{"dober", "Pkomein"}, {"dobrega", "Pkomer"}}),
      Entry("hotel", 'S', {{"hotel", "Somei"}, {"hotela", "Somer"}}),
      Entry("voden", 'P', {{"voden", "Pkomein"}, {"vodnega", "Pkomer"}}),
      Entry("voden/5voditi", 'P', {{"voden", "Pdomein"}, {"vodenega", "Pdomer"}}),
      // Its last vowel is no e in the notation: left as it is.
      Entry("Karel", 'S', {{"Karel", "Simei"}, {"Karla", "Simer"}}),
  };
  Pronunciations p{{"pes", {"pes", "p\u00E8s", "p\"E s"}},
                   {"konec", {"konec", "k\u00F4nec", "k\"O: n E ts"}},
                   {"dober", {"dober", "d\u00F3ber", "d\"o: b @ r"}},
                   {"hotel", {"hotel", "hot\u00E9l", "x O t\"e: l"}},
                   {"voden", {"voden", "v\u00F3den", "v\"o: d E n"}},
                   {"Karel", {"Karel", "K\u00E1rel", "k\"a: r a w"}}};
  CompileReport report;
  SayFleetingEs(entries, {}, p, report);
  EXPECT_EQ(p.at("pes").phonetic, "p\"@ s");
  EXPECT_EQ(p.at("pes").accented, "p\uE000s");
  EXPECT_EQ(p.at("konec").phonetic, "k\"O: n @ ts");
  EXPECT_EQ(p.at("konec").accented, "k\u00F4nec");
  EXPECT_EQ(p.at("dober").phonetic, "d\"o: b @ r");
  EXPECT_EQ(p.at("hotel").phonetic, "x O t\"e: l");
  EXPECT_EQ(p.at("voden").phonetic, "v\"o: d E n");
  EXPECT_EQ(p.at("Karel").phonetic, "k\"a: r a w");
  EXPECT_EQ(report.counts["forms whose fleeting e is a schwa"], 2u);
}

// The same e in other forms: a masculine l-participle whose feminine drops
// it (of any of the verb's variants), a genitive plural that puts it into
// the nominative's stem, unstressed there; a form two lemmas write apart
// gets the schwa in its own reading only; whole pronunciations stay.
TEST(StressDataTest, TheFleetingEOfParticiplesAndGenitivePlurals) {
  const std::vector<LexiconEntry> entries = {
      Entry("te\u010Di", 'G', {{"tekel", "Gpdr-emt"}, {"tekla", "Gpdr-ezt"}}),
      // The variant beside "močil".
      Entry("mo\u010Di", 'G',
            {{"mo\u010Dil", "Gpdr-emt"}, {"mogel", "Gpdr-emt"}, {"mo\u010Dila", "Gpdr-ezt"}, {"mogla", "Gpdr-ezt"}}),
      Entry("iti", 'G', {{"\u0161el", "Gpdr-emt"}, {"\u0161la", "Gpdr-ezt"}}),
      Entry("videti", 'G', {{"videl", "Gpdr-emt"}, {"videla", "Gpdr-ezt"}}),
      Entry("jeklo", 'S', {{"jeklo", "Sosei"}, {"jekla", "Soser"}, {"jekel", "Sosmr"}}),
      Entry("igla", 'S', {{"igla", "Sozei"}, {"igle", "Sozer"}, {"igel", "Sozmr"}}),
      Entry("sestra", 'S', {{"sestra", "Sozei"}, {"sestre", "Sozer"}, {"sester", "Sozmr"}}),
      Entry("\u017Eena", 'S', {{"\u017Eena", "Sozei"}, {"\u017Eene", "Sozer"}, {"\u017Een", "Sozmr"}}),
      Entry("sesti", 'G', {{"sedel", "Gpdr-emt"}, {"sedla", "Gpdr-ezt"}}),
      Entry("sedeti", 'G', {{"sedel", "Gpdr-emt"}, {"sedela", "Gpdr-ezt"}}),
      Entry("reklo", 'S', {{"reklo", "Sosei"}, {"rekla", "Soser"}, {"rekel", "Sosmr"}}),
  };
  Pronunciations p{{"tekel", {"tekel", "t\u00E9kel", "t\"e:kEw"}},
                   {"mogel", {"mogel", "m\u00F3gel", "m\"o:gEw"}},
                   {"\u0161el", {"\u0161el", "\u0161\u00E8l", "S\"Ew"}},
                   {"videl", {"videl", "v\u00EDdel", "v\"i:dEw"}},
                   {"jekel", {"jekel", "jek\u00E9l", "jEk\"e:w"}},
                   {"jeklo", {"jeklo", "j\u00E9klo", "j\"e:klO"}},
                   // No notation: the letter rules read the accented form.
                   {"igel", {"igel", "ig\u00E9l", ""}},
                   {"sester", {"sester", "sest\u00E9r", "sEst\"e:r"}},
                   {"sestra", {"sestra", "s\u00EAstra", "s\"E:stra"}},
                   {"\u017Een", {"\u017Een", "\u017E\u00E9n", "Z\"e:n"}},
                   {"sedel", {"sedel", "sed\u00E9l", "sEd\"e:w"}},
                   {"rekel", {"rekel", "r\u00E9kel", "r\"e:kEw"}}};
  ReadingPronunciations readings{
      {ReadingKey("sesti", 'G', "sedel"), {"sedel", "s\u00E9del", "s\"e:dEw"}}};
  CompileReport report;
  SayFleetingEs(entries, {"rekel"}, p, report, &readings);
  EXPECT_EQ(p.at("tekel").phonetic, "t\"e:k@w");
  EXPECT_EQ(p.at("mogel").phonetic, "m\"o:g@w");
  EXPECT_EQ(p.at("\u0161el").phonetic, "S\"@w");
  EXPECT_EQ(p.at("\u0161el").accented, "\u0161\uE000l");
  EXPECT_EQ(p.at("videl").phonetic, "v\"i:dEw");
  // The genitive plural's e unstressed: the stress on the nucleus before,
  // as the nominative has it there, else long and close.
  EXPECT_EQ(p.at("jekel").phonetic, "j\"e:k@w");
  EXPECT_EQ(p.at("jekel").accented, "j\u00E9kel");
  EXPECT_EQ(p.at("sester").phonetic, "s\"E:st@r");
  EXPECT_EQ(p.at("sester").accented, "s\u00EAster");
  EXPECT_EQ(p.at("igel").phonetic, "");
  EXPECT_EQ(p.at("igel").accented, "\u00EDgel");
  EXPECT_EQ(p.at("\u017Een").phonetic, "Z\"e:n");
  // "sedel": the form as it was (sedeti's), sesti's reading with the schwa.
  EXPECT_EQ(p.at("sedel").phonetic, "sEd\"e:w");
  EXPECT_EQ(readings.at(ReadingKey("sesti", 'G', "sedel")).phonetic, "s\"e:d@w");
  EXPECT_FALSE(readings.count(ReadingKey("sedeti", 'G', "sedel")));
  EXPECT_EQ(p.at("rekel").phonetic, "r\"e:kEw");  // a whole pronunciation of the hand data
  EXPECT_EQ(report.counts["forms whose fleeting e is a schwa"], 6u);
  EXPECT_EQ(report.counts["readings whose fleeting e is a schwa where another lemma keeps it"], 1u);
}

// An l-participle of a verb in -sti, -zti or -či has its e fleeting even
// where the dictionary lacks the feminine, and never stressed: a stress
// learnt on it goes to the stem, long and close;
// "prišel" (of "priti") keeps its stressed schwa.
TEST(StressDataTest, AnLParticipleOfAPresentsStemIsStressedOnTheStem) {
  const std::vector<LexiconEntry> entries = {
      Entry("stri\u010Di", 'G', {{"strigel", "Gpdr-emt"}, {"strigla", "Gpdr-ezt"}}),
      Entry("vre\u010Di", 'G', {{"vrgel", "Gpdr-emt"}, {"vrgla", "Gpdr-ezt"}}),
      Entry("zlesti", 'G', {{"zlezel", "Gpdr-emt"}}),
      Entry("gnesti", 'G', {{"gnetel", "Gpdr-emt"}, {"gnetla", "Gpdr-ezt"}}),
      Entry("plesti", 'G', {{"pletel", "Gpdr-emt"}, {"pletla", "Gpdr-ezt"}}),
      Entry("priti", 'G', {{"pri\u0161el", "Gpdr-emt"}, {"pri\u0161la", "Gpdr-ezt"}}),
      Entry("videti", 'G', {{"videl", "Gpdr-emt"}, {"videla", "Gpdr-ezt"}}),
  };
  // The spelling dictionary's forms: accented forms learnt by their endings.
  Pronunciations p{{"strigel", {"strigel", "strig\u00E9l", ""}},
                   {"strigla", {"strigla", "str\u00EDgla", ""}},
                   {"vrgel", {"vrgel", "vrg\u00E9l", ""}},
                   {"vrgla", {"vrgla", "v\u0155gla", ""}},
                   {"zlezel", {"zlezel", "zlez\u00E9l", ""}},
                   {"gnetel", {"gnetel", "gn\u00EAtel", ""}},
                   {"pletel", {"pletel", "plet\u00E9l", "plEt\"e:w"}},
                   {"pletla", {"pletla", "pl\u00EAtla", "pl\"E:tla"}},
                   {"pri\u0161el", {"pri\u0161el", "pri\u0161\u00E9l", ""}},
                   {"pri\u0161la", {"pri\u0161la", "pri\u0161l\u00E0", ""}},
                   {"videl", {"videl", "vid\u00E9l", ""}}};
  CompileReport report;
  SayFleetingEs(entries, {}, p, report, nullptr);
  EXPECT_EQ(p.at("strigel").accented, "str\u00EDgel");
  EXPECT_EQ(p.at("vrgel").accented, "v\u0155gel");
  EXPECT_EQ(p.at("zlezel").accented, "zl\u00E9zel");
  EXPECT_EQ(p.at("gnetel").accented, "gn\u00E9tel");
  // Long and close, as "nésel" beside "nêsla".
  EXPECT_EQ(p.at("pletel").accented, "pl\u00E9tel");
  EXPECT_EQ(p.at("pletel").phonetic, "pl\"e:t@w");
  EXPECT_EQ(p.at("pri\u0161el").accented, "pri\u0161\uE000l");
  EXPECT_EQ(p.at("videl").accented, "vid\u00E9l");
  EXPECT_EQ(report.counts["forms whose fleeting e is a schwa"], 6u);
}

// A participle of a present's stem that another lemma also has ("pekel",
// hell, beside peči's): the form keeps that lemma's stress, the verb's
// reading alone is stressed on the stem, long and close; both say the e as
// a schwa. A form the other lemma says nothing of is left as it is.
TEST(StressDataTest, AParticipleSharingANounsFormStressesOnlyItsOwnReading) {
  const std::vector<LexiconEntry> entries = {
      Entry("pe\u010Di", 'G', {{"pekel", "Gpdr-emt"}, {"pekla", "Gpdr-ezt"}}),
      Entry("pekel", 'S', {{"pekel", "Somei"}, {"pekla", "Somer"}}),
      Entry("vle\u010Di", 'G', {{"vlekel", "Gpdr-emt"}, {"vlekla", "Gpdr-ezt"}}),
      // "vlekel" as a form of no lemma, genitive plural or participle.
      Entry("vlekla", 'S', {{"vlekla", "Sozei"}, {"vlekel", "Sozdr"}}),
      // An adjective of the participle is said as the participle.
      Entry("ote\u010Di", 'G', {{"otekel", "Gpdr-emt"}, {"otekla", "Gpdr-ezt"}}),
      Entry("otekel", 'P', {{"otekel", "Pkomei"}}),
  };
  Pronunciations p{{"pekel", {"pekel", "p\u00EAkel", "p\"E:kEw"}},
                   {"pekla", {"pekla", "p\u00EAkla", "p\"E:kla"}},
                   {"vlekel", {"vlekel", "vl\u00EAkel", "vl\"E:kEw"}},
                   {"otekel", {"otekel", "ot\u00EAkel", "Ot\"E:kEw"}}};
  ReadingPronunciations readings;
  CompileReport report;
  SayFleetingEs(entries, {}, p, report, &readings);
  EXPECT_EQ(p.at("pekel").accented, "p\u00EAkel");
  EXPECT_EQ(p.at("pekel").phonetic, "p\"E:k@w");
  const auto& verb = readings.at(ReadingKey("pe\u010Di", 'G', "pekel"));
  EXPECT_EQ(verb.accented, "p\u00E9kel");
  EXPECT_EQ(verb.phonetic, "p\"e:k@w");
  EXPECT_FALSE(readings.count(ReadingKey("pekel", 'S', "pekel")));
  EXPECT_EQ(p.at("vlekel").accented, "vl\u00EAkel");
  EXPECT_EQ(p.at("vlekel").phonetic, "vl\"E:kEw");
  EXPECT_EQ(readings.at(ReadingKey("vle\u010Di", 'G', "vlekel")).phonetic, "vl\"e:k@w");
  EXPECT_EQ(p.at("otekel").accented, "ot\u00E9kel");
  EXPECT_EQ(p.at("otekel").phonetic, "Ot\"e:k@w");
  EXPECT_FALSE(readings.count(ReadingKey("ote\u010Di", 'G', "otekel")));
  EXPECT_EQ(report.counts["participles of a present's stem stressed in their own reading beside another lemma"], 2u);
}

TEST(StressDataTest, RefusesDamagedLines) {
  for (const char* line : {"stress otrok S\n", "stress ótròk S\n", "stress otròk X\n",
                           "stress otròk S middle\n", "stress-suffix írati\n", "stress\n",
                           "sound mleko mléko\n", "sound mleko mlíko ml\"e:kO\n",
                           "sound mleko mléko ml\"e:k%\n", "say Google Googl g u g l / g u g l\n",
                           "say Google Googl g \"u: g @ l\n", "say Google - g \"u: % l\n"}) {
    EXPECT_THROW(Read(line), DataError) << line;
  }
}

TEST(StressDataTest, AccentedNucleus) {
  std::size_t k = 9;
  char32_t mark = 0;
  EXPECT_TRUE(AccentedNucleus(U"srcé", &k, &mark));
  EXPECT_EQ(k, 1u);
  EXPECT_EQ(mark, U'é');
  EXPECT_TRUE(AccentedNucleus(U"pŕvi", &k, &mark));
  EXPECT_EQ(k, 0u);
  EXPECT_FALSE(AccentedNucleus(U"otrok", &k, &mark));
  EXPECT_FALSE(AccentedNucleus(U"ótròk", &k, &mark));
}

}  // namespace
}  // namespace lexcompile
