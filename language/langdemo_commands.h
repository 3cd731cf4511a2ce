// The langdemo commands that live in files of their own (each takes the
// arguments after its name and returns the exit code).
#pragma once

#include <span>

// cut TEXT...: the words joined by blanks, cut by the Slovene tokenizer.
int LangdemoRazrezi(std::span<char*> besede);
