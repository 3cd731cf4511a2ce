// The real lexicon's stress and sounds: the held-out half of the stress
// gold must keep its recorded share, and the words whose sounds the
// phoneme program got wrong read as they should through g2p-text.
#include <regex>

#include "language/testing/real_lexicon.h"
#include "synthesis/tool/tests/tools_fixture.h"

namespace {

using lyrtest::OrodjaTest;

TEST_F(OrodjaTest, TheHeldOutStressGoldKeepsItsRecordedShare) {
  if (!lyrtest::HaveLexicon()) GTEST_SKIP() << "no lexicon in " << lyrtest::LexiconDir();
  const std::string gold = LYR_STRESS_GOLD;
  std::string izpis;
  const int koda = Pozeni(std::string(LYR_SYNTH_TOOL) + " stress-score -l " +
                              Navedi(lyrtest::LexiconDir().string()) + " --check " +
                              Navedi(gold + "/held-out-figures.tsv") + " " + Navedi(gold + "/held-out.txt"),
                          &izpis);
  EXPECT_EQ(koda, 0) << izpis;
}

// Each word's phonemes as g2p-text gives them, in the notation.
std::vector<std::string> Fonemi(const std::string& izpis) {
  std::vector<std::string> out;
  const std::regex beseda("Beseda [0-9]+-[0-9]+ \"[^\"]*\".* fonemi=(.*) vir=");
  for (std::sregex_iterator i(izpis.begin(), izpis.end(), beseda), e; i != e; ++i) out.push_back((*i)[1]);
  return out;
}

TEST_F(OrodjaTest, WordsTheProgramSoundedWrongReadRight) {
  if (!lyrtest::HaveLexicon()) GTEST_SKIP() << "no lexicon in " << lyrtest::LexiconDir();
  const struct {
    const char* beseda;
    const char* fonemi;
  } primeri[] = {
      {"triindvajset", "t r i i n d v \"a: j s E t"},
      {"štiriindvajsetega", "S t i r i i n d v \"a: j s E t E g a"},
      {"smiseln", "s m \"i: s @ l n"},
      {"mleko", "m l \"e: k O"},
      {"mladina", "m l a d \"i: n a"},
      {"avtomobil", "a w t O m O b \"i: l"},
      {"januar", "j \"a: n u a r"},
      {"uporabniški", "u p O r \"a: b n i S k i"},
      {"sončen", "s \"o: n tS @ n"},
      {"medtem", "m E t \"e: m"},
      // The fleeting e is a schwa.
      {"konec", "k \"O: n @ ts"},
      {"začetek", "z a tS \"e: t @ k"},
      {"molitev", "m O l \"i: t @ w"},
      // So is the e an l-participle's feminine drops, and the e a genitive
      // plural puts in, unstressed ("igel", a spelling dictionary noun, by
      // the letter rules); a kept e stays full.
      {"tekel", "t \"e: k @ w"},
      {"mogel", "m \"o: g @ w"},
      {"prišel", "p r i S \"@ w"},
      {"videl", "v \"i: d E w"},
      {"pisem", "p \"i: s @ m"},
      {"sester", "s \"E: s t @ r"},
      {"igel", "\"i: g @ U"},
      {"strigel", "s t r \"i: g @ U"},
      {"npr.", "n a p r i m \"e: r"},
      // Foreign names, their forms, and acronyms said letter by letter.
      {"Google", "g \"u: g @ l"},
      {"Googlu", "g \"u: g l u"},
      {"Microsoft", "m \"a: j k r O s O f t"},
      {"Macronom", "m a k r \"o: n O m"},
      {"iPhone", "\"a: j f O n"},
      {"ZDA", "z E d E \"a:"},
      {"SDS", "E s d E \"E: s"},
      {"NATU", "n \"a: t u"},
  };
  for (const auto& p : primeri) {
    std::string izpis;
    ASSERT_EQ(Pozeni(std::string(LYR_SYNTH_TOOL) + " g2p-text -l " + Navedi(lyrtest::LexiconDir().string()) +
                         " " + Navedi(p.beseda),
                     &izpis),
              0)
        << izpis;
    const auto f = Fonemi(izpis);
    ASSERT_EQ(f.size(), 1u) << izpis;
    EXPECT_EQ(f[0], p.fonemi) << p.beseda;
  }
}

// Each word's written form as g2p-text gives it, with its accent.
std::vector<std::string> Oblike(const std::string& izpis) {
  std::vector<std::string> out;
  const std::regex beseda("Beseda [0-9]+-[0-9]+ \"[^\"]*\".* oblika=\"([^\"]*)\"");
  for (std::sregex_iterator i(izpis.begin(), izpis.end(), beseda), e; i != e; ++i) out.push_back((*i)[1]);
  return out;
}

// Classes of stress the compiler applies to whole paradigms: nouns in -ost
// as their adjective (of two syllables from one of one syllable on -óst),
// "srcé", the teens on their unit (cardinals, ordinals, cases),
// l-participles of verbs in -sti and -či on the stem, the masculine
// l-participle of verbs in -íti a syllable back, verbs in -eti without a
// line on -éti, loans in -ula before it, syllabic r; a form two lemmas
// stress apart as the tagger's reading; and prepositions and conjunctions
// that lean on the next word without a stress mark.
TEST_F(OrodjaTest, StressClassesReachTheirForms) {
  if (!lyrtest::HaveLexicon()) GTEST_SKIP() << "no lexicon in " << lyrtest::LexiconDir();
  const struct {
    const char* besedilo;
    std::vector<std::string> oblike;
  } primeri[] = {
      {"možnostjo", {"možnóstjo"}},
      {"pomembnostjo", {"pomémbnostjo"}},
      {"javnostjo", {"jávnostjo"}},
      // Nouns of two syllables in -ost made from an adjective of one
      // syllable: -óst; a participle's keeps its stem.
      {"mladost", {"mladóst"}},
      {"starostjo", {"staróstjo"}},
      {"modrosti", {"modrósti"}},
      {"radost", {"radóst"}},
      {"žalosti", {"žalósti"}},
      {"hitrost", {"hitróst"}},
      {"gladkost", {"gladkóst"}},
      {"znanost", {"znánost"}},
      {"trinajst", {"trínajst"}},
      {"štirinajstega", {"štírinajstega"}},
      {"devetnajstih", {"devétnajstih"}},
      {"enajst", {"enájst"}},
      {"prinesla", {"prinêsla"}},
      {"tekla", {"tékla"}},
      // The spelling dictionary's l-participles of verbs in -sti, -zti,
      // -či, made of the present's stem: on the stem, long and close.
      {"strigel", {"strígel"}},
      {"pletel", {"plétel"}},
      {"grizel", {"grízel"}},
      {"vrgel", {"vŕgel"}},
      {"lezel", {"lézel"}},
      {"gnetel", {"gnétel"}},
      {"zlezel", {"zlézel"}},
      {"strigla", {"strígla"}},
      {"formulo", {"fórmulo"}},
      {"srce", {"srcé"}},
      {"srca", {"srcá"}},
      {"src", {"sŕc"}},
      {"trgala", {"tŕgala"}},
      {"spremenil", {"spreménil"}},
      {"naredila", {"naredíla"}},
      {"želel", {"žélel"}},
      // Verbs in -eti without a line of their own: -éti, the present's
      // ending, the l-participles' e.
      {"velel", {"velél"}},
      {"trpela", {"trpéla"}},
      {"trpim", {"trpím"}},
      // A form two lemmas stress apart: the reading the tagger chose.
      {"Seznam obvestil je prazen.", {"seznám", "obvestíl", "je", "prázen"}},
      {"Včeraj me je obvestil o tem.", {"včéraj", "me", "je", "obvéstil", "o", "tém"}},
      {"Ptica leti.", {"ptíca", "letí"}},
      {"Na gori je sneg.", {"na", "gôri", "je", "snég"}},
      {"Za hišo ob oknu.", {"za", "híšo", "ob", "óknu"}},
  };
  for (const auto& p : primeri) {
    std::string izpis;
    ASSERT_EQ(Pozeni(std::string(LYR_SYNTH_TOOL) + " g2p-text -l " + Navedi(lyrtest::LexiconDir().string()) +
                         " " + Navedi(p.besedilo),
                     &izpis),
              0)
        << izpis;
    EXPECT_EQ(Oblike(izpis), p.oblike) << p.besedilo;
  }
}

// A form that is a noun's and an l-participle's of a verb in -sti or -či
// keeps the noun's stress where the sentence wants the noun ("pêkel",
// hell) and the participle's where it wants the verb ("pékel" of peči);
// "legel" the genitive plural of "leglo"; the participles and their
// adjectives stay on the stem.
TEST_F(OrodjaTest, ANounKeepsItsStressBesideAParticipleOfItsForm) {
  if (!lyrtest::HaveLexicon()) GTEST_SKIP() << "no lexicon in " << lyrtest::LexiconDir();
  const struct {
    const char* besedilo;
    std::vector<std::string> oblike;
  } primeri[] = {
      {"Pot v pekel je tlakovana z dobrimi nameni.",
       {"pót", "v", "pêkel", "je", "tlakována", "z", "dóbrimi", "naméni"}},
      {"Šli so v pekel.", {"šlí", "so", "v", "pêkel"}},
      {"V peklu je vroče.", {"v", "pêklu", "je", "vróče"}},
      {"Oče je pekel kruh.", {"óče", "je", "pékel", "krúh"}},
      {"Mama je pekla potico.", {"máma", "je", "pêkla", "potíco"}},
      {"Psica je skotila legel mladičev.", {"psíca", "je", "skotíla", "légel", "mladíčev"}},
      {"Pes je stekel.", {"p\uE000s", "je", "stékel"}},
      {"Voda je odtekla in je odtekel.", {"vôda", "je", "odtékla", "in", "je", "odtékel"}},
  };
  for (const auto& p : primeri) {
    std::string izpis;
    ASSERT_EQ(Pozeni(std::string(LYR_SYNTH_TOOL) + " g2p-text -l " + Navedi(lyrtest::LexiconDir().string()) +
                         " " + Navedi(p.besedilo),
                     &izpis),
              0)
        << izpis;
    EXPECT_EQ(Oblike(izpis), p.oblike) << p.besedilo;
  }
}

// The tagger's choice between readings that are stressed apart: "zelo"
// where no noun follows is the adverb "zeló" (not the adjective "zel"),
// and "kot" after a comparative, "tako", "več", before an adverb or before
// a noun phrase that agrees with the word it compares with is the
// conjunction, which leans on the next word without a stress; "kot" the
// noun keeps its stress before a noun phrase that agrees with nothing
// before it, after a preposition or a demonstrative, before "med" and a
// dual; in both modes of the parser.
TEST_F(OrodjaTest, TheAdverbZeloAndTheConjunctionKot) {
  if (!lyrtest::HaveLexicon()) GTEST_SKIP() << "no lexicon in " << lyrtest::LexiconDir();
  const struct {
    const char* besedilo;
    std::vector<std::string> oblike;
  } primeri[] = {
      {"To je zelo dobro.", {"tó", "je", "zeló", "dóbro"}},
      {"Bilo je zelo mrzlo.", {"bílo", "je", "zeló", "mŕzlo"}},
      {"Imam zelo lepo hišo.", {"imám", "zeló", "lépo", "híšo"}},
      {"Imamo več kot deset knjig.", {"imámo", "véč", "kot", "desét", "knjíg"}},
      {"Naredi tako kot vedno.", {"narédi", "takó", "kot", "védno"}},
      // The fleeting e of "prišel" stressed: the stressed schwa (U+E000).
      {"Kot vedno je prišel pozno.", {"kot", "védno", "je", "pri\u0161\uE000l", "pózno"}},
      {"Dela kot učitelj.", {"déla", "kot", "učítelj"}},
      {"Je večji kot brat.", {"je", "véčji", "kot", "brát"}},
      {"Vidim ga kot prijatelja.", {"vídim", "ga", "kot", "prijátelja"}},
      {"Zelo rad bere.", {"zeló", "rád", "bére"}},
      {"Trudi se zelo.", {"trúdi", "se", "zeló"}},
      {"Boli zelo.", {"bóli", "zeló"}},
      {"Ni zelo.", {"ní", "zeló"}},
      {"Izračunaj kot trikotnika.", {"izračúnaj", "kót", "trikótnika"}},
      {"Opazujem kot mize.", {"opazújem", "kót", "míze"}},
      {"Ta kot je oster.", {"tá", "kót", "je", "óster"}},
      {"Vrzi žogo v kot igrišča.", {"vŕ|zi", "žógo", "v", "kót", "igríšča"}},
      {"Izmerili smo kot med stranicama.", {"izmérili", "smo", "kót", "med", "stránicama"}},
      {"Uporabili bomo isto sliko kot v prejšnjih primerih.",
       {"uporábili", "bômo", "ísto", "slíko", "kot", "v", "préjšnjih", "primérih"}},
      {"Uporabite sliko kot ozadje.", {"uporábite", "slíko", "kot", "ozádje"}},
      // The noun after a definite adjective that agrees with it; the
      // conjunction that opens a clause before the main clause.
      {"Zunanji kot meri sto dvajset stopinj.", {"zunánji", "kót", "méri", "stó", "dvájset", "stopínj"}},
      {"Pravi kot ima devetdeset stopinj.", {"právi", "kót", "imá", "devétdeset", "stopínj"}},
      {"Kot smo se dogovorili, pridem jutri.", {"kot", "smo", "se", "dogovoríli", "prídem", "jútri"}},
      {"Kot veste, je sestanek jutri.", {"kot", "véste", "je", "sestánek", "jútri"}},
      // A verb's object before "med" and two things, or before "med" and a
      // pronoun's or numeral's dual, is the noun; after a verb without an
      // object, or before one thing or many, the comparison.
      {"Izmerite kot med obema stranicama.", {"izmérite", "kót", "med", "obéma", "stránicama"}},
      {"Narišite kot med premico in ravnino.", {"naríšite", "kót", "med", "premíco", "in", "ravníno"}},
      {"Kot med obema stranicama je oster.", {"kót", "med", "obéma", "stránicama", "je", "óster"}},
      {"Živimo kot med volkovi.", {"živímo", "kot", "med", "vólkovi"}},
      {"Delamo kot med vojno.", {"délamo", "kot", "med", "vójno"}},
      {"Počutim se kot med prijatelji.", {"počútim", "se", "kot", "med", "prijátelji"}},
  };
  for (const char* nacin : {"", " -3"}) {
    for (const auto& p : primeri) {
      std::string izpis;
      ASSERT_EQ(Pozeni(std::string(LYR_SYNTH_TOOL) + " g2p-text" + nacin + " -l " +
                           Navedi(lyrtest::LexiconDir().string()) + " " + Navedi(p.besedilo),
                       &izpis),
                0)
          << izpis;
      EXPECT_EQ(Oblike(izpis), p.oblike) << p.besedilo << nacin;
    }
  }
}

// A sentence's first word whose capital says nothing: a word that is also
// an ordinary word is that word ("nató", not the acronym or the spelling
// dictionary's guess "Náto"; "móst", not the place "Moste"); in both modes.
TEST_F(OrodjaTest, TheSentencesFirstWordIsTheOrdinaryWord) {
  if (!lyrtest::HaveLexicon()) GTEST_SKIP() << "no lexicon in " << lyrtest::LexiconDir();
  const struct {
    const char* besedilo;
    const char* prva;
  } primeri[] = {
      {"Nato smo šli v kino.", "nató"},
      {"»Nato je zaspal.«", "nató"},
      {"Most čez reko je star.", "móst"},
      {"Vid mu peša.", "víd"},
      {"Jasno je, da pride.", "jásno"},
      {"Ravne ceste so varne.", "rávne"},
  };
  for (const char* nacin : {"", " -3"}) {
    for (const auto& p : primeri) {
      std::string izpis;
      ASSERT_EQ(Pozeni(std::string(LYR_SYNTH_TOOL) + " g2p-text" + nacin + " -l " +
                           Navedi(lyrtest::LexiconDir().string()) + " " + Navedi(p.besedilo),
                       &izpis),
                0)
          << izpis;
      const auto oblike = Oblike(izpis);
      ASSERT_FALSE(oblike.empty()) << izpis;
      EXPECT_EQ(oblike[0], p.prva) << p.besedilo << nacin;
    }
  }
}

// A one-letter word that opens the sentence is said as the engine says it:
// the preposition before a word in a case it governs ("V vasi" [w], not the
// letter's name "ve"), the letter's name before a verb. g2p-text runs the
// normaliser as the engine does; in both modes of the parser.
TEST_F(OrodjaTest, ASentencesOneLetterFirstWordIsThePrepositionWhereItFits) {
  if (!lyrtest::HaveLexicon()) GTEST_SKIP() << "no lexicon in " << lyrtest::LexiconDir();
  const struct {
    const char* besedilo;
    const char* fonemi;
  } primeri[] = {
      {"V vasi je 300 ljudi.", "w"},
      {"V mestu je bilo 12 stopinj.", "w"},
      {"K sreči je bilo vse v redu.", "k"},
      {"K zdravniku mora iti jutri.", "g"},  // voiced before "z"
      {"V je zveneč soglasnik.", "v \"e:"},
      // "S" and "Z" have no letter noun: before a verb or a clitic the
      // normaliser says the letter's name.
      {"S se izgovori drugače kot Š.", "\"E: s"},
      {"Z je predzadnja črka abecede.", "z \"e:"},
      {"S prijatelji je šel v kino.", "s"},
  };
  for (const char* nacin : {"", " -3"}) {
    for (const auto& p : primeri) {
      std::string izpis;
      ASSERT_EQ(Pozeni(std::string(LYR_SYNTH_TOOL) + " g2p-text" + nacin + " -l " +
                           Navedi(lyrtest::LexiconDir().string()) + " " + Navedi(p.besedilo),
                       &izpis),
                0)
          << izpis;
      const auto f = Fonemi(izpis);
      ASSERT_FALSE(f.empty()) << izpis;
      EXPECT_EQ(f[0], p.fonemi) << p.besedilo << nacin;
    }
  }
}

}  // namespace
