// The self-check of a compiled lexicon: it is opened through the language
// library's own load, as the system opens it, and every key the system
// looks up ("lemma+tag") must be found and give its form, every numeral key
// the number reader forms, and every part of the contraction table's
// Slovene rows must be a form with exactly its tag.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/lexicon/hand_data.h"
#include "tools/lexicon/word_list.h"

namespace lexcompile {

// "lemma+tag" keys with "[...]" letter choices expanded ("milijon+Som[ed]i"
// is "milijon+Somei" and "milijon+Somdi"), as given otherwise; throws
// DataError for a key that stands for more than a thousand.
std::vector<KeyCheck> ExpandKeys(const std::vector<KeyCheck>& keys);

// The keys the number reader and the speech side make for the numerals of
// the hand data: each cardinal in every gender and case as the number
// words ask for it, the tags the callers pass, each ordinal in every
// gender, number and case.
std::vector<KeyCheck> NumeralKeys(const HandData& hand);

// The keys of the hand data's abbreviations: the lemma and exact tag of
// each must give the full form written first for that tag, and the
// abbreviation's own look-up must give that entry and tag.
std::vector<KeyCheck> AbbreviationKeys(const HandData& hand);

struct CheckResult {
  bool loaded = false;
  std::size_t keys = 0, contraction_parts = 0;
  std::vector<std::string> missing;  // one line each; empty when all is well
};

// Loads "LYSLSL.ZLZ" of the folder (the library's load, preloaded) and asks
// it; the library's process-wide data are released again afterwards. The
// contraction rows are the program table's Slovene rows unless given.
CheckResult CheckLexicon(const std::filesystem::path& folder, const std::vector<KeyCheck>& keys,
                         const std::vector<lexsource::ContractionRow>* contractions = nullptr);

// Why the language library could not load the lexicon of a folder (its
// path ending in "/"), in words: "the library cannot load <file>" and what
// is wrong with the file.
std::string LexiconLoadFailure(const std::string& dir);

}  // namespace lexcompile
