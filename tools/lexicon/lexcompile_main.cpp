// lexcompile: compiles the Slovene lexicon data file "LYSLSL.ZLZ" from the
// lexicon source (build/lexicon) and the hand-made data (data/lexicon), and
// checks it through the language library.
//
//   lexcompile --source DIR --data DIR --out DIR [--pronounce] [--phonemes PROGRAM]
//              [--no-check]
//   lexcompile --check DIR --data DIR
//
// The compile fails when an invariant of the tag layout breaks or a key of
// the data is not found in the written file; the lexicon of an earlier run
// then stays as it was. A new lexicon is written and checked beside the
// old one and renamed over it only when whole.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_set>
#include <utility>

#include "language/lexicon/lexicon.h"
#include "language/lexicon/lexicon_writer.h"
#include "platform/utf8.h"
#include "tools/common/input_file.h"
#include "tools/common/replace_file.h"
#include "tools/lexicon/closed_class.h"
#include "tools/lexicon/entity_text.h"
#include "tools/lexicon/expressions.h"
#include "tools/lexicon/hand_data.h"
#include "tools/lexicon/reading_order.h"
#include "tools/lexicon/invariants.h"
#include "tools/lexicon/lexicon_build.h"
#include "tools/lexicon/lexicon_check.h"
#include "tools/lexicon/lexicon_content.h"
#include "tools/lexicon/parser_data.h"
#include "tools/lexicon/pronunciation.h"
#include "tools/lexicon/stress_model.h"
#include "tools/lexicon/tsv_files.h"

namespace {

namespace fs = std::filesystem;
using namespace lexcompile;
using lyrtools::ReplaceFile;

int Usage() {
  std::cerr << "usage: lexcompile --source DIR --data DIR --out DIR [--pronounce]\n"
               "                  [--phonemes PROGRAM] [--no-check]\n"
               "       lexcompile --check DIR --data DIR\n";
  return 2;
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

template <typename Read>
auto ReadFile(const fs::path& path, Read read) {
  std::ifstream in = lyrtools::OpenInput(path);
  return read(in);
}

// Written whole beside the file and renamed over it, as the lexicon is: a
// reader never finds half a listing.
void WriteText(const fs::path& path, const std::function<void(std::ostream&)>& write) {
  ReplaceFile(path, [&](const fs::path& copy) {
    std::ofstream out(copy);
    if (!out) throw std::runtime_error("cannot write " + path.string());
    write(out);
    if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
    out.close();
    if (!out) throw std::runtime_error("cannot write " + path.string());
    return true;
  });
}

// The keys of the data folder's keys.txt, every numeral key of its
// numerals and the keys of its abbreviations.
std::vector<KeyCheck> AllKeys(const fs::path& data, const HandData& hand) {
  std::vector<KeyCheck> keys = ExpandKeys(
      ReadFile(data / "keys.txt", [](std::istream& in) { return ReadKeys(in, "keys.txt"); }));
  for (const std::vector<KeyCheck>& more : {NumeralKeys(hand), AbbreviationKeys(hand)})
    keys.insert(keys.end(), more.begin(), more.end());
  return keys;
}

// The Slovene rows of the program's contraction table, in UTF-8.
std::vector<lexsource::ContractionRow> ProgramContractions() {
  std::vector<lexsource::ContractionRow> rows;
  for (std::size_t r = 0; r < LN_STEVILO_SKRCENK; ++r) {
    const T_LNSKRCENKAVRSTA& v = LnSkrcenke[r];
    if (v.jezik != 0) continue;
    lexsource::ContractionRow row;
    row.form = Utf8FromEntityText(v.oblika);
    row.tag = lexsource::Tag19::FromText(v.oznaka);
    for (int d = 0; d < 2; ++d) {
      if (v.leme[d]) {
        row.parts.push_back(
            {Utf8FromEntityText(v.leme[d]), lexsource::Tag19::FromText(v.oznake[d])});
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// What the check found: each fault on the standard error, naming the file
// (`file`), the tally on the standard output; 1 when there was a fault.
int Report(const CheckResult& r, const fs::path& file) {
  for (const std::string& m : r.missing) {
    if (r.loaded) {
      std::cerr << "lexcompile: " << file.string() << ": missing: " << m << "\n";
    } else {
      std::cerr << "lexcompile: " << m << "\n";  // names the file itself
    }
  }
  if (!r.loaded) return 1;
  std::cout << "checked " << r.keys << " keys and " << r.contraction_parts
            << " contraction parts: " << r.missing.size() << " missing\n";
  return r.missing.empty() ? 0 : 1;
}

int Check(const fs::path& dir, const fs::path& data) {
  const HandData hand = ReadHandDataFolder(data);
  return Report(CheckLexicon(dir, AllKeys(data, hand)), dir / "LYSLSL.ZLZ");
}

int Compile(const fs::path& source, const fs::path& data, const fs::path& out, bool pronounce,
            const std::string& phonemes, bool check) {
  const auto start = std::chrono::steady_clock::now();
  CompileReport report;
  const HandData hand = ReadHandDataFolder(data);
  const std::vector<KeyCheck> keys = AllKeys(data, hand);
  const ReadingOrder reading_order = ReadReadingOrderFile(data / "reading-order.txt");
  // The sentence analyser's patterns and verb government (read first, so
  // that a malformed line fails the compile at once).
  std::vector<PatternRow> parser_patterns;
  std::vector<GovernmentRow> government;
  if (fs::exists(data / "parser-patterns.txt")) {
    parser_patterns = ReadFile(data / "parser-patterns.txt", [](std::istream& in) {
      return ReadPatterns(in, "parser-patterns.txt");
    });
  }
  if (fs::exists(data / "government.txt")) {
    government = ReadFile(data / "government.txt", [](std::istream& in) {
      return ReadGovernment(in, "government.txt");
    });
  }
  // The spelling dictionary's words (spellsource), when the source stage
  // made them, are read on a second thread beside the rest.
  std::vector<lexsource::WordRow> spelling;
  std::size_t definite_dropped = 0;
  const bool with_spelling = fs::exists(source / "spelling-words.tsv");
  std::exception_ptr failed;
  std::thread spelling_reader;
  if (with_spelling) {
    spelling_reader = std::thread([&] {
      try {
        spelling = ReadFile(source / "spelling-words.tsv", lexsource::ReadWords);
        // Learnt tags repeat the analyser's kind of fault ("pismeni" also as
        // the indefinite form beside "pismen"); no one reviews these rows.
        definite_dropped = DropDefiniteGivenAsIndefinite(spelling);
      } catch (...) {
        failed = std::current_exception();
      }
    });
  }
  auto join = [&](std::thread& thread) {
    if (thread.joinable()) thread.join();
    if (failed) std::rethrow_exception(std::exchange(failed, nullptr));
  };
  std::vector<lexsource::WordRow> words;
  std::vector<lexsource::WordRow> expressions;
  std::optional<std::vector<lexsource::ContractionRow>> source_contractions;
  Pronunciations pronunciations;
  lexsource::StressModel model;
  try {
    words = ReadFile(source / "words.tsv", lexsource::ReadWords);
    if (fs::exists(source / "expressions.tsv")) {
      expressions = ReadFile(source / "expressions.tsv", lexsource::ReadWords);
    }
    source_contractions = ReadFile(source / "contractions.tsv", lexsource::ReadContractions);
    for (const char* name : {"pronunciations.tsv", "spelling-pronunciations.tsv"}) {
      if (!fs::exists(source / name)) continue;
      for (auto& p : ReadFile(source / name, lexsource::ReadPronunciations)) {
        std::string form = p.form;
        pronunciations.emplace(std::move(form), std::move(p));
      }
    }
    if (with_spelling) {
      for (const auto& [form, p] : pronunciations) {
        if (!p.phonetic.empty()) model.Learn(form, p.accented);
      }
    }
  } catch (...) {
    if (spelling_reader.joinable()) spelling_reader.join();
    throw;
  }
  join(spelling_reader);
  // A lemma of the hand data keeps the hand data's rows only.
  std::size_t spelling_begin = words.size();
  if (with_spelling) {
    report.Count("spelling dictionary rows giving a definite form as the indefinite (dropped)",
                 definite_dropped);
    std::unordered_set<std::string_view> hand_lemmas;
    for (const HandEntry& e : hand.entries) hand_lemmas.insert(e.lemma);
    words.reserve(words.size() + spelling.size() + expressions.size());
    std::size_t left_out = 0;
    for (auto& w : spelling) {
      if (hand_lemmas.count(w.lemma)) {
        ++left_out;
        continue;
      }
      words.push_back(std::move(w));
    }
    if (left_out) report.Count("spelling dictionary rows of a hand-data lemma (left out)", left_out);
    if (words.size() > spelling_begin) {
      report.Count("rows from the spelling dictionary", words.size() - spelling_begin);
    }
    spelling = {};
  }
  const std::size_t spelling_end = words.size();
  // Forms of several words follow the words: a lemma written both ways
  // keeps its one-word forms preferred.
  if (fs::exists(source / "expressions.tsv")) {
    words.insert(words.end(), std::make_move_iterator(expressions.begin()),
                 std::make_move_iterator(expressions.end()));
  } else {
    report.notes.push_back("no expressions.tsv in the source: no expressions of the analyser");
  }
  expressions = {};
  const double read_time = Seconds(start);

  // The spelling dictionary's forms the phoneme program has not pronounced
  // (too many for the set-up) get accented forms learnt from its answers
  // for the others; the engine's letter rules read them. On a second
  // thread, beside the merge (the word list no longer changes).
  std::size_t accented_forms = 0;
  std::thread accenter([&] {
    try {
      std::unordered_set<std::string_view> spelling_forms;
      spelling_forms.reserve((spelling_end - spelling_begin) / 2);
      for (std::size_t i = spelling_begin; i < spelling_end; ++i) spelling_forms.insert(words[i].form);
      for (const std::string_view form : spelling_forms) {
        if (pronunciations.count(std::string(form)) || !lexsource::WantsPronunciation(form)) continue;
        std::string accented = model.Accent(form);
        // No accent to give ("XIV", "AGRFT"): such a word keeps no entry
        // text, so the engine still reads it as capitals or a Roman numeral.
        if (accented.empty() || accented == form) continue;
        pronunciations.emplace(std::string(form),
                               lexsource::PronunciationRow{std::string(form), std::move(accented), ""});
        ++accented_forms;
      }
    } catch (...) {
      failed = std::current_exception();
    }
  });

  auto t = std::chrono::steady_clock::now();
  std::optional<Lexicon> merged;
  try {
    merged = MergeLexicon(words, hand, report);
    MakeContractions(*merged, *source_contractions, hand, report);
  } catch (...) {
    accenter.join();
    throw;
  }
  join(accenter);
  if (accented_forms) {
    report.Count("spelling dictionary forms with a learnt accented form", accented_forms);
  }
  Lexicon& lexicon = *merged;
  // Lemmas only the spelling dictionary's learner gave: their readings come
  // after the analyser's of the same form.
  std::set<std::string> learnt;
  {
    std::unordered_set<std::string_view> known;
    for (std::size_t i = 0; i < spelling_begin; ++i) known.insert(words[i].lemma);
    for (std::size_t i = spelling_begin; i < spelling_end; ++i) {
      if (known.count(words[i].lemma)) continue;
      if (const auto text = EntityText(words[i].lemma)) learnt.insert(*text);
    }
  }
  // The word list is in the lexicon now.
  words = {};
  const double merge_time = Seconds(t);

  // The hand data's forms and the contractions the source stage did not
  // pronounce, when the phoneme program is at hand.
  t = std::chrono::steady_clock::now();
  if (pronounce) {
    std::set<std::string> wanted;
    for (const LexiconEntry& e : lexicon.entries) {
      if (!e.hand) continue;
      for (const FormTag& f : e.forms) {
        if (!pronunciations.count(f.form) && lexsource::WantsPronunciation(f.form))
          wanted.insert(f.form);
      }
    }
    for (const auto& r : lexicon.contractions) {
      if (!pronunciations.count(r.form)) wanted.insert(r.form);
    }
    const std::vector<std::string> list(wanted.begin(), wanted.end());
    lexsource::PhonemeProgram program;
    program.command = phonemes;
    try {
      const std::vector<std::string> lines = lexsource::RunPhonemeProgram(list, program);
      for (std::size_t i = 0; i < list.size() && i < lines.size(); ++i) {
        const lexsource::Pronunciation p = lexsource::ParsePhonemeLine(list[i], lines[i]);
        pronunciations[list[i]] = {list[i], p.accented, p.phonetic};
      }
      report.Count("hand forms pronounced now", list.size());
    } catch (const std::exception& e) {
      report.notes.push_back(std::string("no pronunciations for the hand data: ") + e.what());
    }
  }
  // The hand data's accent corrections win over the phoneme program's
  // stress.
  ReadingPronunciations readings;
  CorrectAccents(hand, lexicon.entries, pronunciations, report, &readings);
  const double pronounce_time = Seconds(t);

  t = std::chrono::steady_clock::now();
  auto add = [&](std::vector<std::string> found) {
    report.problems.insert(report.problems.end(), found.begin(), found.end());
  };
  add(CheckTags(lexicon));
  add(CheckExactTags(lexicon));
  add(CheckAbbreviations(lexicon));
  const std::vector<ClosedClassFault> closed_faults = ClosedClassFaults(lexicon);
  add(CheckClosedClasses(closed_faults, &report.notes));
  add(CheckContractionParts(lexicon, lexicon.contractions));
  const std::vector<lexsource::ContractionRow> program = ProgramContractions();
  add(CheckContractionParts(lexicon, program));
  // The rows made here and the program's table should be the same rows.
  auto key = [](const lexsource::ContractionRow& r) {
    std::string k = r.form + " " + r.tag.text();
    for (const auto& p : r.parts) k += " " + p.word + " " + p.tag.text();
    return k;
  };
  std::set<std::string> made, table;
  for (const auto& r : lexicon.contractions) made.insert(key(r));
  for (const auto& r : program) table.insert(key(r));
  for (const std::string& k : made) {
    if (!table.count(k)) report.notes.push_back("contraction row not in the program's table: " + k);
  }
  for (const std::string& k : table) {
    if (!made.count(k))
      report.notes.push_back("contraction row of the program's table not made: " + k);
  }
  fs::create_directories(out);
  // For review, also when the compile fails.
  WriteText(out / "closed-class.txt",
            [&](std::ostream& o) { WriteClosedClassListing(o, lexicon, closed_faults); });
  T_ZLZVSEBINA content = MakeContent(lexicon, pronunciations, report, &readings);
  std::size_t forms = 0;
  for (const LexiconEntry& e : lexicon.entries) forms += e.forms.size();
  std::ostringstream contraction_rows;
  WriteContractionRows(contraction_rows, lexicon.contractions, pronunciations);
  // The entries and the pronunciations are in the content now; only the
  // contraction rows are asked for further on.
  lexicon.entries = {};
  pronunciations = {};
  readings = {};
  AddExpressions(content, report);
  AddParserData(content, parser_patterns, government, report);
  OrderReadings(content, reading_order, report, learnt);
  const double check_time = Seconds(t);

  const fs::path file = out / "LYSLSL.ZLZ";
  if (!report.problems.empty()) {
    for (const std::string& p : report.problems) std::cerr << "lexcompile: " << p << "\n";
    std::cerr << "lexcompile: " << report.problems.size() << " problems; no lexicon written\n";
    return 1;
  }

  // The new file is written and checked beside the old one, which readers
  // (a speaker started meanwhile) keep finding whole until the rename.
  LnPisecZbirke writer;
  bool written = false;
  double write_time = 0, self_check_time = 0;
  std::uintmax_t bytes = 0;
  int result = 0;
  CheckResult checked;
  ReplaceFile(file, [&](const fs::path& copy) {
    t = std::chrono::steady_clock::now();
    if (writer.ZapisiDatoteko(content, plat::Utf16FromUtf8(copy.string()).c_str()) != 0) {
      std::cerr << "lexcompile: the lexicon cannot be written: " << writer.Napaka() << "\n";
      return false;
    }
    written = true;
    write_time = Seconds(t);
    std::error_code ignored;
    bytes = fs::file_size(copy, ignored);
    t = std::chrono::steady_clock::now();
    if (check) {
      checked = CheckLexicon(copy.parent_path(), keys);
      const CheckResult generated = CheckLexicon(copy.parent_path(), {}, &lexicon.contractions);
      checked.missing.insert(checked.missing.end(), generated.missing.begin(),
                             generated.missing.end());
      checked.contraction_parts += generated.contraction_parts;
      result = Report(checked, file);
    }
    self_check_time = Seconds(t);
    if (result != 0) std::cerr << "lexcompile: the written lexicon misses keys; not kept\n";
    return result == 0;
  });
  // A lexicon that was not kept leaves the earlier one's listings too: they
  // describe the lexicon that is there.
  if (!written || result != 0) return 1;

  WriteText(out / "contraction_rows_sl.inc",
            [&](std::ostream& o) { o << contraction_rows.str(); });

  WriteText(out / "lexicon-report.txt", [&](std::ostream& o) {
    o << "entries                 " << content.gesla.size() << "\n"
      << "paradigm forms          " << forms << "\n"
      << "word forms (trie)       " << content.besede.size() << "\n"
      << "tags                    " << writer.Oznake().size() << "\n"
      << "texts                   " << content.besedila.size() << "\n"
      << "file size (bytes)       " << bytes << "\n";
    for (const auto& [what, n] : report.counts) o << what << ": " << n << "\n";
    o << "keys checked            " << checked.keys << "\n";
    o << "read " << read_time << " s, merge " << merge_time << " s, pronounce " << pronounce_time
      << " s, invariants and content " << check_time << " s, write " << write_time
      << " s, self-check " << self_check_time << " s, total " << Seconds(start) << " s\n";
    for (const std::string& n : report.notes) o << "note: " << n << "\n";
  });
  std::cout << "lexcompile: " << content.gesla.size() << " entries, " << forms << " forms, "
            << content.besede.size() << " word forms, " << bytes << " bytes in " << Seconds(start)
            << " s (see " << (out / "lexicon-report.txt").string() << ")\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path source, data, out, check_dir;
  bool pronounce = false, check = true;
  std::string phonemes = "espeak-ng";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
      return argv[++i];
    };
    try {
      if (a == "--source") {
        source = value();
      } else if (a == "--data") {
        data = value();
      } else if (a == "--out") {
        out = value();
      } else if (a == "--check") {
        check_dir = value();
      } else if (a == "--phonemes") {
        phonemes = value();
      } else if (a == "--pronounce") {
        pronounce = true;
      } else if (a == "--no-check") {
        check = false;
      } else {
        return Usage();
      }
    } catch (const std::invalid_argument&) {
      return Usage();
    }
  }
  try {
    if (!check_dir.empty() && !data.empty()) return Check(check_dir, data);
    if (source.empty() || data.empty() || out.empty()) return Usage();
    return Compile(source, data, out, pronounce, phonemes, check);
  } catch (const std::exception& e) {
    std::cerr << "lexcompile: " << e.what() << "\n";
    return 1;
  }
}
