#include "tools/lexicon/lexicon_content.h"

#include <map>
#include <set>

#include "language/lexicon/lexicon_format.h"
#include "tools/lexicon/entity_text.h"
#include "tools/lexicon/utf8_text.h"

namespace lexcompile {
namespace {

constexpr std::size_t kLongestText = 255;

// Entity text of a UTF-8 text, remembered: forms repeat across entries.
class EntityCache {
 public:
  const std::string* Get(const std::string& utf8) {
    auto it = cache_.find(utf8);
    if (it == cache_.end()) {
      const auto text = EntityText(utf8);
      it = cache_
               .emplace(utf8,
                        text ? std::make_pair(true, *text) : std::make_pair(false, std::string()))
               .first;
    }
    return it->second.first ? &it->second.second : nullptr;
  }

 private:
  std::unordered_map<std::string, std::pair<bool, std::string>> cache_;
};

bool FitsWordTrie(const std::string& form) {
  if (form.empty() || form.size() > LN_NAJDALJSA_BESEDA) return false;
  BYTE codes[LN_NAJDALJSA_BESEDA];
  return PretvoriVKode(form.c_str(), codes, sizeof codes) > 0;
}

}  // namespace

std::string EntryText(const std::string& form, const Pronunciations& pronunciations) {
  const auto it = pronunciations.find(form);
  if (it == pronunciations.end()) return "";
  // An accented form without a notation (learnt, not pronounced): the text
  // holds the written form alone and the engine's letter rules read it.
  if (it->second.phonetic.empty() && it->second.accented.empty()) return "";
  const auto written = EntityText(it->second.accented.empty() ? form : it->second.accented);
  const auto phonetic = EntityText(it->second.phonetic);
  if (!written || !phonetic || phonetic->find('#') != std::string::npos) return "";
  std::string text = *phonetic + "#" + *written;
  return text.size() <= kLongestText ? text : "";
}

std::string DictionaryWord(const std::string& lemma) {
  for (std::size_t i = 0; i < lemma.size(); ++i) {
    const char next = i + 1 < lemma.size() ? lemma[i + 1] : 0;
    if (lemma[i] == '/' || (lemma[i] == ' ' && (next == '(' || next == '{')) ||
        (lemma[i] == '\'' && next >= '0' && next <= '9')) {
      return lemma.substr(0, i);
    }
  }
  return lemma;
}

BYTE EntryClass(const std::string& lemma) {
  const std::u32string word = lexsource::DecodeUtf8(DictionaryWord(lemma));
  std::size_t letters = 0, capitals = 0;
  for (char32_t c : word) {
    if (!lexsource::IsLatinLetter(c)) continue;
    ++letters;
    if (lexsource::IsUpperLatin(c)) ++capitals;
  }
  if (letters == 0 || word.empty() || !lexsource::IsUpperLatin(word[0])) return 0;
  return letters >= 2 && capitals == letters ? 2 : 1;
}

T_ZLZVSEBINA MakeContent(const Lexicon& lexicon, const Pronunciations& pronunciations,
                         CompileReport& report) {
  T_ZLZVSEBINA v;
  // The sentence analyser compares feature and record references with the
  // header values; this lexicon has neither, so every one is "none".
  v.vrednostiGlave.assign(LN_NAJVEC_VREDNOSTI_GLAVE, 0);
  EntityCache entity;
  std::unordered_map<std::string, int> text_index;    // entity text → index
  std::unordered_map<std::string, int> text_of_form;  // UTF-8 form → index, -1 none
  std::unordered_map<std::string, std::size_t> word_index;
  // An analysis is (word, entry, tag); entries come one at a time, so the
  // analyses already given are kept for the current entry only.
  std::set<std::pair<std::size_t, std::string>> analysed;

  auto TextOf = [&](const std::string& form) {
    auto it = text_of_form.find(form);
    if (it != text_of_form.end()) return it->second;
    int index = -1;
    const std::string text = EntryText(form, pronunciations);
    if (!text.empty()) {
      auto [t, added] = text_index.emplace(text, static_cast<int>(v.besedila.size()));
      if (added) v.besedila.push_back(text);
      index = t->second;
    }
    text_of_form.emplace(form, index);
    return index;
  };

  for (const LexiconEntry& e : lexicon.entries) {
    const std::string* lemma = entity.Get(e.lemma);
    if (!lemma || lemma->empty() || lemma->size() > kLongestText) {
      report.problems.push_back("the lemma \"" + e.lemma + "\" cannot be written");
      continue;
    }
    const int index = static_cast<int>(v.gesla.size());
    analysed.clear();
    T_ZLZGESLO g;
    g.besedilo = *lemma;
    g.razred = EntryClass(e.lemma);
    g.paradigma = index;
    v.gesla.push_back(std::move(g));

    // The preferred form of each tag, whose text an abbreviation of the tag
    // takes: the phoneme program would only spell the abbreviation.
    std::map<lexsource::Tag19, const std::string*> preferred;
    for (const FormTag& f : e.forms) preferred.emplace(f.tag, &f.form);

    T_ZLZPARADIGMA p;
    p.vrsta = LN_PARADIGMA_TABELA;
    p.lema = DictionaryWord(*lemma);
    std::string previous = p.lema;
    bool first = true;
    for (const FormTag& f : e.forms) {
      const std::string* form = entity.Get(f.form);
      if (!form || form->empty()) {
        report.Count("forms with a character the library cannot write (left out)");
        continue;
      }
      const std::string tag = f.tag.text();
      // Neighbours of one form share a group; the table's order stays.
      if (!first && *form == previous && p.oblike.back().oznake.size() < 255) {
        p.oblike.back().oznake.push_back(tag);
      } else {
        std::size_t keep = 0;
        while (keep < previous.size() && keep < form->size() && keep < 255 &&
               previous[keep] == (*form)[keep]) {
          ++keep;
        }
        p.oblike.push_back({static_cast<BYTE>(keep), form->substr(keep), {tag}});
        previous = *form;
        first = false;
      }
      if (!FitsWordTrie(*form)) {
        report.Count("forms outside the word trie's alphabet (kept in paradigms only)");
        continue;
      }
      const std::string& spoken = IsAbbreviation(f.form) ? *preferred.at(f.tag) : f.form;
      const int text = IsAbbreviation(spoken) ? -1 : TextOf(spoken);
      auto [w, added] = word_index.emplace(*form, v.besede.size());
      if (added) v.besede.push_back({*form, {}});
      if (analysed.insert({w->second, tag}).second) {
        v.besede[w->second].analize.push_back({index, tag, text, {}});
        if (text < 0) report.Count("analyses without an entry text");
      }
    }
    v.paradigme.push_back(std::move(p));
    v.leme.push_back({e.category, v.paradigme.back().lema, index});
  }
  report.Count("forms in the word trie", v.besede.size());
  report.Count("texts", v.besedila.size());
  return v;
}

void WriteContractionRows(std::ostream& out, const std::vector<lexsource::ContractionRow>& rows,
                          const Pronunciations& pronunciations) {
  auto quoted = [](const std::string& utf8) {
    const auto text = EntityText(utf8);
    std::string q = "\"";
    for (char c : text ? *text : std::string()) {
      if (c == '"' || c == '\\') q.push_back('\\');
      q.push_back(c);
    }
    return q + "\"";
  };
  for (const lexsource::ContractionRow& r : rows) {
    const std::u32string form = lexsource::DecodeUtf8(r.form);
    // The preposition ends where the form leaves its first part ("skoz|enj"),
    // "v" joining with "a" ("va|nj").
    std::size_t boundary = 0;
    if (r.parts.size() > 1) {
      const std::u32string first = lexsource::DecodeUtf8(r.parts[0].word);
      while (boundary < form.size() && boundary < first.size() &&
             form[boundary] == first[boundary]) {
        ++boundary;
      }
      if (first == U"v" && form.size() > 2 && form[1] == U'a') boundary = 2;
    }
    std::string phonetic, written = r.form;
    if (const auto it = pronunciations.find(r.form); it != pronunciations.end()) {
      phonetic = it->second.phonetic;
      if (!it->second.accented.empty()) written = it->second.accented;
    }
    std::u32string marked = lexsource::DecodeUtf8(written);
    if (boundary > 0 && boundary < marked.size()) marked.insert(boundary, 1, U'|');
    out << "{0, " << quoted(r.form) << ", " << quoted(r.form) << ", \"" << r.tag.text() << "\", "
        << quoted(phonetic + "#" + lexsource::EncodeUtf8(marked)) << ", 0, {";
    for (std::size_t i = 0; i < r.parts.size() && i < 2; ++i)
      out << (i ? ", " : "") << quoted(r.parts[i].word);
    out << "}, {";
    for (std::size_t i = 0; i < r.parts.size() && i < 2; ++i) {
      out << (i ? ", " : "") << "\"" << r.parts[i].tag.text() << "\"";
    }
    out << "}},\n";
  }
}

}  // namespace lexcompile
