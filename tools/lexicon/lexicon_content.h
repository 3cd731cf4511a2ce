// The merged lexicon as the writer's content: entry and paradigm per entry,
// the lemma trie's keys, the word trie's forms with their analyses and the
// texts "pronunciation#written form", all in the library's entity text.
#pragma once

#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <unordered_map>

#include "language/lexicon/lexicon_writer.h"
#include "tools/lexicon/hand_data.h"
#include "tools/lexicon/lexicon_build.h"
#include "tools/lexicon/tsv_files.h"

namespace lexcompile {

using Pronunciations = std::unordered_map<std::string, lexsource::PronunciationRow>;

// A form's pronunciation as one entry's reading where it differs from the
// form's own (the noun "obvestíl", the participle "obvéstil"): the engine
// takes the text of the analysis the tagger chose. Keyed by ReadingKey.
using ReadingPronunciations = std::unordered_map<std::string, lexsource::PronunciationRow>;
std::string ReadingKey(const std::string& lemma, char category, const std::string& form);

// The hand data's accent corrections put into the pronunciations: first
// the suffix classes over the entries, then the single forms, which win.
// Each changed form gets the new accented form and the program's notation
// with the stress moved (none when it cannot be moved). Counts go to the
// report. With `readings`, a form the stress data stresses otherwise for
// another of its lemmas keeps that lemma's stress as its reading's own,
// unless a single accent, sound or say line names the form. Last, the
// fleeting e (SayFleetingEs).
void CorrectAccents(const HandData& hand, const std::vector<LexiconEntry>& entries,
                    Pronunciations& pronunciations, CompileReport& report,
                    ReadingPronunciations* readings = nullptr);

// The stress data (stress_data.h) put into the pronunciations: every form
// of a lemma with a line, a suffix class, an adjective behind an adverb or
// one syllable gets its accented form and the notation restressed. For a
// form of several lemmas the stronger source wins (own line, suffix,
// adjective, monosyllable), and among equals the first line or entry; with
// `readings`, each other lemma that stresses the form otherwise gets its
// own accented form and notation there.
void ApplyStressData(const HandData& hand, const std::vector<LexiconEntry>& entries,
                     Pronunciations& pronunciations, CompileReport& report,
                     ReadingPronunciations* readings = nullptr);

// Sounds the phoneme program gets wrong by rule, mended in the
// pronunciations: compound numerals of 21 to 99 said as their unit
// (unstressed), "in" and the tens word's form; no schwa between a first
// "ml" or "mn". (The fleeting e comes after every stress: SayFleetingEs.)
void MendNotations(const HandData& hand, const std::vector<LexiconEntry>& entries,
                   Pronunciations& pronunciations, CompileReport& report);

// The fleeting e said as a schwa, by what the lexicon's forms show: the
// e before a noun's or adjective's final consonants that its genitive drops
// ("pes" psa, "dober" dobrega), before the end of a masculine l-participle
// that its feminine drops ("tekel" tekla, "šel" šla), and the e a genitive
// plural puts into the nominative's stem ("jeklo" jekel, "pismo" pisem),
// which is also unstressed ("jékel"). A form that two lemmas write apart
// ("sedel" of sesti and of sedeti, "tabel" of tabla and of tabela) keeps
// its sounds and gets the schwa in the readings of the lemmas with the
// fleeting e. The forms of `said` (whole pronunciations of the hand data)
// stay as they are.
void SayFleetingEs(const std::vector<LexiconEntry>& entries, const std::set<std::string>& said,
                   Pronunciations& pronunciations, CompileReport& report,
                   ReadingPronunciations* readings = nullptr);

// Whether the genitive drops the e before the lemma's final consonants
// ("pes" "psa", "pesem" "pesmi", "ogenj" "ognja": true; "hotel" "hotela":
// false); nothing when the lemma does not end in e and one or two
// consonants.
std::optional<bool> DropsItsE(const std::string& lemma, const std::string& genitive);

// The notation's last vowel, an e, said as a schwa ("p "E s" → "p "@ s"),
// and where it is stressed the accented form's e the stressed schwa
// (U+E000); false when the last vowel is no e.
bool FleetingESchwa(lexsource::PronunciationRow& row);

// The entry text "phonetic#written" of a form: its notation, "#" and its
// accented form (the form itself when the stress could not be placed), in
// entity text; "" when the form has no notation or the text would not fit.
std::string EntryText(const std::string& form, const Pronunciations& pronunciations);
std::string EntryText(const lexsource::PronunciationRow& row);

// The word a lemma text is found by ("zavit/5zaviti" → "zavit", "nazaj (a)"
// → "nazaj", "pet'5" → "pet"): the paradigm's lemma and its lemma-trie key.
std::string DictionaryWord(const std::string& lemma);

// The entry class: 1 written with a capital initial, 2 in capitals, else 0.
BYTE EntryClass(const std::string& lemma);

// Tags go without their trailing "-" (the writer pads them again).
// Forms that cannot be stored (a character without an entity name, a
// word trie character outside its alphabet, more than 100 bytes) are left
// out and counted; entries whose lemma cannot be written are problems. An
// abbreviation's analyses get the text of the preferred form of their entry
// and tag ("dr." Somer that of "doktorja"), never one of their own. An
// analysis whose entry has a reading of its own for the form in `readings`
// gets that reading's text.
T_ZLZVSEBINA MakeContent(const Lexicon& lexicon, const Pronunciations& pronunciations,
                         CompileReport& report, const ReadingPronunciations* readings = nullptr);

// The contraction rows as lines of the program's contraction table (its
// Slovene part): the whole form is its own lemma, its entry text the
// pronunciation and the accented form with "|" where the preposition ends.
void WriteContractionRows(std::ostream& out, const std::vector<lexsource::ContractionRow>& rows,
                          const Pronunciations& pronunciations);

}  // namespace lexcompile
