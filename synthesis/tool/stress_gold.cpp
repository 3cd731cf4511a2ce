/*
 * Reads stress gold files and supplies the syllable and stress counting used to score them.
 * ReadGold turns each line "ID<TAB>text" into a GoldSentence: the text without accents or class
 * marks, plus the judged words, each with its form, accented spelling, class letter and stress
 * position. Positions are counted from the end, with 1 as the last syllable. AccentFromEnd finds
 * that position in a gold spelling and StressFromEnd in a phoneme string, so the two can be
 * compared. Tally::Add and Percent total the hits.
 */
#include "synthesis/tool/stress_gold.h"

#include <cstring>

#include "platform/utf8.h"
#include "synthesis/model/phonemes.h"

namespace stressgold {
namespace {

// Small and plain letter of the letters the gold and Slovene text use;
// every other character as it is.
char16_t Plain(char16_t c) {
  // The two strings pair by index: the letter at each place in from folds to the letter at the
  // same place in to, so capital Č Š Ž Ć Đ become small letters, which IsLetter accepts.
  static const std::u16string_view from = u"áàâäéèêëíìîóòôöúùûŕÁÀÂÄÉÈÊËÍÌÎÓÒÔÖÚÙÛŔČŠŽĆĐ";
  static const std::u16string_view to = u"aaaaeeeeiiioooouuuraaaaeeeeiiioooouuurčšžćđ";
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c - u'A' + u'a');
  const auto at = from.find(c);
  return at == std::u16string_view::npos ? c : to[at];
}

// Only these marks count as accents. â, ä, ë, î, ö and û fold in Plain but are not counted here,
// so a word holding them needs no class.
bool IsAccented(char16_t c) {
  static const std::u16string_view accented = u"áàéèêíìóòôúùŕÁÀÉÈÊÍÌÓÒÔÚÙŔ";
  return accented.find(c) != std::u16string_view::npos;
}

bool IsVowel(char16_t plain) { return std::u16string_view(u"aeiou").find(plain) != std::u16string_view::npos; }

// The nuclei of a form: the index of each nucleus letter.
std::vector<std::size_t> Nuclei(std::u16string_view form) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < form.size(); ++i) {
    const char16_t c = Plain(form[i]);
    if (IsVowel(c)) {
      at.push_back(i);
    } else if (c == u'r') {
      const bool before = i > 0 && IsVowel(Plain(form[i - 1]));
      const bool after = i + 1 < form.size() && IsVowel(Plain(form[i + 1]));
      const bool alone = form.size() == 1;
      // An unaccented r is a nucleus only with no vowel on either side, as in "vrt", whose single
      // nucleus is the r. In "krava" the r comes before a vowel, so that word has two nuclei. A
      // form that is only "r" has none.
      if (form[i] == u'ŕ' || form[i] == u'Ŕ' || (!before && !after && !alone)) at.push_back(i);
    }
  }
  return at;
}

bool IsLetter(char16_t c) {
  const char16_t p = Plain(c);
  return (p >= u'a' && p <= u'z') || p == u'č' || p == u'š' || p == u'ž' || p == u'ć' ||
         p == u'đ';
}

}  // namespace

std::u16string Folded(std::u16string_view word) {
  std::u16string s;
  for (char16_t c : word) s += Plain(c);
  return s;
}

int NucleusCount(std::u16string_view form) { return static_cast<int>(Nuclei(form).size()); }

// In "góra" the nuclei are at 1 and 3 and the accent is on the first, so the result is 2 - 0 = 2.
// The result is 0 when no nucleus carries an accent.
int AccentFromEnd(std::u16string_view accented) {
  const auto at = Nuclei(accented);
  for (std::size_t k = 0; k < at.size(); ++k) {
    if (IsAccented(accented[at[k]])) return static_cast<int>(at.size() - k);
  }
  return 0;
}

int StressFromEnd(const RNizF& phonemes) {
  int vowels_after = 0;
  int found = 0;
  // The scan runs from the end. A vowel whose class has 'n' as its second letter is passed and
  // counted. The first other vowel gives that count plus one, which matches AccentFromEnd's
  // numbering. The result is 0 when there is no such vowel.
  for (std::uint64_t i = phonemes.Dolzina(); i-- > 0;) {
    const char* c = RazrediFonema(phonemes[i]);
    // I and U are the glides of "i" and "u" beside a vowel, no nucleus.
    if (!c || c[0] != 'V' || phonemes[i] == FON_I || phonemes[i] == FON_U) continue;
    if (c[1] != 'n') {
      found = vowels_after + 1;
      break;
    }
    ++vowels_after;
  }
  return found;
}

bool ReadGold(std::string_view content, std::vector<GoldSentence>* sentences, std::string* error) {
  std::size_t number = 0;
  while (!content.empty()) {
    const auto end = content.find('\n');
    std::string_view line = content.substr(0, end);
    // Every line is counted, skipped ones too, so error numbers match lines in the file.
    content = end == std::string_view::npos ? std::string_view() : content.substr(end + 1);
    ++number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    // After a failure, the sentences of earlier lines stay in *sentences.
    auto fail = [&](const std::string& why) {
      *error = "line " + std::to_string(number) + ": " + why;
      return false;
    };
    const auto tab = line.find('\t');
    if (tab == 0 || tab == std::string_view::npos) return fail("no ID and tab");
    GoldSentence s;
    s.id = std::string(line.substr(0, tab));
    const std::u16string text = plat::Utf16FromUtf8(std::string(line.substr(tab + 1)));
    std::u16string plain;
    for (std::size_t i = 0; i < text.size();) {
      if (!IsLetter(text[i])) {
        plain += text[i++];
        continue;
      }
      std::size_t j = i;
      while (j < text.size() && IsLetter(text[j])) ++j;
      const std::u16string word = text.substr(i, j - i);
      // Accents come off, case stays.
      std::u16string written;
      int accents = 0;
      for (char16_t c : word) {
        if (!IsAccented(c)) {
          written += c;
          continue;
        }
        ++accents;
        const char16_t p = Plain(c);
        const bool capital = std::u16string_view(u"ÁÀÉÈÊÍÌÓÒÔÚÙŔ").find(c) != std::u16string_view::npos;
        written += capital ? static_cast<char16_t>(p - u'a' + u'A') : p;
      }
      plain += written;
      // A judged word is written "word/X". The slash and class letter are left out of the plain
      // text by j += 2. The word needs exactly one accent, at least two nuclei, and the accent on
      // a nucleus.
      if (j < text.size() && text[j] == u'/') {
        if (j + 1 >= text.size() || text[j + 1] > 0x7F || text[j + 1] == 0 ||
            std::strchr("SGPRKNZF", static_cast<char>(text[j + 1])) == nullptr) {
          return fail("a judged word without a class letter S G P R K N Z F");
        }
        GoldWord w;
        w.form = written;
        w.accented = plat::Utf8FromUtf16(word);
        w.word_class = static_cast<char>(text[j + 1]);
        if (accents != 1) return fail("\"" + w.accented + "\" has not exactly one accent");
        if (NucleusCount(word) < 2) return fail("\"" + w.accented + "\" has one syllable");
        w.from_end = AccentFromEnd(word);
        if (w.from_end == 0) return fail("\"" + w.accented + "\" has its accent on no vowel");
        s.words.push_back(std::move(w));
        j += 2;
      } else if (accents) {
        return fail("\"" + plat::Utf8FromUtf16(word) + "\" has an accent but no class");
      }
      i = j;
    }
    s.text = plat::Utf8FromUtf16(plain);
    sentences->push_back(std::move(s));
  }
  return true;
}

void Tally::Add(const GoldWord& w, bool right) {
  // Each word is counted three times: in the total, in its class and in its position. Position 3
  // gathers the third syllable from the end and all earlier ones, so from_end 5 lands in
  // by_position[3].
  for (Count* c : {&total, &by_class[w.word_class], &by_position[w.from_end >= 3 ? 3 : w.from_end]}) {
    ++c->all;
    c->right += right ? 1 : 0;
  }
}

// An empty count gives 0 rather than a division by zero.
double Percent(const Tally::Count& c) {
  return c.all ? 100.0 * static_cast<double>(c.right) / static_cast<double>(c.all) : 0.0;
}

}  // namespace stressgold
