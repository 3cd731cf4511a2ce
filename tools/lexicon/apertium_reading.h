// One analysis of the Slovene analyser: "lemma<tag><tag>…", several of them
// joined by "+" for derived and contracted words, and an optional invariable
// tail after "#" for multi-word lemmas ("davek<n>…# na dohodek").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lexsource {

struct ReadingPart {
  std::string lemma;
  std::vector<std::string> tags;  // without the angle brackets

  bool Has(std::string_view tag) const;
  friend bool operator==(const ReadingPart&, const ReadingPart&) = default;
};

struct Reading {
  std::string form;
  std::vector<ReadingPart> parts;
  std::string tail;  // the text after "#", without it

  // The tags of every part as "<n><mi><sg><nom>", parts joined by "+": the
  // key under which unmapped analyses are counted.
  std::string TagSequence() const;
};

// Null when the text is not of that shape (an unclosed "<", an empty tag, a
// part without tags, "#" anywhere but after the first part's tags).
std::optional<Reading> ParseReading(std::string_view form, std::string_view analysis);

}  // namespace lexsource
