#include "tools/lexicon/reading_order.h"

#include <fstream>
#include <sstream>

#include "language/lexicon/lexicon_format.h"
#include "tools/common/input_file.h"
#include "tools/lexicon/entity_text.h"
#include "tools/lexicon/hand_data.h"

namespace lexcompile {
namespace {

using lexsource::Tag19;

std::string Trim(const std::string& s) {
  const std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  const std::size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

// The word trie ignores case (its codes fold the letters and the caron
// entities alike), so a form's line names every spelling of the form:
// "nato" is also the trie's "NATO".
std::string TrieKey(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

constexpr std::string_view kCategories = "SGPRZDVLMK";

Tag19 ParseTag(const std::string& text, const std::string& where) {
  if (text.empty() || text.size() > 19 || kCategories.find(text[0]) == std::string_view::npos) {
    throw DataError(where + ": \"" + text + "\" is no tag (a category and at most 19 letters)");
  }
  for (char c : text) {
    if (static_cast<unsigned char>(c) <= ' ' || static_cast<unsigned char>(c) >= 0x7F) {
      throw DataError(where + ": \"" + text + "\" is no tag");
    }
  }
  return Tag19::FromText(text);
}

// The rank of a reading among the form's own line, or the line's size.
std::size_t FormRank(const std::vector<std::pair<std::string, Tag19>>& line,
                     const std::string& lemma, const Tag19& tag) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i].first == lemma && line[i].second == tag) return i;
  }
  return line.size();
}

}  // namespace

ReadingOrder ReadReadingOrder(std::istream& in, const std::string& name) {
  ReadingOrder order;
  std::string raw;
  for (std::size_t number = 1; std::getline(in, raw); ++number) {
    const std::string where = name + ":" + std::to_string(number);
    const std::string line = Trim(raw.substr(0, raw.find('#')));
    if (line.empty()) continue;
    std::istringstream words(line);
    std::string keyword;
    words >> keyword;
    if (keyword == "prefer") {
      std::string first, over, then, extra;
      words >> first >> over >> then;
      if (first.empty() || over != "over" || then.empty() || (words >> extra)) {
        throw DataError(where + ": \"prefer PATTERN over PATTERN\"");
      }
      order.preferences.push_back({ParseTag(first, where), ParseTag(then, where), where});
    } else if (keyword == "form") {
      const std::size_t colon = line.find(':');
      const std::string form = Trim(line.substr(4, colon == std::string::npos ? 0 : colon - 4));
      if (colon == std::string::npos || form.empty() || form.find(' ') != std::string::npos) {
        throw DataError(where + ": \"form FORM: LEMMA TAG, ...\"");
      }
      std::vector<ReadingOrder::FormReading> readings;
      std::istringstream list(line.substr(colon + 1));
      std::string item;
      while (std::getline(list, item, ',')) {
        item = Trim(item);
        const std::size_t blank = item.rfind(' ');
        if (blank == std::string::npos) throw DataError(where + ": a reading is LEMMA TAG");
        readings.push_back({Trim(item.substr(0, blank)), ParseTag(item.substr(blank + 1), where)});
      }
      if (readings.empty()) throw DataError(where + ": a form line names its readings");
      if (!order.forms.emplace(form, std::move(readings)).second) {
        throw DataError(where + ": the form \"" + form + "\" is given twice");
      }
      order.form_where[form] = where;
    } else {
      throw DataError(where + ": a line is \"prefer ...\" or \"form ...\"");
    }
  }
  return order;
}

ReadingOrder ReadReadingOrderFile(const std::filesystem::path& file) {
  std::ifstream in;
  try {
    if (!lyrtools::OpenInputIfAny(file, &in)) return {};
  } catch (const std::runtime_error& e) {
    throw DataError(e.what());
  }
  return ReadReadingOrder(in, file.filename().string());
}

void OrderReadings(T_ZLZVSEBINA& content, const ReadingOrder& order, CompileReport& report,
                   const std::set<std::string>& learnt) {
  // The forms' lines in the trie's entity text.
  std::map<std::string, std::vector<std::pair<std::string, Tag19>>> lines;
  for (const auto& [form, readings] : order.forms) {
    const auto f = EntityText(form);
    std::vector<std::pair<std::string, Tag19>> line;
    for (const ReadingOrder::FormReading& r : readings) {
      const auto l = EntityText(r.lemma);
      line.emplace_back(l ? *l : std::string(), r.tag);
    }
    if (f) lines.emplace(TrieKey(*f), std::move(line));
  }
  std::vector<std::size_t> used(order.preferences.size(), 0);
  std::map<std::string, std::size_t> found;  // readings of the forms' lines present

  // The trie joins the analyses of the forms that give the same codes
  // ("NATO", "nato", "Nato") in the order of the forms, so one look-up
  // hands them all: they are ordered as one list and given back to their
  // forms in that order, each form keeping its count.
  std::map<std::string, std::vector<std::size_t>> groups;
  for (std::size_t i = 0; i < content.besede.size(); ++i) {
    const std::string& oblika = content.besede[i].oblika;
    BYTE k[LN_NAJDALJSA_BESEDA];
    const int n = oblika.size() > LN_NAJDALJSA_BESEDA ? -1 : PretvoriVKode(oblika.c_str(), k, sizeof k);
    // A form the trie cannot hold is refused by the writer; here it stays alone.
    groups[n < 0 ? "\x01" + oblika : std::string(reinterpret_cast<const char*>(k), static_cast<std::size_t>(n))]
        .push_back(i);
  }

  for (const auto& group : groups) {
    const std::vector<std::size_t>& members = group.second;
    std::vector<T_ZLZANALIZA> a;
    for (std::size_t m : members) {
      for (T_ZLZANALIZA& x : content.besede[m].analize) a.push_back(std::move(x));
    }
    // Gives the list back to the forms, each taking as many as it had.
    auto give_back = [&]() {
      std::size_t at = 0;
      for (std::size_t m : members) {
        std::vector<T_ZLZANALIZA>& own = content.besede[m].analize;
        for (T_ZLZANALIZA& x : own) x = std::move(a[at++]);
      }
    };
    if (a.size() < 2) {
      give_back();
      continue;
    }
    const T_ZLZBESEDA& word = content.besede[members.front()];
    std::vector<Tag19> tags;
    std::vector<std::string> lemmas;
    for (const T_ZLZANALIZA& x : a) {
      tags.push_back(Tag19::FromText(x.oznaka));
      lemmas.push_back(x.geslo >= 0 && static_cast<std::size_t>(x.geslo) < content.gesla.size()
                           ? content.gesla[static_cast<std::size_t>(x.geslo)].besedilo
                           : std::string());
    }
    const std::string key = TrieKey(word.oblika);
    const auto line = lines.find(key);
    // Whether reading i should come before reading j: the form's line
    // first, then the first preference that tells them apart.
    auto before = [&](std::size_t i, std::size_t j, bool count) {
      if (line != lines.end()) {
        const std::size_t ri = FormRank(line->second, lemmas[i], tags[i]);
        const std::size_t rj = FormRank(line->second, lemmas[j], tags[j]);
        if (ri != rj) return ri < rj;
      }
      const bool li = learnt.count(lemmas[i]) != 0, lj = learnt.count(lemmas[j]) != 0;
      if (li != lj) return lj;
      for (std::size_t p = 0; p < order.preferences.size(); ++p) {
        const ReadingOrder::Preference& pref = order.preferences[p];
        const bool i_first = PatternFits(pref.first, tags[i]) && PatternFits(pref.then, tags[j]);
        const bool j_first = PatternFits(pref.first, tags[j]) && PatternFits(pref.then, tags[i]);
        if (i_first == j_first) continue;
        if (count && i_first) ++used[p];
        return i_first;
      }
      return false;
    };
    // Insertion: each reading moves up past those it should come before,
    // so readings no line tells apart keep the paradigm's order.
    std::vector<std::size_t> seq(a.size());
    for (std::size_t i = 0; i < seq.size(); ++i) seq[i] = i;
    bool moved = false;
    for (std::size_t k = 1; k < seq.size(); ++k) {
      std::size_t at = k;
      while (at > 0 && before(seq[at], seq[at - 1], true)) {
        std::swap(seq[at], seq[at - 1]);
        --at;
        moved = true;
      }
    }
    if (line != lines.end()) {
      for (const auto& [lemma, tag] : line->second) {
        for (std::size_t i = 0; i < a.size(); ++i) {
          if (lemmas[i] == lemma && tags[i] == tag) ++found[key + "\x1f" + lemma + tag.text()];
        }
      }
    }
    if (moved) {
      std::vector<T_ZLZANALIZA> sorted;
      sorted.reserve(a.size());
      for (std::size_t i : seq) sorted.push_back(std::move(a[i]));
      a = std::move(sorted);
      report.Count("forms whose readings were reordered");
    }
    give_back();
  }

  for (std::size_t p = 0; p < order.preferences.size(); ++p) {
    if (used[p] == 0) {
      report.notes.push_back(order.preferences[p].where + ": the preference moves no reading");
    }
  }
  for (const auto& [form, readings] : order.forms) {
    const auto f = EntityText(form);
    for (const ReadingOrder::FormReading& r : readings) {
      const auto l = EntityText(r.lemma);
      if (!f || !l || !found.count(TrieKey(*f) + "\x1f" + *l + r.tag.text())) {
        report.notes.push_back(order.form_where.at(form) + ": \"" + form + "\" has no reading " +
                               r.lemma + " " + r.tag.text());
      }
    }
  }
}

}  // namespace lexcompile
