/*
 * Writes and reads the tab-separated files of word rows, contraction rows and pronunciations, and
 * writes the statistics and unmapped-sequence reports. Every writer puts out a '#' header and then
 * one line per row, and refuses any field holding a tab or line break so each row keeps its field
 * count. The readers share ForEachRow, which skips headers and empty lines, splits on tabs, checks
 * the field count and hands views to a per-file parser; bad input throws TsvError naming the line.
 * WriteFile writes through a ".part" file and replaces the target only when the text differs, so
 * an unchanged file keeps its time.
 */
#include "tools/lexicon/tsv_files.h"

#include <algorithm>
#include <fstream>
#include <iomanip>
#include <string_view>

#include "tools/lexicon/tag_mapping.h"
#include "tools/lexicon/utf8_text.h"

namespace lexsource {
namespace {

// False when b is missing, the sizes differ or either size query failed; the final error check is
// needed because two failed queries both return the same error value and would look equal.
bool SameText(const std::filesystem::path& a, const std::filesystem::path& b) {
  std::error_code error;
  if (!std::filesystem::exists(b, error) ||
      std::filesystem::file_size(a, error) != std::filesystem::file_size(b, error) || error) {
    return false;
  }
  std::ifstream x(a, std::ios::binary), y(b, std::ios::binary);
  std::vector<char> p(1 << 16), q(1 << 16);
  // Compares in 64 KiB blocks; a short last block sets eof and ends the loop, and the texts are
  // equal only if both files end together.
  while (x && y) {
    x.read(p.data(), static_cast<std::streamsize>(p.size()));
    y.read(q.data(), static_cast<std::streamsize>(q.size()));
    if (x.gcount() != y.gcount() || !std::equal(p.begin(), p.begin() + x.gcount(), q.begin())) {
      return false;
    }
  }
  return x.eof() && y.eof();
}

// The order of the category table in WriteStatistics; a category missing from the maps is printed
// with zeros.
const char* const kCategoryNames[][2] = {
    {"S", "nouns"},         {"G", "verbs"},        {"P", "adjectives"},   {"R", "adverbs"},
    {"Z", "pronouns"},      {"D", "prepositions"}, {"V", "conjunctions"}, {"L", "particles"},
    {"M", "interjections"}, {"K", "numerals"}};

// A field must not break the row.
void CheckField(std::string_view text) {
  // '\r' is refused too, because ForEachRow strips a trailing '\r' and the field would not read
  // back the same.
  if (text.find_first_of("\t\n\r") != std::string_view::npos) {
    throw TsvError("a field holds a tab or a line break: \"" + std::string(text) + "\"");
  }
}

// Views, not copies: millions of rows are written.
void Row(std::ostream& out, std::initializer_list<std::string_view> fields) {
  bool first = true;
  for (const std::string_view f : fields) {
    CheckField(f);
    if (!first) out << '\t';
    out << f;
    first = false;
  }
  out << '\n';
}

// Data lines with their numbers; the header and empty lines are skipped.
template <typename Visit>
void ForEachRow(std::istream& in, std::size_t min_fields, std::size_t max_fields, Visit visit) {
  std::string line;
  std::size_t number = 0;
  // Views into line; they are valid only until the next getline, so a visitor must copy what it
  // keeps, as the readers do with std::string.
  std::vector<std::string_view> fields;  // reused: millions of lines
  while (std::getline(in, line)) {
    ++number;
    // Lets files with CRLF line ends read the same as LF ones.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A '#' line is skipped wherever it stands, not only as the first line; numbering still counts
    // it.
    if (line.empty() || line[0] == '#') continue;
    fields.clear();
    const std::string_view text(line);
    for (std::size_t begin = 0;;) {
      const std::size_t tab = text.find('\t', begin);
      // Empty fields are kept: "a\t\tb" gives three fields, and a trailing tab gives an empty last
      // one. npos as the length takes the rest of the line.
      fields.push_back(text.substr(begin, tab == std::string_view::npos ? tab : tab - begin));
      if (tab == std::string_view::npos) break;
      begin = tab + 1;
    }
    if (fields.size() < min_fields || fields.size() > max_fields) {
      throw TsvError("line " + std::to_string(number) + ": " + std::to_string(fields.size()) +
                     " fields");
    }
    visit(fields, number);
  }
}

// A tag must have exactly kTagLength letters; e.g. "Somei" of 5 is refused here, even though
// Tag19::FromText pads short text.
Tag19 ParseTag(std::string_view text, std::size_t line) {
  if (text.size() != kTagLength) {
    throw TsvError("line " + std::to_string(line) + ": a tag of " + std::to_string(text.size()) +
                   " letters");
  }
  return Tag19::FromText(text);
}

// "-" means no flags; otherwise comma-separated names. Because the loop runs while begin <= size,
// "alt," yields "alt" and then an empty name, which throws, and an empty field throws as well.
unsigned ParseFlags(std::string_view text, std::size_t line) {
  if (text == "-") return 0;
  unsigned flags = 0;
  for (std::size_t begin = 0; begin <= text.size();) {
    std::size_t comma = text.find(',', begin);
    if (comma == std::string_view::npos) comma = text.size();
    const std::string_view name = text.substr(begin, comma - begin);
    begin = comma + 1;
    if (name == "derived") {
      flags |= kFlagDerived;
    } else if (name == "elative") {
      flags |= kFlagElative;
    } else if (name == "alt") {
      flags |= kFlagAlternative;
    } else if (name == "spelling") {
      flags |= kFlagSpelling;
    } else if (name == "guessed") {
      flags |= kFlagGuessed;
    } else {
      throw TsvError("line " + std::to_string(line) + ": unknown flag \"" + std::string(name) +
                     "\"");
    }
  }
  return flags;
}

}  // namespace

// Tags are written at their full padded length and flags in FlagText's spelling, so ReadWords can
// read this output back.
void WriteWords(std::ostream& out, const std::vector<WordRow>& words) {
  out << "# form\tlemma\ttag\tflags\n";
  for (const WordRow& w : words) Row(out, {w.form, w.lemma, w.tag.text(), FlagText(w.flags)});
}

// Written field by field instead of through Row because the number of parts varies; each text
// field is still checked, and tags come from Tag19, so they keep their fixed length.
void WriteContractions(std::ostream& out, const std::vector<ContractionRow>& rows) {
  out << "# form\ttag\tpart\tpart tag\tpart\tpart tag\tsource\n";
  for (const ContractionRow& c : rows) {
    CheckField(c.form);
    out << c.form << '\t' << c.tag.text();
    for (const ContractionPart& p : c.parts) {
      CheckField(p.word);
      out << '\t' << p.word << '\t' << p.tag.text();
    }
    CheckField(c.source);
    out << '\t' << c.source << '\n';
  }
}

void WritePronunciations(std::ostream& out, const std::vector<PronunciationRow>& rows) {
  out << "# form\taccented form\tpronunciation\n";
  for (const PronunciationRow& p : rows) Row(out, {p.form, p.accented, p.phonetic});
}

// Sorted by count, the largest first, and by sequence on equal counts, so the output order does
// not depend on the map's own order.
void WriteUnmapped(std::ostream& out, const SourceStatistics& stats) {
  out << "# analyses\ttag sequence\treason\texample\n";
  std::vector<std::pair<std::size_t, std::string>> order;
  for (const auto& [sequence, u] : stats.unmapped) order.emplace_back(u.count, sequence);
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
    return a.first != b.first ? a.first > b.first : a.second < b.second;
  });
  for (const auto& [count, sequence] : order) {
    const UnmappedSequence& u = stats.unmapped.at(sequence);
    Row(out, {std::to_string(count), sequence, u.reason, u.example});
  }
}

// Each line is a name padded to 56 columns and a count right-aligned in 9; the transducer lines
// appear only when sections were counted.
void WriteStatistics(std::ostream& out, const SourceStatistics& s) {
  auto line = [&](const std::string& what, std::size_t n) {
    out << std::left << std::setw(56) << what << std::right << std::setw(9) << n << '\n';
  };
  if (s.sections) {
    line("transducer sections", s.sections);
    line("  sections with cycles (not walked)", s.cyclic_sections);
    line("  arcs of those sections", s.cyclic_arcs);
  }
  line("analyses read", s.analyses_read);
  line("distinct analyses", s.analyses);
  line("distinct forms", s.forms);
  line("distinct lemmas", s.lemmas);
  line("analyses mapped to a row", s.mapped);
  line("  rows equal to another (merged)", s.merged);
  line("  rows flagged as alternative forms", s.alternatives);
  line("analyses that are contractions", s.contraction_analyses);
  std::size_t dropped = 0;
  for (const auto& [reason, n] : s.dropped) dropped += n;
  line("analyses or rows dropped", dropped);
  for (const auto& [reason, n] : s.dropped) line("  " + reason, n);
  std::size_t unmapped = 0;
  for (const auto& [sequence, u] : s.unmapped) unmapped += u.count;
  line("analyses unmapped", unmapped);
  line("  distinct unmapped tag sequences", s.unmapped.size());
  out << '\n';
  std::size_t rows = 0;
  for (const auto& [category, n] : s.rows_by_category) rows += n;
  line("word rows", rows);
  line("expression rows (forms of several words)", s.expression_rows);
  line("  their lemmas", s.expression_lemmas);
  line("  distinct forms", s.row_forms);
  line("  distinct tags", s.distinct_tags);
  out << std::left << std::setw(24) << "category" << std::right << std::setw(10) << "rows"
      << std::setw(10) << "lemmas" << std::setw(10) << "tags" << '\n';
  // Each of the ten categories gets a line, with zero where a map has no entry.
  for (const auto& [letter, name] : kCategoryNames) {
    const char c = letter[0];
    auto get = [&](const std::map<char, std::size_t>& m) {
      const auto it = m.find(c);
      return it == m.end() ? std::size_t{0} : it->second;
    };
    out << std::left << std::setw(24) << (std::string(letter) + " " + name) << std::right
        << std::setw(10) << get(s.rows_by_category) << std::setw(10) << get(s.lemmas_by_category)
        << std::setw(10) << get(s.tags_by_category) << '\n';
  }
  if (!s.contraction_problems.empty()) {
    out << '\n' << "contraction rows not made: " << s.contraction_problems.size() << '\n';
    for (const std::string& p : s.contraction_problems) out << "  " << p << '\n';
  }
}

// Exactly four fields: form, lemma, tag and flags.
std::vector<WordRow> ReadWords(std::istream& in) {
  std::vector<WordRow> rows;
  ForEachRow(in, 4, 4, [&](const std::vector<std::string_view>& f, std::size_t line) {
    rows.push_back(WordRow{std::string(f[0]), std::string(f[1]), ParseTag(f[2], line),
                           ParseFlags(f[3], line)});
  });
  return rows;
}

std::vector<ContractionRow> ReadContractions(std::istream& in) {
  std::vector<ContractionRow> rows;
  // Form, tag, up to three word and tag pairs, and the source: an odd count from 3 to 9, so an
  // even count means a word without its tag.
  ForEachRow(in, 3, 3 + 2 * 3, [&](const std::vector<std::string_view>& f, std::size_t line) {
    if (f.size() % 2 == 0) throw TsvError("line " + std::to_string(line) + ": a part without tag");
    ContractionRow c;
    c.form = std::string(f[0]);
    c.tag = ParseTag(f[1], line);
    // i + 1 < size stops before the last field, which is the source, not a part.
    for (std::size_t i = 2; i + 1 < f.size(); i += 2) {
      c.parts.push_back(ContractionPart{std::string(f[i]), ParseTag(f[i + 1], line)});
    }
    c.source = std::string(f.back());
    rows.push_back(std::move(c));
  });
  return rows;
}

std::vector<PronunciationRow> ReadPronunciations(std::istream& in) {
  std::vector<PronunciationRow> rows;
  // Three text fields taken as they are; empty ones are allowed.
  ForEachRow(in, 3, 3, [&](const std::vector<std::string_view>& f, std::size_t) {
    rows.push_back(PronunciationRow{std::string(f[0]), std::string(f[1]), std::string(f[2])});
  });
  return rows;
}

// Writes to path plus ".part" in binary; the inner scope closes that file before it is compared or
// renamed, and a failed open or flush throws std::runtime_error.
void WriteFile(const std::filesystem::path& path, const std::function<void(std::ostream&)>& write) {
  const std::filesystem::path partial = path.string() + ".part";
  {
    std::ofstream out(partial, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + partial.string());
    write(out);
    if (!out.flush()) throw std::runtime_error("cannot write " + partial.string());
  }
  // Same text: the target is left untouched, keeping its time, and the partial file is removed.
  if (SameText(partial, path)) {
    std::filesystem::remove(partial);
    return;
  }
  // Otherwise the partial file replaces the target.
  std::filesystem::rename(partial, path);
}

}  // namespace lexsource
