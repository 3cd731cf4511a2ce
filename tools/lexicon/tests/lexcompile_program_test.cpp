// The lexcompile program on a small source and small hand data: it writes
// a lexicon that its own check then finds whole, and when an invariant
// breaks, a key is missing or the write fails it says so, fails, and leaves
// the lexicon of an earlier run as it was, with no copy of its own behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tools/common/replace_file.h"

namespace {

namespace fs = std::filesystem;
using lyrtools::ReplaceFile;

// Everything the invariants ask for: the exact forms, the tagger's
// rewrite targets, the prepositions and pronouns of the contractions, and
// "en'1" (whose "ena" and "eno" the contractions use) in every case the
// numeral keys ask for.
constexpr const char* kData = R"(
entry kot
  noun m kot kot
entry vejica
  noun z vejica vejic
entry leto
  noun s leto let
entry stran
  stran Sozei---e
  stran Sozet---e
entry januar
  noun m januar januarj
entry februar
  noun m februar februarj
entry marec
  noun m marec marc
entry april
  noun m april april
entry maj
  noun m maj maj
entry junij
  noun m junij junij
entry julij
  noun m julij julij
entry avgust
  noun m avgust avgust
entry september
  noun m september septembr
entry oktober
  noun m oktober oktobr
entry november
  noun m november novembr
entry december
  noun m december decembr
entry od (r)
  od Dper
entry jaz
  mene Zop-et--n-s------e-
entry ti
  tebe Zod-et--n-s------e-
entry sebe
  sebe Zp---t--n-s------e-
entry on
  njega Zotmet--n-s------e-
  njega Zotset--n-s------e-
  njo Zotzet--n-s------e-
  nju Zotmdt--n-s------e-
  nju Zotzdt--n-s------e-
  nju Zotsdt--n-s------e-
  nje Zotmmt--n-s------e-
  nje Zotzmt--n-s------e-
  nje Zotsmt--n-s------e-
entry en'1
  en Kgmeib
  enega Kgmerb
  enemu Kgmedb
  en Kgmetb---n
  enega Kgmetb---d
  enem Kgmemb
  enim Kgmeob
  ena Kgzeib
  ene Kgzerb
  eni Kgzedb
  eno Kgzetb
  eni Kgzemb
  eno Kgzeob
  eno Kgseib
  enega Kgserb
  enemu Kgsedb
  eno Kgsetb
  enem Kgsemb
  enim Kgseob
contraction ena Kgzeib ena Kgzeib od Dper
contraction eno Kgseib eno Kgseib od Dper
)";

// Named: GCC 12 sees a false overflow in a string joined onto a temporary
// made from a long literal when it optimises.
const std::string kLexcompile = LYR_LEXCOMPILE;

class LexcompileProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("lexcompile_program_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root_ / "source");
    fs::create_directories(root_ / "data");
    std::string words = "# form\tlemma\ttag\tflags\n";
    for (const char* p :
         {"čez", "med", "nad", "ob", "pod", "pred", "skozi", "za", "na", "po", "v"}) {
      words += std::string(p) + "\t" + p + " (t)\tDpet---------------\t-\n";
    }
    words += "hitro\thitro/6hiter\tRno----------------\t-\n";
    Write("source/words.tsv", words);
    Write("source/contractions.tsv", "# form\ttag\tpart\tpart tag\tpart\tpart tag\tsource\n");
    Write("source/pronunciations.tsv",
          "# form\taccented form\tpronunciation\nkot\tkót\tk\"o:t\nhitro\t\thitrO\n");
    Write("data/small.lex", kData);
    Write("data/keys.txt", "kot+Sommr  kotov\nvejica+Sozmr  vejic\nen'1+Kgzeib  ena\n");
  }
  void TearDown() override {
    std::error_code e;
    fs::remove_all(root_, e);
  }

  void Write(const std::string& name, const std::string& text) {
    std::ofstream out(root_ / name);
    out << text;
  }

  // The program's exit status and what it printed. (Bounded in time, so
  // that a read that waits or never ends fails the test.)
  int Run(const std::string& arguments, std::string* output = nullptr) {
    const fs::path log = root_ / "log.txt";
    const std::string command =
        "timeout 300 " + kLexcompile + " " + arguments + " >" + log.string() + " 2>&1";
    const int status = std::system(command.c_str());
    if (output) {
      std::ifstream in(log);
      std::stringstream text;
      text << in.rdbuf();
      *output = text.str();
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // As Run, with the standard output in *output and the standard error
  // alone in *errors.
  int RunSplit(const std::string& arguments, std::string* output, std::string* errors) {
    const fs::path log = root_ / "log.txt", err = root_ / "err.txt";
    const std::string command =
        "timeout 300 " + kLexcompile + " " + arguments + " >" + log.string() + " 2>" + err.string();
    const int status = std::system(command.c_str());
    for (auto [file, text] : {std::pair{log, output}, std::pair{err, errors}}) {
      std::ifstream in(file);
      std::stringstream bytes;
      bytes << in.rdbuf();
      *text = bytes.str();
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string Check() { return "--check " + (root_ / "out").string() + " --data " + (root_ / "data").string(); }
  std::string Compile() {
    return "--source " + (root_ / "source").string() + " --data " + (root_ / "data").string() +
           " --out " + (root_ / "out").string();
  }
  bool Written() const { return fs::exists(root_ / "out" / "LYSLSL.ZLZ"); }
  std::string Lexicon() const {
    std::ifstream in(root_ / "out" / "LYSLSL.ZLZ", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // The output folder's names other than the files a compile keeps (a new
  // lexicon's copy left behind).
  std::string Leftovers() const {
    std::string names;
    for (const auto& f : fs::directory_iterator(root_ / "out")) {
      const std::string name = f.path().filename().string();
      if (name != "LYSLSL.ZLZ" && name != "closed-class.txt" && name != "lexicon-report.txt" &&
          name != "contraction_rows_sl.inc")
        names += name + " ";
    }
    return names;
  }

  fs::path root_;
};

TEST_F(LexcompileProgramTest, CompilesAndChecksASmallLexicon) {
  std::string out;
  ASSERT_EQ(Run(Compile(), &out), 0) << out;
  EXPECT_TRUE(Written());
  EXPECT_NE(out.find("0 missing"), std::string::npos) << out;
  std::ifstream rows(root_ / "out" / "contraction_rows_sl.inc");
  std::string line;
  std::size_t n = 0;
  while (std::getline(rows, line)) n += line.rfind("{0, ", 0) == 0;
  EXPECT_EQ(n, 134u);
  EXPECT_TRUE(fs::exists(root_ / "out" / "lexicon-report.txt"));
  EXPECT_EQ(
      Run("--check " + (root_ / "out").string() + " --data " + (root_ / "data").string(), &out), 0)
      << out;
}

TEST_F(LexcompileProgramTest, ABrokenInvariantFailsAndKeepsTheEarlierLexicon) {
  ASSERT_EQ(Run(Compile()), 0);
  const std::string earlier = Lexicon();
  ASSERT_FALSE(earlier.empty());
  Write("data/broken.lex", "entry pes\n  pes Somei---m\n");
  std::string out;
  EXPECT_EQ(Run(Compile(), &out), 1);
  EXPECT_EQ(Lexicon(), earlier);
  EXPECT_EQ(Leftovers(), "");
  EXPECT_NE(out.find("S8 equals S3: pes pes Somei---m"), std::string::npos) << out;
  EXPECT_NE(out.find("no lexicon written"), std::string::npos) << out;
}

// The engine reads the checkout's lexicon: a speaker started while the
// lexicon is rebuilt must find the old file or the new one, whole. A write
// that breaks off (here at the file size limit) leaves the old one.
TEST_F(LexcompileProgramTest, AWriteThatBreaksOffKeepsTheEarlierLexicon) {
  ASSERT_EQ(Run(Compile()), 0);
  const std::string earlier = Lexicon();
  ASSERT_GT(earlier.size(), 9u * 1024);
  std::string out;
  const int status = std::system(("sh -c \"trap '' XFSZ; ulimit -f 8; exec " + kLexcompile + " " +
                                  Compile() + "\" >" + (root_ / "log.txt").string() + " 2>&1")
                                     .c_str());
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
  EXPECT_EQ(Lexicon(), earlier);
  EXPECT_EQ(Leftovers(), "");
}

TEST_F(LexcompileProgramTest, AMissingExactFormOrContractionPartFails) {
  // The mark put in by position: GCC 12 sees a false overflow in a string
  // replace here when it optimises.
  std::string data = kData;
  const std::size_t i = data.find("  nje Zotsmt");
  ASSERT_NE(i, std::string::npos);
  data.insert(data.begin() + static_cast<std::ptrdiff_t>(i), '#');
  Write("data/small.lex", data);
  std::string out;
  EXPECT_EQ(Run(Compile(), &out), 1);
  EXPECT_FALSE(Written());
  EXPECT_NE(out.find("no form \"nje\" with the exact tag Zotsmt--n-s------e-"), std::string::npos)
      << out;
}

TEST_F(LexcompileProgramTest, AMissingKeyFailsAndKeepsTheEarlierLexicon) {
  ASSERT_EQ(Run(Compile()), 0);
  const std::string earlier = Lexicon();
  // The report and the contraction rows describe the lexicon that is
  // there: a compile whose lexicon is not kept leaves them.
  for (const char* listing : {"lexicon-report.txt", "contraction_rows_sl.inc"}) {
    ASSERT_TRUE(fs::exists(root_ / "out" / listing)) << listing;
    Write(std::string("out/") + listing, "of the earlier lexicon\n");
  }
  Write("data/keys.txt", "kot+Sommr  kotov\npika+Sozei\nvejica+Sozmr  vejice\n");
  std::string out;
  EXPECT_EQ(Run(Compile(), &out), 1);
  EXPECT_EQ(Lexicon(), earlier);
  EXPECT_EQ(Leftovers(), "");
  EXPECT_NE(out.find("pika+Sozei: not found"), std::string::npos) << out;
  EXPECT_NE(out.find("gives \"vejic\", not \"vejice\""), std::string::npos) << out;
  EXPECT_NE(out.find("misses keys; not kept"), std::string::npos) << out;
  for (const char* listing : {"lexicon-report.txt", "contraction_rows_sl.inc"}) {
    std::ifstream in(root_ / "out" / listing);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "of the earlier lexicon\n") << listing;
  }
  // Without an earlier lexicon there is none.
  fs::remove(root_ / "out" / "LYSLSL.ZLZ");
  EXPECT_EQ(Run(Compile(), &out), 1);
  EXPECT_FALSE(Written());
  EXPECT_EQ(Leftovers(), "");
}

// While the new file is made, a reader of the file finds the old one whole;
// a copy that fails or throws leaves it so, and no copy stays behind.
TEST(ReplaceFileTest, ReadersFindTheOldFileUntilTheNewOneIsWhole) {
  const fs::path dir = fs::temp_directory_path() / ("replace_file_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path file = dir / "LYSLSL.ZLZ";
  auto read = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  };
  std::ofstream(file) << "old";
  // The copy of a run that was killed goes; a living run's stays.
  fs::create_directories(dir / ".LYSLSL.ZLZ.new-999999999");
  fs::create_directories(dir / ".LYSLSL.ZLZ.new-1");
  auto entries = [&] { return std::distance(fs::directory_iterator(dir), fs::directory_iterator()); };
  auto half = [&](const fs::path& copy) {
    EXPECT_EQ(copy.filename(), "LYSLSL.ZLZ");
    EXPECT_EQ(copy.parent_path().parent_path(), dir);
    std::ofstream(copy) << "ne";
    EXPECT_EQ(read(file), "old");
    return false;
  };
  EXPECT_FALSE(ReplaceFile(file, half));
  EXPECT_EQ(read(file), "old");
  EXPECT_FALSE(fs::exists(dir / ".LYSLSL.ZLZ.new-999999999"));
  fs::remove(dir / ".LYSLSL.ZLZ.new-1");
  EXPECT_EQ(entries(), 1);
  EXPECT_THROW(ReplaceFile(file, [&](const fs::path& copy) -> bool {
                 std::ofstream(copy) << "ne";
                 throw std::runtime_error("broken off");
               }),
               std::runtime_error);
  EXPECT_EQ(read(file), "old");
  EXPECT_EQ(entries(), 1);
  EXPECT_TRUE(ReplaceFile(file, [&](const fs::path& copy) {
    std::ofstream(copy) << "new";
    EXPECT_EQ(read(file), "old");
    return true;
  }));
  EXPECT_EQ(read(file), "new");
  EXPECT_EQ(entries(), 1);
  // A file that is not there yet is made.
  EXPECT_TRUE(ReplaceFile(dir / "other", [&](const fs::path& copy) {
    EXPECT_FALSE(fs::exists(dir / "other"));
    std::ofstream(copy) << "x";
    return true;
  }));
  EXPECT_EQ(read(dir / "other"), "x");
  EXPECT_EQ(entries(), 2);
  fs::remove_all(dir);
}

// The check reads the folder's lexicon only when it is a regular file: a
// pipe, a device or a folder in its place is named with the reason.
TEST_F(LexcompileProgramTest, TheCheckRefusesALexiconThatIsNoRegularFile) {
  fs::create_directories(root_ / "out");
  const fs::path file = root_ / "out" / "LYSLSL.ZLZ";
  const struct {
    const char* name;
    std::function<void()> make;
    const char* told;
  } cases[] = {
      {"a pipe", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "is not a regular file"},
      {"a device", [&] { fs::create_symlink("/dev/urandom", file); }, "is not a regular file"},
      {"a folder", [&] { fs::create_directory(file); }, "is a folder"},
      {"missing", [] {}, "does not exist"},
      {"not a lexicon", [&] { std::ofstream(file) << "text"; }, "cannot be used (it is cut, damaged or not a compiled lexicon"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(file);
    c.make();
    std::string out, errors;
    EXPECT_EQ(RunSplit(Check(), &out, &errors), 1) << out << errors;
    EXPECT_NE(errors.find("lexcompile: the library cannot load " + file.string() + ", which " + c.told),
              std::string::npos)
        << errors;
    EXPECT_EQ(out, "");
  }
}

// The check's faults go to the standard error, each naming the lexicon
// file; the tally to the standard output; the exit code is 1.
TEST_F(LexcompileProgramTest, TheChecksFaultsNameTheFileOnTheStandardError) {
  ASSERT_EQ(Run(Compile()), 0);
  Write("data/keys.txt", "kot+Sommr  kotov\npika+Sozei\n");
  std::string out, errors;
  EXPECT_EQ(RunSplit(Check(), &out, &errors), 1) << out << errors;
  const std::string file = (root_ / "out" / "LYSLSL.ZLZ").string();
  EXPECT_NE(errors.find("lexcompile: " + file + ": missing: pika+Sozei: not found"), std::string::npos) << errors;
  EXPECT_EQ(out.find("pika"), std::string::npos) << out;
  EXPECT_NE(out.find("1 missing"), std::string::npos) << out;
}

// The compiler's own inputs are read only when they are regular files: a
// pipe, a device or a folder in the place of any of them is named with
// the reason, at once (bounded in time: a read that waits fails the test).
TEST_F(LexcompileProgramTest, AnInputThatIsNoRegularFileIsNamedWithTheReason) {
  const struct {
    const char* name;
    bool check;  // also read by --check
  } inputs[] = {
      {"data/keys.txt", true},        {"data/small.lex", true},         {"data/reading-order.txt", false},
      {"data/government.txt", false}, {"data/parser-patterns.txt", false}, {"source/words.tsv", false},
      {"source/contractions.tsv", false}, {"source/pronunciations.tsv", false},
  };
  const struct {
    const char* kind;
    std::function<void(const fs::path&)> make;
    const char* told;
  } kinds[] = {
      {"a pipe", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, "is not a regular file"},
      {"a device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "is not a regular file"},
      {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "is a folder"},
  };
  for (const auto& input : inputs) {
    const fs::path file = root_ / input.name;
    const fs::path kept = root_ / "kept";
    const bool existed = fs::exists(file);
    if (existed) fs::rename(file, kept);
    for (const auto& kind : kinds) {
      SCOPED_TRACE(std::string(input.name) + " as " + kind.kind);
      kind.make(file);
      for (const std::string& arguments : {Compile(), Check()}) {
        if (arguments == Check() && !input.check) continue;
        std::string out, errors;
        EXPECT_EQ(RunSplit(arguments, &out, &errors), 1) << errors;
        EXPECT_NE(errors.find("lexcompile: " + file.string() + " " + kind.told), std::string::npos) << errors;
      }
      fs::remove_all(file);
    }
    if (existed) fs::rename(kept, file);
  }
  EXPECT_FALSE(Written());
}

// lexcoverage reads its texts only as regular files, and names the
// lexicon file it cannot load with the reason (bounded in time).
TEST_F(LexcompileProgramTest, LexcoverageNamesTheFileItCannotReadAndWhy) {
  ASSERT_EQ(mkfifo((root_ / "fifo.txt").c_str(), 0600), 0);
  fs::create_directory(root_ / "folder.txt");
  fs::create_directories(root_ / "empty");
  Write("text.txt", "Kot in vejica.");
  const std::string coverage = "timeout 300 " + std::string(LYR_LEXCOVERAGE) + " --lexicon ";
  const struct {
    std::string arguments, told;
  } cases[] = {
      {(root_ / "empty").string() + " " + (root_ / "fifo.txt").string(),
       (root_ / "fifo.txt").string() + " is not a regular file"},
      {(root_ / "empty").string() + " " + (root_ / "folder.txt").string(), (root_ / "folder.txt").string() + " is a folder"},
      {(root_ / "empty").string() + " " + (root_ / "text.txt").string(),
       "the library cannot load " + (root_ / "empty" / "LYSLSL.ZLZ").string() + ", which does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const std::string command = coverage + c.arguments + " >/dev/null 2>" + (root_ / "err.txt").string();
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
    std::ifstream in(root_ / "err.txt");
    std::stringstream errors;
    errors << in.rdbuf();
    EXPECT_NE(errors.str().find("lexcoverage: " + c.told), std::string::npos) << errors.str();
  }
}

TEST_F(LexcompileProgramTest, RefusesBadArgumentsAndData) {
  EXPECT_EQ(Run("--source"), 2);
  EXPECT_EQ(Run("--out x"), 2);
  Write("data/small.lex", "entry kot\n  noun x kot kot\n");
  std::string out;
  EXPECT_EQ(Run(Compile(), &out), 1);
  EXPECT_NE(out.find("small.lex:2"), std::string::npos) << out;
}

}  // namespace
