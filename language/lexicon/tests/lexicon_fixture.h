// The three-word lexicon of the file tests: "pet", "peti" and "5.", with
// entries, paradigms of every kind, features, texts, lemmas, header values
// and a compiled dictionary, so that every section of the format is written.
#pragma once

#include "language/lexicon/lexicon_writer.h"

// Everything the format has, with one trie node of each kind.
T_ZLZVSEBINA TriBesede();

// The same words without the optional parts: header flags 0, the whole
// word trie in its root, no header values, no dictionary.
T_ZLZVSEBINA TriBesedeGole();
