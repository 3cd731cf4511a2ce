// spellsource: reads the Slovene spelling dictionary (an ".aff" and a ".dic"
// file) as a second word source beside the analyser's word list, learns
// the tags of the words only it has, and writes them with their
// pronunciations.
//
//   spellsource --aff FILE --dic FILE --words FILE --out DIR [--evaluate]
//               [--pronounce] [--phonemes PROGRAM] [--jobs N]
//
//   --words     the analyser's word list (words.tsv of the source stage)
//   --out       writes spelling-words.tsv, spelling-statistics.txt and, with
//               --pronounce, spelling-pronunciations.tsv (earlier answers of
//               that file are kept and only new forms are pronounced)
//   --evaluate  also learns from nine tenths of the shared lemmas and scores
//               the tenth
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>

#include "tools/lexicon/pronunciation.h"
#include "tools/lexicon/spelling_dictionary.h"
#include "tools/lexicon/spelling_learner.h"
#include "tools/lexicon/tsv_files.h"

namespace {

namespace fs = std::filesystem;

int Usage() {
  std::cerr << "usage: spellsource --aff FILE --dic FILE --words FILE --out DIR [--evaluate]\n"
               "                   [--pronounce] [--phonemes PROGRAM] [--jobs N]\n";
  return 2;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& path, const std::function<void(std::ostream&)>& write) {
  const fs::path partial = path.string() + ".part";
  {
    std::ofstream out(partial, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + partial.string());
    write(out);
    if (!out.flush()) throw std::runtime_error("cannot write " + partial.string());
  }
  fs::rename(partial, path);
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  std::string aff, dic, words_file, out_dir, phonemes = "espeak-ng";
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
      } else if (a == "--any-lemma") {
        options.attested_lemma = false;
      } else if (a == "--attested-share") {
        options.min_attested_share = std::stod(value());
      } else if (a == "--details") {
        details = value();
      } else if (a == "--unattested") {
        options.attested_only = false;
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
      std::ifstream in(words_file, std::ios::binary);
      if (!in) throw std::runtime_error("cannot read " + words_file);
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
      std::unordered_map<std::string, lexsource::PronunciationRow> known;
      if (fs::exists(file)) {
        std::ifstream in(file, std::ios::binary);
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
    WriteFile(dir / "spelling-statistics.txt", [&](std::ostream& o) { o << report.str(); });
    std::cout << report.str();
  } catch (const std::exception& e) {
    std::cerr << "spellsource: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
