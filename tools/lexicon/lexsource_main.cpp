// lexsource: maps the Slovene analyser's analyses onto the lexicon's tags and
// writes the word list, the contraction table, the unmapped tag sequences,
// statistics and, on request, pronunciations.
//
//   lexsource (--analyser FILE | --att FILE | --analyses FILE) --out DIR
//             [--pronounce] [--phonemes PROGRAM] [--jobs N] [--lt-print PROGRAM]
//   lexsource --pronounce-only --out DIR [--phonemes PROGRAM] [--jobs N]
//
//   --pronounce-only  pronounces the word list and contractions an earlier run
//               wrote into DIR (so that other work can run beside the mapping
//               and the pronunciations)
//   --analyser  the compiled analyser; its transducer is printed with lt-print
//   --att       the transducer already printed (lt-print's text form)
//   --analyses  "form<TAB>analysis" lines, one analysis each
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/common/input_file.h"
#include "tools/lexicon/att_transducer.h"
#include "tools/lexicon/lexicon_source.h"
#include "tools/lexicon/pronunciation.h"
#include "tools/lexicon/tsv_files.h"
#include "tools/lexicon/utf8_text.h"

namespace {

using lexsource::WriteFile;

using lexsource::LexiconSource;

// Prints the two accepted command shapes to standard error and returns 2, the status main returns
// for any unknown flag, missing value or bad mix of inputs.
int Usage() {
  std::cerr
      << "usage: lexsource (--analyser FILE | --att FILE | --analyses FILE) --out DIR\n"
         "                 [--pronounce] [--phonemes PROGRAM] [--jobs N] [--lt-print PROGRAM]\n"
         "       lexsource --pronounce-only --out DIR [--phonemes PROGRAM] [--jobs N]\n";
  return 2;
}

// Fills the source from a printed transducer. Each section is either counted as cyclic and
// skipped, since its paths are unbounded and cannot all be listed, or walked path by path, with
// every (form, analysis) path handed to Add. The section count is set only here, so a run from
// --analyses leaves it at zero.
void AddTransducer(const lexsource::AttTransducer& t, LexiconSource& source) {
  auto& stats = source.statistics();
  stats.sections = t.sections().size();
  for (const lexsource::AttSection& section : t.sections()) {
    // A cyclic section adds its arcs to cyclic_arcs but none of its paths, so none of its forms
    // reach the word list.
    if (lexsource::HasCycle(section)) {
      ++stats.cyclic_sections;
      stats.cyclic_arcs += section.arc_count;
      continue;
    }
    lexsource::EnumeratePaths(
        t, section,
        [&](const std::string& form, const std::string& analysis) { source.Add(form, analysis); });
  }
}

// Runs a shell command and returns everything it wrote to standard output, read in 64 KiB chunks.
// A command that cannot start, or that ends with a non-zero status, throws, so a failing lt-print
// stops the run instead of feeding partial text to the mapping.
std::string ReadCommand(const std::string& command) {
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run: " + command);
  std::string text;
  char buffer[1 << 16];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  // pclose gives the child's exit status; any non-zero value counts as failure, even when text was
  // read.
  if (pclose(pipe) != 0) throw std::runtime_error("failed: " + command);
  return text;
}

// Wall time elapsed since the given point, in seconds, for the report's timing lines.
double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Pronounces every distinct form of the word list and the contraction
// forms into pronunciations.tsv and adds the counts to the report.
void Pronounce(const std::vector<lexsource::WordRow>& words,
               const std::vector<lexsource::ContractionRow>& contractions,
               const std::filesystem::path& dir, const lexsource::PhonemeProgram& program,
               std::ostream& report) {
  const auto spoken = std::chrono::steady_clock::now();
  std::set<std::string> distinct, left_out;
  // Forms that WantsPronunciation rejects are only counted; contraction forms are added without
  // that test. The std::set drops repeats, so a form shared by many rows is asked for once, and
  // its sorted order fixes the order of forms and of the answers.
  for (const auto& w : words) {
    (lexsource::WantsPronunciation(w.form) ? distinct : left_out).insert(w.form);
  }
  for (const auto& c : contractions) distinct.insert(c.form);
  const std::vector<std::string> forms(distinct.begin(), distinct.end());
  // The program's earlier answers are kept beside the word lists: a set-up
  // whose word list barely changed asks it only for the new forms.
  std::size_t asked = 0;
  // lines is read by the same index as forms, one answer per form; an empty line counts as no
  // answer.
  const std::vector<std::string> lines = lexsource::RunPhonemeProgramCached(
      forms, program, (dir / "phoneme-cache.tsv").string(), &asked);
  std::vector<lexsource::PronunciationRow> rows;
  std::size_t answered = 0, accented = 0, phonetic = 0, both = 0;
  for (std::size_t i = 0; i < forms.size(); ++i) {
    const auto p = lexsource::ParsePhonemeLine(forms[i], lines[i]);
    answered += !lines[i].empty();
    accented += !p.accented.empty();
    phonetic += !p.phonetic.empty();
    both += !p.accented.empty() && !p.phonetic.empty();
    rows.push_back({forms[i], p.accented, p.phonetic});
  }
  WriteFile(dir / "pronunciations.tsv",
            [&](std::ostream& o) { lexsource::WritePronunciations(o, rows); });
  // Pads each label to 56 columns so the counts line up; every label passed here is shorter than
  // that.
  auto line = [&](const char* what, std::size_t n) {
    report << what << std::string(56 - std::string(what).size(), ' ') << n << '\n';
  };
  report << '\n';
  line("forms given to the phoneme program", forms.size());
  line("forms left out (all capitals, hyphens)", left_out.size());
  line("  given to it in this run (the others answered before)", asked);
  line("  answered", answered);
  line("  with an accented written form", accented);
  line("  with a pronunciation in the notation", phonetic);
  line("  with both", both);
  report << "pronunciation time (s)                                  " << Seconds(spoken)
         << '\n';
}

}  // namespace

// Parses the flags, then either pronounces an earlier run's output or maps new input, writes the
// TSV files and statistics.txt, and echoes the report to standard output. It returns 0 on success,
// 1 when the work throws and 2 on bad usage.
int main(int argc, char** argv) {
  std::string analyser, att, analyses, out_dir, phonemes = "espeak-ng", lt_print = "lt-print";
  bool pronounce = false, pronounce_only = false;
  unsigned jobs = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // value() consumes the next argument; a flag at the end of argv throws, and the catch below
    // turns that into the usage message.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(a + " needs a value");
      return argv[++i];
    };
    try {
      if (a == "--analyser") {
        analyser = value();
      } else if (a == "--att") {
        att = value();
      } else if (a == "--analyses") {
        analyses = value();
      } else if (a == "--out") {
        out_dir = value();
      } else if (a == "--pronounce") {
        pronounce = true;
      } else if (a == "--pronounce-only") {
        pronounce_only = true;
      } else if (a == "--phonemes") {
        phonemes = value();
      } else if (a == "--lt-print") {
        lt_print = value();
      } else if (a == "--jobs") {
        // stoul throws on text that is not a number, which is caught below; jobs stays 0 when the
        // flag is absent.
        jobs = static_cast<unsigned>(std::stoul(value()));
      } else {
        return Usage();
      }
    } catch (const std::exception& e) {
      std::cerr << "lexsource: " << e.what() << '\n';
      return Usage();
    }
  }
  lexsource::PhonemeProgram program;
  program.command = phonemes;
  program.jobs = jobs;
  // In this mode the input flags are ignored; only --out, --phonemes and --jobs are used.
  if (pronounce_only) {
    // The word list and contractions an earlier run wrote, pronounced now.
    if (out_dir.empty()) return Usage();
    try {
      const std::filesystem::path dir(out_dir);
      auto read = [&](const char* name, auto reader) {
        std::ifstream in = lyrtools::OpenInput(dir / name);
        return reader(in);
      };
      const auto words = read("words.tsv", lexsource::ReadWords);
      const auto contractions = read("contractions.tsv", lexsource::ReadContractions);
      // The mapping's counts are kept, those of an earlier pronunciation replaced.
      std::string kept;
      {
        std::ifstream in;
        // statistics.txt may be missing; then in stays closed, nothing is kept, and the report
        // holds only the pronunciation counts.
        lyrtools::OpenInputIfAny(dir / "statistics.txt", &in);
        std::string line;
        // Copies lines up to the first pronunciation heading, so a repeated --pronounce-only run
        // replaces the earlier counts instead of adding a second block.
        while (in.is_open() && std::getline(in, line) && line.rfind("forms given to the phoneme program", 0) != 0)
          kept += line + '\n';
      }
      while (kept.size() >= 2 && kept.compare(kept.size() - 2, 2, "\n\n") == 0) kept.pop_back();
      std::ostringstream report;
      report << kept;
      Pronounce(words, contractions, dir, program, report);
      WriteFile(dir / "statistics.txt", [&](std::ostream& o) { o << report.str(); });
      std::cout << report.str();
    } catch (const std::exception& e) {
      std::cerr << "lexsource: " << e.what() << '\n';
      return 1;
    }
    return 0;
  }
  // Exactly one of the three inputs must be given: each empty() counts 1, so the sum must be 2.
  // Giving both --att and --analyses sums to 1 and is rejected.
  if (out_dir.empty() || (analyser.empty() + att.empty() + analyses.empty()) != 2) return Usage();

  try {
    const auto start = std::chrono::steady_clock::now();
    LexiconSource source;
    if (!analyses.empty()) {
      std::ifstream in = lyrtools::OpenInput(analyses);
      std::string line;
      while (std::getline(in, line)) {
        // Strips a carriage return so that files with CRLF line ends give the same forms and
        // analyses.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::size_t tab = line.find('\t');
        // Lines without a tab are skipped silently; only the first tab splits the line, so an
        // analysis may itself hold tabs.
        if (line.empty() || tab == std::string::npos) continue;
        source.Add(line.substr(0, tab), line.substr(tab + 1));
      }
    } else if (!att.empty()) {
      std::ifstream in = lyrtools::OpenInput(att);
      AddTransducer(lexsource::AttTransducer::Read(in), source);
    } else {
      AddTransducer(
          lexsource::AttTransducer::ReadText(ReadCommand("'" + lt_print + "' '" + analyser + "'")),
          source);
    }
    // Build runs once, after all input has been added, as LexiconSource requires.
    source.Build();
    // The mapping time covers reading the input and Build, not writing files or pronouncing.
    const double mapping_seconds = Seconds(start);

    const std::filesystem::path dir(out_dir);
    // create_directories succeeds when DIR already exists, so a rerun overwrites the files in
    // place.
    std::filesystem::create_directories(dir);
    WriteFile(dir / "words.tsv",
              [&](std::ostream& o) { lexsource::WriteWords(o, source.words()); });
    WriteFile(dir / "expressions.tsv",
              [&](std::ostream& o) { lexsource::WriteWords(o, source.expressions()); });
    WriteFile(dir / "contractions.tsv",
              [&](std::ostream& o) { lexsource::WriteContractions(o, source.contractions()); });
    WriteFile(dir / "unmapped.tsv",
              [&](std::ostream& o) { lexsource::WriteUnmapped(o, source.statistics()); });

    std::ostringstream report;
    // The mapping counts are written before any pronunciation counts, which is the layout
    // --pronounce-only relies on when it cuts at the first pronunciation heading.
    lexsource::WriteStatistics(report, source.statistics());
    report << "\nmapping time (s)                                        " << mapping_seconds
           << '\n';

    // Pronounce writes pronunciations.tsv and adds its counts to the report before statistics.txt
    // is written from it.
    if (pronounce) Pronounce(source.words(), source.contractions(), dir, program, report);
    WriteFile(dir / "statistics.txt", [&](std::ostream& o) { o << report.str(); });
    std::cout << report.str();
  } catch (const std::exception& e) {
    std::cerr << "lexsource: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
