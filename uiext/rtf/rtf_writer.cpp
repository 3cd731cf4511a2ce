// The RTF writer.
#include "uiext/rtf/rtf_writer.h"

#include <map>
#include <vector>

#include "base/codepage.h"

namespace richtext {

namespace {

// Lowercase digits, used both by HexByte and for picture data.
constexpr char kHex[] = "0123456789abcdef";
// Hex digits of picture data per line of the file.
constexpr std::size_t kPictureBytesPerLine = 64;

// A negative value keeps its sign, so an indent of -360 becomes "\li-360", which the reader parses
// back.
void Number(std::string& out, const char* word, long long value) {
  out += '\\';
  out += word;
  out += std::to_string(value);
}

// b must be below 256. For example, ';' gives "\'3b".
void HexByte(std::string& out, unsigned b) {
  out += "\\'";
  out += kHex[b >> 4];
  out += kHex[b & 15];
}

// Text in code page 1250; a unit the code page lacks, and a control
// character, as "\uN" (signed) with "?" for readers without Unicode. The
// "?" is written as "\'3f": some readers skip a whole word of letters
// after "\uN" rather than one character.
void Escape(std::string& out, std::u16string_view text) {
  for (char16_t c : text) {
    switch (c) {
      case u'\\':
      case u'{':
      case u'}':
        out += '\\';
        out += static_cast<char>(c);
        continue;
      case u'\t':
        // The trailing space ends the control word, so following text cannot join its name.
        out += "\\tab ";
        continue;
      case kLineBreak:
        out += "\\line ";
        continue;
      case u'\u00A0':
        out += "\\~";
        continue;
      case u'\u00AD':
        out += "\\-";
        continue;
      case u'\u2011':
        out += "\\_";
        continue;
      default:
        break;
    }
    // Printable ASCII is written as it is, apart from the three characters escaped above.
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
      continue;
    }
    int b = c >= 0x80 ? BajtCp1250(c) : -1;
    if (b >= 0x80) {
      HexByte(out, static_cast<unsigned>(b));
      continue;
    }
    Number(out, "u", c > 0x7FFF ? static_cast<long long>(c) - 65536 : c);
    HexByte(out, '?');
  }
}

// Fonts are numbered in order of first use, starting with the default face. Colours are numbered
// from 1, because the colour table begins with an empty entry.
struct Tables {
  std::map<std::u16string, int> fonts;  // face -> number; 0 is the default
  std::vector<std::u16string> faces;
  std::map<Colour, int> colours;  // colour -> index from 1
  std::vector<Colour> colourList;

  int Font(const std::u16string& face) {
    auto [at, added] = fonts.emplace(face, static_cast<int>(faces.size()));
    if (added) faces.push_back(face);
    return at->second;
  }
  void AddColour(const std::optional<Colour>& c) {
    if (!c) return;
    auto [at, added] = colours.emplace(*c, static_cast<int>(colourList.size()) + 1);
    if (added) colourList.push_back(*c);
  }
  // at() needs a colour that CollectTables gathered; no colour gives index 0.
  int ColourIndex(const std::optional<Colour>& c) const { return c ? colours.at(*c) : 0; }
};

// Every run is visited before anything is written, so the header lists every face and colour that
// CharacterFormat will later ask for.
Tables CollectTables(const Document& document) {
  Tables tables;
  tables.Font(document.defaultFont);
  for (const Paragraph& p : document.paragraphs) {
    for (const Run& r : p.runs) {
      if (!r.format.font.empty()) tables.Font(r.format.font);
      tables.AddColour(r.format.colour);
      tables.AddColour(r.format.highlight);
    }
  }
  return tables;
}

void Header(std::string& out, const Tables& tables) {
  out += "{\\rtf1\\ansi\\ansicpg1250\\deff0\\uc1\r\n{\\fonttbl";
  for (std::size_t i = 0; i < tables.faces.size(); ++i) {
    out += '{';
    Number(out, "f", static_cast<long long>(i));
    out += "\\fnil\\fcharset238 ";
    std::u16string face = tables.faces[i];
    // A ";" ends an entry, so one inside a name is written as a byte.
    std::string escaped;
    Escape(escaped, face);
    for (char c : escaped) {
      if (c == ';') HexByte(out, ';');
      else out += c;
    }
    out += ";}";
  }
  // "{\colortbl ;" opens with the empty entry 0, so the first real colour is index 1.
  out += "}\r\n{\\colortbl ;";
  for (const Colour& c : tables.colourList) {
    Number(out, "red", c.red);
    Number(out, "green", c.green);
    Number(out, "blue", c.blue);
    out += ';';
  }
  out += "}\r\n";
}

void ParagraphFormat(std::string& out, const Paragraph& p) {
  static constexpr const char* kAlignment[] = {"\\ql", "\\qc", "\\qr", "\\qj"};
  out += "\\pard";
  // The array is indexed by the enum's value, so its order must follow Alignment's. Zero indents
  // are left out because the reader's "\pard" already sets 0.
  out += kAlignment[static_cast<int>(p.alignment)];
  if (p.leftIndent != 0) Number(out, "li", p.leftIndent);
  if (p.rightIndent != 0) Number(out, "ri", p.rightIndent);
  if (p.firstIndent != 0) Number(out, "fi", p.firstIndent);
  out += ' ';
}

void CharacterFormat(std::string& out, const CharFormat& f, Tables& tables) {
  // "\plain" resets the format first. An empty font writes no "\f", so the reader falls back to
  // "\deff0". "\fs" is always written.
  out += "\\plain";
  if (!f.font.empty()) Number(out, "f", tables.Font(f.font));
  Number(out, "fs", f.halfPoints);
  if (f.bold) out += "\\b";
  if (f.italic) out += "\\i";
  if (f.underline) out += "\\ul";
  if (f.strike) out += "\\strike";
  if (f.colour) Number(out, "cf", tables.ColourIndex(f.colour));
  if (f.highlight) Number(out, "highlight", tables.ColourIndex(f.highlight));
}

void PictureGroup(std::string& out, const Picture& picture) {
  out += picture.type == PictureType::Png ? "{\\pict\\pngblip" : "{\\pict\\jpegblip";
  // "\picw" and "\pich" carry the pixel size. A goal is written only when it is positive, since 0
  // means no goal.
  Number(out, "picw", picture.pixelWidth);
  Number(out, "pich", picture.pixelHeight);
  if (picture.goalWidth > 0) Number(out, "picwgoal", picture.goalWidth);
  if (picture.goalHeight > 0) Number(out, "pichgoal", picture.goalHeight);
  // i counts bytes, so each line holds 64 bytes, that is 128 hex digits, and the first line break
  // comes right after the group's control words.
  for (std::size_t i = 0; i < picture.data.size(); ++i) {
    if (i % kPictureBytesPerLine == 0) out += "\r\n";
    out += kHex[picture.data[i] >> 4];
    out += kHex[picture.data[i] & 15];
  }
  out += '}';
}

}  // namespace

// Each run sits in its own group opening with "\plain", so its format ends at its "}" and cannot
// leak into the next run.
std::string WriteRtf(const Document& document) {
  Tables tables = CollectTables(document);
  std::string out;
  Header(out, tables);
  // A document with no paragraphs still gets one, which reads back as a single empty paragraph.
  if (document.paragraphs.empty()) out += "\\pard\\ql \\par\r\n";
  for (const Paragraph& p : document.paragraphs) {
    ParagraphFormat(out, p);
    for (const Run& run : p.runs) {
      out += '{';
      CharacterFormat(out, run.format, tables);
      if (run.picture) {
        PictureGroup(out, *run.picture);
      } else {
        // The space ends the last control word. Without it, text "12" after "\fs24" would read as
        // "\fs2412".
        out += ' ';
        Escape(out, run.text);
      }
      out += '}';
    }
    // Every paragraph ends with "\par". The reader drops the empty paragraph that this opens after
    // the last one.
    out += "\\par\r\n";
  }
  out += "}\r\n";
  return out;
}

}  // namespace richtext
