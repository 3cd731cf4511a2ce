// langdemo: shows the language library at work from the command line.
// Arguments are UTF-8; each subcommand is one row of the table below.
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "base/rstring.h"
#include "language/common/character_helpers.h"
#include "language/langdemo/langdemo_commands.h"
#include "language/text/word_division.h"
#include "platform/utf8.h"

namespace {

// Divides each word as the speech side does: every UTF-16 unit simplified
// and put into the 7-bit letter code, the phrase divided and the levels
// turned into break masks. Prints the word with "|" after every letter
// whose mask has bit 0 and the levels.
int Deli(std::span<char*> besede) {
  // Becomes 1 when any word fails, but every word is still tried.
  int izid = 0;
  for (const char* arg : besede) {
    const std::u16string besedilo = plat::Utf16FromUtf8(arg);
    std::string koda;
    // A unit without a letter code (0) is still pushed, so that the indexes stay aligned, but the
    // word is refused before division.
    bool brezKode = false;
    for (char16_t znak : besedilo) {
      const char c = PretvoriVKodoCrke(PoenostaviZnak(znak));
      if (c == 0) brezKode = true;
      koda.push_back(c);
    }
    if (brezKode) {
      std::printf("%s: a character has no letter code\n", arg);
      izid = 1;
      continue;
    }
    const RNizA fraza(koda.c_str(), koda.size());
    // One level per code byte, and koda has one byte per UTF-16 unit. So ravni, maske and besedilo
    // share indexes in the loop below.
    std::vector<BYTE> ravni(koda.size());
    const T_REZULTAT r = DeliFrazo(fraza, ravni.data());
    if (r != REZ_V_REDU) {
      std::printf("%s: cannot be divided (0x%08X)\n", arg, static_cast<unsigned>(r));
      izid = 1;
      continue;
    }
    // The levels are copied before the masks are made in place, so both the breaks and the
    // original levels can be printed.
    std::vector<BYTE> maske = ravni;
    PretvoriRavniVMaske(maske.data(), maske.size());
    std::u16string deljeno;
    std::string stevilke;
    for (std::size_t i = 0; i < besedilo.size(); ++i) {
      deljeno.push_back(besedilo[i]);
      // For a four-unit word whose mask at index 1 has bit 0, "|" follows the second letter, as in
      // "ab|cd".
      if (maske[i] & 1) deljeno.push_back(u'|');
      stevilke += (i ? " " : "") + std::to_string(ravni[i]);
    }
    std::printf("%s -> %s  (levels %s)\n", arg, plat::Utf8FromUtf16(deljeno).c_str(),
                stevilke.c_str());
  }
  return izid;
}

// One command row, which main matches by name and Navodila prints as one help entry.
struct T_UKAZ {
  const char* ime;
  const char* argumenti;
  const char* opis;
  // Counts only the arguments after the command name. With fewer than this, main treats the name
  // as unknown and prints the usage.
  std::size_t najmanjArgumentov;
  // Gets the arguments after the command name and returns the process exit code.
  int (*izvedi)(std::span<char*> argumenti);
};

// The help text follows this order. In each description, "\n" and 20 blanks continue it in the
// column that "  %-17s " leaves: 2 + 17 + 1 = 20.
const T_UKAZ kUkazi[] = {
    {"divide", "WORD...",
     "divides words into syllables: \"|\" after each preferred break, then the levels\n"
     "                    (0 none, 1 preferred, 2 and up alternatives in a cluster)",
     1, Deli},
    {"lookup", "WORD...",
     "the analyses of words (lemma, tag, entry text) in the lexicon LYSLSL.ZLZ of\n"
     "                    the folder -l DIR or --lexicon DIR (default the current one)",
     1, LangdemoPoisci},
    {"cut", "TEXT",
     "cuts the text into sentences, clauses and tokens as the Slovene tokenizer does:\n"
     "                    each token's byte span in the 8-bit text, its kind and its bytes",
     1, LangdemoRazrezi},
    {"tag", "TEXT",
     "cuts and tags the text as the Slovene tagger does: each token and each analysis's\n"
     "                    lemma, tag and mark (position 18), over the lexicon LYSLSL.ZLZ of\n"
     "                    the folder -l DIR or --lexicon DIR (default the current one)",
     1, LangdemoOznaci},
    {"parse", "TEXT",
     "cuts, tags and parses the text (--mode 0 with the phrase structure, 1 clauses only,\n"
     "                    3 with the word rules, the default): each sentence's clauses\n"
     "                    with their descriptions and each token's kept\n"
     "                    readings, the chosen one first (*), over the lexicon LYSLSL.ZLZ\n"
     "                    of the folder -l DIR or --lexicon DIR (default the current one)",
     1, LangdemoRazcleni},
    {"analyse", "TEXT|-f FILE",
     "analyses the text through the language-analysis interface as the engine does\n"
     "                    (--mode 0 full, the default, 1 clauses only, 3 without the\n"
     "                    subordinate clauses): each sentence's clauses, each word's\n"
     "                    UTF-16 span [start,end) and text, and its analyses with lemma and\n"
     "                    tag, the chosen one first (*), over the lexicon LYSLSL.ZLZ of\n"
     "                    the folder -l DIR or --lexicon DIR (default the current one)",
     1, LangdemoAnaliziraj},
    {"numeral", "NUMBER TAG",
     "the words of a number in the form of the tag (Kgmeib cardinal nominative,\n"
     "                    Kvzerb ordinal feminine genitive, ...): the keys and tags looked\n"
     "                    up, then the inflected words, over the lexicon LYSLSL.ZLZ of\n"
     "                    the folder -l DIR or --lexicon DIR (default the current one)",
     2, LangdemoStevnik},
};

// Prints to stdout when help is asked for, and to stderr on misuse.
void Navodila(std::FILE* kam) {
  std::fputs("usage: langdemo COMMAND ARGUMENTS...\n\ncommands:\n", kam);
  for (const T_UKAZ& u : kUkazi) {
    // Names differ in length: the name and its arguments fill one column.
    const std::string ukaz = std::string(u.ime) + " " + u.argumenti;
    // A name plus its arguments longer than 17 characters pushes its description right, without
    // truncation.
    std::fprintf(kam, "  %-17s %s\n", ukaz.c_str(), u.opis);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Only "help" or "--help" on its own prints the usage to stdout with exit code 0.
  if (argc == 2 && (std::strcmp(argv[1], "help") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    Navodila(stdout);
    return 0;
  }
  if (argc >= 2) {
    // argv[0] is the program and argv[1] the command, so the handler gets only what follows. For
    // example, "langdemo cut a b" passes {"a", "b"}.
    const std::span<char*> argumenti(argv + 2, static_cast<std::size_t>(argc - 2));
    for (const T_UKAZ& u : kUkazi) {
      // A known name with too few arguments falls through like an unknown one.
      if (std::strcmp(argv[1], u.ime) == 0 && argumenti.size() >= u.najmanjArgumentov) {
        return u.izvedi(argumenti);
      }
    }
  }
  // Reached with no command, an unknown one, or too few arguments: the usage goes to stderr with
  // exit code 2.
  Navodila(stderr);
  return 2;
}
