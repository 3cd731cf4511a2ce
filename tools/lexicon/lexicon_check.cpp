/*
 * Builds the lists of lexicon keys to check and checks them against a compiled lexicon loaded
 * through the language library. ExpandKeys turns "[...]" letter choices into single keys, and
 * NumeralKeys and AbbreviationKeys derive keys from the hand data. CheckLexicon then loads the
 * library's process-wide data, opens the lexicon and looks up every key, its form, its expected
 * text and its reverse look-up. After that it checks each distinct contraction part, adds every
 * failure as one line of missing, and releases the library data on both the load-failure and
 * finished paths.
 */
#include "tools/lexicon/lexicon_check.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "language/common/analysis_record.h"
#include "language/lexicon/lexicon.h"
#include "language/lexicon/lexicon_load.h"
#include "platform/file_problem.h"
#include "platform/lexicon_file_problem.h"
#include "platform/utf8.h"
#include "tools/lexicon/entity_text.h"
#include "tools/lexicon/lexicon_build.h"

namespace lexcompile {
namespace {

// Letters for gender, number and case, the same sets TagBefore ranks at those positions.
constexpr char kGenders[] = "mzs";
constexpr char kNumbers[] = "edm";
constexpr char kCases[] = "irdtmo";

constexpr std::size_t kMostKeysOfOne = 1000;

// Replaces the first bracket at or after from with each of its letters and recurses past the
// chosen letter. A bracket with no closing "]" leaves the key as it is, and "[]" yields no key at
// all.
void Expand(const KeyCheck& k, std::size_t from, std::vector<KeyCheck>& out) {
  const std::size_t open = k.key.find('[', from);
  if (open == std::string::npos) {
    out.push_back(k);
    return;
  }
  const std::size_t close = k.key.find(']', open);
  if (close == std::string::npos) {
    out.push_back(k);
    return;
  }
  for (std::size_t i = open + 1; i < close; ++i) {
    KeyCheck c = k;
    c.key = k.key.substr(0, open) + k.key[i] + k.key.substr(close + 1);
    Expand(c, open + 1, out);
  }
}

// Cuts or pads a tag to 19 characters with '-'. For example, "Dt" becomes "Dt" followed by 17
// dashes.
std::string Padded(const std::string& tag) {
  std::string t = tag.substr(0, 19);
  t.resize(19, '-');
  return t;
}

}  // namespace

std::vector<KeyCheck> ExpandKeys(const std::vector<KeyCheck>& keys) {
  std::vector<KeyCheck> out;
  for (const KeyCheck& k : keys) {
    // A key stands for a handful of tags, never for an exploding number.
    std::size_t many = 1;
    // Only brackets after the '+' are counted, and a key without '+' is neither counted nor
    // expanded. "[ed][mzs]" stands for 2 × 3 = 6 keys, and an empty bracket counts as 1.
    for (std::size_t open = k.key.find('[', k.key.find('+')); open != std::string::npos;
         open = k.key.find('[', open + 1)) {
      const std::size_t close = k.key.find(']', open);
      if (close == std::string::npos) break;
      many *= std::max<std::size_t>(1, close - open - 1);
      if (many > kMostKeysOfOne)
        throw DataError(k.where + ": \"" + k.key + "\" stands for too many keys");
    }
    Expand(k, k.key.find('+'), out);
  }
  return out;
}

std::vector<KeyCheck> NumeralKeys(const HandData& hand) {
  std::vector<KeyCheck> out;
  auto add = [&](const std::string& lemma, const std::string& tag) {
    out.push_back({lemma + "+" + tag, "", "numerals"});
  };
  std::set<std::string> done;
  for (const HandEntry& e : hand.entries) {
    const auto value = NumeralValue(e.lemma);
    // Lemmas with no numeral value are skipped, and a lemma given by several hand entries is
    // handled once.
    if (!value || !done.insert(e.lemma).second) continue;
    bool cardinal = false, ordinal = false;
    for (const FormTag& f : e.forms) {
      cardinal = cardinal || (f.tag.category() == 'K' && f.tag.at(1) == 'g');
      ordinal = ordinal || (f.tag.category() == 'K' && f.tag.at(1) == 'v');
    }
    const std::uint64_t v = *value;
    if (cardinal) {
      // The number the words of a number put a cardinal in, and the number
      // of its noun after an address prefix.
      const char n = v == 2 ? 'd' : (v == 3 || v == 4) ? 'm' : 'e';
      const char noun = v == 1 ? 'e' : v == 2 ? 'd' : 'm';
      for (char g : std::string(kGenders)) {
        for (char c : std::string(kCases)) add(e.lemma, std::string("Kg") + g + n + c + "b");
        // The same gender with number left as '-' and case 'i'.
        add(e.lemma, std::string("Kg") + g + "-ib");
        // A numerator asks for "e"; only the cardinals whose nominative is
        // singular have such a form.
        if (n == 'e') add(e.lemma, std::string("Kg") + g + "eib----mr");
      }
      add(e.lemma, "Kgz-ib");
      add(e.lemma, "Kgs-ibd--n");
      add(e.lemma, std::string("Kgmerb----") + noun + "r");
      // Only the round hundreds from 100 to 900 get this extra tag.
      if (v >= 100 && v <= 900 && v % 100 == 0) add(e.lemma, "Kgmetb");
    }
    if (ordinal) {
      for (char g : std::string(kGenders)) {
        for (char n : std::string(kNumbers)) {
          for (char c : std::string(kCases)) add(e.lemma, std::string("Kv") + g + n + c + "b");
        }
      }
      add(e.lemma, "Kvmerbd--nei");
    }
  }
  return out;
}

std::vector<KeyCheck> AbbreviationKeys(const HandData& hand) {
  std::vector<KeyCheck> out;
  for (const HandEntry& e : hand.entries) {
    std::map<lexsource::Tag19, std::string> first;
    // emplace keeps the first form written for each tag, so an abbreviation written first for its
    // tag is expected to give itself.
    for (const FormTag& f : e.forms) first.emplace(f.tag, f.form);
    for (const FormTag& f : e.forms) {
      if (IsAbbreviation(f.form))
        out.push_back({e.lemma + "+" + f.tag.text(), first.at(f.tag), e.where, f.form});
    }
  }
  return out;
}

std::string LexiconLoadFailure(const std::string& dir) {
  const std::string file = dir + "LYSLSL.ZLZ";
  // LnZakajZbirkaNi gives the reason in words, or an empty string when it names none.
  const std::string problem = LnZakajZbirkaNi(file);
  return "the library cannot load " + file + ", which " +
         (problem.empty() ? "is cut, damaged or not a lexicon of this version" : problem);
}

CheckResult CheckLexicon(const std::filesystem::path& folder, const std::vector<KeyCheck>& keys,
                         const std::vector<lexsource::ContractionRow>* contractions) {
  CheckResult result;
  std::string dir = folder.string();
  if (dir.empty() || dir.back() != '/') dir += '/';
  // These UTF-16 strings must stay alive as long as settings, because settings holds only their
  // c_str() pointers.
  const std::u16string base = plat::Utf16FromUtf8(dir);
  const std::u16string data = plat::Utf16FromUtf8(dir + "Podatki/");
  T_ZJTNASTAVITVE settings;
  std::memset(&settings, 0, sizeof settings);
  settings.velikost = ZJT_VELIKOST_NASTAVITEV;
  settings.osnovnaMapa = base.c_str();
  settings.podatkovnaMapa = data.c_str();
  settings.podatkovnaMapa2 = data.c_str();
  settings.predhodnoNalozi = 1;
  // On a failed load the library data are released at once and the result returns with loaded
  // still false.
  if (ZJTNaloziPodatke(&settings) != 0) {
    SprostiSlovarje();
    result.missing.push_back(LexiconLoadFailure(dir));
    return result;
  }
  // 256 zeroed analysis slots, reused by every look-up and cleaned with PocistiAnalizo once all
  // checks are done.
  std::vector<T_LNANALIZABESEDE> analyses(256);
  std::memset(static_cast<void*>(analyses.data()), 0, analyses.size() * sizeof analyses[0]);
  {
    // Scoped, so the lexicon object is destroyed before SprostiSlovarje releases the data.
    LnZbirka2SLSL lexicon(&settings);
    if (lexicon.Stanje() != 0) {
      result.missing.push_back("the lexicon of " + dir + " is in state " +
                               std::to_string(lexicon.Stanje()));
    } else {
      result.loaded = true;
      for (const KeyCheck& k : keys) {
        ++result.keys;
        const auto text = EntityText(k.key);
        DWORD entry = 0, tag = 0;
        if (!text || lexicon.PoisciLemoOznako(text->c_str(), &entry, &tag) != 0) {
          result.missing.push_back(k.key + ": not found (" + k.where + ")");
          continue;
        }
        // A key with '*' after the '+' is checked only for being found, not for its form.
        if (k.key.find('*', k.key.find('+')) != std::string::npos) continue;
        // The tag text found for the key is used as the pattern that asks the entry's paradigm for
        // its form.
        const char* pattern_text = lexicon.DajOznako(tag);
        const std::string pattern = pattern_text ? pattern_text : "";
        DWORD form_tag = 0;
        const char* form =
            lexicon.DajObliko(lexicon.DajParadigmoGesla(entry), pattern.c_str(), &form_tag);
        if (!form || !*form) {
          result.missing.push_back(k.key + ": no form for " + pattern + " (" + k.where + ")");
          continue;
        }
        if (!k.expected.empty()) {
          const auto expected = EntityText(k.expected);
          // Both sides are compared in the library's entity text, and the message shows the form
          // back in UTF-8.
          if (!expected || *expected != form) {
            result.missing.push_back(k.key + ": gives \"" + Utf8FromEntityText(form) +
                                     "\", not \"" + k.expected + "\" (" + k.where + ")");
          }
        }
        if (!k.lookup.empty()) {
          const auto word = EntityText(k.lookup);
          const std::int32_t n =
              word ? lexicon.PoisciBesedo(word->c_str(), analyses.data(), analyses.size(), 1) : 0;
          bool found = false;
          for (std::int32_t i = 0; i < n && !found; ++i) {
            const T_LNANALIZABESEDE& a = analyses[static_cast<std::size_t>(i)];
            const char* t = lexicon.DajOznako(a.oznaka);
            // A match needs the same entry and the exact tag text, not just the same word.
            found = a.geslo == entry && t && pattern == t;
          }
          if (!found) {
            result.missing.push_back("\"" + k.lookup + "\" is not found as " + k.key + " (" +
                                     k.where + ")");
          }
        }
      }

      std::vector<std::pair<std::string, std::string>> parts;
      if (contractions) {
        for (const lexsource::ContractionRow& r : *contractions) {
          for (const lexsource::ContractionPart& p : r.parts) {
            const auto word = EntityText(p.word);
            // A word that EntityText cannot convert is looked up as written.
            parts.emplace_back(word ? *word : p.word, p.tag.text());
          }
        }
      } else {
        for (std::size_t r = 0; r < LN_STEVILO_SKRCENK; ++r) {
          const T_LNSKRCENKAVRSTA& row = LnSkrcenke[r];
          // Rows with jezik 0 only, each giving up to two lemma and tag parts, with the tags
          // padded to 19 characters.
          if (row.jezik != 0) continue;
          for (int d = 0; d < 2; ++d) {
            if (row.leme[d] && row.oznake[d])
              parts.emplace_back(row.leme[d], Padded(row.oznake[d]));
          }
        }
      }
      std::set<std::pair<std::string, std::string>> asked;
      for (const auto& [word, tag] : parts) {
        // Each distinct word and tag pair is looked up once and counted in contraction_parts.
        if (!asked.insert({word, tag}).second) continue;
        ++result.contraction_parts;
        const std::int32_t n =
            lexicon.PoisciBesedo(word.c_str(), analyses.data(), analyses.size(), 1);
        bool found = false;
        for (std::int32_t i = 0; i < n; ++i) {
          const char* t = lexicon.DajOznako(analyses[static_cast<std::size_t>(i)].oznaka);
          found = found || (t && tag == t);
        }
        if (!found) {
          result.missing.push_back("contraction part \"" + Utf8FromEntityText(word) +
                                   "\" has no analysis with the exact tag " + tag);
        }
      }
      for (T_LNANALIZABESEDE& a : analyses) PocistiAnalizo(a);
    }
  }
  // Reached after both a bad lexicon state and a finished check.
  SprostiSlovarje();
  return result;
}

}  // namespace lexcompile
