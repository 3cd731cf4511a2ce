// The langdemo commands that live in files of their own (each takes the
// arguments after its name and returns the exit code).
#pragma once

#include <span>

// lookup WORD... (langdemo_lookup.cpp): the analyses of words in a lexicon
// file.
int LangdemoPoisci(std::span<char*> argumenti);

// cut TEXT... (langdemo_cut.cpp): the words joined by blanks, cut by the Slovene tokenizer.
int LangdemoRazrezi(std::span<char*> besede);

// tag TEXT... (langdemo_tag.cpp): the words joined by blanks, cut and
// tagged over a lexicon folder.
int LangdemoOznaci(std::span<char*> argumenti);

// parse [--mode 1|3] TEXT... (langdemo_parse.cpp): the words joined by
// blanks, cut, tagged and parsed over a lexicon folder.
int LangdemoRazcleni(std::span<char*> argumenti);

// analyse [--lexicon DIR] [--mode 0|1|3] TEXT|-f FILE (langdemo_analyse.cpp):
// the text analysed through the language-analysis interface.
int LangdemoAnaliziraj(std::span<char*> argumenti);
// numeral [-l DIR] NUMBER TAG (langdemo_numeral.cpp): the keys and tags of a
// number's words, then the words the library gives for them.
int LangdemoStevnik(std::span<char*> argumenti);
