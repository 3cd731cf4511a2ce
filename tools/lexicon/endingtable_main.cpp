// endingtable: writes the Slovene ending table (program source for
// language/lexicon/ending_table_sl.inc) learnt from the lexicon's word list.
//
//   endingtable --words FILE --out FILE [--min-words N] [--min-precision P]
//   endingtable --words FILE --evaluate [--min-words N] [--min-precision P]
//
// --evaluate learns from nine lemmas in ten and prints how well the rows
// guess the words of the tenth.
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>

#include "tools/lexicon/ending_table.h"
#include "tools/lexicon/tsv_files.h"

int main(int argc, char** argv) {
  std::string words, out;
  bool evaluate = false;
  lexcompile::EndingOptions options;
  bool bad = false;
  for (int i = 1; i < argc && !bad; ++i) {
    const std::string a = argv[i];
    if (a == "--evaluate") {
      evaluate = true;
      continue;
    }
    if (i + 1 >= argc) {
      bad = true;
      break;
    }
    const std::string v = argv[++i];
    if (a == "--words") {
      words = v;
    } else if (a == "--out") {
      out = v;
    } else if (a == "--min-words") {
      options.min_words = std::stoul(v);
    } else if (a == "--min-precision") {
      options.min_precision = std::stod(v);
    } else {
      bad = true;
    }
  }
  if (bad || words.empty() || (out.empty() && !evaluate)) {
    std::cerr << "usage: endingtable --words FILE (--out FILE | --evaluate) [--min-words N]\n"
                 "                   [--min-precision P]\n";
    return 2;
  }
  try {
    std::ifstream in(words);
    if (!in) throw std::runtime_error("cannot read " + words);
    const auto all = lexsource::ReadWords(in);
    if (evaluate) {
      // Held out by lemma, so that no form of a test word was learnt.
      std::vector<lexsource::WordRow> learn, test;
      for (const auto& w : all) {
        (std::hash<std::string>()(w.lemma) % 10 == 0 ? test : learn).push_back(w);
      }
      const auto rows = lexcompile::LearnEndings(learn, options);
      const auto s = lexcompile::ScoreEndings(rows, test);
      auto share = [](std::size_t a, std::size_t b) {
        return b ? 100.0 * static_cast<double>(a) / static_cast<double>(b) : 0.0;
      };
      std::printf(
          "rows %zu; held-out words %zu: guessed %.1f %%, guesses right %.1f %% (%.2f a word), "
          "readings found %.1f %%\n",
          rows.size(), s.words, share(s.guessed_words, s.words), share(s.right, s.guesses),
          s.guessed_words ? static_cast<double>(s.guesses) / static_cast<double>(s.guessed_words)
                          : 0.0,
          share(s.found, s.readings));
      return 0;
    }
    const auto rows = lexcompile::LearnEndings(all, options);
    std::ofstream o(out);
    lexcompile::WriteEndingTable(o, rows);
    if (!o.flush()) throw std::runtime_error("cannot write " + out);
    std::cout << "endingtable: " << rows.size() << " rows\n";
  } catch (const std::exception& e) {
    std::cerr << "endingtable: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
