// analysisscore: how often the analysis chooses the right reading of the
// words of the gold set (data/analysis-gold/), in each parser mode.
//
//   analysisscore --lexicon DIR [--modes 3,1,0] [--errors N]
//                 [--record FILE] [--check FILE] [--first-words FILE] GOLD...
//
// For each gold file (a half of the set) and mode: lemma, category and
// full-tag accuracy, the same for the words the lexicon knows, how often
// the right reading is among the lexicon's and among those the analysis
// kept, full tags by category, and the errors of the first mode by kind.
//   --pairs        lists, for the reading order, pairs of tag patterns a
//                  word's readings show and how often each was the right one
//   --record FILE  writes the figures of the last gold file (all modes)
//   --check FILE   exits 1 when a figure of the last gold file falls more
//                  than two points below the one recorded in FILE
//   --first-words FILE  counts, per mode, the sentences of a first-word set
//                  (tools/accuracy/first_words.h) whose first word is read
//                  as the category marked, and lists the others
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_problem.h"
#include "tools/accuracy/analysis_run.h"
#include "tools/accuracy/first_words.h"
#include "tools/accuracy/gold_set.h"
#include "tools/accuracy/scoring.h"

namespace {

using accuracy::Counts;
using accuracy::Percent;
using accuracy::Tally;

// The whole file, or false after a message naming it and the reason (only
// a regular file is read: a pipe would wait for a writer).
bool ReadFile(const std::string& name, std::string* content) {
  const std::string problem = plat::ReadDataFile(name, content);
  if (problem.empty()) return true;
  std::fprintf(stderr, "analysisscore: %s %s\n", name.c_str(), problem.c_str());
  return false;
}

const char* CategoryName(char c) {
  switch (c) {
    case 'S': return "nouns";
    case 'G': return "verbs";
    case 'P': return "adjectives";
    case 'R': return "adverbs";
    case 'Z': return "pronouns";
    case 'D': return "prepositions";
    case 'V': return "conjunctions";
    case 'L': return "particles";
    case 'M': return "interjections";
    case 'K': return "numerals";
  }
  return "other";
}

void Row(const char* label, const std::vector<Tally>& tallies,
         std::size_t Counts::*part, bool known) {
  std::printf("  %-34s", label);
  for (const Tally& t : tallies) {
    const Counts& c = known ? t.known : t.all;
    std::printf(" %7.1f", Percent(c.*part, c.words));
  }
  std::printf("\n");
}

void Report(const std::string& name, std::size_t sentences, const std::vector<unsigned>& modes,
            const std::vector<Tally>& tallies, std::size_t errors) {
  const Tally& first = tallies.front();
  std::printf("%s: %zu sentences, %zu words, %zu known to the lexicon\n", name.c_str(), sentences,
              first.all.words, first.known.words);
  std::printf("  %-34s", "% of words, mode");
  for (unsigned m : modes) std::printf(" %7u", m);
  std::printf("\n");
  Row("lemma", tallies, &Counts::lemma, false);
  Row("category", tallies, &Counts::category, false);
  Row("full tag", tallies, &Counts::tag, false);
  Row("lemma and tag", tallies, &Counts::reading, false);
  Row("known words: lemma", tallies, &Counts::lemma, true);
  Row("known words: full tag", tallies, &Counts::tag, true);
  Row("right reading offered by the lexicon", tallies, &Counts::offered, false);
  Row("right reading kept by the analysis", tallies, &Counts::kept, false);
  std::printf("  full tag by category:\n");
  for (const auto& [category, counts] : first.by_category) {
    char label[64];
    std::snprintf(label, sizeof label, "  %c %s (%zu)", category, CategoryName(category),
                  counts.words);
    std::printf("  %-34s", label);
    for (const Tally& t : tallies) {
      const auto it = t.by_category.find(category);
      std::printf(" %7.1f", it == t.by_category.end() ? 0.0 : Percent(it->second.tag, it->second.words));
    }
    std::printf("\n");
  }
  if (errors == 0) return;
  std::vector<std::pair<std::size_t, std::string>> kinds;
  for (const auto& [kind, count] : first.kinds) kinds.emplace_back(count, kind);
  std::sort(kinds.begin(), kinds.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  std::printf("  errors by kind, mode %u (gold > chosen):\n", modes.front());
  for (std::size_t i = 0; i < kinds.size() && i < errors; ++i) {
    std::printf("  %5zu  %s:", kinds[i].first, kinds[i].second.c_str());
    for (const accuracy::ErrorExample& e : first.examples.at(kinds[i].second)) {
      std::printf(" %s %s", e.sentence.c_str(), e.form.c_str());
      if (!e.chosen.tag.empty() && e.chosen.lemma != e.gold.lemma) {
        std::printf(" (%s > %s)", e.gold.lemma.c_str(), e.chosen.lemma.c_str());
      }
      std::printf(";");
    }
    std::printf("\n");
  }
}

// Pairs seen at least twice, the most lopsided first: "A over B: 19 to 10"
// means A was right 19 times and B 10 times where a word offered both.
void PrintPairs(const Tally& t) {
  std::vector<std::pair<std::string, std::pair<std::size_t, std::size_t>>> rows;
  for (const auto& [key, count] : t.pairs) {
    if (count.first + count.second < 2) continue;
    if (count.first >= count.second) {
      rows.push_back({key.first + " over " + key.second, count});
    } else {
      rows.push_back({key.second + " over " + key.first, {count.second, count.first}});
    }
  }
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    const long da = static_cast<long>(a.second.first) - static_cast<long>(a.second.second);
    const long db = static_cast<long>(b.second.first) - static_cast<long>(b.second.second);
    return da != db ? da > db : a.first < b.first;
  });
  std::printf("  reading patterns, right one against the other (prefer A over B: A to B):\n");
  for (const auto& [text, count] : rows) {
    std::printf("  %5zu to %-3zu prefer %s\n", count.first, count.second, text.c_str());
  }
}

// The first words of a first-word set, per mode: how many read as marked,
// and the sentences that are not.
bool ScoreFirstWords(accuracy::AnalysisRun& run, const std::string& name,
                     const std::vector<unsigned>& modes) {
  std::string content;
  if (!ReadFile(name, &content)) return false;
  std::vector<accuracy::FirstWordSentence> set;
  try {
    set = accuracy::ReadFirstWords(content);
  } catch (const accuracy::GoldError& e) {
    std::fprintf(stderr, "analysisscore: %s: %s\n", name.c_str(), e.what());
    return false;
  }
  for (unsigned m : modes) {
    const std::vector<std::string> misses = accuracy::FirstWordMisses(run, set, m);
    std::printf("%s, mode %u: first word read as marked in %zu of %zu\n", name.c_str(), m,
                set.size() - misses.size(), set.size());
    for (const std::string& s : misses) std::printf("  %s\n", s.c_str());
  }
  return true;
}

int Usage() {
  std::fputs("usage: analysisscore --lexicon DIR [--modes 3,1,0] [--errors N] [--pairs]\n"
             "                     [--record FILE] [--check FILE] [--first-words FILE] GOLD...\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string lexicon;
  std::vector<unsigned> modes = {3, 1, 0};
  std::size_t errors = 25;
  std::string record, check, first_words;
  bool pairs = false;
  std::vector<std::string> golds;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool value = i + 1 < argc;
    if ((a == "--lexicon" || a == "-l") && value) {
      lexicon = argv[++i];
    } else if (a == "--modes" && value) {
      modes.clear();
      for (const char* p = argv[++i]; *p; ++p) {
        if (*p == '0' || *p == '1' || *p == '3') {
          modes.push_back(static_cast<unsigned>(*p - '0'));
        } else if (*p != ',') {
          std::fputs("analysisscore: the modes are 0, 1 and 3\n", stderr);
          return 2;
        }
      }
      if (modes.empty()) return Usage();
    } else if (a == "--errors" && value) {
      errors = std::strtoul(argv[++i], nullptr, 10);
    } else if (a == "--pairs") {
      pairs = true;
    } else if (a == "--record" && value) {
      record = argv[++i];
    } else if (a == "--check" && value) {
      check = argv[++i];
    } else if (a == "--first-words" && value) {
      first_words = argv[++i];
    } else if (!a.empty() && a[0] == '-') {
      return Usage();
    } else {
      golds.push_back(a);
    }
  }
  if ((golds.empty() && first_words.empty()) || lexicon.empty()) return Usage();
  try {
    accuracy::AnalysisRun run(lexicon);
    if (!first_words.empty() && !ScoreFirstWords(run, first_words, modes)) return 1;
    std::map<std::string, double> last;
    for (const std::string& name : golds) {
      std::string content;
      if (!ReadFile(name, &content)) return 1;
      std::vector<accuracy::GoldSentence> gold;
      try {
        gold = accuracy::ReadGold(content);
      } catch (const accuracy::GoldError& e) {
        std::fprintf(stderr, "analysisscore: %s: %s\n", name.c_str(), e.what());
        return 1;
      }
      std::vector<Tally> tallies;
      last.clear();
      for (unsigned m : modes) {
        tallies.push_back(accuracy::ScoreGold(run, gold, m));
        last.merge(accuracy::Figures(tallies.back(), m));
      }
      Report(name, gold.size(), modes, tallies, errors);
      if (pairs) PrintPairs(tallies.front());
    }
    if (!record.empty()) {
      std::ofstream out(record, std::ios::binary);
      out << "# Recorded accuracies (%) of " << golds.back()
          << "; the realdata test fails when one drops more than two points.\n"
          << accuracy::WriteFigures(last);
      if (!out) {
        std::fprintf(stderr, "analysisscore: cannot write %s\n", record.c_str());
        return 1;
      }
    }
    if (!check.empty()) {
      std::string content;
      if (!ReadFile(check, &content)) return 1;
      const std::vector<std::string> drops =
          accuracy::Drops(accuracy::ReadFigures(content), last, 2.0);
      for (const std::string& d : drops) std::printf("dropped: %s\n", d.c_str());
      if (!drops.empty()) return 1;
    }
  } catch (const accuracy::GoldError& e) {
    std::fprintf(stderr, "analysisscore: %s\n", e.what());
    return 1;
  }
  return 0;
}
