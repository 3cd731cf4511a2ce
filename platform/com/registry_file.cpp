// Keys and values in memory and the hive file's writer and strict reader.
#include "platform/com/registry_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/text.h"
#include "platform/utf8.h"

namespace plat::reg {

// Folds each UTF-16 unit on its own through FoldCase, so the result always has the same length as
// the name. Child maps and value lookups both compare these folded forms, so names match without
// regard to case.
std::u16string Fold(std::u16string_view name) {
  std::u16string folded(name);
  for (char16_t& unit : folded) unit = FoldCase(unit);
  return folded;
}

namespace {

bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// True when every surrogate of the text is part of a pair.
bool SurrogatesPaired(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsHighSurrogate(text[i])) {
      // A high surrogate at the end, or one followed by anything but a low surrogate, fails; a
      // good pair is passed over whole by the extra increment.
      if (i + 1 >= text.size() || !IsLowSurrogate(text[i + 1])) return false;
      ++i;
    } else if (IsLowSurrogate(text[i])) {
      // A low surrogate reached here had no high surrogate before it.
      return false;
    }
  }
  return true;
}

// Writes exactly `digits` lowercase hex digits, most significant first, with leading zeros kept
// and higher bits dropped; e.g. 0x1A with 4 digits gives "001a".
void AppendHex(std::string& out, unsigned long long value, int digits) {
  static const char kDigits[] = "0123456789abcdef";
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 15];
}

// UTF-8 of a name or text, every character that the reader could not take
// back as it stands escaped.
void AppendEscaped(std::string& out, std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t u = text[i];
    // A valid pair is joined into one code point and written as UTF-8: D83D DE00 gives (0x3D <<
    // 10) + 0x200 + 0x10000 = 0x1F600.
    if (IsHighSurrogate(u) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
      continue;
    }
    // These six escapes are the ones LineReader::Escaped turns back; a zero unit needs one because
    // the reader refuses raw control characters.
    switch (u) {
      case u'\\': out += "\\\\"; continue;
      case u'"': out += "\\\""; continue;
      case 0: out += "\\0"; continue;
      case u'\t': out += "\\t"; continue;
      case u'\n': out += "\\n"; continue;
      case u'\r': out += "\\r"; continue;
      default: break;
    }
    if (u < 0x20 || u == 0x7F || IsHighSurrogate(u) || IsLowSurrogate(u)) {
      out += "\\u";
      AppendHex(out, u, 4);
    } else {
      AppendUtf8(out, u);
    }
  }
}

void AppendQuoted(std::string& out, std::u16string_view text) {
  out += '"';
  AppendEscaped(out, text);
  out += '"';
}

// Views the bytes as UTF-16 units in place; an odd last byte is left out by the halving.
std::u16string_view Units(const std::vector<BYTE>& data) {
  return {reinterpret_cast<const char16_t*>(data.data()), data.size() / 2};
}

// The data's units when it is one text with a single terminator at its end.
bool AsText(const std::vector<BYTE>& data, std::u16string_view* text) {
  // Needs at least one whole unit and a zero last unit; e.g. bytes 41 00 00 00 give the text "A".
  // Zeros before the last unit stay in the text and are written as \0.
  if (data.size() < 2 || data.size() % 2 != 0) return false;
  std::u16string_view units = Units(data);
  if (units.back() != 0) return false;
  *text = units.substr(0, units.size() - 1);
  return true;
}

// The strings of a list: each non-empty and terminated, then one more zero.
bool AsList(const std::vector<BYTE>& data, std::vector<std::u16string_view>* items) {
  // After AsText drops the final zero, each item must end with its own zero: bytes for a,0,b,0,0
  // give "a" and "b". Two zero units alone give no items; two zeros in a row, or a last item
  // without its zero, fail.
  std::u16string_view all;
  if (!AsText(data, &all)) return false;
  items->clear();
  while (!all.empty()) {
    std::size_t end = all.find(u'\0');
    if (end == 0 || end == std::u16string_view::npos) return false;
    items->push_back(all.substr(0, end));
    all.remove_prefix(end + 1);
  }
  return true;
}

// The fallback form for any data the typed forms cannot show exactly. REG_BINARY is "hex:", other
// types carry their number, e.g. "hex(7):61,00". Empty data gives a bare "hex:", which ParseData
// reads back as empty.
void AppendHexBytes(std::string& out, DWORD type, const std::vector<BYTE>& data) {
  if (type == kTypeBinary) {
    out += "hex:";
  } else {
    char head[24];
    std::snprintf(head, sizeof head, "hex(%x):", static_cast<unsigned>(type));
    out += head;
  }
  for (std::size_t i = 0; i < data.size(); ++i) {
    if (i != 0) out += ',';
    AppendHex(out, data[i], 2);
  }
}

// A typed form is chosen only when the data has the exact shape ParseData rebuilds from it;
// anything else goes out as hex, so reading back gives the same type and bytes. E.g. a REG_DWORD
// of 3 bytes is written "hex(4):..".
void AppendData(std::string& out, const Value& value) {
  std::u16string_view text;
  std::vector<std::u16string_view> items;
  switch (value.type) {
    case kTypeSz:
      if (AsText(value.data, &text)) return AppendQuoted(out, text);
      break;
    case kTypeExpandSz:
      if (AsText(value.data, &text)) {
        out += "expand:";
        return AppendQuoted(out, text);
      }
      break;
    case kTypeMultiSz:
      if (AsList(value.data, &items)) {
        out += "multi:";
        for (std::size_t i = 0; i < items.size(); ++i) {
          if (i != 0) out += ',';
          AppendQuoted(out, items[i]);
        }
        return;
      }
      break;
    case kTypeDword:
      if (value.data.size() == 4) {
        DWORD v;
        // The bytes are read in host order; ParseData writes them back the same way.
        std::memcpy(&v, value.data.data(), 4);
        out += "dword:";
        return AppendHex(out, v, 8);
      }
      break;
    case kTypeQword:
      if (value.data.size() == 8) {
        unsigned long long v;
        std::memcpy(&v, value.data.data(), 8);
        out += "qword:";
        return AppendHex(out, v, 16);
      }
      break;
    default: break;
  }
  AppendHexBytes(out, value.type, value.data);
}

// Every file opens with the signature line, then the save stamp as 16 hex digits. ReadSaveStamp
// checks exactly this head, and ParseHive refuses a file that lacks the end line.
constexpr std::string_view kSignature = "; Lyrovec registry 1";
constexpr std::string_view kStampPrefix = "; save ";
constexpr std::string_view kEndLine = "; end";

}  // namespace

// Accepts 1 to kMaxKeyName units without controls, DEL, the "\\" path separator or lone
// surrogates; SerializeTree depends on this to write paths without escapes.
bool IsValidKeyName(std::u16string_view name) {
  if (name.empty() || name.size() > kMaxKeyName) return false;
  for (char16_t u : name) {
    if (u < 0x20 || u == 0x7F || u == u'\\') return false;
  }
  return SurrogatesPaired(name);
}

// Looks the child up by its folded name; the pointer stays good while the child remains in the
// map.
Key* Key::Child(std::u16string_view name) const {
  auto it = children.find(Fold(name));
  return it == children.end() ? nullptr : it->second.get();
}

// try_emplace inserts only for a new folded name, so a key keeps its first spelling: adding "Foo"
// and then "FOO" returns the same key, named "Foo". `created` may be null.
Key* Key::AddChild(std::u16string_view name, bool* created) {
  auto [it, inserted] = children.try_emplace(Fold(name));
  if (inserted) {
    it->second = std::make_unique<Key>();
    it->second->name = std::u16string(name);
  }
  if (created) *created = inserted;
  return it->second.get();
}

bool Key::RemoveChild(std::u16string_view name) { return children.erase(Fold(name)) != 0; }

// A linear scan; comparing lengths first skips folding names that cannot match, since folding
// keeps the length. An empty name finds the default value.
Value* Key::FindValue(std::u16string_view name) {
  std::u16string folded = Fold(name);
  for (Value& value : values) {
    if (value.name.size() == folded.size() && Fold(value.name) == folded) return &value;
  }
  return nullptr;
}

const Value* Key::FindValue(std::u16string_view name) const {
  return const_cast<Key*>(this)->FindValue(name);
}

// An existing value, matched ignoring case, keeps its place and spelling and gets the new type and
// data; a new value goes to the end, so values are written in the order they were made.
void Key::SetValue(std::u16string_view name, DWORD type, std::vector<BYTE> data) {
  if (Value* value = FindValue(name)) {
    value->type = type;
    value->data = std::move(data);
    return;
  }
  values.push_back(Value{std::u16string(name), type, std::move(data)});
}

// The index comes from the pointer's offset in the vector; later values move down, so pointers
// into `values` no longer hold.
bool Key::RemoveValue(std::u16string_view name) {
  Value* value = FindValue(name);
  if (!value) return false;
  values.erase(values.begin() + (value - values.data()));
  return true;
}

// Writes in preorder: the key line, its values, a blank line, then each child in the map's order
// of folded names. `path` already begins with the root's name.
void SerializeTree(const Key& key, const std::u16string& path, std::string& out) {
  // Key names hold no "\\", no control characters and no lone surrogates,
  // so the path goes out as it stands; the reader takes all up to the
  // line's last "]".
  out += '[';
  for (std::size_t i = 0; i < path.size(); ++i) {
    char16_t u = path[i];
    if (IsHighSurrogate(u) && i + 1 < path.size()) {
      AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (path[i + 1] - 0xDC00));
      ++i;
    } else {
      AppendUtf8(out, u);
    }
  }
  out += "]\n";
  for (const Value& value : key.values) {
    // The empty name is the default value, written "@"; ParseHive reads "@" back as the empty
    // name.
    if (value.name.empty()) {
      out += '@';
    } else {
      AppendQuoted(out, value.name);
    }
    out += '=';
    AppendData(out, value);
    out += '\n';
  }
  out += '\n';
  for (const auto& [folded, child] : key.children) {
    SerializeTree(*child, path + u"\\" + child->name, out);
  }
}

// Builds the whole file in memory: signature, stamp, blank line, the tree under `rootName`, then
// the end line.
std::string SerializeHive(const Key& root, std::u16string_view rootName,
                          unsigned long long saveStamp) {
  std::string out;
  out += kSignature;
  out += '\n';
  out += kStampPrefix;
  AppendHex(out, saveStamp, 16);
  out += "\n\n";
  SerializeTree(root, std::u16string(rootName), out);
  out += kEndLine;
  out += '\n';
  return out;
}

// Takes lowercase digits only, as AppendHex writes them, exactly 16 and then "\n"; a "\r" before
// either newline is refused here, unlike in the lines ParseHive reads. E.g. "; save
// 00000000000000ff" gives 255.
bool ReadSaveStamp(std::string_view head, unsigned long long* stamp) {
  if (head.substr(0, kSignature.size()) != kSignature) return false;
  head.remove_prefix(kSignature.size());
  if (head.substr(0, 1) != "\n") return false;
  head.remove_prefix(1);
  if (head.substr(0, kStampPrefix.size()) != kStampPrefix) return false;
  head.remove_prefix(kStampPrefix.size());
  if (head.size() < 17 || head[16] != '\n') return false;
  unsigned long long value = 0;
  for (int i = 0; i < 16; ++i) {
    char c = head[i];
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return false;
    value = value << 4 | static_cast<unsigned>(digit);
  }
  *stamp = value;
  return true;
}

// ---- Reader ---------------------------------------------------------------

namespace {

// A cursor over one line: Take, NextChar and HexDigits move on only when they succeed, while
// Escaped consumes as it goes.
class LineReader {
 public:
  explicit LineReader(std::string_view line) : rest_(line) {}

  bool AtEnd() const { return rest_.empty(); }
  bool Take(char c) {
    if (rest_.empty() || rest_[0] != c) return false;
    rest_.remove_prefix(1);
    return true;
  }
  bool Take(std::string_view word) {
    if (rest_.substr(0, word.size()) != word) return false;
    rest_.remove_prefix(word.size());
    return true;
  }

  // One strict UTF-8 character; false on a malformed or overlong sequence.
  bool NextChar(char32_t* c) {
    if (rest_.empty()) return false;
    auto b0 = static_cast<unsigned char>(rest_[0]);
    // The lead byte fixes the length; a continuation byte or 0xF8 and above as the lead gives 0
    // and fails.
    int length = b0 < 0x80 ? 1 : (b0 & 0xE0) == 0xC0 ? 2 : (b0 & 0xF0) == 0xE0 ? 3
                                 : (b0 & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || rest_.size() < static_cast<std::size_t>(length)) return false;
    char32_t value = length == 1 ? b0 : length == 2 ? (b0 & 0x1F) : length == 3 ? (b0 & 0x0F) : (b0 & 0x07);
    for (int i = 1; i < length; ++i) {
      auto b = static_cast<unsigned char>(rest_[i]);
      if ((b & 0xC0) != 0x80) return false;
      value = value << 6 | (b & 0x3F);
    }
    // Refuses overlong forms, surrogate code points and values past 0x10FFFF; e.g. C0 80 decodes
    // to 0, below the 0x80 that two bytes need.
    static const char32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kMinimum[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
      return false;
    }
    rest_.remove_prefix(length);
    *c = value;
    return true;
  }

  // Takes either letter case, unlike ReadSaveStamp; nothing is consumed unless all `count` digits
  // are there.
  bool HexDigits(int count, unsigned long long* value) {
    if (rest_.size() < static_cast<std::size_t>(count)) return false;
    unsigned long long v = 0;
    for (int i = 0; i < count; ++i) {
      char c = rest_[i];
      int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10
              : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (d < 0) return false;
      v = v << 4 | static_cast<unsigned>(d);
    }
    rest_.remove_prefix(count);
    *value = v;
    return true;
  }

  // Text up to (not including) `end`, with the writer's escapes; the end
  // character itself is consumed. Raw control characters are refused.
  bool Escaped(char end, std::u16string* out, std::size_t limit) {
    out->clear();
    while (true) {
      if (rest_.empty()) return false;
      if (rest_[0] == end) {
        rest_.remove_prefix(1);
        return true;
      }
      // A text already over `limit` units fails when another character follows.
      if (out->size() > limit) return false;
      if (rest_[0] == '\\') {
        rest_.remove_prefix(1);
        if (rest_.empty()) return false;
        char e = rest_[0];
        rest_.remove_prefix(1);
        switch (e) {
          case '\\': *out += u'\\'; break;
          case '"': *out += u'"'; break;
          case '0': *out += u'\0'; break;
          case 't': *out += u'\t'; break;
          case 'n': *out += u'\n'; break;
          case 'r': *out += u'\r'; break;
          // Exactly four hex digits give one unit as it stands, which is how lone surrogates and
          // controls come back.
          case 'u': {
            unsigned long long v;
            if (!HexDigits(4, &v)) return false;
            *out += static_cast<char16_t>(v);
            break;
          }
          default: return false;
        }
        continue;
      }
      char32_t c;
      if (!NextChar(&c) || c < 0x20 || c == 0x7F) return false;
      // Code points above 0xFFFF are split back into a pair: 0x1F600 gives D83D DE00.
      if (c >= 0x10000) {
        *out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        *out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        *out += static_cast<char16_t>(c);
      }
    }
  }

  // The rest of the line as plain UTF-8 text.
  bool Plain(std::u16string* out) {
    // Used for key lines: there are no escapes, so "\\" stays itself and acts as the path
    // separator.
    out->clear();
    while (!rest_.empty()) {
      char32_t c;
      if (!NextChar(&c) || c < 0x20 || c == 0x7F) return false;
      if (c >= 0x10000) {
        *out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        *out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
      } else {
        *out += static_cast<char16_t>(c);
      }
    }
    return true;
  }

  bool Quoted(std::u16string* out, std::size_t limit) { return Take('"') && Escaped('"', out, limit); }

  std::string_view Rest() const { return rest_; }

 private:
  std::string_view rest_;
};

// Appends the units' bytes in host order and a two-byte zero terminator, the shape AsText expects.
void PushText(std::vector<BYTE>& data, std::u16string_view text) {
  const BYTE* bytes = reinterpret_cast<const BYTE*>(text.data());
  data.insert(data.end(), bytes, bytes + text.size() * 2);
  data.push_back(0);
  data.push_back(0);
}

// The data after "=": false when it does not read as one of the forms.
bool ParseData(LineReader& r, DWORD* type, std::vector<BYTE>* data) {
  std::u16string text;
  data->clear();
  // The prefixes are tried in turn; a line with none of them must be a quoted REG_SZ text.
  if (r.Take("expand:")) {
    *type = kTypeExpandSz;
    // The limit counts units, half of the byte limit.
    if (!r.Quoted(&text, kMaxValueData / 2)) return false;
    PushText(*data, text);
  } else if (r.Take("multi:")) {
    *type = kTypeMultiSz;
    bool first = true;
    while (!r.AtEnd()) {
      if (!first && !r.Take(',')) return false;
      first = false;
      // Each item must be non-empty and free of zeros, as AsList demands; "multi:" with nothing
      // after gives the two-byte empty list.
      if (!r.Quoted(&text, kMaxValueData / 2) || text.empty() ||
          text.find(u'\0') != std::u16string::npos) {
        return false;
      }
      PushText(*data, text);
      if (data->size() > kMaxValueData) return false;
    }
    data->push_back(0);
    data->push_back(0);
  } else if (r.Take("dword:")) {
    *type = kTypeDword;
    unsigned long long v;
    if (!r.HexDigits(8, &v)) return false;
    auto d = static_cast<DWORD>(v);
    data->resize(4);
    std::memcpy(data->data(), &d, 4);
  } else if (r.Take("qword:")) {
    *type = kTypeQword;
    unsigned long long v;
    if (!r.HexDigits(16, &v)) return false;
    data->resize(8);
    std::memcpy(data->data(), &v, 8);
  } else if (r.Take("hex")) {
    *type = kTypeBinary;
    // "hex(" takes 1 to 8 hex digits in either case as the type, e.g. "hex(7):" gives type 7; a
    // bare "hex:" stays REG_BINARY.
    if (r.Take('(')) {
      unsigned long long v = 0;
      int digits = 0;
      unsigned long long d;
      while (digits < 8 && r.HexDigits(1, &d)) {
        v = v << 4 | d;
        ++digits;
      }
      if (digits == 0 || !r.Take(')')) return false;
      *type = static_cast<DWORD>(v);
    }
    if (!r.Take(':')) return false;
    bool first = true;
    // Nothing after ":" gives empty data; each further byte must be two hex digits after a comma.
    while (!r.AtEnd()) {
      if (!first && !r.Take(',')) return false;
      first = false;
      unsigned long long b;
      if (!r.HexDigits(2, &b)) return false;
      data->push_back(static_cast<BYTE>(b));
      if (data->size() > kMaxValueData) return false;
    }
  } else {
    *type = kTypeSz;
    if (!r.Quoted(&text, kMaxValueData / 2)) return false;
    PushText(*data, text);
  }
  // Nothing may follow the data on the line.
  return r.AtEnd();
}

// Fills in "line N: what", cut to fit 96 chars, and always returns false so callers can return its
// result.
bool Fail(std::string* error, std::size_t line, const char* what) {
  if (error) {
    char text[96];
    std::snprintf(text, sizeof text, "line %zu: %s", line, what);
    *error = text;
  }
  return false;
}

}  // namespace

// The tree is built into a separate key and moved into `root` only at the end, so on failure
// `root` is left as it was.
bool ParseHive(std::string_view text, std::u16string_view rootName, Key& root,
               std::string* error) {
  unsigned long long stamp;
  // The loop counts the header lines again and skips them as ";" comments.
  if (!ReadSaveStamp(text, &stamp)) return Fail(error, 1, "not a registry file");
  Key parsed;
  parsed.name = root.name;
  Key* current = nullptr;
  bool ended = false;
  std::size_t lineNumber = 0;
  std::u16string folded_root = Fold(rootName);
  while (!text.empty()) {
    ++lineNumber;
    std::size_t end = text.find('\n');
    // Every line, the last as well, must end with "\n"; a "\r" before it is dropped.
    if (end == std::string_view::npos) return Fail(error, lineNumber, "last line not ended");
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // After the end line only blank lines may follow.
    if (ended) {
      if (!line.empty()) return Fail(error, lineNumber, "text after the end line");
      continue;
    }
    if (line == kEndLine) {
      ended = true;
      continue;
    }
    if (line.empty() || line[0] == ';') continue;
    LineReader r(line);
    if (r.Take('[')) {
      std::u16string path;
      // The key line must end with "]", and the text between must be plain UTF-8 no longer than
      // kMaxDepth names with their separators plus the root's name.
      if (line.back() != ']' || !LineReader(line.substr(1, line.size() - 2)).Plain(&path) ||
          path.size() > kMaxDepth * (kMaxKeyName + 1) + rootName.size()) {
        return Fail(error, lineNumber, "bad key line");
      }
      std::size_t start = 0;
      std::size_t depth = 0;
      current = nullptr;
      // The first part must equal the root's name ignoring case; each later part is checked and
      // made with AddChild. A key line thus makes its parents, and a repeated key line adds to the
      // same key; e.g. "[Root\A\B]" with the root "Root" reaches depth 2.
      while (true) {
        std::size_t slash = path.find(u'\\', start);
        std::u16string_view part = std::u16string_view(path).substr(
            start, slash == std::u16string::npos ? std::u16string::npos : slash - start);
        if (current == nullptr) {
          if (Fold(part) != folded_root) return Fail(error, lineNumber, "key outside this root");
          current = &parsed;
        } else {
          if (!IsValidKeyName(part)) return Fail(error, lineNumber, "bad key name");
          if (++depth > kMaxDepth) return Fail(error, lineNumber, "keys nested too deep");
          current = current->AddChild(part);
        }
        if (slash == std::u16string::npos) break;
        start = slash + 1;
      }
      continue;
    }
    // Values must come after a key line.
    if (current == nullptr) return Fail(error, lineNumber, "value before any key");
    std::u16string name;
    // "@" leaves the name empty for the default value; any other name must be quoted and
    // non-empty.
    if (!r.Take('@')) {
      if (!r.Quoted(&name, kMaxValueName)) return Fail(error, lineNumber, "bad value name");
      if (name.empty() || name.size() > kMaxValueName) {
        return Fail(error, lineNumber, "bad value name");
      }
    }
    if (!r.Take('=')) return Fail(error, lineNumber, "\"=\" missing");
    DWORD type;
    std::vector<BYTE> data;
    if (!ParseData(r, &type, &data)) return Fail(error, lineNumber, "bad value data");
    // Names are compared ignoring case, also across repeated lines of the same key.
    if (current->FindValue(name)) return Fail(error, lineNumber, "value given twice");
    current->values.push_back(Value{std::move(name), type, std::move(data)});
  }
  if (!ended) return Fail(error, lineNumber, "end line missing (file cut short?)");
  // Only the children and values are replaced; `root` keeps its own name.
  root.children = std::move(parsed.children);
  root.values = std::move(parsed.values);
  return true;
}

}  // namespace plat::reg
