// Scoring the analysis against the gold set: the reading the analysis
// chose for each word (its first), the readings it kept and the readings
// the lexicon offers, matched to the gold words by their place in the text.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "tools/accuracy/gold_set.h"

namespace accuracy {

// A token of the analysis: its span in the sentence's UTF-16 text.
struct AnalysedWord {
  std::size_t start = 0;
  std::size_t end = 0;
  std::vector<Reading> kept;     // the chosen reading first; empty for an unknown word
  std::vector<Reading> lexicon;  // every reading the lexicon has for the form
};

struct Counts {
  std::size_t words = 0;
  std::size_t lemma = 0;
  std::size_t category = 0;
  std::size_t tag = 0;
  std::size_t reading = 0;  // lemma and tag
  std::size_t offered = 0;  // the right reading among the lexicon's
  std::size_t kept = 0;     // the right reading among those the analysis kept
};

struct ErrorExample {
  std::string sentence;
  std::string form;
  Reading gold;
  Reading chosen;
};

struct Tally {
  Counts all;
  Counts known;                              // words the lexicon has
  std::map<char, Counts> by_category;        // by the gold's category letter
  std::map<std::string, std::size_t> kinds;  // errors by kind
  std::map<std::string, std::vector<ErrorExample>> examples;  // a few a kind
  // For the reading order: of two tag patterns (ReadingPattern) that a
  // word's lexicon readings show, how often each was the right one.
  std::map<std::pair<std::string, std::string>, std::pair<std::size_t, std::size_t>> pairs;
};

// The letters of a tag that tell a form's readings apart, the others "-":
// nouns gender, number, case ("S-met"); adjectives, numerals and pronouns
// their kind and gender, number, case ("P--met", "Zn-zet"); verbs form,
// tense, person, number ("G-psdm"); prepositions the case ("D--t"); others
// the category and kind ("Vp").
std::string ReadingPattern(const std::string& tag);

// Adds one sentence. `words` are the analysis's word tokens (punctuation
// left out) of `sentence.text` converted to UTF-16; a gold word with no
// token of exactly its span counts as wrong ("tokens differ").
void ScoreSentence(const GoldSentence& sentence, const std::vector<AnalysedWord>& words,
                   Tally* tally);

// The kind of a wrong choice: "unknown word" (no lexicon reading), "right
// reading not in the lexicon", "no reading kept", "S read as G" (category), "lemma" (same tag, other lemma),
// or the category and the attributes that differ, gold then chosen letter:
// "S case t>i", "P number/case m,t>e,r".
std::string ErrorKind(const Reading& gold, const Reading* chosen, bool known, bool offered);

double Percent(std::size_t part, std::size_t whole);

}  // namespace accuracy

namespace accuracy {

// The figures of one mode for the figures file: "modeN.lemma",
// "modeN.category", "modeN.tag", "modeN.known.lemma", "modeN.known.tag",
// "modeN.offered", "modeN.kept" (percentages of the scored words).
std::map<std::string, double> Figures(const Tally& tally, unsigned mode);

// The recorded figures that `current` falls more than `points` below, as
// "NAME: RECORDED -> CURRENT" lines; a recorded figure missing from
// `current` is listed too.
std::vector<std::string> Drops(const std::map<std::string, double>& recorded,
                               const std::map<std::string, double>& current, double points);

}  // namespace accuracy
