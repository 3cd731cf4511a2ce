// The sentence analyser's Slovene data, compiled into the lexicon: the
// multi-word patterns (data/lexicon/parser-patterns.txt) become the AN table
// of the compiled shipped dictionary, the verbs' government
// (data/lexicon/government.txt) the component lists of their entries.
// docs/lexicon-source.md describes both source formats, docs/parser.md what
// each pattern class and companion kind means to the parser.
//
//   JED 012--1------ s : So012            class, agreement, attributes : elements
//   dati: subj dat? acc                   a verb and its companions in order
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "language/lexicon/lexicon_writer.h"
#include "tools/lexicon/hand_data.h"
#include "tools/lexicon/lexicon_build.h"

namespace lexcompile {

// One element of a pattern.
struct PatternElement {
  enum class Kind : std::uint8_t { Template, Literal, Entry };
  Kind kind = Kind::Template;
  std::string lemma;     // Entry: UTF-8
  std::string text;      // Template: the tag template; Literal: the word (entity text)
};

struct PatternRow {
  std::string name;  // class + 12 agreement letters + attribute letters (at most 23)
  std::vector<PatternElement> elements;  // 1 to 5
  std::string where;                      // "file:line"
};

// Companion kinds of a government record, as the parser's entry check and
// clause scorer read them (docs/parser.md, "Slovene patterns and government
// data").
enum CompanionKind : std::uint8_t {
  kSubject = 1,          // the subject in the nominative, agreeing with the verb
  kNominative = 2,       // a nominative complement
  kGenitive = 3,
  kDative = 4,
  kAccusative = 5,
  kPrepositional = 6,    // a prepositional object: the companion's word is the preposition
  kReflexive = 8,        // "se": fills the accusative
  kReflexiveDative = 9,  // "si": fills the dative
  kInfinitive = 14,
  kSupine = 15,
  kThatClause = 18,      // a "da" clause
  kObjectComplement = 21,  // an adjective agreeing with the accusative object
};

struct Companion {
  CompanionKind kind = kSubject;
  bool optional = false;
  std::string word;  // UTF-8 lemma of the companion's word ("v (t)", "sebe"), "" none
};

struct GovernmentRow {
  std::string verb;  // UTF-8 lemma
  std::vector<Companion> companions;  // 0 (impersonal, no subject) to 9
  std::string where;
};

// The readers throw DataError naming the file and line of a malformed line.
std::vector<PatternRow> ReadPatterns(std::istream& in, const std::string& name);
std::vector<GovernmentRow> ReadGovernment(std::istream& in, const std::string& name);

// Puts both into the content made by MakeContent: the patterns as the
// compiled dictionary's AN table, each government row as its verb's
// component list (with the verb's own entry as the second value and the
// companions numbered from 1), and a feature record of its own on every
// analysis of a governed verb, which the parser asks for before it takes a
// government record. A lemma, word or tag the content lacks is a problem
// of the report (the compile fails).
void AddParserData(T_ZLZVSEBINA& content, const std::vector<PatternRow>& patterns,
                   const std::vector<GovernmentRow>& government, CompileReport& report);

}  // namespace lexcompile
