// Builds a tagged text-data container from a compact description, so that
// the parser's tests need neither the tokenizer nor the tagger.
//
// One token a line: its text (entity form, no blanks), then its readings,
// separated by blanks. A reading is
//
//     [*][!][~]lemma+tag[=id][{v,v,...}][^span]
//
// "*" makes it the token's chosen analysis (else the first is), "!" marks
// it rejected and "~" compatible; "_" in the lemma stands for a blank; the
// entry id (hexadecimal) defaults to the lexicon's entry of the lemma in the
// tag's category; the extra values are hexadecimal; the span defaults to 1.
// A token without readings whose characters are all punctuation marks is a
// punctuation token; any other is a word the lexicon does not know.
//
// A line "==" ends a sentence, "--" a clause within it (the tokenizer's
// container has one clause a sentence, so "--" makes a sentence that holds
// several). Blank lines and lines beginning with "#" are skipped.
//
// The 8-bit text is the tokens joined by single blanks; token starts and
// lengths are in bytes of it.
#pragma once

#include <string>
#include <string_view>

#include "language/common/text_data.h"
#include "test_lexicon.h"

// True when the description was read; else `napaka` says why.
bool SestaviOznacenoBesedilo(LnTestnaZbirka& zbirka, std::string_view opis,
                             LnPodatkiBesedila* podatki, std::string* besedilo,
                             std::string* napaka = nullptr);
