// Compiles the text form of a bundle and describes a bundle as text.
#include "tools/zjv/bundle_source.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include "platform/file_problem.h"
#include "platform/resource_formats.h"
#include "platform/utf8.h"
#include "tools/zjv/card_pictures.h"
#include "uiext/pixels.h"

namespace zjv {

namespace {

using plat::Accelerator;
using plat::DialogControl;
using plat::DialogTemplate;
using plat::MenuItem;

// Each keyword maps to one resource type. TypeOfName reads the table forward from name to type,
// and NameOfType reads it backward, so the same words are used in the source and in the dump.
struct TypeName {
  const char* name;
  WORD type;
};
// A name that is not listed gives type 0 from TypeOfName. A type that is not listed prints as
// "type N" from NameOfType.
constexpr TypeName kTypes[] = {
    {"string", plat::RT_STRING},   {"dialog", plat::RT_DIALOG},
    {"menu", plat::RT_MENU},       {"accelerators", plat::RT_ACCELERATOR},
    {"toolbar", plat::RT_TOOLBAR}, {"bitmap", plat::RT_BITMAP},
    {"icon", plat::RT_ICON},       {"cursor", plat::RT_CURSOR},
    {"data", plat::RT_RCDATA},
};

struct KindName {
  const char* name;
  plat::ControlKind kind;
};
// Dialog looks up the word after "control" here, and KindText looks up the name back from the kind
// when a dialog is dumped.
constexpr KindName kKinds[] = {
    {"static", plat::ControlKind::Static},     {"button", plat::ControlKind::Button},
    {"default", plat::ControlKind::DefaultButton}, {"checkbox", plat::ControlKind::CheckBox},
    {"radio", plat::ControlKind::Radio},       {"edit", plat::ControlKind::Edit},
    {"listbox", plat::ControlKind::ListBox},   {"combobox", plat::ControlKind::ComboBox},
    {"group", plat::ControlKind::GroupBox},    {"picture", plat::ControlKind::Picture},
    {"slider", plat::ControlKind::Slider},     {"richedit", plat::ControlKind::RichEdit},
    {"custom", plat::ControlKind::Custom},
};

struct KeyName {
  const char* name;
  WORD key;
};
// Key tries these names after a quoted character and before a plain number, so "F1" is read as a
// name and never as a number.
constexpr KeyName kKeys[] = {
    {"Back", 0x08},   {"Tab", 0x09},     {"Return", 0x0D}, {"Escape", 0x1B}, {"Space", 0x20},
    {"PageUp", 0x21}, {"PageDown", 0x22}, {"End", 0x23},   {"Home", 0x24},   {"Left", 0x25},
    {"Up", 0x26},     {"Right", 0x27},   {"Down", 0x28},   {"Insert", 0x2D}, {"Delete", 0x2E},
    {"F1", 0x70},     {"F2", 0x71},      {"F3", 0x72},     {"F4", 0x73},     {"F5", 0x74},
    {"F6", 0x75},     {"F7", 0x76},      {"F8", 0x77},     {"F9", 0x78},     {"F10", 0x79},
    {"F11", 0x7A},    {"F12", 0x7B},
};

// The quoted flag keeps a quoted "end" or "item" from counting as a keyword, and Number refuses
// any quoted token.
struct Token {
  std::string text;
  bool quoted = false;
};

// The source, line by line, as tokens.
class Reader {
 public:
  // The whole text is split into lines up front. getline drops the '\n' but keeps any '\r', which
  // Split then skips as white space.
  Reader(const std::string& text, const std::string& name) : name_(name) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) lines_.push_back(line);
  }

  // The next line with tokens; false at the end or on an error.
  bool Next(std::vector<Token>* tokens) {
    // Blank lines and lines holding only a comment are skipped. After a failure, nothing more is
    // read.
    while (ok_ && index_ < lines_.size()) {
      // line_ is the 1-based number of the line being split. Fail uses it in its message, and
      // Split uses it to find the first line.
      line_ = ++index_;
      // Split returns false only through Fail, so ok_ is already false at this point.
      if (!Split(lines_[index_ - 1], tokens)) return false;
      if (!tokens->empty()) return true;
    }
    return false;
  }

  // Only the first error is kept, for example "ui.src:12: unknown statement ...". Always returning
  // false lets a caller write "return r_.Fail(...)".
  bool Fail(const std::string& what) {
    if (ok_) error_ = name_ + ":" + std::to_string(line_) + ": " + what;
    ok_ = false;
    return false;
  }
  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }

 private:
  // Tokens are separated by spaces, tabs or '\r'. A '#' outside quotes ends the line. A bare token
  // stops at white space, a quote or '#', so abc"d" gives two tokens.
  bool Split(const std::string& line, std::vector<Token>* tokens) {
    tokens->clear();
    std::size_t i = 0;
    // A three-byte mark at the very start of the first line is skipped. On any later line those
    // bytes stay part of a token.
    if (line.size() >= 3 && line.compare(0, 3, "\xEF\xBB\xBF") == 0 && line_ == 1) i = 3;
    while (i < line.size()) {
      const char c = line[i];
      if (c == ' ' || c == '\t' || c == '\r') {
        ++i;
      } else if (c == '#') {
        break;
      } else if (c == '"') {
        Token t{"", true};
        ++i;
        bool closed = false;
        while (i < line.size()) {
          char d = line[i++];
          if (d == '"') {
            closed = true;
            break;
          }
          if (d != '\\') {
            t.text += d;
            continue;
          }
          // A backslash at the end of the line leaves closed false, which gives the missing-quote
          // error below.
          if (i >= line.size()) break;
          d = line[i++];
          switch (d) {
            case 'n': t.text += '\n'; break;
            case 't': t.text += '\t'; break;
            case '\\': t.text += '\\'; break;
            case '"': t.text += '"'; break;
            case 'u': {
              if (line.size() - i < 4) return Fail("\\u needs four hexadecimal digits");
              const std::string hex = line.substr(i, 4);
              if (hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
                return Fail("\\u needs four hexadecimal digits");
              plat::AppendUtf8(t.text, static_cast<char32_t>(std::stoul(hex, nullptr, 16)));
              i += 4;
              break;
            }
            default:
              return Fail(std::string("unknown escape \\") + d);
          }
        }
        if (!closed) return Fail("text without its closing quote");
        tokens->push_back(t);
      } else {
        Token t;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' &&
               line[i] != '"' && line[i] != '#') {
          t.text += line[i++];
        }
        tokens->push_back(t);
      }
    }
    return true;
  }

  std::string name_;
  std::vector<std::string> lines_;
  std::size_t index_ = 0, line_ = 0;
  bool ok_ = true;
  std::string error_;
};

// Accepts decimal or 0x-prefixed hexadecimal with no sign, and the whole token must be used.
// "0x1F" gives 31, while "12a" fails because only two of its three characters are used.
bool Number(const Token& t, std::uint64_t limit, std::uint64_t* value) {
  if (t.quoted || t.text.empty()) return false;
  std::size_t used = 0;
  try {
    // "0x" alone is too short to count as hexadecimal, so it is read as decimal and fails on the
    // unused x.
    const bool hex = t.text.size() > 2 && t.text[0] == '0' && (t.text[1] == 'x' || t.text[1] == 'X');
    // std::stoull would accept a minus sign and wrap the value, so a leading sign is refused
    // before parsing.
    if (t.text[0] == '-' || t.text[0] == '+') return false;
    *value = std::stoull(hex ? t.text.substr(2) : t.text, &used, hex ? 16 : 10);
    if (used != t.text.size() - (hex ? 2 : 0)) return false;
  } catch (...) {
    return false;
  }
  // Out-of-range values are refused only after parsing, and stoull's overflow exception is caught
  // above.
  return *value <= limit;
}

// UTF-8 text as UTF-16; false for ill-formed UTF-8.
bool Text(const Token& t, std::u16string* out) {
  *out = plat::Utf16FromUtf8(t.text);
  // Converting to UTF-16 and back must give the same bytes. A mismatch marks ill-formed UTF-8.
  return plat::Utf8FromUtf16(*out) == t.text;
}

// Resources are gathered in maps keyed by type and id. They reach the writer only after the whole
// source has parsed, and they come out sorted by type and then id.
class Compiler {
 public:
  Compiler(Reader& r, const std::string& folder, const std::vector<std::string>& more, plat::BundleWriter* w,
           std::vector<std::string>* read)
      : r_(r), folder_(folder), more_(more), w_(w), read_(read) {}

  bool Run() {
    std::vector<Token> t;
    while (r_.Next(&t)) {
      // A quoted first word becomes empty, which leads to the unknown-statement error.
      const std::string& word = t[0].quoted ? std::string() : t[0].text;
      bool ok = false;
      if (word == "language") ok = Language(t);
      else if (word == "string") ok = String(t);
      else if (word == "dialog") ok = Dialog(t);
      else if (word == "menu") ok = Menu(t);
      else if (word == "accelerators") ok = Accelerators(t);
      else if (word == "toolbar") ok = ToolbarBlock(t);
      else if (word == "bitmap" || word == "icon" || word == "cursor") ok = PictureLine(t);
      else if (word == "strip") ok = Strip(t);
      else if (word == "card") ok = Card(t);
      else if (word == "handcursor") ok = HandCursor(t);
      else if (word == "data") ok = Data(t);
      else return r_.Fail("unknown statement \"" + t[0].text + "\"");
      // Because Fail keeps the first message, a more specific error raised inside a statement wins
      // over "malformed ...".
      if (!ok) return r_.Fail("malformed " + word);
    }
    // Next returns false both at the end of the text and on an error, so Ok tells the two apart.
    if (!r_.Ok()) return false;
    // Every resource is written under the first language, so a source without one cannot be
    // written.
    if (!language_) return r_.Fail("no language statement");
    for (auto& [block, entries] : strings_) {
      std::vector<std::u16string_view> views(entries.begin(), entries.end());
      // Each block holds 16 entries, and the ids that were never given are empty strings.
      w_->AddResource(plat::RT_STRING, block, *language_, plat::BuildStringTableBlock(views));
    }
    for (auto& [key, block] : resources_) w_->AddResource(key.first, key.second, *language_, block);
    return true;
  }

 private:
  // Resource ids, language numbers and code pages all use the range 0 to 0xFFFF.
  bool Id(const Token& t, WORD* id) {
    std::uint64_t v = 0;
    if (!Number(t, 0xFFFF, &v)) return false;
    *id = static_cast<WORD>(v);
    return true;
  }
  // Dialog coordinates and sizes accept only 0 to 0x7FFF, because Number allows no sign.
  bool Short(const Token& t, std::int16_t* v) {
    std::uint64_t n = 0;
    if (!Number(t, 0x7FFF, &n)) return false;
    *v = static_cast<std::int16_t>(n);
    return true;
  }
  // A second resource with the same type and id fails, for example "dialog 100 is given twice".
  // Strings are checked separately through stringIds_.
  bool Add(WORD type, WORD id, std::vector<BYTE> block) {
    if (!resources_.emplace(std::make_pair(type, id), std::move(block)).second)
      return r_.Fail(NameOfType(type) + " " + std::to_string(id) + " is given twice");
    return true;
  }
  // The path must be quoted. A path starting with '/' is used as it stands. Otherwise it is taken
  // relative to folder_, and then the folders in more_ are tried in order.
  bool ReadFile(const Token& t, std::vector<BYTE>* bytes) {
    if (!t.quoted) return false;
    const bool absolute = !t.text.empty() && t.text[0] == '/';
    std::string path = absolute ? t.text : folder_ + "/" + t.text;
    // The first folder that has the name; only a regular file is read (a
    // pipe would wait for a writer).
    for (std::size_t i = 0; !absolute && i < more_.size() && plat::DataFileProblem(path) == "does not exist"; ++i) {
      if (plat::DataFileProblem(more_[i] + "/" + t.text) != "does not exist") path = more_[i] + "/" + t.text;
    }
    std::string text;
    if (const std::string problem = plat::ReadDataFile(path, &text); !problem.empty())
      return r_.Fail("cannot read " + path + ", which " + problem);
    // Each file actually read is recorded, so the caller can list what the bundle depends on.
    if (read_) read_->push_back(path);
    bytes->assign(text.begin(), text.end());
    return true;
  }

  // Every language statement adds a translation pair to the writer at once, but only the first one
  // sets the language of the resources.
  bool Language(const std::vector<Token>& t) {
    WORD language = 0, codePage = 0;
    if (t.size() != 3 || !Id(t[1], &language) || !Id(t[2], &codePage)) return false;
    w_->AddTranslation(language, codePage);
    if (!language_) language_ = language;
    return true;
  }

  // A string's id picks its block as id/16+1 and its slot as id%16. Id 35 goes to block 3, slot 3,
  // and DumpStrings maps it back as (3-1)*16+3.
  bool String(const std::vector<Token>& t) {
    WORD id = 0;
    std::u16string text;
    if (t.size() != 3 || !Id(t[1], &id) || !t[2].quoted) return false;
    if (!Text(t[2], &text)) return r_.Fail("text is not UTF-8");
    // Longer text could not be stored in the two-byte length that DumpStrings reads.
    if (text.size() > 0xFFFF) return false;
    std::vector<std::u16string>& block = strings_[static_cast<WORD>(id / 16 + 1)];
    // Resizing a block that already has 16 entries keeps the strings already in it.
    block.resize(16);
    // A separate id set is needed because an empty slot cannot show whether an empty string was
    // given on purpose.
    if (!stringIds_.insert(id).second) return r_.Fail("string " + std::to_string(id) + " is given twice");
    block[id % 16] = text;
    return true;
  }

  // dialog ID "caption" X Y CX CY [font SIZE "face"] [flags N], then
  // control lines up to "end".
  bool Dialog(const std::vector<Token>& t) {
    DialogTemplate d;
    WORD id = 0;
    if (t.size() < 7 || !Id(t[1], &id) || !t[2].quoted || !Text(t[2], &d.caption) ||
        !Short(t[3], &d.x) || !Short(t[4], &d.y) || !Short(t[5], &d.cx) || !Short(t[6], &d.cy)) {
      return false;
    }
    // The font and flags options may come in any order and may repeat, and the last one wins. Any
    // other token makes the dialog malformed.
    for (std::size_t i = 7; i < t.size(); ++i) {
      if (t[i].text == "font" && !t[i].quoted && i + 2 < t.size()) {
        if (!Id(t[i + 1], &d.fontSize) || !t[i + 2].quoted || !Text(t[i + 2], &d.fontFace)) return false;
        i += 2;
      } else if (t[i].text == "flags" && !t[i].quoted && i + 1 < t.size()) {
        std::uint64_t v = 0;
        if (!Number(t[++i], 0xFFFFFFFF, &v)) return false;
        d.flags = static_cast<DWORD>(v);
      } else {
        return false;
      }
    }
    std::vector<Token> c;
    for (;;) {
      // When the text ends inside the block, an earlier error is kept and no new message is
      // written. In both cases the result is false.
      if (!r_.Next(&c)) return r_.Ok() && r_.Fail("dialog without \"end\"");
      // Only a lone, unquoted "end" closes the block, so "end 5" is treated as a control line and
      // fails.
      if (!c[0].quoted && c[0].text == "end" && c.size() == 1) break;
      // control KIND ID "text" X Y CX CY [flags N]
      DialogControl k;
      bool kindOk = false;
      if (c.size() < 8 || c[0].text != "control") return r_.Fail("expected control or end");
      for (const KindName& n : kKinds) {
        if (c[1].text == n.name) {
          k.kind = n.kind;
          kindOk = true;
        }
      }
      if (!kindOk) return r_.Fail("unknown control kind \"" + c[1].text + "\"");
      if (!Id(c[2], &k.id) || !c[3].quoted || !Text(c[3], &k.text) || !Short(c[4], &k.x) ||
          !Short(c[5], &k.y) || !Short(c[6], &k.cx) || !Short(c[7], &k.cy)) {
        return r_.Fail("malformed control");
      }
      // A control line has exactly 8 tokens, or 10 when it ends with flags.
      if (c.size() == 10 && c[8].text == "flags") {
        std::uint64_t v = 0;
        if (!Number(c[9], 0xFFFFFFFF, &v)) return r_.Fail("malformed control flags");
        k.flags = static_cast<DWORD>(v);
      } else if (c.size() != 8) {
        return r_.Fail("malformed control");
      }
      d.controls.push_back(k);
    }
    // A dialog with more than 0xFFFF controls is refused as malformed.
    if (d.controls.size() > 0xFFFF) return false;
    return Add(plat::RT_DIALOG, id, plat::EncodeDialog(d));
  }

  // Items up to "end": popup "text" ... end, item ID "text" [checked]
  // [grey], separator.
  bool MenuItems(std::vector<MenuItem>* items, int depth) {
    // Menu starts at depth 1 and each popup adds one level. Going past kMenuMaxDepth fails.
    if (depth > plat::kMenuMaxDepth) return r_.Fail("popups nest too deep");
    std::vector<Token> c;
    for (;;) {
      if (!r_.Next(&c)) return r_.Ok() && r_.Fail("menu without \"end\"");
      const std::string word = c[0].quoted ? std::string() : c[0].text;
      MenuItem m;
      // Each nested call reads up to its own "end", so the "end" after a popup's items closes only
      // that popup.
      if (word == "end" && c.size() == 1) return true;
      if (word == "separator" && c.size() == 1) {
        m.flags = plat::MF_SEPARATOR;
      } else if (word == "popup" && c.size() >= 2 && c[1].quoted && Text(c[1], &m.text)) {
        m.flags = plat::MF_POPUP;
        // The popup's flags are read first and are ORed onto MF_POPUP. Its items are then read by
        // a nested call.
        if (!Flags(c, 2, &m.flags) || !MenuItems(&m.items, depth + 1)) return r_.Ok() && r_.Fail("malformed popup");
      } else if (word == "item" && c.size() >= 3 && Id(c[1], &m.id) && c[2].quoted &&
                 Text(c[2], &m.text)) {
        if (!Flags(c, 3, &m.flags)) return r_.Fail("unknown item flag");
      } else {
        return r_.Fail("expected item, popup, separator or end");
      }
      items->push_back(std::move(m));
    }
  }
  // Flags are ORed into what is already set, so a popup keeps its MF_POPUP bit. Any other word
  // fails.
  bool Flags(const std::vector<Token>& c, std::size_t from, WORD* flags) {
    for (std::size_t i = from; i < c.size(); ++i) {
      if (c[i].text == "checked" && !c[i].quoted) *flags |= plat::MF_CHECKED;
      else if (c[i].text == "grey" && !c[i].quoted) *flags |= plat::MF_GRAYED;
      else return false;
    }
    return true;
  }
  bool Menu(const std::vector<Token>& t) {
    WORD id = 0;
    std::vector<MenuItem> items;
    if (t.size() != 2 || !Id(t[1], &id)) return false;
    if (!MenuItems(&items, 1)) return false;
    return Add(plat::RT_MENU, id, plat::EncodeMenu(items));
  }

  // Lines KEY [ctrl] [shift] [alt] COMMAND up to "end".
  bool Accelerators(const std::vector<Token>& t) {
    WORD id = 0;
    if (t.size() != 2 || !Id(t[1], &id)) return false;
    std::vector<Accelerator> table;
    std::vector<Token> c;
    for (;;) {
      if (!r_.Next(&c)) return r_.Ok() && r_.Fail("accelerators without \"end\"");
      if (!c[0].quoted && c[0].text == "end" && c.size() == 1) break;
      Accelerator a;
      // The key comes first and the command id last. Any tokens between them are modifiers, in any
      // order.
      if (c.size() < 2 || !Key(c[0], &a.key) || !Id(c.back(), &a.command))
        return r_.Fail("malformed accelerator");
      for (std::size_t i = 1; i + 1 < c.size(); ++i) {
        if (c[i].text == "ctrl") a.modifiers |= plat::FCONTROL;
        else if (c[i].text == "shift") a.modifiers |= plat::FSHIFT;
        else if (c[i].text == "alt") a.modifiers |= plat::FALT;
        else return r_.Fail("unknown modifier \"" + c[i].text + "\"");
      }
      table.push_back(a);
    }
    return Add(plat::RT_ACCELERATOR, id, plat::EncodeAccelerators(table));
  }
  // A quoted single letter or digit counts as that key, with lower case raised, so "s" gives the
  // same key as "S". Otherwise a name from kKeys is tried, then a number from 1 to 0xFE.
  bool Key(const Token& t, WORD* key) {
    if (t.quoted) {
      if (t.text.size() != 1) return false;
      char c = t.text[0];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
      *key = static_cast<WORD>(c);
      return true;
    }
    for (const KeyName& k : kKeys) {
      if (t.text == k.name) {
        *key = k.key;
        return true;
      }
    }
    std::uint64_t v = 0;
    if (!Number(t, 0xFE, &v) || v == 0) return false;
    *key = static_cast<WORD>(v);
    return true;
  }

  // toolbar ID WIDTH HEIGHT, then command ids (0 a separator) up to "end".
  bool ToolbarBlock(const std::vector<Token>& t) {
    WORD id = 0;
    plat::Toolbar bar;
    if (t.size() != 4 || !Id(t[1], &id) || !Id(t[2], &bar.width) || !Id(t[3], &bar.height))
      return false;
    std::vector<Token> c;
    for (;;) {
      if (!r_.Next(&c)) return r_.Ok() && r_.Fail("toolbar without \"end\"");
      if (!c[0].quoted && c[0].text == "end" && c.size() == 1) break;
      // A line may hold several command ids, and each one becomes an item.
      for (const Token& k : c) {
        WORD command = 0;
        if (!Id(k, &command)) return r_.Fail("malformed toolbar item");
        bar.items.push_back(command);
      }
    }
    // The toolbar is encoded and then decoded again. The decode fails when the image size lies
    // outside 1 to 256, and that failure is reported as the error.
    std::vector<BYTE> block = plat::EncodeToolbar(bar);
    plat::Toolbar check;
    if (!plat::DecodeToolbar(block, &check)) return r_.Fail("toolbar images must be 1 to 256 pixels");
    return Add(plat::RT_TOOLBAR, id, std::move(block));
  }

  // bitmap|icon|cursor ID "file" [hotspot X Y]
  bool PictureLine(const std::vector<Token>& t) {
    WORD id = 0, hotX = 0, hotY = 0;
    const WORD type = TypeOfName(t[0].text);
    // A picture line has 3 tokens, or 6 for a cursor that gives a hot spot. For other types the
    // hot spot stays at 0,0.
    if ((t.size() != 3 && t.size() != 6) || !Id(t[1], &id)) return false;
    if (t.size() == 6 && (type != plat::RT_CURSOR || t[3].text != "hotspot" || !Id(t[4], &hotX) ||
                          !Id(t[5], &hotY))) {
      return false;
    }
    std::vector<BYTE> image, block;
    if (!ReadFile(t[2], &image)) return false;
    // EncodePicture decides which files are accepted. The message repeats its rules.
    if (!plat::EncodePicture(image, hotX, hotY, &block))
      return r_.Fail(t[2].text + ": not an 8-bit RGB or RGBA PNG or a JPEG of at most 4096 pixels a side, or the hot spot lies outside");
    return Add(type, id, std::move(block));
  }

  // strip ID SIZE "file"...: the files' pictures (SIZE x SIZE each) side
  // by side, left to right, as one 32-bit bitmap with alpha. With no file
  // on the line, the files follow one or more a line up to "end".
  bool Strip(const std::vector<Token>& t) {
    WORD id = 0, size = 0;
    if (t.size() < 3 || !Id(t[1], &id) || !Id(t[2], &size) || size == 0) return false;
    // Any tokens after the size are the file names. An empty list switches to the block form,
    // which reads lines up to "end".
    std::vector<Token> files(t.begin() + 3, t.end());
    if (files.empty()) {
      std::vector<Token> c;
      for (;;) {
        if (!r_.Next(&c)) return r_.Ok() && r_.Fail("strip without \"end\"");
        if (!c[0].quoted && c[0].text == "end" && c.size() == 1) break;
        files.insert(files.end(), c.begin(), c.end());
      }
    }
    if (files.empty()) return r_.Fail("a strip needs at least one picture");
    // The width check is done in 64 bits. For example, 10 pictures of 32 pixels make a strip 320
    // pixels wide, which must not exceed kPictureMaxSide.
    if (static_cast<std::uint64_t>(files.size()) * size > plat::kPictureMaxSide)
      return r_.Fail("a strip is at most " + std::to_string(plat::kPictureMaxSide) + " pixels wide");
    SlikovniMedpomnilnik strip =
        SlikovniMedpomnilnik::Ustvari(static_cast<int>(files.size()) * size, size, 32);
    for (std::size_t i = 0; i < files.size(); ++i) {
      std::vector<BYTE> bytes;
      if (!files[i].quoted) return r_.Fail("a strip's pictures are files in quotes");
      if (!ReadFile(files[i], &bytes)) return false;
      SlikovniMedpomnilnik picture;
      std::string why;
      if (!DekodirajPng(bytes, &picture, &why)) return r_.Fail(files[i].text + ": " + why);
      if (picture.sirina != size || picture.visina != size) {
        return r_.Fail(files[i].text + ": " + std::to_string(picture.sirina) + "x" +
                       std::to_string(picture.visina) + " pixels, the strip's pictures are " +
                       std::to_string(size) + "x" + std::to_string(size));
      }
      // A picture without alpha keeps the bundles' rule: 0xC0C0C0 is
      // transparent.
      const SlikovniMedpomnilnik rgba = V32(picture, true);
      // Row y of picture i goes to byte offset i*size*4 in the strip's row. With size 16 and i 2,
      // that is byte 128.
      for (int y = 0; y < size; ++y)
        std::memcpy(strip.Vrstica(y) + i * size * 4u, rgba.Vrstica(y), size * 4u);
    }
    std::vector<BYTE> png, block;
    // The finished strip is encoded as a PNG and then wrapped in the same way as a bitmap file
    // read from disk.
    if (!KodirajPng(strip, &png) || !plat::EncodePicture(png, 0, 0, &block))
      return r_.Fail("the strip could not be encoded");
    return Add(plat::RT_BITMAP, id, std::move(block));
  }

  // This helper is used for pictures drawn in code rather than read from files: the card bitmaps
  // and the hand cursor.
  bool AddPicture(WORD type, WORD id, const SlikovniMedpomnilnik& picture, WORD hotX = 0, WORD hotY = 0) {
    std::vector<BYTE> png, block;
    if (!KodirajPng(picture, &png) || !plat::EncodePicture(png, hotX, hotY, &block))
      return r_.Fail("the picture could not be encoded");
    return Add(type, id, std::move(block));
  }

  // card BACKGROUND STRIP SECOND "name" "product" "link": the start card's
  // three bitmaps, drawn here (card_pictures.h).
  bool Card(const std::vector<Token>& t) {
    WORD background = 0, strip = 0, second = 0;
    if (t.size() != 7 || !Id(t[1], &background) || !Id(t[2], &strip) || !Id(t[3], &second) ||
        !t[4].quoted || !t[5].quoted || !t[6].quoted) {
      return false;
    }
    SlikovniMedpomnilnik card;
    std::string why;
    if (!DrawCardBackground(t[4].text, t[5].text, t[6].text, &card, &why)) return r_.Fail(why);
    return AddPicture(plat::RT_BITMAP, background, card) && AddPicture(plat::RT_BITMAP, strip, DrawCardStrip(false)) &&
           AddPicture(plat::RT_BITMAP, second, DrawCardStrip(true));
  }

  // handcursor ID: the pointing hand, drawn here, its hot spot at the tip.
  bool HandCursor(const std::vector<Token>& t) {
    WORD id = 0;
    if (t.size() != 2 || !Id(t[1], &id)) return false;
    return AddPicture(plat::RT_CURSOR, id, DrawHandCursor(), kHandHotX, kHandHotY);
  }

  // The file's bytes are stored exactly as read.
  bool Data(const std::vector<Token>& t) {
    WORD id = 0;
    std::vector<BYTE> bytes;
    if (t.size() != 3 || !Id(t[1], &id) || !ReadFile(t[2], &bytes)) return false;
    return Add(plat::RT_RCDATA, id, std::move(bytes));
  }

  // The Reader and more_ are held by reference, so both must outlive the Compiler.
  Reader& r_;
  std::string folder_;
  const std::vector<std::string>& more_;
  plat::BundleWriter* w_;
  std::vector<std::string>* read_;
  // This stays empty until the first language statement. Run refuses to finish without it.
  std::optional<LANGID> language_;
  // The key is the block number (id/16+1). Each value holds 16 UTF-16 strings.
  std::map<WORD, std::vector<std::u16string>> strings_;
  std::set<WORD> stringIds_;
  // The keys are pairs of type and id, which gives the order in which Run writes the resources.
  std::map<std::pair<WORD, WORD>, std::vector<BYTE>> resources_;
};

// ---------------------------------------------------------------------------
// Dump

std::string Hex(unsigned v, int digits) {
  // The value is zero-padded to the given number of digits. Hex(5, 4) gives "0x0005".
  char b[16];
  std::snprintf(b, sizeof b, "0x%0*X", digits, v);
  return b;
}

// This undoes Split's escapes for quote, backslash, newline and tab. Every other character is
// written out as UTF-8 as it is.
std::string Quoted(const std::u16string& text) {
  std::string out = "\"";
  for (char c : plat::Utf8FromUtf16(text)) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

std::string KindText(plat::ControlKind kind) {
  for (const KindName& n : kKinds) {
    if (n.kind == kind) return n.name;
  }
  // "?" stands for a kind that is not in kKinds.
  return "?";
}

// The output uses the menu syntax that MenuItems reads, indented two spaces for each level of
// popup.
void DumpMenu(const std::vector<MenuItem>& items, const std::string& indent, std::string* out) {
  for (const MenuItem& m : items) {
    // The separator flag is tested first, so a separator's other flags and its text are never
    // printed.
    if (m.flags & plat::MF_SEPARATOR) {
      *out += indent + "separator\n";
      continue;
    }
    std::string flags;
    if (m.flags & plat::MF_CHECKED) flags += " checked";
    if (m.flags & plat::MF_GRAYED) flags += " grey";
    if (m.flags & plat::MF_POPUP) {
      *out += indent + "popup " + Quoted(m.text) + flags + "\n";
      DumpMenu(m.items, indent + "  ", out);
      *out += indent + "end\n";
    } else {
      *out += indent + "item " + Hex(m.id, 4) + " " + Quoted(m.text) + flags + "\n";
    }
  }
}

// The strings of one string-table block.
void DumpStrings(WORD block, std::span<const BYTE> b, std::string* out) {
  // Each entry is a two-byte little-endian length followed by that many UTF-16 units. Reading
  // stops after 16 entries or at the end of the block.
  std::size_t pos = 0;
  for (unsigned i = 0; i < 16 && pos + 2 <= b.size(); ++i) {
    const std::size_t n = b[pos] | (b[pos + 1] << 8);
    pos += 2;
    std::u16string text;
    // A block that is cut short gives a shorter string instead of reading past its end.
    for (std::size_t k = 0; k < n && pos + 2 <= b.size(); ++k, pos += 2)
      text += static_cast<char16_t>(b[pos] | (b[pos + 1] << 8));
    // Empty entries are not printed, so ids that were never given do not show up.
    if (n == 0) continue;
    const unsigned id = (block - 1u) * 16u + i;
    *out += "string " + std::to_string(id) + " (" + Hex(id, 4) + ") " + Quoted(text) + "\n";
  }
}

// Most types print a head line naming the type, id and language, followed by their decoded
// contents. String blocks print one line for each string instead.
void DumpBlock(const plat::BundleModule::Entry& e, std::span<const BYTE> b, std::string* out) {
  const std::string head = NameOfType(e.type) + " " + std::to_string(e.id) + " (" + Hex(e.id, 4) +
                           ") language " + Hex(e.language, 4);
  switch (e.type) {
    case plat::RT_STRING:
      DumpStrings(e.id, b, out);
      return;
    case plat::RT_DIALOG: {
      DialogTemplate d;
      plat::DecodeDialog(b, &d);
      *out += head + " " + Quoted(d.caption) + " " + std::to_string(d.x) + " " + std::to_string(d.y) +
              " " + std::to_string(d.cx) + " " + std::to_string(d.cy) + " font " +
              std::to_string(d.fontSize) + " " + Quoted(d.fontFace) + " flags " + Hex(d.flags, 8) + "\n";
      for (const DialogControl& c : d.controls) {
        *out += "  control " + KindText(c.kind) + " " + Hex(c.id, 4) + " " + Quoted(c.text) + " " +
                std::to_string(c.x) + " " + std::to_string(c.y) + " " + std::to_string(c.cx) + " " +
                std::to_string(c.cy) + " flags " + Hex(c.flags, 8) + "\n";
      }
      return;
    }
    case plat::RT_MENU: {
      std::vector<MenuItem> items;
      plat::DecodeMenu(b, &items);
      *out += head + "\n";
      DumpMenu(items, "  ", out);
      return;
    }
    case plat::RT_ACCELERATOR: {
      std::vector<Accelerator> table;
      plat::DecodeAccelerators(b, &table);
      *out += head + "\n";
      for (const Accelerator& a : table) {
        std::string mods;
        if (a.modifiers & plat::FCONTROL) mods += " ctrl";
        if (a.modifiers & plat::FSHIFT) mods += " shift";
        if (a.modifiers & plat::FALT) mods += " alt";
        *out += "  key " + Hex(a.key, 2) + mods + " -> " + Hex(a.command, 4) + "\n";
      }
      return;
    }
    case plat::RT_TOOLBAR: {
      plat::Toolbar t;
      plat::DecodeToolbar(b, &t);
      *out += head + " " + std::to_string(t.width) + "x" + std::to_string(t.height) + ":";
      for (WORD id : t.items) *out += " " + Hex(id, 4);
      *out += "\n";
      return;
    }
    case plat::RT_BITMAP:
    case plat::RT_ICON:
    case plat::RT_CURSOR: {
      plat::Picture p;
      plat::DecodePicture(b, &p);
      *out += head + " " + (p.format == plat::PictureFormat::Png ? "PNG " : "JPEG ") +
              std::to_string(p.width) + "x" + std::to_string(p.height) +
              (p.alpha ? " alpha" : p.keyColour ? " key colour 0xC0C0C0" : "");
      // Only cursors print a hot spot, which matches the source form that accepts one.
      if (e.type == plat::RT_CURSOR)
        *out += " hot spot " + std::to_string(p.hotX) + "," + std::to_string(p.hotY);
      *out += "\n";
      return;
    }
    // Types without a decoder are shown by their size alone.
    default:
      *out += head + " " + std::to_string(b.size()) + " bytes\n";
  }
}

}  // namespace

// Translations reach the writer as their statements are read, while resources go only after the
// whole source has compiled. On failure, error holds the first message together with its file name
// and line number.
bool CompileSource(const std::string& text, const std::string& name, const std::string& folder,
                   plat::BundleWriter* writer, std::string* error, std::vector<std::string>* files,
                   const std::vector<std::string>& more) {
  Reader r(text, name);
  Compiler c(r, folder, more, writer, files);
  if (c.Run()) return true;
  *error = r.Error();
  return false;
}

WORD TypeOfName(const std::string& name) {
  for (const TypeName& t : kTypes) {
    if (name == t.name) return t.type;
  }
  return 0;
}

// Used both in the dump and in the duplicate-resource error, so an unknown type reads as "type N".
std::string NameOfType(WORD type) {
  for (const TypeName& t : kTypes) {
    if (type == t.type) return t.name;
  }
  return "type " + std::to_string(type);
}

// Prints the header, the translation pairs and then every entry in the bundle's own order.
std::string DumpBundle(const plat::BundleModule& bundle) {
  std::string out = "format " + std::to_string(plat::kBundleVersion) + ", " +
                    std::to_string(bundle.Entries().size()) + " resources";
  if (bundle.Rejected()) out += ", " + std::to_string(bundle.Rejected()) + " rejected";
  out += "\n";
  for (const plat::TranslationPair& p : bundle.Translations())
    out += "language " + Hex(p.language, 4) + " code page " + std::to_string(p.codePage) + "\n";
  // A translation value whose length is not a whole number of 4-byte units is reported, since the
  // pairs listed above cannot cover all of it.
  if (bundle.TranslationBytes() % 4)
    out += "translation value of " + std::to_string(bundle.TranslationBytes()) + " bytes\n";
  for (const plat::BundleModule::Entry& e : bundle.Entries()) DumpBlock(e, bundle.Block(e), &out);
  return out;
}

// For a string, the block is looked up under LANG_NEUTRAL and dumped whole, and then the line for
// this id is picked out. Other types take the first entry with that type and id, in any language.
bool DumpResource(const plat::BundleModule& bundle, WORD type, WORD id, std::string* text) {
  text->clear();
  std::span<const BYTE> block;
  if (type == plat::RT_STRING) {
    if (!bundle.FindResource(type, static_cast<WORD>(id / 16 + 1), plat::LANG_NEUTRAL, &block))
      return false;
    std::string all;
    DumpStrings(static_cast<WORD>(id / 16 + 1), block, &all);
    // The trailing space keeps id 35 from matching the line for "string 350".
    const std::string head = "string " + std::to_string(id) + " ";
    for (std::size_t pos = 0; pos < all.size();) {
      // Every line that DumpStrings writes ends in '\n', so end is always found here.
      const std::size_t end = all.find('\n', pos);
      if (all.compare(pos, head.size(), head) == 0) *text = all.substr(pos, end + 1 - pos);
      pos = end + 1;
    }
    return !text->empty();
  }
  for (const plat::BundleModule::Entry& e : bundle.Entries()) {
    if (e.type == type && e.id == id) {
      DumpBlock(e, bundle.Block(e), text);
      return true;
    }
  }
  return false;
}

}  // namespace zjv
