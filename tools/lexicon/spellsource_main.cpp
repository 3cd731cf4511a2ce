// spellsource: reads the Slovene spelling dictionary (an ".aff" and a ".dic"
// file) as a second word source beside the analyser's word list, learns
// the tags of the words only it has, and writes them with their
// pronunciations.
//
//   spellsource --aff FILE --dic FILE --words FILE --out DIR [--evaluate]
//               [--pronunciations FILE] [--pronounce] [--phonemes PROGRAM] [--jobs N]
//
//   --words     the analyser's word list (words.tsv of the source stage)
//   --out       writes spelling-words.tsv, spelling-statistics.txt and, with
//               --pronounce, spelling-pronunciations.tsv
//   --pronounce the phoneme program pronounces the new forms (minutes; the
//               compiler otherwise learns their accented forms); its earlier
//               answers in spelling-pronunciations.tsv are kept
//   --evaluate  also learns from nine tenths of the shared lemmas and scores
//               the tenth; with --pronunciations (the analyser's
//               pronunciations.tsv) also the learnt accented forms, against
//               held-out answers and a sample of new forms the program
//               pronounces (stress-held-out.tsv, stress-sample.tsv)
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/common/input_file.h"
#include "tools/lexicon/pronunciation.h"
#include "tools/lexicon/spelling_dictionary.h"
#include "tools/lexicon/spelling_learner.h"
#include "tools/lexicon/stress_model.h"
#include "tools/lexicon/tsv_files.h"
#include "tools/lexicon/utf8_text.h"

namespace {

using lexsource::WriteFile;

namespace fs = std::filesystem;

int Usage() {
  std::cerr << "usage: spellsource --aff FILE --dic FILE --words FILE --out DIR [--evaluate]\n"
               "                   [--pronunciations FILE] [--pronounce] [--phonemes PROGRAM]\n"
               "                   [--jobs N] [--name-possessives] [--details FILE]\n";
  return 2;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in = lyrtools::OpenInput(path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

std::uint32_t Hash(std::string_view text) {
  std::uint32_t h = 2166136261u;
  for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  return h;
}

// Learns accented forms from the forms of nine lemmas in ten and scores
// the forms of the tenth against the phoneme program's own answers; writes
// the held-out answers for the engine's own stress check.
void EvaluateStress(const std::vector<lexsource::PronunciationRow>& answers,
                    const std::vector<lexsource::WordRow>& words, const fs::path& held_file,
                    std::ostream& report) {
  std::unordered_map<std::string, std::string> lemma_of;
  for (const auto& w : words) lemma_of.emplace(w.form, w.lemma);
  auto held = [&](const std::string& form) {
    auto it = lemma_of.find(form);
    return Hash(it == lemma_of.end() ? form : it->second) % 10 == 0;
  };
  lexsource::StressModel model, probe;
  for (const auto& p : answers) {
    if (!held(p.form)) model.Learn(p.form, p.accented);
  }
  std::size_t tested = 0, same = 0, same_place = 0;
  std::vector<lexsource::PronunciationRow> held_rows;
  auto plain = [](const std::string& s) {
    std::u32string t = lexsource::DecodeUtf8(s);
    for (char32_t& c : t) {
      if (c == U'ê') c = U'é';
      if (c == U'ô') c = U'ó';
      if (c == U'Ê') c = U'É';
      if (c == U'Ô') c = U'Ó';
    }
    return t;
  };
  for (const auto& p : answers) {
    if (!held(p.form) || !probe.Learn(p.form, p.accented)) continue;
    ++tested;
    const std::string guess = model.Accent(p.form);
    same += guess == p.accented;
    same_place += plain(guess) == plain(p.accented);
    held_rows.push_back(p);
  }
  WriteFile(held_file, [&](std::ostream& o) { lexsource::WritePronunciations(o, held_rows); });
  auto percent = [](std::size_t a, std::size_t b) {
    return b ? 100.0 * static_cast<double>(a) / static_cast<double>(b) : 0.0;
  };
  char line[200];
  std::snprintf(line, sizeof line,
                "\naccented forms, held out (forms of every tenth lemma): %zu; learnt the same "
                "%zu (%.1f%%), stress on the same letter %zu (%.1f%%)\n",
                tested, same, percent(same, tested), same_place, percent(same_place, tested));
  report << line;
}

// Scores accented forms learnt from all the analyser's answers against the
// phoneme program's answers for a sample of the new forms, and writes the
// sample for the engine's own stress check.
void ScoreStress(const std::vector<lexsource::PronunciationRow>& answers,
                 const std::vector<lexsource::PronunciationRow>& sample, const fs::path& file,
                 std::ostream& report) {
  lexsource::StressModel model, probe;
  for (const auto& p : answers) model.Learn(p.form, p.accented);
  std::size_t tested = 0, same = 0;
  std::vector<lexsource::PronunciationRow> kept;
  for (const auto& p : sample) {
    if (!probe.Learn(p.form, p.accented)) continue;
    ++tested;
    same += model.Accent(p.form) == p.accented;
    kept.push_back(p);
  }
  WriteFile(file, [&](std::ostream& o) { lexsource::WritePronunciations(o, kept); });
  char line[200];
  std::snprintf(line, sizeof line,
                "new forms pronounced by the phoneme program (one in 200): %zu with one accent; "
                "learnt the same %zu (%.1f%%)\n",
                tested, same, tested ? 100.0 * static_cast<double>(same) / static_cast<double>(tested) : 0.0);
  report << line;
}

}  // namespace

int main(int argc, char** argv) {
  std::string aff, dic, words_file, out_dir, phonemes = "espeak-ng", pronunciations_file;
  bool evaluate = false, pronounce = false;
  std::string details;
  unsigned jobs = 0;
  lexcompile::SpellingOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    try {
      auto value = [&]() -> std::string {
        if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
        return argv[++i];
      };
      if (a == "--aff") {
        aff = value();
      } else if (a == "--dic") {
        dic = value();
      } else if (a == "--words") {
        words_file = value();
      } else if (a == "--out") {
        out_dir = value();
      } else if (a == "--evaluate") {
        evaluate = true;
      } else if (a == "--min-share") {
        options.min_share = std::stod(value());
      } else if (a == "--row-share") {
        options.min_row_share = std::stod(value());
      } else if (a == "--min-examples") {
        options.min_examples = std::stoul(value());
      } else if (a == "--pool-aspect") {
        options.aspect_from_lemma = false;
      } else if (a == "--unattested-lemma") {
        options.require_attested_lemma = false;
      } else if (a == "--any-lemma") {
        options.attested_lemma = false;
      } else if (a == "--attested-share") {
        options.min_attested_share = std::stod(value());
      } else if (a == "--details") {
        details = value();
      } else if (a == "--name-possessives") {
        options.name_possessives = true;
      } else if (a == "--unattested") {
        options.attested_only = false;
      } else if (a == "--pronunciations") {
        pronunciations_file = value();
      } else if (a == "--pronounce") {
        pronounce = true;
      } else if (a == "--phonemes") {
        phonemes = value();
      } else if (a == "--jobs") {
        jobs = static_cast<unsigned>(std::stoul(value()));
      } else {
        return Usage();
      }
    } catch (const std::exception& e) {
      std::cerr << "spellsource: " << e.what() << '\n';
      return Usage();
    }
  }
  if (aff.empty() || dic.empty() || words_file.empty() || out_dir.empty()) return Usage();

  try {
    const auto start = std::chrono::steady_clock::now();
    const lexsource::SpellingData spelling = lexsource::ReadSpellingData(ReadAll(aff), ReadAll(dic));
    std::vector<lexsource::WordRow> words;
    {
      std::ifstream in = lyrtools::OpenInput(words_file);
      words = lexsource::ReadWords(in);
    }
    const double read_time = Seconds(start);

    auto t = std::chrono::steady_clock::now();
    lexcompile::SpellingStatistics stats;
    const std::vector<lexsource::WordRow> rows = lexcompile::LearnSpellingRows(
        words, spelling, lexcompile::ProgramEndingRows(), options, stats);
    const double learn_time = Seconds(t);
    double evaluate_time = 0;
    if (evaluate) {
      t = std::chrono::steady_clock::now();
      stats.keep_details = !details.empty();
      lexcompile::EvaluateHeldOut(words, spelling, options, stats);
      if (!details.empty()) {
        std::ofstream d(details);
        for (const auto& line : stats.details) d << line << '\n';
      }
      evaluate_time = Seconds(t);
    }

    const fs::path dir(out_dir);
    fs::create_directories(dir);
    WriteFile(dir / "spelling-words.tsv", [&](std::ostream& o) { lexsource::WriteWords(o, rows); });

    std::ostringstream report;
    lexcompile::WriteSpellingStatistics(report, stats);
    report << "\nread " << read_time << " s, learn " << learn_time << " s, evaluate "
           << evaluate_time << " s\n";

    if (pronounce) {
      t = std::chrono::steady_clock::now();
      const fs::path file = dir / "spelling-pronunciations.tsv";
      // Earlier answers of the program are kept: only new forms are pronounced.
      std::unordered_map<std::string, lexsource::PronunciationRow> known;
      if (std::ifstream in; lyrtools::OpenInputIfAny(file, &in)) {
        for (auto& p : lexsource::ReadPronunciations(in)) {
          std::string form = p.form;
          known.emplace(std::move(form), std::move(p));
        }
      }
      std::set<std::string> wanted;
      for (const auto& w : rows) {
        if (lexsource::WantsPronunciation(w.form)) wanted.insert(w.form);
      }
      std::vector<std::string> fresh;
      for (const std::string& f : wanted) {
        if (!known.count(f)) fresh.push_back(f);
      }
      lexsource::PhonemeProgram program;
      program.command = phonemes;
      program.jobs = jobs;
      const std::vector<std::string> lines = lexsource::RunPhonemeProgram(fresh, program);
      for (std::size_t i = 0; i < fresh.size() && i < lines.size(); ++i) {
        const auto p = lexsource::ParsePhonemeLine(fresh[i], lines[i]);
        known[fresh[i]] = {fresh[i], p.accented, p.phonetic};
      }
      std::vector<lexsource::PronunciationRow> out;
      for (const std::string& f : wanted) out.push_back(known[f]);
      WriteFile(file, [&](std::ostream& o) { lexsource::WritePronunciations(o, out); });
      report << "forms to pronounce " << wanted.size() << ", of them new " << fresh.size()
             << ", pronunciation time " << Seconds(t) << " s\n";
    }
    if (evaluate && !pronunciations_file.empty()) {
      std::ifstream in = lyrtools::OpenInput(pronunciations_file);
      const auto answers = lexsource::ReadPronunciations(in);
      EvaluateStress(answers, words, dir / "stress-held-out.tsv", report);
      // A sample of the new forms (one in 200) through the phoneme program,
      // against what is learnt from all of the analyser's.
      std::set<std::string> sample;
      for (const auto& w : rows) {
        if (lexsource::WantsPronunciation(w.form) && Hash(w.form) % 200 == 0) sample.insert(w.form);
      }
      const std::vector<std::string> list(sample.begin(), sample.end());
      lexsource::PhonemeProgram program;
      program.command = phonemes;
      program.jobs = jobs;
      const std::vector<std::string> lines = lexsource::RunPhonemeProgram(list, program);
      std::vector<lexsource::PronunciationRow> program_rows;
      for (std::size_t i = 0; i < list.size() && i < lines.size(); ++i) {
        const auto p = lexsource::ParsePhonemeLine(list[i], lines[i]);
        program_rows.push_back({list[i], p.accented, p.phonetic});
      }
      ScoreStress(answers, program_rows, dir / "stress-sample.tsv", report);
    }
    WriteFile(dir / "spelling-statistics.txt", [&](std::ostream& o) { o << report.str(); });
    std::cout << report.str();
  } catch (const std::exception& e) {
    std::cerr << "spellsource: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
