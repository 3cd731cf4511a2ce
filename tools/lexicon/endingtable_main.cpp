// endingtable: writes the Slovene ending table (program source for
// language/lexicon/ending_table_sl.inc) learnt from the lexicon's word list.
//
//   endingtable --words FILE [--extra FILE] --out FILE [--min-words N] [--min-precision P]
//   endingtable --words FILE [--extra FILE] --evaluate [--min-words N] [--min-precision P]
//
// --extra adds a further word list to learn from (the spelling dictionary's
// words, spelling-words.tsv). --evaluate learns from nine lemmas in ten and
// prints how well the rows guess the words of the tenth; with --extra, once
// from --words alone and once from both, on the same held-out words.
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <iostream>
#include <string>

#include "tools/common/input_file.h"
#include "tools/lexicon/ending_table.h"
#include "tools/lexicon/tsv_files.h"

int main(int argc, char** argv) {
  std::string words, extra, out;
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
    } else if (a == "--extra") {
      extra = v;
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
    std::cerr << "usage: endingtable --words FILE [--extra FILE] (--out FILE | --evaluate)\n"
                 "                   [--min-words N] [--min-precision P]\n";
    return 2;
  }
  try {
    auto read = [](const std::string& path) {
      std::ifstream in = lyrtools::OpenInput(path);
      return lexsource::ReadWords(in);
    };
    auto all = read(words);
    const std::size_t base = all.size();
    if (!extra.empty()) {
      auto more = read(extra);
      all.insert(all.end(), std::make_move_iterator(more.begin()),
                 std::make_move_iterator(more.end()));
    }
    if (evaluate) {
      // Held out by lemma, so that no form of a test word was learnt; the
      // held-out words come from both lists, so both tables face the same.
      auto held_out = [](const std::string& lemma) {
        return std::hash<std::string>()(lemma) % 10 == 0;
      };
      std::vector<lexsource::WordRow> learn_base, learn_all, test;
      for (std::size_t i = 0; i < all.size(); ++i) {
        const auto& w = all[i];
        if (held_out(w.lemma)) {
          test.push_back(w);
        } else {
          if (i < base) learn_base.push_back(w);
          learn_all.push_back(w);
        }
      }
      auto share = [](std::size_t a, std::size_t b) {
        return b ? 100.0 * static_cast<double>(a) / static_cast<double>(b) : 0.0;
      };
      auto report = [&](const char* name, const std::vector<lexsource::WordRow>& learn) {
        const auto rows = lexcompile::LearnEndings(learn, options);
        const auto s = lexcompile::ScoreEndings(rows, test);
        std::printf(
            "%s: rows %zu; held-out words %zu: guessed %.1f %%, right tag among guesses %.1f %%, "
            "right tag first %.1f %%; guesses right %.1f %% (%.2f a word), readings found "
            "%.1f %%\n",
            name, rows.size(), s.words, share(s.guessed_words, s.words), share(s.tag_among, s.words),
            share(s.tag_first, s.words), share(s.right, s.guesses),
            s.guessed_words
                ? static_cast<double>(s.guesses) / static_cast<double>(s.guessed_words)
                : 0.0,
            share(s.found, s.readings));
      };
      report("words", learn_base);
      if (!extra.empty()) report("words+extra", learn_all);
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
