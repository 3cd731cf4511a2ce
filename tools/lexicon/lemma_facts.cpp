/*
 * Collects facts about lemmas and paradigms from a first pass over all analyses, for the mapping
 * of each single analysis to read later. Add skips readings with no parts or with a tail. It
 * records per-lemma facts in sets and maps keyed by the head lemma, and paradigm facts keyed by
 * ParadigmKey. The queries are const lookups that answer "", false, nullptr or '-' when nothing
 * was recorded, so every Add call has to come before them. The dictionary-form maps and the
 * adverb-to-lemma map keep the smallest text, so their content does not depend on the order of Add
 * calls.
 */
#include "tools/lexicon/lemma_facts.h"

#include <array>

namespace lexsource {
namespace {

// True only for the twenty gender, number, case and definiteness tags listed; ParadigmKey drops
// exactly these from a reading's last part.
bool IsInflectionTag(const std::string& tag) {
  static const std::array<const char*, 20> kTags{"m",   "ma",  "mi",  "f",   "nt",  "mf",  "mfn",
                                                 "sg",  "du",  "pl",  "sp",  "nom", "gen", "dat",
                                                 "acc", "loc", "ins", "voc", "def", "ind"};
  for (const char* t : kTags) {
    if (tag == t) return true;
  }
  return false;
}

// Animate ("ma") and inanimate ("mi") masculine count as masculine too.
bool Masculine(const ReadingPart& p) { return p.Has("m") || p.Has("ma") || p.Has("mi"); }

// Keeps the smaller text so that the result does not depend on input order.
void KeepSmaller(std::map<std::string, std::string>& map, const std::string& key,
                 const std::string& value) {
  // emplace inserts only when the key is new. Otherwise the smaller value wins: adding "b" then
  // "a" gives "a", and adding "a" then "b" also gives "a".
  auto [it, added] = map.emplace(key, value);
  if (!added && value < it->second) it->second = value;
}

}  // namespace

// Example: parts {"Ana", {np, f}} and {"in", {adj, m, sg, nom}} give "Ana<np><f>+in<adj>", and a
// one-part {"dober", {adj, m, sg, nom}} gives "dober<adj>".
std::string ParadigmKey(const Reading& reading) {
  std::string key;
  for (std::size_t i = 0; i < reading.parts.size(); ++i) {
    if (i > 0) key += '+';
    key += reading.parts[i].lemma;
    for (const std::string& tag : reading.parts[i].tags) {
      // A derived word's base keeps its own gender: "Ana" and "Anin" differ
      // from a masculine base only by the base.
      if (i + 1 < reading.parts.size() || !IsInflectionTag(tag)) key += "<" + tag + ">";
    }
  }
  return key;
}

void LemmaFacts::Add(const Reading& reading) {
  if (reading.parts.empty() || !reading.tail.empty()) return;
  const ReadingPart& head = reading.parts.front();
  const ReadingPart& last = reading.parts.back();
  const std::string& lemma = head.lemma;
  const std::string paradigm = ParadigmKey(reading);

  // Only one-part verb readings count, and a lemma can collect both aspects.
  if (reading.parts.size() == 1 && head.Has("vblex")) {
    if (head.Has("perf")) aspects_[lemma].insert("perf");
    if (head.Has("imperf")) aspects_[lemma].insert("imperf");
  }
  if (reading.parts.size() == 1 && head.Has("adj")) {
    if (head.Has("comp") || head.Has("sup")) comparing_.insert(lemma);
    // Definite elative forms do not mark the lemma as having definite forms.
    if (head.Has("def") && !head.Has("ela")) definite_.insert(lemma);
    if (head.Has("ma") || head.Has("mi")) animate_.insert(lemma);
  }
  // All masculine nominative forms of a non-ordinal, non-collective numeral are kept, so a lemma
  // can have several.
  if (reading.parts.size() == 1 && head.Has("num") && !head.Has("ord") && !head.Has("coll") &&
      Masculine(head) && head.Has("nom")) {
    cardinal_nominatives_[lemma].insert(reading.form);
  }
  // Unlike the cardinal set, ordinals and collectives count here too.
  if (reading.parts.size() == 1 && head.Has("num") && (head.Has("nom") || head.Has("gen"))) {
    inflected_numerals_.insert(lemma);
  }

  // Forms that name and tell apart the paradigms of adjective-like words.
  if (Masculine(last) && last.Has("sg")) {
    // The last part decides, so the forms of a multi-part derived word are filed under its own
    // paradigm key; an indefinite nominative goes to one map and a definite one to the other.
    if (last.Has("nom")) {
      nominatives_[paradigm].insert(reading.form);
      if (last.Has("def")) {
        KeepSmaller(definite_dictionary_, paradigm, reading.form);
      } else {
        KeepSmaller(dictionary_forms_, paradigm, reading.form);
      }
    }
    // Together with the nominatives, AccusativeAnimacy reads these.
    if (last.Has("gen")) genitives_[paradigm].insert(reading.form);
  }

  // The neuter singular nominative of a positive adjective serves as the adverb form; an elative
  // one is stored with its paradigm and resolved later.
  if (reading.parts.size() == 1 && head.Has("adj") && head.Has("nt") && head.Has("sg") &&
      head.Has("nom") && !head.Has("comp") && !head.Has("sup")) {
    if (head.Has("ela")) {
      // emplace keeps the first paradigm seen for a form.
      elative_adverb_adjectives_.emplace(reading.form, paradigm);
    } else {
      KeepSmaller(adverb_adjectives_, reading.form, lemma);
    }
  }
}

bool LemmaFacts::VerbHasAspect(const std::string& lemma, const std::string& aspect) const {
  const auto it = aspects_.find(lemma);
  return it != aspects_.end() && it->second.count(aspect) > 0;
}

std::string LemmaFacts::DictionaryForm(const std::string& paradigm) const {
  // The indefinite form wins when the paradigm has both.
  if (const auto it = dictionary_forms_.find(paradigm); it != dictionary_forms_.end()) {
    return it->second;
  }
  if (const auto it = definite_dictionary_.find(paradigm); it != definite_dictionary_.end()) {
    return it->second;
  }
  return "";
}

std::string LemmaFacts::AdjectiveOfAdverb(const std::string& adverb) const {
  if (const auto it = adverb_adjectives_.find(adverb); it != adverb_adjectives_.end()) {
    return it->second;
  }
  // An elative adverb ("prelepo") belongs to the elative's own lemma.
  if (const auto it = elative_adverb_adjectives_.find(adverb);
      it != elative_adverb_adjectives_.end()) {
    // The result is "" when the elative's paradigm has no masculine singular nominative.
    return DictionaryForm(it->second);
  }
  return "";
}

const std::set<std::string>* LemmaFacts::CardinalNominatives(const std::string& lemma) const {
  const auto it = cardinal_nominatives_.find(lemma);
  // The pointer points into the member map and is valid only while this object lives and no Add
  // changes that map.
  return it == cardinal_nominatives_.end() ? nullptr : &it->second;
}

char LemmaFacts::AccusativeAnimacy(const std::string& paradigm, const std::string& form) const {
  const bool nominative = IsNominativeForm(paradigm, form);
  const auto g = genitives_.find(paradigm);
  const bool genitive = g != genitives_.end() && g->second.count(form) > 0;
  // Example: a form found among the genitives only gives 'd'; a form found in both sets or in
  // neither gives '-'.
  if (genitive && !nominative) return 'd';
  if (nominative && !genitive) return 'n';
  return '-';
}

bool LemmaFacts::IsNominativeForm(const std::string& paradigm, const std::string& form) const {
  const auto n = nominatives_.find(paradigm);
  return n != nominatives_.end() && n->second.count(form) > 0;
}

}  // namespace lexsource
