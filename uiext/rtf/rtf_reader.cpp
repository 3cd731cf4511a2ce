// The RTF reader: one pass over the bytes with an explicit stack of group
// states, text gathered per format and handed to the document whenever a
// control word may change the format.
#include "uiext/rtf/rtf_reader.h"

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <vector>

#include "base/characters.h"
#include "base/codepage.h"

namespace richtext {

namespace {

// Where a group's bytes go. Text feeds the document, the two tables feed fonts_ and colours_,
// Picture feeds picture_, and Skip drops everything up to the group's end. A group inherits its
// parent's destination, so a skipped group's inner groups are skipped as well.
enum class Destination : std::uint8_t { Text, FontTable, ColourTable, Picture, Skip };
// "\ansicpg1252" picks Cp1252 and any other number picks Cp1250; until that word comes, Cp1252
// holds.
enum class CodePage : std::uint8_t { Cp1250, Cp1252 };
// Only Png and Jpeg gather data. Other marks a kind that is recognised but left out. None means no
// kind word has come yet, and data seen while the kind is None is dropped.
enum class PictureKind : std::uint8_t { None, Png, Jpeg, Other };

// Indents and picture goals beyond 22 inches are taken as 22 inches.
constexpr int kMaxTwips = 31680;
// Bounds for "\fs" with a number: 2 to 3276 half points, that is 1 to 1638 points. A "\fs" without
// a number goes back to kDefaultHalfPoints instead.
constexpr int kMinHalfPoints = 2;
constexpr int kMaxHalfPoints = 3276;

// OpenGroup copies the parent's state, so popping it at "}" undoes every format change made inside
// the group. PlainCharacters and PlainParagraph are what "\plain" and "\pard" reset.
struct GroupState {
  Destination destination = Destination::Text;
  bool starred = false;       // "\*" seen, the next word names the destination
  bool opensPicture = false;  // the group in which "\pict" came
  bool bold = false, italic = false, underline = false, strike = false;
  int halfPoints = kDefaultHalfPoints;
  int font = -1;  // -1: the default font
  // Indexes into colours_, resolved only in FormatOf; 0, a negative index and any index past the
  // table's end all mean no colour.
  int colour = 0, highlight = 0;
  Alignment alignment = Alignment::Left;
  // In twips, each clamped to plus or minus kMaxTwips by Act.
  int leftIndent = 0, rightIndent = 0, firstIndent = 0;
  int skipCount = 1;

  void PlainCharacters() {
    bold = italic = underline = strike = false;
    halfPoints = kDefaultHalfPoints;
    font = -1;
    colour = highlight = 0;
  }
  void PlainParagraph() {
    alignment = Alignment::Left;
    leftIndent = rightIndent = firstIndent = 0;
  }
};

// An entry without "\fcharset" keeps charset -1, which Decode treats as following the document's
// code page.
struct FontEntry {
  std::u16string name;
  int charset = -1;
};

// Built between "\pict" and the "}" of that group. It is reset at both ends, so one picture's
// digits never reach the next.
struct PictureBuilder {
  PictureKind kind = PictureKind::None;
  std::vector<std::uint8_t> data;
  // This is what forbids a "\bin" between two hex digits and an odd digit count at the group's
  // end.
  int nibble = -1;  // a first hex digit waiting for its second
  int pixelWidth = 0, pixelHeight = 0;
  int goalWidth = 0, goalHeight = 0;
  // In percent; 100 leaves the size as it is. PictureWord clamps each to 1 to 1000.
  int scaleX = 100, scaleY = 100;
};

// The control words the reader acts on.
enum class Word : std::uint8_t {
  // Each name in kWords maps to one of these. Skip marks destinations that are dropped whole,
  // Named a word that stands for the single character in its entry, and OtherPicture picture kinds
  // that are not kept.
  Ansicpg, B, Bin, Blue, Cb, Cell, Cf, Colortbl, Deff, F, Fcharset, Fi, Fonttbl, Fs, Green,
  Highlight, I, Jpegblip, Li, Line, OtherPicture, Par, Pard, Pict, Pichgoal, Pich, Picscalex,
  Picscaley, Picwgoal, Picw, Plain, Pngblip, Qc, Qj, Ql, Qr, Red, Ri, Row, Shppict, Skip,
  Strike, Tab, U, Uc, Ul, Ulnone, Named,
};

// The name is without the backslash and the number. The character matters only for Word::Named.
struct WordEntry {
  std::string_view name;
  Word word;
  char16_t character = 0;  // for Word::Named
};

// Sorted by name for the binary search.
constexpr WordEntry kWords[] = {
    {"annotation", Word::Skip},     {"ansicpg", Word::Ansicpg},
    {"author", Word::Skip},         {"b", Word::B},
    {"bin", Word::Bin},             {"blue", Word::Blue},
    {"bullet", Word::Named, u'\u2022'}, {"buptim", Word::Skip},
    {"cb", Word::Cb},               {"cell", Word::Cell},
    {"cf", Word::Cf},               {"colorschememapping", Word::Skip},
    {"colortbl", Word::Colortbl},   {"comment", Word::Skip},
    {"company", Word::Skip},        {"creatim", Word::Skip},
    {"datastore", Word::Skip},      {"deff", Word::Deff},
    {"dibitmap", Word::OtherPicture}, {"doccomm", Word::Skip},
    {"emdash", Word::Named, u'\u2014'}, {"emfblip", Word::OtherPicture},
    {"emspace", Word::Named, u'\u2003'}, {"endash", Word::Named, u'\u2013'},
    {"enspace", Word::Named, u'\u2002'}, {"f", Word::F},
    {"fcharset", Word::Fcharset},   {"fi", Word::Fi},
    {"filetbl", Word::Skip},        {"fldinst", Word::Skip},
    {"fonttbl", Word::Fonttbl},     {"footer", Word::Skip},
    {"footerf", Word::Skip},        {"footerl", Word::Skip},
    {"footerr", Word::Skip},        {"footnote", Word::Skip},
    {"fs", Word::Fs},               {"ftncn", Word::Skip},
    {"ftnsep", Word::Skip},         {"ftnsepc", Word::Skip},
    {"generator", Word::Skip},      {"green", Word::Green},
    {"header", Word::Skip},         {"headerf", Word::Skip},
    {"headerl", Word::Skip},        {"headerr", Word::Skip},
    {"highlight", Word::Highlight}, {"i", Word::I},
    {"info", Word::Skip},           {"jpegblip", Word::Jpegblip},
    {"keywords", Word::Skip},       {"latentstyles", Word::Skip},
    {"ldblquote", Word::Named, u'\u201C'}, {"li", Word::Li},
    {"lin", Word::Li},              {"line", Word::Line},
    {"listoverridetable", Word::Skip}, {"listtable", Word::Skip},
    {"lquote", Word::Named, u'\u2018'}, {"macpict", Word::OtherPicture},
    {"nestcell", Word::Cell},       {"nonshppict", Word::Skip},
    {"object", Word::Skip},         {"operator", Word::Skip},
    {"page", Word::Par},            {"par", Word::Par},
    {"pard", Word::Pard},           {"pgdsctbl", Word::Skip},
    {"pich", Word::Pich},           {"pichgoal", Word::Pichgoal},
    {"picscalex", Word::Picscalex}, {"picscaley", Word::Picscaley},
    {"pict", Word::Pict},           {"picw", Word::Picw},
    {"picwgoal", Word::Picwgoal},   {"plain", Word::Plain},
    {"pmmetafile", Word::OtherPicture}, {"pngblip", Word::Pngblip},
    {"printim", Word::Skip},        {"private", Word::Skip},
    {"qc", Word::Qc},               {"qj", Word::Qj},
    {"ql", Word::Ql},               {"qmspace", Word::Named, u'\u2005'},
    {"qr", Word::Qr},               {"rdblquote", Word::Named, u'\u201D'},
    {"red", Word::Red},             {"revtbl", Word::Skip},
    {"revtim", Word::Skip},         {"ri", Word::Ri},
    {"rin", Word::Ri},              {"row", Word::Row},
    {"rquote", Word::Named, u'\u2019'}, {"rsidtbl", Word::Skip},
    {"rxe", Word::Skip},            {"sect", Word::Par},
    {"shppict", Word::Shppict},     {"strike", Word::Strike},
    {"strikedl", Word::Strike},     {"stylesheet", Word::Skip},
    {"subject", Word::Skip},        {"tab", Word::Tab},
    {"tc", Word::Skip},             {"themedata", Word::Skip},
    {"title", Word::Skip},          {"txe", Word::Skip},
    {"u", Word::U},                 {"uc", Word::Uc},
    {"ul", Word::Ul},               {"uld", Word::Ul},
    {"uldash", Word::Ul},           {"uldb", Word::Ul},
    {"ulnone", Word::Ulnone},       {"ulth", Word::Ul},
    {"ulw", Word::Ul},              {"ulwave", Word::Ul},
    {"wbitmap", Word::OtherPicture}, {"wmetafile", Word::OtherPicture},
    {"xe", Word::Skip},             {"xmlnstbl", Word::Skip},
};

// Run at compile time by the static_assert below. An entry added out of order, or added twice (two
// equal names fail the "<" test), stops the build instead of making FindWord miss words.
constexpr bool Sorted() {
  for (std::size_t i = 1; i < std::size(kWords); ++i) {
    if (!(kWords[i - 1].name < kWords[i].name)) return false;
  }
  return true;
}
static_assert(Sorted(), "kWords must be sorted by name");

// Binary search for the exact name. "ul" and "uld" are separate entries, and a word absent from
// kWords gives nullptr, which ControlWord ignores.
const WordEntry* FindWord(std::string_view name) {
  const WordEntry* end = std::end(kWords);
  const WordEntry* at = std::lower_bound(std::begin(kWords), end, name,
                                         [](const WordEntry& e, std::string_view n) {
                                           return e.name < n;
                                         });
  return at != end && at->name == name ? at : nullptr;
}

// Words that only add characters keep the gathered text going (so that the
// two halves of a "\u" surrogate pair stay together); every other word may
// change the format and hands the text over first.
bool AddsCharactersOnly(Word w) {
  // Cell is in this list because Act turns it into a single tab.
  return w == Word::U || w == Word::Named || w == Word::Tab || w == Word::Line ||
         w == Word::Cell;
}

// lo must not exceed hi. For example, Clamp(300, 0, 255) gives 255 and Clamp(-5, 0, 255) gives 0.
int Clamp(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Only for a character that IsHexDigit accepted. "| 0x20" folds 'A' to 'F' onto 'a' to 'f', so 'C'
// gives 12.
int HexValue(char c) {
  if (c <= '9') return c - '0';
  return (c | 0x20) - 'a' + 10;
}

// ASCII letters only, so a control word's name ends at the first digit, space or other byte.
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// ReadRtf builds one Reader per call, and Read runs once over bytes_.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  RtfReadResult Read();

 private:
  struct Fault {
    RtfError error;
    std::size_t offset;
  };

  // Only the first fault is kept, so its offset is where reading went wrong. It always returns
  // false, so callers can return it directly.
  bool Fail(RtfError error, std::size_t offset) {
    if (!fault_) fault_ = Fault{error, offset};
    return false;
  }

  // Needs a non-empty stack. That holds because IsRtf makes the first byte a "{", and Read stops
  // as soon as the outermost group closes.
  GroupState& State() { return stack_.back(); }

  bool OpenGroup();
  bool CloseGroup();
  bool ControlSequence();
  bool ControlWord(std::string_view name, bool hasParameter, int parameter, std::size_t start);
  bool Act(const WordEntry* entry, bool hasParameter, int parameter, std::size_t start);
  bool PictureWord(Word w, int parameter);
  bool Binary(int length, std::size_t start);
  bool HexByte();
  void TextByte(char c);
  bool PictureByte(char c);
  void AddCharacter(char16_t c);
  void AddHexOrByte(unsigned char b);
  char16_t Decode(unsigned char b, int charset);
  int CharsetOfState();
  void Flush();
  void ParagraphEnd();
  void TakeParagraphFormat(const GroupState& s);
  void FontEntryEnd();
  bool PictureEnd(const GroupState& closed, std::size_t offset);
  CharFormat FormatOf(const GroupState& s);

  std::string_view bytes_;
  std::size_t pos_ = 0;
  std::vector<GroupState> stack_;
  std::optional<Fault> fault_;
  Document document_;
  std::u16string pending_;  // text of the current format not yet handed over
  int pendingSkip_ = 0;     // characters still to skip after "\u"
  CodePage codePage_ = CodePage::Cp1252;
  // Set by "\deffN"; font 0 until then. Text without "\f" decodes by this font's charset.
  int defaultFont_ = 0;
  std::map<int, FontEntry> fonts_;
  int fontNumber_ = -1;  // the font table entry being read
  FontEntry fontEntry_;
  // One entry per ";" of the colour table, in order. nullopt marks the leading empty entry 0 and
  // any entry that had no component.
  std::vector<std::optional<Colour>> colours_;
  Colour colour_;
  // Whether "\red", "\green" or "\blue" came since the last ";".
  bool colourSet_ = false;
  PictureBuilder picture_;
};

RtfReadResult Reader::Read() {
  RtfReadResult result;
  if (!IsRtf(bytes_)) {
    result.error = RtfError::NotRtf;
    return result;
  }
  // The document starts with one paragraph so that text before any "\par" has somewhere to go.
  // ParagraphEnd always appends the next one.
  document_.paragraphs.emplace_back();
  bool done = false;
  // Every branch advances pos_. The helpers' return values are not needed here, because each fault
  // is recorded in fault_, which ends the loop.
  while (!done && pos_ < bytes_.size() && !fault_) {
    char c = bytes_[pos_];
    if (c == '{') {
      OpenGroup();
    } else if (c == '}') {
      CloseGroup();
      done = stack_.empty();  // what follows the outermost group is not read
    } else if (c == '\\') {
      ControlSequence();
    } else {
      ++pos_;
      if (State().destination == Destination::Picture) PictureByte(c);
      else TextByte(c);
    }
  }
  // Running out of bytes before the outermost "}" is a fault at offset bytes_.size(). On any fault
  // the result carries no document.
  if (!fault_ && !done) Fail(RtfError::UnexpectedEnd, bytes_.size());
  if (fault_) {
    result.error = fault_->error;
    result.offset = fault_->offset;
    return result;
  }
  // A last "\par" ends the last paragraph; it does not begin an empty one.
  if (document_.paragraphs.size() > 1 && document_.paragraphs.back().runs.empty()) {
    document_.paragraphs.pop_back();
  }
  // When "\deff" names a font missing from the table, defaultFont keeps the Document's own value.
  auto font = fonts_.find(defaultFont_);
  if (font != fonts_.end()) document_.defaultFont = font->second.name;
  result.document = std::move(document_);
  return result;
}

bool Reader::OpenGroup() {
  // The depth counts open groups, so the "{" that would open group kMaxGroupDepth + 1 fails and
  // nothing is pushed.
  if (stack_.size() >= kMaxGroupDepth) return Fail(RtfError::TooDeep, pos_);
  Flush();
  pendingSkip_ = 0;
  GroupState inner = stack_.empty() ? GroupState{} : State();
  // Both flags belong to the group that set them. If an inner group inherited opensPicture, its
  // "}" would end the picture a second time.
  inner.starred = false;
  inner.opensPicture = false;
  // A group inside a picture is a property or an alternative: not data.
  if (inner.destination == Destination::Picture) inner.destination = Destination::Skip;
  stack_.push_back(inner);
  ++pos_;
  return true;
}

bool Reader::CloseGroup() {
  // The offset of the "}" is kept for a picture's faults.
  std::size_t at = pos_++;
  // Flush runs before the pop, so the group's last text keeps the group's format.
  Flush();
  pendingSkip_ = 0;
  GroupState closed = State();
  stack_.pop_back();
  // A font table group's "}" ends an entry that lacked its ";". FontEntryEnd stores nothing when
  // no entry is open.
  if (closed.destination == Destination::FontTable) FontEntryEnd();
  // The popped state is passed on because a picture takes the format of its own group. The stack
  // may be empty at this point.
  if (closed.opensPicture) return PictureEnd(closed, at);
  return true;
}

bool Reader::ControlSequence() {
  // start is the backslash's offset, and every fault found in this sequence reports it.
  std::size_t start = pos_++;
  if (pos_ >= bytes_.size()) return Fail(RtfError::UnexpectedEnd, start);
  char c = bytes_[pos_];
  if (!IsLetter(c)) {
    ++pos_;
    if (pendingSkip_ > 0 && c != '\'') {
      --pendingSkip_;
      return true;
    }
    switch (c) {
      case '\'':
        return HexByte();
      case '*':
        State().starred = true;
        return true;
      case '\\':
      case '{':
      case '}':
        TextByte(c);
        return true;
      case '~':
        AddCharacter(u'\u00A0');
        return true;
      case '-':
        AddCharacter(u'\u00AD');
        return true;
      case '_':
        AddCharacter(u'\u2011');
        return true;
      case '\r':
      case '\n':
        // A backslash just before a line end counts as a paragraph end, the same as "\par".
        return ControlWord("par", false, 0, start);
      default:
        return true;  // other symbols ("\|", "\:") carry nothing here
    }
  }
  std::size_t nameStart = pos_;
  while (pos_ < bytes_.size() && IsLetter(bytes_[pos_])) {
    // The check comes before each step. A name of kMaxControlWord letters passes, and one of 33
    // letters fails at the backslash.
    if (pos_ - nameStart >= kMaxControlWord) return Fail(RtfError::ControlWordTooLong, start);
    ++pos_;
  }
  std::string_view name = bytes_.substr(nameStart, pos_ - nameStart);
  bool hasParameter = false;
  int parameter = 0;
  // A "-" is read as a sign only when a digit follows it. Otherwise it stays in place and is read
  // next as text.
  bool minus = pos_ + 1 < bytes_.size() && bytes_[pos_] == '-' && bytes_[pos_ + 1] >= '0' &&
               bytes_[pos_ + 1] <= '9';
  if (minus) ++pos_;
  if (pos_ < bytes_.size() && bytes_[pos_] >= '0' && bytes_[pos_] <= '9') {
    std::size_t digitsStart = pos_;
    std::uint64_t magnitude = 0;
    while (pos_ < bytes_.size() && bytes_[pos_] >= '0' && bytes_[pos_] <= '9') {
      // At most kMaxParameterDigits digits, so the magnitude stays at or below 9999999999 and
      // cannot overflow its 64 bits.
      if (pos_ - digitsStart >= kMaxParameterDigits) return Fail(RtfError::NumberTooLong, start);
      magnitude = magnitude * 10 + static_cast<unsigned>(bytes_[pos_] - '0');
      ++pos_;
    }
    // PredznacenoStevilo32 turns the magnitude into the int parameter, with ST_MINUS for a leading
    // sign.
    BYTE flags = minus ? ST_MINUS : 0;
    parameter = PredznacenoStevilo32(magnitude, flags);
    hasParameter = true;
  }
  // A file must not end straight after a control word, because its closing "}" would be missing.
  // Only one space is taken as the delimiter; a second space is text.
  if (pos_ >= bytes_.size()) return Fail(RtfError::UnexpectedEnd, start);
  if (bytes_[pos_] == ' ') ++pos_;  // the delimiter belongs to the word
  return ControlWord(name, hasParameter, parameter, start);
}

bool Reader::ControlWord(std::string_view name, bool hasParameter, int parameter,
                         std::size_t start) {
  const WordEntry* entry = FindWord(name);
  // The "\binN" bytes must be stepped over in every case, or they would be parsed as RTF.
  if (entry && entry->word == Word::Bin) {
    // The bytes are skipped even when the word itself is.
    if (pendingSkip_ > 0) --pendingSkip_;
    // A "\bin" without a number takes zero bytes.
    return Binary(hasParameter ? parameter : 0, start);
  }
  if (pendingSkip_ > 0) {
    --pendingSkip_;
    return true;
  }
  GroupState& state = State();
  if (state.starred) {
    // A starred destination this reader does not read is skipped whole;
    // the newer picture form of a word processor is read.
    state.starred = false;
    if (!entry || entry->word != Word::Shppict) {
      Flush();
      state.destination = Destination::Skip;
      return true;
    }
  }
  // Unknown words do nothing, and neither does any word in a skipped group. Only Act changes a
  // destination, so a skipped group stays skipped until its "}".
  if (!entry || state.destination == Destination::Skip) return true;
  // Text gathered so far is handed over first, so it keeps the format it was typed in.
  if (!AddsCharactersOnly(entry->word)) Flush();
  return Act(entry, hasParameter, parameter, start);
}

bool Reader::Act(const WordEntry* entry, bool hasParameter, int parameter, std::size_t start) {
  GroupState& state = State();
  // A toggle word with no number, or with a number other than 0, turns its property on; "\b0"
  // turns bold off.
  const bool on = !hasParameter || parameter != 0;
  switch (entry->word) {
    case Word::Skip:
      state.destination = Destination::Skip;
      break;
    case Word::Ansicpg:
      // "\ansicpg" with no number reads as 0, so it picks Cp1250.
      codePage_ = parameter == 1252 ? CodePage::Cp1252 : CodePage::Cp1250;
      break;
    case Word::Deff:
      defaultFont_ = parameter;
      break;
    case Word::Fonttbl:
      state.destination = Destination::FontTable;
      break;
    case Word::Colortbl:
      state.destination = Destination::ColourTable;
      break;
    case Word::F:
      // In the font table, "\fN" ends the entry before it (even one without ";") and opens entry
      // N. In text it picks the font.
      if (state.destination == Destination::FontTable) {
        FontEntryEnd();
        fontNumber_ = parameter;
      } else {
        state.font = parameter;
      }
      break;
    case Word::Fcharset:
      if (state.destination == Destination::FontTable) fontEntry_.charset = parameter;
      break;
    case Word::Red:
    case Word::Green:
    case Word::Blue: {
      // For example, "\red300" stores 255 and "\red-5" stores 0. The components collect in colour_
      // until TextByte meets the next ";".
      auto v = static_cast<std::uint8_t>(Clamp(parameter, 0, 255));
      if (entry->word == Word::Red) colour_.red = v;
      else if (entry->word == Word::Green) colour_.green = v;
      else colour_.blue = v;
      colourSet_ = true;
      break;
    }
    case Word::Plain:
      state.PlainCharacters();
      break;
    case Word::Pard:
      state.PlainParagraph();
      break;
    case Word::B:
      state.bold = on;
      break;
    case Word::I:
      state.italic = on;
      break;
    case Word::Ul:
      state.underline = on;
      break;
    case Word::Ulnone:
      state.underline = false;
      break;
    case Word::Strike:
      state.strike = on;
      break;
    case Word::Fs:
      // "\fs24" stays 24, "\fs1" becomes 2 and "\fs99999" becomes 3276.
      state.halfPoints = hasParameter ? Clamp(parameter, kMinHalfPoints, kMaxHalfPoints)
                                      : kDefaultHalfPoints;
      break;
    case Word::Cf:
      state.colour = parameter;
      break;
    case Word::Highlight:
    case Word::Cb:
      state.highlight = parameter;
      break;
    case Word::Ql:
      state.alignment = Alignment::Left;
      break;
    case Word::Qc:
      state.alignment = Alignment::Centre;
      break;
    case Word::Qr:
      state.alignment = Alignment::Right;
      break;
    case Word::Qj:
      state.alignment = Alignment::Justified;
      break;
    case Word::Li:
      // For example, "\li40000" becomes 31680 and "\fi-40000" becomes -31680.
      state.leftIndent = Clamp(parameter, -kMaxTwips, kMaxTwips);
      break;
    case Word::Ri:
      state.rightIndent = Clamp(parameter, -kMaxTwips, kMaxTwips);
      break;
    case Word::Fi:
      state.firstIndent = Clamp(parameter, -kMaxTwips, kMaxTwips);
      break;
    case Word::Par:
    case Word::Row:
      // Paragraph ends count only in text. A "\par" inside a table or a picture starts no
      // paragraph.
      if (state.destination == Destination::Text) ParagraphEnd();
      break;
    case Word::Tab:
    case Word::Cell:
      AddCharacter(u'\t');
      break;
    case Word::Line:
      AddCharacter(kLineBreak);
      break;
    case Word::Named:
      AddCharacter(entry->character);
      break;
    case Word::U:
      if (parameter < -32768 || parameter > 32767) {
        return Fail(RtfError::UnicodeOutOfRange, start);
      }
      AddCharacter(static_cast<char16_t>(parameter < 0 ? parameter + 65536 : parameter));
      // The group's skipCount characters that follow are the fallback for readers without Unicode,
      // and they are dropped.
      pendingSkip_ = state.skipCount;
      break;
    case Word::Uc:
      if (parameter < 0 || parameter > kMaxSkipCount) {
        return Fail(RtfError::SkipCountOutOfRange, start);
      }
      state.skipCount = parameter;
      break;
    case Word::Pict:
      // A "\pict" only opens a picture in text. In a table its data is never gathered, and in a
      // skipped group ControlWord never reaches Act.
      if (state.destination == Destination::Text) {
        state.destination = Destination::Picture;
        state.opensPicture = true;
        picture_ = PictureBuilder{};
      }
      break;
    case Word::Shppict:
      // The word itself does nothing. ControlWord lets it through a "\*", so its group keeps
      // reading and the "\pict" inside is taken.
      break;
    default:
      // Kind and size words act only inside a picture; in text they are ignored.
      if (state.destination == Destination::Picture) return PictureWord(entry->word, parameter);
      break;
  }
  return true;
}

bool Reader::PictureWord(Word w, int parameter) {
  // A negative goal is clamped to 0, which means the picture has no goal.
  const int size = Clamp(parameter, 0, kMaxTwips);
  switch (w) {
    case Word::Pngblip:
      picture_.kind = PictureKind::Png;
      break;
    case Word::Jpegblip:
      picture_.kind = PictureKind::Jpeg;
      break;
    case Word::OtherPicture:
      picture_.kind = PictureKind::Other;
      break;
    case Word::Picwgoal:
      picture_.goalWidth = size;
      break;
    case Word::Pichgoal:
      picture_.goalHeight = size;
      break;
    case Word::Picscalex:
      picture_.scaleX = Clamp(parameter, 1, 1000);
      break;
    case Word::Picscaley:
      picture_.scaleY = Clamp(parameter, 1, 1000);
      break;
    default:
      break;  // "\picw" and "\pich": the image's own header gives the pixels
  }
  return true;
}

// The length is compared with the bytes that remain by subtraction, and pos_ never passes
// bytes_.size(), so a huge N cannot wrap.
bool Reader::Binary(int length, std::size_t start) {
  if (length < 0 || static_cast<std::size_t>(length) > bytes_.size() - pos_) {
    return Fail(RtfError::BinaryPastEnd, start);
  }
  std::string_view data = bytes_.substr(pos_, static_cast<std::size_t>(length));
  pos_ += data.size();
  // The bytes are kept only for a PNG or JPEG picture. Anywhere else they are stepped over and
  // dropped.
  if (State().destination == Destination::Picture &&
      (picture_.kind == PictureKind::Png || picture_.kind == PictureKind::Jpeg)) {
    // A hex digit still waiting when binary data starts cannot be paired with anything.
    if (picture_.nibble >= 0) return Fail(RtfError::BadPictureData, start);
    picture_.data.insert(picture_.data.end(), data.begin(), data.end());
  }
  return true;
}

bool Reader::HexByte() {
  // Two bytes back from the digits is the backslash.
  std::size_t start = pos_ - 2;
  if (bytes_.size() - pos_ < 2) return Fail(RtfError::UnexpectedEnd, start);
  if (!IsHexDigit(bytes_[pos_]) || !IsHexDigit(bytes_[pos_ + 1])) {
    return Fail(RtfError::BadHexByte, start);
  }
  auto b = static_cast<unsigned char>(HexValue(bytes_[pos_]) * 16 + HexValue(bytes_[pos_ + 1]));
  pos_ += 2;
  if (pendingSkip_ > 0) {
    --pendingSkip_;
    return true;
  }
  AddHexOrByte(b);
  return true;
}

// Text bytes decode by the current font's charset, font-name bytes by the entry's own "\fcharset".
// The other destinations drop the byte.
void Reader::AddHexOrByte(unsigned char b) {
  switch (State().destination) {
    case Destination::Text:
      pending_ += Decode(b, CharsetOfState());
      break;
    case Destination::FontTable:
      fontEntry_.name += Decode(b, fontEntry_.charset);
      break;
    default:
      break;
  }
}

void Reader::TextByte(char c) {
  // Line ends are only layout of the file; other controls carry nothing.
  if (c == '\r' || c == '\n') return;
  // One plain byte counts as one fallback character.
  if (pendingSkip_ > 0) {
    --pendingSkip_;
    return;
  }
  auto b = static_cast<unsigned char>(c);
  // Other bytes below 0x20 are dropped, except tab.
  if (b < 0x20 && c != '\t') return;
  // In the tables a ";" ends an entry; "\'3b" is a character of a name.
  switch (State().destination) {
    case Destination::ColourTable:
      if (c == ';') {
        // Each ";" closes one entry. The ";" right after "\colortbl" gives the empty entry 0.
        colours_.push_back(colourSet_ ? std::optional<Colour>(colour_) : std::nullopt);
        colour_ = Colour{};
        colourSet_ = false;
      }
      break;
    case Destination::FontTable:
      if (c == ';') FontEntryEnd();
      else AddHexOrByte(b);
      break;
    default:
      AddHexOrByte(b);
      break;
  }
}

bool Reader::PictureByte(char c) {
  // Whitespace may appear between the digits. The data of any kind other than PNG or JPEG is
  // passed over unchecked.
  if (c == ' ' || c == '\r' || c == '\n' || c == '\t') return true;
  if (picture_.kind != PictureKind::Png && picture_.kind != PictureKind::Jpeg) return true;
  if (!IsHexDigit(c)) return Fail(RtfError::BadPictureData, pos_ - 1);
  // Two digits make one byte, high digit first: "8950" gives 0x89 then 0x50.
  if (picture_.nibble < 0) {
    picture_.nibble = HexValue(c);
  } else {
    picture_.data.push_back(static_cast<std::uint8_t>(picture_.nibble * 16 + HexValue(c)));
    picture_.nibble = -1;
  }
  return true;
}

void Reader::AddCharacter(char16_t c) {
  switch (State().destination) {
    case Destination::Text:
      pending_ += c;
      break;
    case Destination::FontTable:
      fontEntry_.name += c;
      break;
    default:
      break;
  }
}

char16_t Reader::Decode(unsigned char b, int charset) {
  // Charset 0 always decodes by Cp1252 and charset 238 always by Cp1250. Any other charset, -1
  // included, follows codePage_.
  bool western = charset == 0 || (charset != 238 && codePage_ == CodePage::Cp1252);
  return western ? ZnakIzCp1252(b) : ZnakIzCp1250(b);
}

int Reader::CharsetOfState() {
  // A font number missing from the table gives charset -1.
  int font = State().font < 0 ? defaultFont_ : State().font;
  auto entry = fonts_.find(font);
  return entry == fonts_.end() ? -1 : entry->second.charset;
}

CharFormat Reader::FormatOf(const GroupState& s) {
  CharFormat format;
  format.bold = s.bold;
  format.italic = s.italic;
  format.underline = s.underline;
  format.strike = s.strike;
  format.halfPoints = s.halfPoints;
  // A font is named only when it differs from "\deff" and is in the table, so text in the default
  // face gets an empty font.
  if (s.font >= 0 && s.font != defaultFont_) {
    auto font = fonts_.find(s.font);
    if (font != fonts_.end()) format.font = font->second.name;
  }
  auto colour = [this](int index) -> std::optional<Colour> {
    // An index of 0, a negative index and an index past the end all give no colour, as does an
    // entry that had no component.
    if (index <= 0 || static_cast<std::size_t>(index) >= colours_.size()) return std::nullopt;
    return colours_[static_cast<std::size_t>(index)];
  };
  format.colour = colour(s.colour);
  format.highlight = colour(s.highlight);
  return format;
}

void Reader::Flush() {
  // The text goes through AppendWellFormed before it reaches the document. The paragraph then
  // takes the current paragraph format, so whatever is in force at the latest text, or at the
  // "\par", wins.
  if (pending_.empty()) return;
  std::u16string text;
  AppendWellFormed(text, pending_);
  pending_.clear();
  document_.AppendText(FormatOf(State()), text);
  TakeParagraphFormat(State());
}

void Reader::TakeParagraphFormat(const GroupState& s) {
  Paragraph& p = document_.paragraphs.back();
  p.alignment = s.alignment;
  p.leftIndent = s.leftIndent;
  p.rightIndent = s.rightIndent;
  p.firstIndent = s.firstIndent;
}

void Reader::ParagraphEnd() {
  // The closing paragraph takes the format in force at "\par", then a new empty paragraph opens.
  TakeParagraphFormat(State());
  document_.paragraphs.emplace_back();
}

void Reader::FontEntryEnd() {
  // fontNumber_ is -1 whenever no entry is open. So when ";" is followed by "}", the second call
  // stores nothing.
  if (fontNumber_ >= 0) {
    std::u16string name;
    AppendWellFormed(name, fontEntry_.name);
    const std::size_t first = name.find_first_not_of(u' ');
    const std::size_t last = name.find_last_not_of(u' ');
    // Leading and trailing spaces are trimmed, so " Arial " becomes "Arial" and a name made only
    // of spaces becomes empty. A later entry with the same number replaces the earlier one.
    name = first == std::u16string::npos ? std::u16string() : name.substr(first, last - first + 1);
    fonts_[fontNumber_] = FontEntry{name, fontEntry_.charset};
  }
  fontNumber_ = -1;
  fontEntry_ = FontEntry{};
}

// The picture's group is closed (it may have been the outermost one): its
// own state gives the format.
bool Reader::PictureEnd(const GroupState& closed, std::size_t offset) {
  // The builder is taken out and reset before any check, so the next picture starts clean whatever
  // happens here.
  PictureBuilder built = std::move(picture_);
  picture_ = PictureBuilder{};
  if (built.kind != PictureKind::Png && built.kind != PictureKind::Jpeg) {
    return true;  // a kind the control cannot show is left out
  }
  // An odd count of hex digits leaves a digit waiting; the fault is reported at the "}".
  if (built.nibble >= 0) return Fail(RtfError::BadPictureData, offset);
  Picture picture;
  picture.type = built.kind == PictureKind::Png ? PictureType::Png : PictureType::Jpeg;
  picture.data = std::move(built.data);
  // The pixel size comes from the image data itself. Data that ReadPictureSize rejects is a fault
  // at the "}".
  if (!ReadPictureSize(picture.type, picture.data, picture.pixelWidth, picture.pixelHeight)) {
    return Fail(RtfError::BadPicture, offset);
  }
  // The goal is scaled here; without one a scale applies to the pixel size
  // at 96 dots an inch (15 twips a pixel).
  auto goal = [](int goalTwips, int pixels, int scale) {
    if (goalTwips == 0 && scale == 100) return 0;
    std::int64_t base = goalTwips > 0 ? goalTwips : std::int64_t{pixels} * 15;
    return static_cast<int>(std::clamp<std::int64_t>(base * scale / 100, 1, kMaxTwips));
  };
  picture.goalWidth = goal(built.goalWidth, picture.pixelWidth, built.scaleX);
  picture.goalHeight = goal(built.goalHeight, picture.pixelHeight, built.scaleY);
  // The picture becomes a run of one kPictureCharacter carrying the picture. It is appended
  // directly, since CloseGroup has already handed over pending_.
  Run run;
  run.format = FormatOf(closed);
  run.text = std::u16string(1, kPictureCharacter);
  run.picture = std::move(picture);
  document_.paragraphs.back().runs.push_back(std::move(run));
  // The paragraph takes its format from the picture group's own state.
  TakeParagraphFormat(closed);
  return true;
}

}  // namespace

// With fewer than five bytes, the shorter substring is compared and the test fails.
bool IsRtf(std::string_view bytes) { return bytes.substr(0, 5) == "{\\rtf"; }

RtfReadResult ReadRtf(std::string_view bytes) { return Reader(bytes).Read(); }

const char* DescribeRtfError(RtfError error) {
  switch (error) {
    case RtfError::None:
      return "no error";
    case RtfError::NotRtf:
      return "the file does not begin with {\\rtf";
    case RtfError::UnexpectedEnd:
      return "the file ends inside a group or a control word";
    case RtfError::TooDeep:
      return "groups are nested too deeply";
    case RtfError::ControlWordTooLong:
      return "a control word is too long";
    case RtfError::NumberTooLong:
      return "a control word's number has too many digits";
    case RtfError::BadHexByte:
      return "\\' is not followed by two hex digits";
    case RtfError::UnicodeOutOfRange:
      return "a \\u character is outside the signed 16-bit range";
    case RtfError::SkipCountOutOfRange:
      return "a \\uc skip count is out of range";
    case RtfError::BinaryPastEnd:
      return "\\bin data runs past the end of the file";
    case RtfError::BadPictureData:
      return "a picture's hex data is malformed";
    case RtfError::BadPicture:
      return "a picture is not a readable PNG or JPEG image of an allowed size";
  }
  // Reached only for a value outside the enum.
  return "unknown error";
}

}  // namespace richtext
