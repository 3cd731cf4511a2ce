#include "tools/lexicon/pronunciation.h"

#include <sched.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "tools/common/input_file.h"
#include "tools/lexicon/utf8_text.h"

namespace lexsource {
namespace {

struct Phone {
  std::string base;  // the synthesiser's symbol without stress and modifiers
  bool stressed = false;
};

bool IsVowelPhone(std::string_view base) {
  static const char* const kVowels[] = {"a", "a:", "e", "e:", "E", "E:", "i", "i:", "I",
                                        "o", "o:", "O", "O:", "u", "u:", "U", "@",  "@:"};
  for (const char* v : kVowels) {
    if (base == v) return true;
  }
  return false;
}

// Splits a line into phones; null for output in another language's
// phonemes ("(en)…(sl)").
std::optional<std::vector<Phone>> Phones(std::string_view line) {
  std::vector<Phone> phones;
  for (std::string_view token : Split(line, ' ')) {
    if (token.empty()) continue;  // a word boundary
    if (token.find('(') != std::string_view::npos) return std::nullopt;
    Phone p;
    while (!token.empty() && (token[0] == '\'' || token[0] == ',')) {
      // Secondary stress is no stress in the notation.
      if (token[0] == '\'') p.stressed = true;
      token.remove_prefix(1);
    }
    if (token.empty() || token[0] == '_') continue;  // pauses and breaks
    // "-" ends a piece of a compound; ";" palatalises ("tS;" is "ć"), "#"
    // marks a variant ("v#").
    while (!token.empty() && (token.back() == '-' || token.back() == ';' || token.back() == '#')) {
      token.remove_suffix(1);
    }
    if (token.empty()) continue;
    p.base = std::string(token);
    phones.push_back(std::move(p));
  }
  return phones;
}

// The notation of one phone, or "" when it has none.
std::string Notation(const Phone& p) {
  static const std::map<std::string, std::string> kStressed{
      {"a", "\"a"},
      {"a:", "\"a:"},
      {"e:", "\"e:"},
      {"E", "\"E"},
      {"E:", "\"E:"},
      {"@", "\"@"},
      {"i", "\"i"},
      {"i:", "\"i:"},
      {"o:", "\"o:"},
      {"O", "\"O"},
      {"O:", "\"O:"},
      {"u", "\"u"},
      {"u:", "\"u:"},
      // Short stressed e and o are open, and a schwa is always short.
      {"e", "\"E"},
      {"o", "\"O"},
      {"@:", "\"@"}};
  // Unstressed vowels are short; close and open e and o fall together.
  static const std::map<std::string, std::string> kPlain{
      {"a", "a"},   {"e", "E"},   {"E", "E"},   {"i", "i"},  {"o", "O"}, {"O", "O"}, {"u", "u"},
      {"@", "@"},   {"p", "p"},   {"b", "b"},   {"t", "t"},  {"d", "d"}, {"k", "k"}, {"g", "g"},
      {"f", "f"},   {"v", "v"},   {"s", "s"},   {"z", "z"},  {"S", "S"}, {"Z", "Z"}, {"x", "x"},
      {"h", "x"},   {"G", "G"},   {"m", "m"},   {"F", "F"},  {"n", "n"}, {"N", "N"}, {"n^", "n'"},
      {"l", "l"},   {"l^", "l'"}, {"r", "r"},   {"R", "r"},  {"j", "j"}, {"w", "w"}, {"W", "W"},
      {"ts", "ts"}, {"tS", "tS"}, {"dz", "dz"}, {"dZ", "dZ"}};
  const auto& table = p.stressed && IsVowelPhone(p.base) ? kStressed : kPlain;
  const auto it = table.find(p.base);
  return it == table.end() ? "" : it->second;
}

bool IsVowelLetter(char32_t c) {
  const char32_t l = LowerLatin(c);
  if (l == U'a' || l == U'e' || l == U'i' || l == U'o' || l == U'u' || l == U'y') return true;
  // Foreign vowels with diacritics (à … ÿ) count as vowels but take no accent.
  return (l >= 0xE0 && l <= 0xFF && l != 0xE7 && l != 0xF0 && l != 0xF1 && l != 0xF7 && l != 0xFE);
}

// The accented letter for a stressed nucleus, or 0.
char32_t Accent(char32_t letter, std::string_view phone) {
  const bool upper = IsUpperLatin(letter);
  char32_t accented = 0;
  switch (LowerLatin(letter)) {
    case U'a':
      accented = phone == "a:" ? U'á' : phone == "a" ? U'à' : 0;
      break;
    case U'e':
      if (phone == "@" || phone == "@:") return 0xE000;  // a stressed schwa is short
      accented = phone == "e:"                  ? U'é'
                 : phone == "E:"                ? U'ê'
                 : phone == "E" || phone == "e" ? U'è'
                                                : 0;
      break;
    case U'i':
      accented = phone == "i:" ? U'í' : phone == "i" ? U'ì' : 0;
      break;
    case U'o':
      accented = phone == "o:"                  ? U'ó'
                 : phone == "O:"                ? U'ô'
                 : phone == "O" || phone == "o" ? U'ò'
                                                : 0;
      break;
    case U'u':
      accented = phone == "u:" ? U'ú' : phone == "u" ? U'ù' : 0;
      break;
    case U'r':
      accented = phone == "@" ? U'ŕ' : 0;
      break;
    default:
      return 0;
  }
  if (accented == 0 || !upper) return accented;
  return accented == U'ŕ' ? U'Ŕ' : accented - 0x20;
}

// A vowel phone may stand for the letter when they agree in quality.
bool Agrees(char32_t letter, std::string_view phone) {
  const char first = phone[0];
  switch (LowerLatin(letter)) {
    case U'a':
      return first == 'a';
    case U'e':
      return first == 'e' || first == 'E' || first == '@';
    case U'i':
      return first == 'i' || first == 'I';
    case U'o':
      return first == 'o' || first == 'O';
    case U'u':
      return first == 'u' || first == 'U';
    case U'r':
      return first == '@';
    default:
      return IsVowelLetter(letter);
  }
}

// A letter that may carry a syllable: every vowel letter; "r" between
// consonants ("srce"); "v" read as a vowel ("želv"). Only vowel letters
// that do not stand before another vowel ("Aleksiev", read "j") must.
enum class Nucleus { kNone, kMust, kMay };

Nucleus NucleusOf(const std::u32string& letters, std::size_t i) {
  const char32_t c = LowerLatin(letters[i]);
  const bool vowel_before = i > 0 && IsVowelLetter(letters[i - 1]);
  const bool vowel_after = i + 1 < letters.size() && IsVowelLetter(letters[i + 1]);
  if (IsVowelLetter(c)) return vowel_after ? Nucleus::kMay : Nucleus::kMust;
  if (c == U'r' && !vowel_before && !vowel_after) return Nucleus::kMay;
  if (c == U'v') return Nucleus::kMay;
  return Nucleus::kNone;
}

// Pairs vowel phones with letters in order: a letter that may be a nucleus
// is paired or passed, an unstressed schwa the synthesiser inserts
// ("Armstrong") may stay without a letter. The first pairing found, trying
// to pair before passing, is taken.
struct Pairing {
  const std::u32string& letters;
  const std::vector<std::size_t>& candidates;
  const std::vector<Nucleus>& kinds;
  const std::vector<const Phone*>& vowels;
  std::vector<bool> failed;  // by (candidate, vowel): no pairing from there
  std::vector<std::pair<std::size_t, std::size_t>> pairs;  // letter, vowel
};

bool Pair(Pairing& p, std::size_t c, std::size_t v) {
  const std::u32string& letters = p.letters;
  const std::vector<std::size_t>& candidates = p.candidates;
  const std::vector<const Phone*>& vowels = p.vowels;
  if (c == candidates.size() && v == vowels.size()) return true;
  const std::size_t state = c * (vowels.size() + 1) + v;
  if (p.failed[state]) return false;
  if (c < candidates.size() && v < vowels.size()) {
    const char32_t letter = letters[candidates[c]];
    const std::string& phone = vowels[v]->base;
    bool fits = Agrees(letter, phone);
    if (LowerLatin(letter) == U'v') fits = phone == "u" && !vowels[v]->stressed;
    if (fits) {
      p.pairs.emplace_back(candidates[c], v);
      if (Pair(p, c + 1, v + 1)) return true;
      p.pairs.pop_back();
    }
  }
  if (c < candidates.size() && p.kinds[c] == Nucleus::kMay && Pair(p, c + 1, v)) return true;
  if (v < vowels.size() && vowels[v]->base == "@" && !vowels[v]->stressed && Pair(p, c, v + 1)) {
    return true;
  }
  p.failed[state] = true;
  return false;
}

// Puts the stress of the phones onto the letters that carry it.
std::string AccentedForm(std::string_view word, const std::vector<Phone>& phones) {
  const std::u32string letters = DecodeUtf8(word);
  std::vector<std::size_t> candidates;
  std::vector<Nucleus> kinds;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const Nucleus n = NucleusOf(letters, i);
    if (n == Nucleus::kNone) continue;
    candidates.push_back(i);
    kinds.push_back(n);
  }
  std::vector<const Phone*> vowels;
  for (const Phone& p : phones) {
    if (IsVowelPhone(p.base)) vowels.push_back(&p);
  }
  Pairing pairing{letters,
                  candidates,
                  kinds,
                  vowels,
                  std::vector<bool>((candidates.size() + 1) * (vowels.size() + 1), false),
                  {}};
  if (!Pair(pairing, 0, 0)) return "";
  std::u32string out = letters;
  bool any = false;
  for (const auto& [letter, vowel] : pairing.pairs) {
    if (!vowels[vowel]->stressed) continue;
    const char32_t accented = Accent(letters[letter], vowels[vowel]->base);
    if (accented == 0) return "";
    out[letter] = accented;
    any = true;
  }
  return any ? EncodeUtf8(out) : "";
}

}  // namespace

const std::vector<PhoneticSymbol>& PhoneticSymbols() {
  static const std::vector<PhoneticSymbol> kSymbols{
      {"?", 128},   {"_", 59},    {"|", 129},   {"\"a:", 3},  {"\"a", 2},  {"a", 1},    {"b_n", 5},
      {"b_f", 6},   {"b", 4},     {"dz", 8},    {"dZ", 10},   {"d_l", 12}, {"d_n", 13}, {"d", 11},
      {"\"e:", 14}, {"\"E:", 17}, {"\"E", 16},  {"E", 15},    {"\"@", 19}, {"@", 18},   {"f", 20},
      {"g", 21},    {"x", 22},    {"G", 23},    {"\"i:", 26}, {"\"i", 25}, {"i", 24},   {"I", 28},
      {"j", 27},    {"k", 29},    {"l'", 31},   {"l", 30},    {"F", 33},   {"m", 32},   {"N", 35},
      {"n'", 36},   {"n", 34},    {"\"o:", 37}, {"\"O:", 40}, {"\"O", 39}, {"O", 38},   {"p_n", 42},
      {"p_f", 43},  {"p", 41},    {"r", 44},    {"s", 45},    {"S", 46},   {"ts", 7},   {"tS", 9},
      {"t_l", 48},  {"t_n", 49},  {"t", 47},    {"\"u:", 52}, {"\"u", 51}, {"u", 50},   {"w", 54},
      {"W", 55},    {"U", 56},    {"v", 53},    {"z", 57},    {"Z", 58},   {"$", 135},  {"+", 136},
      {"=", 137},   {"*", 139}};
  return kSymbols;
}

namespace {

// The table's symbols by their first character.
const std::vector<std::vector<const PhoneticSymbol*>>& SymbolsByFirst() {
  static const std::vector<std::vector<const PhoneticSymbol*>> kRows = [] {
    std::vector<std::vector<const PhoneticSymbol*>> rows(256);
    for (const PhoneticSymbol& s : PhoneticSymbols())
      rows[static_cast<unsigned char>(s.text[0])].push_back(&s);
    return rows;
  }();
  return kRows;
}

}  // namespace

std::vector<int> ReadPhonetic(std::string_view text) {
  std::vector<int> codes;
  std::size_t i = 0;
  while (true) {
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    if (i >= text.size()) return codes;
    int code = 128;
    std::size_t length = 1;
    // Only the symbols of the character's row, in the table's order.
    for (const PhoneticSymbol* s : SymbolsByFirst()[static_cast<unsigned char>(text[i])]) {
      if (text.substr(i, s->text.size()) == s->text) {
        code = s->code;
        length = s->text.size();
        break;
      }
    }
    codes.push_back(code);
    i += length;
  }
}

std::string JoinPhonetic(const std::vector<std::string>& symbols) {
  std::string out;
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    if (i > 0) {
      const std::vector<int> apart = {ReadPhonetic(symbols[i - 1]).front(),
                                      ReadPhonetic(symbols[i]).front()};
      if (ReadPhonetic(symbols[i - 1] + symbols[i]) != apart) out += ' ';
    }
    out += symbols[i];
  }
  return out;
}

bool WantsPronunciation(std::string_view form) {
  if (form.find_first_of("-.") != std::string_view::npos) return false;
  std::size_t letters = 0, capitals = 0;
  for (char32_t c : DecodeUtf8(form)) {
    letters += IsLatinLetter(c);
    capitals += IsUpperLatin(c);
  }
  return letters < 2 || capitals < letters;
}

Pronunciation ParsePhonemeLine(std::string_view word, std::string_view line) {
  Pronunciation result;
  const auto phones = Phones(line);
  if (!phones || phones->empty()) return result;
  result.accented = AccentedForm(word, *phones);
  std::vector<std::string> symbols;
  for (const Phone& p : *phones) {
    std::string s = Notation(p);
    if (s.empty()) return result;
    symbols.push_back(std::move(s));
  }
  result.phonetic = JoinPhonetic(symbols);
  return result;
}

namespace {

// Runs the program on words [begin, end) of one file and reads its lines;
// false when the lines do not pair with the words.
bool RunChunk(const std::vector<std::string>& words, std::size_t begin, std::size_t end,
              const PhonemeProgram& program, std::vector<std::string>& lines) {
  char path[] = "/tmp/lexsource-words-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) throw std::runtime_error("cannot make a temporary file");
  std::string text;
  for (std::size_t i = begin; i < end; ++i) text += words[i] + "\n\n";
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = write(fd, text.data() + written, text.size() - written);
    if (n <= 0) {
      close(fd);
      unlink(path);
      throw std::runtime_error("cannot write a temporary file");
    }
    written += static_cast<std::size_t>(n);
  }
  close(fd);
  // A blank line between words makes each a paragraph of its own, read
  // alone; read from standard input (not with -f), the program answers each
  // paragraph with a blank line behind it.
  const std::string command =
      "'" + program.command + "' -v sl -q -x --sep=' ' < '" + path + "' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) {
    unlink(path);
    throw std::runtime_error("cannot run " + program.command);
  }
  std::vector<std::string> out;
  std::string current;
  char buffer[4096];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) current.append(buffer, n);
  const int status = pclose(pipe);
  unlink(path);
  if (status != 0) throw std::runtime_error(program.command + " failed");
  // Answers are paragraphs: lines up to a blank line. A word the program
  // answers in two lines keeps them together, separated as two words are.
  bool open = false;
  for (std::string_view l : Split(current, '\n')) {
    while (!l.empty() && (l.back() == '\r' || l.back() == ' ')) l.remove_suffix(1);
    while (!l.empty() && l.front() == ' ') l.remove_prefix(1);
    if (l.empty()) {
      open = false;
    } else if (open) {
      out.back() += "  " + std::string(l);
    } else {
      out.emplace_back(l);
      open = true;
    }
  }
  if (out.size() != end - begin) return false;
  for (std::size_t i = begin; i < end; ++i) lines[i] = std::move(out[i - begin]);
  return true;
}

void RunRange(const std::vector<std::string>& words, std::size_t begin, std::size_t end,
              const PhonemeProgram& program, std::vector<std::string>& lines) {
  if (begin == end || RunChunk(words, begin, end, program, lines)) return;
  // A word that the program read as two paragraphs, or not at all: halve
  // until the pairing holds.
  if (end - begin == 1) return;
  const std::size_t middle = begin + (end - begin) / 2;
  RunRange(words, begin, middle, program, lines);
  RunRange(words, middle, end, program, lines);
}

}  // namespace

std::vector<std::string> RunPhonemeProgram(const std::vector<std::string>& words,
                                           const PhonemeProgram& program) {
  std::vector<std::string> lines(words.size());
  const std::size_t chunk = program.chunk ? program.chunk : 2000;
  const std::size_t chunks = (words.size() + chunk - 1) / chunk;
  const unsigned jobs = program.jobs ? program.jobs : UsableProcessors();
  std::atomic<std::size_t> next{0};
  std::mutex error_lock;
  std::string error;
  auto worker = [&] {
    for (std::size_t c; (c = next++) < chunks;) {
      try {
        RunRange(words, c * chunk, std::min(words.size(), (c + 1) * chunk), program, lines);
      } catch (const std::exception& e) {
        std::lock_guard<std::mutex> guard(error_lock);
        error = e.what();
        next = chunks;
      }
    }
  };
  std::vector<std::thread> threads;
  for (unsigned j = 0; j < jobs && j < chunks; ++j) threads.emplace_back(worker);
  for (std::thread& t : threads) t.join();
  if (!error.empty()) throw std::runtime_error(error);
  return lines;
}

namespace {

// The program's own account of its version, one line; "" when it gives none.
std::string ProgramVersion(const PhonemeProgram& program) {
  const std::string command = "'" + program.command + "' --version </dev/null 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "";
  std::string text;
  char buffer[512];
  std::size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
  if (pclose(pipe) != 0) return "";
  for (char& c : text) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace

unsigned UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return static_cast<unsigned>(n);
  }
  const unsigned n = std::thread::hardware_concurrency();
  return n ? n : 1;
}

std::vector<std::string> RunPhonemeProgramCached(const std::vector<std::string>& words,
                                                 const PhonemeProgram& program,
                                                 const std::string& cache,
                                                 std::size_t* asked) {
  const std::string version = ProgramVersion(program);
  const std::string header = "# phoneme program " + program.command + ": " + version;
  const bool keep = !version.empty() && !cache.empty();
  std::map<std::string, std::string, std::less<>> known;
  if (keep) {
    std::ifstream in;
    lyrtools::OpenInputIfAny(cache, &in);
    std::string line;
    if (in.is_open() && std::getline(in, line) && line == header) {
      while (std::getline(in, line)) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos || tab == 0 || tab + 1 == line.size()) continue;
        known.emplace(line.substr(0, tab), line.substr(tab + 1));
      }
    }
  }
  std::vector<std::string> lines(words.size()), fresh;
  std::vector<std::size_t> fresh_at;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const auto it = known.find(words[i]);
    if (it != known.end()) {
      lines[i] = it->second;
    } else {
      fresh.push_back(words[i]);
      fresh_at.push_back(i);
    }
  }
  if (asked) *asked = fresh.size();
  if (fresh.empty()) return lines;
  std::vector<std::string> answers = RunPhonemeProgram(fresh, program);
  for (std::size_t k = 0; k < fresh.size(); ++k) {
    // An empty answer may be a passing failure: asked again next time.
    const bool plain = fresh[k].find_first_of("\t\n\r") == std::string::npos &&
                       answers[k].find_first_of("\t\n\r") == std::string::npos;
    if (keep && plain && !fresh[k].empty() && !answers[k].empty()) known[fresh[k]] = answers[k];
    lines[fresh_at[k]] = std::move(answers[k]);
  }
  if (keep) {
    // Written aside and renamed: an interrupted run leaves the old cache.
    const std::string partial = cache + ".part";
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << header << '\n';
    for (const auto& [form, answer] : known) out << form << '\t' << answer << '\n';
    out.close();
    if (out) {
      std::rename(partial.c_str(), cache.c_str());
    } else {
      std::remove(partial.c_str());
    }
  }
  return lines;
}

}  // namespace lexsource
