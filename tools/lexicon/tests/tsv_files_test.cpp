// The word list, contraction table and pronunciation files: what the writer
// writes the reader gives back, and damaged rows are refused by line.
#include "tools/lexicon/tsv_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/lexicon/tag_mapping.h"

namespace lexsource {
namespace {

// Besides the round trip, checks the header line and that a short tag is written padded: "Kgmeib"
// has 6 letters and is followed by 13 dashes.
TEST(TsvFilesTest, WordsRoundTrip) {
  const std::vector<WordRow> words = {
      {"zavita", "zavit/5zaviti", Tag19::FromText("Pdozei"), 0},
      {"eden", "en'1", Tag19::FromText("Kgmeib"), kFlagAlternative},
      {"Cankarjev", "Cankarjev", Tag19::FromText("Psomein"), kFlagDerived | kFlagAlternative},
      {"v", "v (t)", Tag19::FromText("Dpet"), 0},
  };
  std::stringstream file;
  WriteWords(file, words);
  EXPECT_EQ(file.str().substr(0, file.str().find('\n')), "# form\tlemma\ttag\tflags");
  EXPECT_NE(file.str().find("eden\ten'1\tKgmeib-------------\talt\n"), std::string::npos);
  // The get position of the stream is still at its start after writing, and ReadWords skips the
  // '#' header.
  EXPECT_EQ(ReadWords(file), words);
}

// Contraction rows with two parts and with none, and pronunciations with empty fields, must all
// read back equal.
TEST(TsvFilesTest, ContractionsAndPronunciationsRoundTrip) {
  const std::vector<ContractionRow> rows = {
      {"zame",
       Tag19::FromText("Zop-et--z-r"),
       {{"za", Tag19::FromText("Dpet")}, {"mene", Tag19::FromText("Zop-et--n-s------e-")}},
       "analyser"},
      {"x", Tag19::FromText("Z"), {}, "rule"},
  };
  std::stringstream c;
  WriteContractions(c, rows);
  EXPECT_EQ(ReadContractions(c), rows);

  const std::vector<PronunciationRow> spoken = {
      {"srce", "sŕce", "s\"@rtsE"}, {"Chaucer", "", "tsx\"a:wts@r"}, {"x", "", ""}};
  std::stringstream p;
  WritePronunciations(p, spoken);
  EXPECT_EQ(ReadPronunciations(p), spoken);
}

// Each bad text must throw TsvError rather than give a partial list.
TEST(TsvFilesTest, RefusesDamagedRowsByLine) {
  const char* bad[] = {
      "# header\nkot\tkot\tSomei\t-\n",         // a short tag
      "kot\tkot\tSomei---e----------\n",        // three fields
      "kot\tkot\tSomei---e----------\tnew\n",   // an unknown flag
      "kot\tkot\tSomei---e----------\talt,\n",  // an empty flag name
  };
  for (const char* text : bad) {
    std::istringstream in(text);
    EXPECT_THROW(ReadWords(in), TsvError) << text;
  }
  // Four fields is an even count: a word with no tag after it.
  std::istringstream part("zame\tZop-et--z-r--------\tza\tanalyser\n");
  EXPECT_THROW(ReadContractions(part), TsvError);
  try {
    std::istringstream in("# h\n\nkot\tkot\tSomei---e----------\t-\nkot\tkot\n");
    ReadWords(in);
    FAIL();
  } catch (const TsvError& e) {
    EXPECT_NE(std::string(e.what()).find("line 4"), std::string::npos) << e.what();
  }
}

// A tab or line break inside a field would change the field count or split the row when read back,
// so writing it is refused.
TEST(TsvFilesTest, AFieldThatWouldBreakTheRowIsRefused) {
  std::stringstream out;
  EXPECT_THROW(WriteWords(out, {{"a\tb", "a", Tag19('S'), 0}}), TsvError);
  EXPECT_THROW(WritePronunciations(out, {{"a", "b\nc", ""}}), TsvError);
}

// Every category is listed even when its maps hold nothing, e.g. "G verbs"; unmapped sequences
// come ordered by count, 7 before 2.
TEST(TsvFilesTest, StatisticsListEveryCategoryAndTheUnmappedByCount) {
  SourceStatistics st;
  st.analyses = 10;
  st.rows_by_category = {{'S', 5}, {'K', 2}};
  st.lemmas_by_category = {{'S', 2}};
  st.dropped = {{"several words", 3}};
  st.unmapped["<num>"] = {2, "dvoje dvoje", "numeral word of unknown value"};
  st.unmapped["<n><foo>"] = {7, "x x", "tag <foo> of <n>"};
  std::stringstream text;
  WriteStatistics(text, st);
  const std::string s = text.str();
  for (const char* line : {"S nouns", "G verbs", "K numerals", "several words", "word rows"}) {
    EXPECT_NE(s.find(line), std::string::npos) << line;
  }
  std::stringstream unmapped;
  WriteUnmapped(unmapped, st);
  EXPECT_EQ(unmapped.str(),
            "# analyses\ttag sequence\treason\texample\n"
            "7\t<n><foo>\ttag <foo> of <n>\tx x\n"
            "2\t<num>\tnumeral word of unknown value\tdvoje dvoje\n");
}

// A file rewritten with the same text keeps its time (what is made from it
// is not made again); other text replaces it; no ".part" is left; a folder
// that cannot be written is an error.
TEST(TsvFilesTest, WriteFileKeepsAnUnchangedFile) {
  namespace fs = std::filesystem;
  // A fresh folder each run, so no file from an earlier run can look unchanged.
  const fs::path dir = fs::path(::testing::TempDir()) / "lyr_tsv_write_file";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path file = dir / "words.tsv";
  auto text = [](const std::string& t) { return [t](std::ostream& o) { o << t; }; };
  auto read = [&] {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  WriteFile(file, text("a\tb\n"));
  EXPECT_EQ(read(), "a\tb\n");
  // The time is set an hour back so that any rewrite would show as a different time.
  const fs::file_time_type old = fs::last_write_time(file) - std::chrono::hours(1);
  fs::last_write_time(file, old);
  WriteFile(file, text("a\tb\n"));
  EXPECT_EQ(fs::last_write_time(file), old);
  WriteFile(file, text("a\tc\n"));
  EXPECT_EQ(read(), "a\tc\n");
  EXPECT_NE(fs::last_write_time(file), old);
  // Same length, other text.
  fs::last_write_time(file, old);
  // Same size as before, so only the byte comparison in SameText can tell the texts apart.
  WriteFile(file, text("a\td\n"));
  EXPECT_EQ(read(), "a\td\n");
  EXPECT_FALSE(fs::exists(dir / "words.tsv.part"));
  // The .part file cannot be opened in a missing folder, so WriteFile throws before touching
  // anything.
  EXPECT_THROW(WriteFile(dir / "no-such-folder" / "x.tsv", text("x")), std::runtime_error);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace lexsource
