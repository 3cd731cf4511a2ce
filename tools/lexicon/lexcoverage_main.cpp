// lexcoverage: how many word tokens of a text the compiled lexicon knows.
// Reads UTF-8 text or HTML files (tags dropped, the common entities read),
// takes every run of letters that touches no digit, "_" or "@" as a word
// token, and looks each up in the word trie of "LYSLSL.ZLZ" through the
// language library, as the tagger does before it guesses.
//
//   lexcoverage --lexicon DIR [--unknown FILE] FILE...
//
//   --unknown  writes the tokens not found, most frequent first
//   --slovene  counts only the sentences that hold more common Slovene than
//              English function words (for documentation translated in part)
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "language/common/analysis_record.h"
#include "language/lexicon/lexicon.h"
#include "language/lexicon/lexicon_load.h"
#include "platform/file_problem.h"
#include "platform/utf8.h"
#include "tools/lexicon/entity_text.h"
#include "tools/lexicon/lexicon_check.h"
#include "tools/lexicon/utf8_text.h"

namespace {

namespace fs = std::filesystem;

// The text of an HTML file: tags and script or style bodies dropped, the
// common entities read.
std::u32string PlainText(const std::u32string& html) {
  // One pass over the decoded text: ordinary characters are copied, each tag becomes one space so
  // the words on both sides stay apart, and each entity it reads becomes one character.
  std::u32string out;
  out.reserve(html.size());
  for (std::size_t i = 0; i < html.size(); ++i) {
    const char32_t c = html[i];
    if (c == U'<') {
      const std::size_t end = html.find(U'>', i);
      // A '<' with no '>' after it ends the text, and the rest is dropped.
      if (end == std::u32string::npos) break;
      // At most six characters of the tag name are lowercased, which is enough to match "script"
      // or "style"; "<SCRIPT type=x>" gives "script".
      std::u32string tag = html.substr(i + 1, std::min<std::size_t>(end - i - 1, 6));
      for (char32_t& t : tag) t = lexsource::LowerLatin(t);
      i = end;
      for (const std::u32string body : {U"script", U"style"}) {
        if (tag.starts_with(body)) {
          const std::size_t close = html.find(U"</" + body, end);
          // The scan jumps to the "</" of the closing tag; with no closing tag, the rest of the
          // file is dropped.
          i = close == std::u32string::npos ? html.size() : close;
        }
      }
      out.push_back(U' ');
    } else if (c == U'&') {
      const std::size_t semi = html.find(U';', i);
      // An '&' with no ';' within ten characters is kept as itself.
      if (semi == std::u32string::npos || semi - i > 10) {
        out.push_back(c);
        continue;
      }
      const std::u32string name = html.substr(i + 1, semi - i - 1);
      // A named entity not listed here becomes a space.
      char32_t value = U' ';
      if (name == U"amp") value = U'&';
      else if (name == U"lt") value = U'<';
      else if (name == U"gt") value = U'>';
      else if (name == U"quot") value = U'"';
      else if (!name.empty() && name[0] == U'#') {
        char32_t v = 0;
        const bool hex = name.size() > 1 && (name[1] == U'x' || name[1] == U'X');
        for (std::size_t k = hex ? 2 : 1; k < name.size(); ++k) {
          const char32_t d = name[k];
          // Other characters in the number are skipped. Example: "#x41" gives 0x41 and "#65" gives
          // 65.
          if (d >= U'0' && d <= U'9') v = v * (hex ? 16 : 10) + (d - U'0');
          else if (hex && d >= U'a' && d <= U'f') v = v * 16 + (d - U'a' + 10);
          else if (hex && d >= U'A' && d <= U'F') v = v * 16 + (d - U'A' + 10);
          // The digit loop stops once the value passes the Unicode maximum, so it cannot keep
          // growing; such a value becomes a space.
          if (v > 0x10FFFF) break;
        }
        value = v <= 0x10FFFF ? v : U' ';
      }
      out.push_back(value);
      // The scan moves to the ';', and the loop's increment steps past it.
      i = semi;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// Sentences: split at ".", "!", "?", ":" and line ends.
bool SentenceEnd(char32_t c) {
  // Because line ends split too, a heading line without punctuation is a sentence of its own.
  return c == U'.' || c == U'!' || c == U'?' || c == U':' || c == U'\n';
}

// Each word is lowercased and scores +1 for a Slovene function word and -1 for an English one; a
// sentence with a zero score, including an empty one, is not Slovene.
bool Slovene(const std::vector<std::string>& words) {
  static const std::set<std::string> sl = {"je", "in", "za", "na", "se", "v", "z", "s", "da",
                                           "ki", "ali", "so", "pa", "ne", "lahko", "bo", "od",
                                           "do", "po", "kot", "tudi", "ter", "če", "iz", "pri",
                                           "ni", "ga", "jo", "kar", "ko", "sta", "bi", "tega"};
  static const std::set<std::string> en = {"the", "of", "and", "to", "a", "is", "you", "for",
                                           "with", "this", "that", "be", "are", "it", "or",
                                           "on", "can", "by", "an", "if", "from"};
  int score = 0;
  for (const std::string& w : words) {
    std::string l;
    for (char32_t c : lexsource::DecodeUtf8(w)) lexsource::AppendUtf8(l, lexsource::LowerLatin(c));
    score += sl.count(l) ? 1 : 0;
    score -= en.count(l) ? 1 : 0;
  }
  return score > 0;
}

// The characters that mark an adjacent letter run as code: digits, '_', '@' and '/'.
bool Code(char32_t c) { return (c >= U'0' && c <= U'9') || c == U'_' || c == U'@' || c == U'/'; }

}  // namespace

int main(int argc, char** argv) {
  std::string lexicon_dir, unknown_file;
  std::vector<std::string> files;
  bool slovene_only = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option given without its value falls through to the usage message.
    if (a == "--lexicon" && i + 1 < argc) {
      lexicon_dir = argv[++i];
    } else if (a == "--slovene") {
      slovene_only = true;
    } else if (a == "--unknown" && i + 1 < argc) {
      unknown_file = argv[++i];
    } else if (!a.empty() && a[0] != '-') {
      files.push_back(a);
    } else {
      std::cerr << "usage: lexcoverage --lexicon DIR [--unknown FILE] FILE...\n";
      return 2;
    }
  }
  if (lexicon_dir.empty() || files.empty()) {
    std::cerr << "usage: lexcoverage --lexicon DIR [--unknown FILE] FILE...\n";
    return 2;
  }

  std::unordered_map<std::string, std::size_t> counts;
  std::size_t tokens = 0;
  for (const std::string& file : files) {
    // Only a regular file: a folder reads as nothing, a pipe may wait.
    if (const std::string problem = plat::DataFileProblem(file); !problem.empty() && problem != "is empty") {
      std::cerr << "lexcoverage: " << file << " " << problem << "\n";
      return 1;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      std::cerr << "lexcoverage: cannot read " << file << "\n";
      return 1;
    }
    std::ostringstream s;
    s << in.rdbuf();
    std::u32string text = lexsource::DecodeUtf8(s.str());
    // Only the extension decides whether the text is treated as HTML.
    if (file.ends_with(".html") || file.ends_with(".htm")) text = PlainText(text);
    std::vector<std::string> sentence;
    // A sentence's words count only when the sentence passes the optional filter; tokens counts
    // occurrences, while counts keeps one entry per distinct spelling.
    auto flush = [&] {
      if (!slovene_only || Slovene(sentence)) {
        for (const std::string& w : sentence) ++counts[w];
        tokens += sentence.size();
      }
      sentence.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
      if (!lexsource::IsLatinLetter(text[i])) {
        // Non-letters are skipped, and a sentence end flushes the words gathered so far.
        if (SentenceEnd(text[i])) flush();
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < text.size() && lexsource::IsLatinLetter(text[j])) ++j;
      // A run touching a code character on either side, as in "file_name" or "x2", is counted
      // neither as known nor as unknown.
      const bool code = (i > 0 && Code(text[i - 1])) || (j < text.size() && Code(text[j]));
      if (!code) sentence.push_back(lexsource::EncodeUtf8(text.substr(i, j - i)));
      i = j;
    }
    // Flushes the last sentence of the file when it has no end mark.
    flush();
  }

  std::string dir = lexicon_dir;
  // lexicon_dir is not empty here (checked above), so back() has a character to read.
  if (dir.back() != '/') dir += '/';
  const std::u16string base = plat::Utf16FromUtf8(dir);
  // Both data folders point to the "Podatki" subfolder of the lexicon folder.
  const std::u16string data = plat::Utf16FromUtf8(dir + "Podatki/");
  T_ZJTNASTAVITVE settings;
  // Fields not set below stay zero.
  std::memset(&settings, 0, sizeof settings);
  settings.velikost = ZJT_VELIKOST_NASTAVITEV;
  settings.osnovnaMapa = base.c_str();
  settings.podatkovnaMapa = data.c_str();
  settings.podatkovnaMapa2 = data.c_str();
  settings.predhodnoNalozi = 1;
  if (ZJTNaloziPodatke(&settings) != 0) {
    std::cerr << "lexcoverage: " << lexcompile::LexiconLoadFailure(dir) << "\n";
    SprostiSlovarje();
    return 1;
  }
  std::size_t known_tokens = 0, known_distinct = 0;
  std::vector<std::pair<std::size_t, std::string>> unknown;
  {
    // The block ends the lexicon object's life before SprostiSlovarje is called.
    LnZbirka2SLSL lexicon(&settings);
    // One zeroed buffer of 256 analyses is passed with its size to every lookup and cleared after
    // the loop.
    std::vector<T_LNANALIZABESEDE> analyses(256);
    std::memset(static_cast<void*>(analyses.data()), 0, analyses.size() * sizeof analyses[0]);
    for (const auto& [word, n] : counts) {
      // A word that EntityText cannot convert counts as unknown.
      const auto entity = lexcompile::EntityText(word);
      const std::int32_t found =
          entity ? lexicon.PoisciBesedo(entity->c_str(), analyses.data(), analyses.size(), 1) : 0;
      // Known tokens are weighted by how often the word occurs; known_distinct counts each
      // spelling once.
      if (found > 0) {
        known_tokens += n;
        ++known_distinct;
      } else {
        unknown.emplace_back(n, word);
      }
    }
    for (T_LNANALIZABESEDE& a : analyses) PocistiAnalizo(a);
  }
  SprostiSlovarje();
  // Most frequent first; equal counts are ordered by byte order of the word.
  std::sort(unknown.begin(), unknown.end(),
            [](const auto& a, const auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
  if (!unknown_file.empty()) {
    std::ofstream out(unknown_file);
    for (const auto& [n, w] : unknown) out << n << '\t' << w << '\n';
  }
  // The percentage is 0 when there are no tokens, so there is no division by zero.
  std::cout << "word tokens " << tokens << ", known " << known_tokens << " ("
            << (tokens ? 100.0 * static_cast<double>(known_tokens) / static_cast<double>(tokens) : 0.0)
            << " %); distinct " << counts.size() << ", known " << known_distinct << "\n";
  return 0;
}
