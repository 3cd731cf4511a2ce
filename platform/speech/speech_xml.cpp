// The speech markup's subset. Elements change the speaking state for what
// they enclose; an empty element (<volume level="50"/>) changes it for the
// rest of the enclosing element. Values are clamped to their ranges.
#include "platform/speech/speech_xml.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace plat::speech {

// Rebuilds the pNext chain on every call, so it stays correct after the vector has grown or moved.
// For three fragments, 0 links to 1, 1 links to 2 and 2 gets null; element 0's address is
// returned.
const SPVTEXTFRAG* FragmentList::First() {
  for (std::size_t i = 0; i + 1 < fragments.size(); ++i) fragments[i].pNext = &fragments[i + 1];
  if (!fragments.empty()) fragments.back().pNext = nullptr;
  return fragments.empty() ? nullptr : fragments.data();
}

// Uses upper_bound to find the last decoded run whose offset is at or before the position. Text
// appends runs in document order, so the vector is sorted. A position before every run, or past
// the run's written table, comes back unchanged. Example: "a&amp;b" at offset 0 gives written
// {0,1,6,7}; position 2 (the 'b') maps to 0+6 = 6, and position 3 (the end) maps to 7.
ULONG FragmentList::CallerPosition(ULONG position) const {
  auto after = std::upper_bound(decoded.begin(), decoded.end(), position,
                                [](ULONG p, const Decoded& d) { return p < d.offset; });
  if (after == decoded.begin()) return position;
  const Decoded& d = *std::prev(after);
  const ULONG units = position - d.offset;
  return units < d.written.size() ? d.offset + d.written[units] : position;
}

SPVSTATE BaseState(LANGID language) {
  // Value-initialised, so rate, pitch, emphasis, silence, phones and context all start at zero or
  // null.
  SPVSTATE s{};
  s.eAction = SPVA_Speak;
  s.LangID = language;
  s.Volume = 100;
  s.ePartOfSpeech = SPPS_Unknown;
  return s;
}

// Skips space, tab, CR, LF and U+FEFF. An empty or all-blank text is not markup.
bool LooksLikeXml(std::u16string_view text) {
  for (char16_t c : text) {
    if (c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0xFEFF) continue;
    return c == u'<';
  }
  return false;
}

void PlainFragments(std::u16string_view text, const SPVSTATE& base, FragmentList* out) {
  // All four containers are cleared, so nothing from an earlier request survives; for an empty
  // text First then returns null.
  out->fragments.clear();
  out->texts.clear();
  out->phonemes.clear();
  out->decoded.clear();
  if (text.empty()) return;
  // No copy: a long text would be held once more for as long as it is
  // spoken.
  SPVTEXTFRAG f{};
  f.State = base;
  // Speak is forced even when the base state carries another action.
  f.State.eAction = SPVA_Speak;
  f.pTextStart = text.data();
  f.ulTextLen = static_cast<ULONG>(text.size());
  f.ulTextSrcOffset = 0;
  out->fragments.push_back(f);
}

namespace {

// Push refuses once the stack holds the root frame plus this many elements.
constexpr std::size_t kMaxDepth = 256;

// One open element: its lowercased name, matched by the closing tag, and the state its enclosed
// text gets. The root frame has an empty name.
struct Frame {
  std::u16string name;
  SPVSTATE state;
};

// A single forward pass over text_, with at_ as the cursor. stack_ holds one state per open
// element. Fragments, copied strings and phone arrays are appended to out_. Any malformed
// construct makes Run return false.
class Parser {
 public:
  Parser(std::u16string_view text, const SPVSTATE& base, FragmentList* out)
      : text_(text), out_(out) {
    stack_.push_back({u"", base});
  }

  // Alternates Tag and Text until the input ends. It succeeds only when every opened element was
  // closed, so "<emph>hi" fails with two frames left.
  bool Run() {
    while (at_ < text_.size()) {
      if (text_[at_] == u'<') {
        if (!Tag()) return false;
      } else {
        if (!Text()) return false;
      }
    }
    return stack_.size() == 1;
  }

 private:
  // The innermost frame's state. Emit copies it into each fragment; empty elements, silence,
  // bookmark and pron edit it in place.
  SPVSTATE& State() { return stack_.back().state; }

  static bool IsSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
  static bool IsNameChar(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_' || c == u'-' || c == u':' || c == u'.';
  }
  // ASCII only: 'A'..'Z' become 'a'..'z' by adding 32; other units are left as they are.
  static std::u16string Lower(std::u16string s) {
    for (auto& c : s)
      if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    return s;
  }

  // An entity at at_ (which is '&'); false when it is not one.
  bool Entity(std::u16string* into) {
    std::size_t end = text_.find(u';', at_);
    // The ';' must come within 12 units of the '&'. Otherwise the '&' is not an entity and the
    // parse fails.
    if (end == std::u16string_view::npos || end - at_ > 12) return false;
    std::u16string_view name = text_.substr(at_ + 1, end - at_ - 1);
    char32_t value = 0;
    if (name == u"lt") value = u'<';
    else if (name == u"gt") value = u'>';
    else if (name == u"amp") value = u'&';
    else if (name == u"quot") value = u'"';
    else if (name == u"apos") value = u'\'';
    else if (name.size() >= 2 && name[0] == u'#') {
      bool hex = name[1] == u'x' || name[1] == u'X';
      std::u16string_view digits = name.substr(hex ? 2 : 1);
      // "&#;" and "&#x;" have no digits and are rejected.
      if (digits.empty()) return false;
      for (char16_t c : digits) {
        int d;
        if (c >= u'0' && c <= u'9') d = c - u'0';
        else if (hex && c >= u'a' && c <= u'f') d = c - u'a' + 10;
        else if (hex && c >= u'A' && c <= u'F') d = c - u'A' + 10;
        else return false;
        value = value * (hex ? 16 : 10) + static_cast<char32_t>(d);
        // Checked after every digit, so the value stays small enough that the next multiply cannot
        // overflow char32_t.
        if (value > 0x10FFFF) return false;
      }
      // Zero and lone surrogate code points are refused.
      if (value == 0 || (value >= 0xD800 && value <= 0xDFFF)) return false;
    } else {
      return false;
    }
    // Supplementary code points become a surrogate pair: &#x1F600; gives 0xF600 after the
    // subtraction, and so D83D DE00.
    if (value >= 0x10000) {
      value -= 0x10000;
      into->push_back(static_cast<char16_t>(0xD800 + (value >> 10)));
      into->push_back(static_cast<char16_t>(0xDC00 + (value & 0x3FF)));
    } else {
      into->push_back(static_cast<char16_t>(value));
    }
    // at_ moves past the ';' only on success. On failure it stays at the '&' and the caller fails
    // the parse.
    at_ = end + 1;
    return true;
  }

  // Consumes up to the next '<'. A bare '>' or an unreadable entity fails the whole parse.
  bool Text() {
    std::size_t start = at_;
    std::u16string piece;
    // Where each unit of the piece is written, from its start.
    std::vector<ULONG> written;
    bool entities = false;
    while (at_ < text_.size() && text_[at_] != u'<') {
      if (text_[at_] == u'&') {
        const std::size_t from = at_;
        const std::size_t units = piece.size();
        if (!Entity(&piece)) return false;
        // Every unit an entity produces maps to its '&'. &#x1F600; adds two units, both with that
        // offset.
        written.insert(written.end(), piece.size() - units, static_cast<ULONG>(from - start));
        entities = true;
      } else if (text_[at_] == u'>') {
        return false;
      } else {
        written.push_back(static_cast<ULONG>(at_ - start));
        piece.push_back(text_[at_++]);
      }
    }
    // Text made only of white space between elements says nothing. It
    // is never written into the list: at a blank between every two
    // elements, a list filled and then thinned would keep what it thinned
    // resident.
    const std::u16string_view said =
        entities ? std::u16string_view(piece) : text_.substr(start, at_ - start);
    const SPVACTIONS action = State().eAction;
    // Only Speak and SpellOut drop blank text. Under a non-empty pron (Pronounce), white space
    // still becomes a fragment.
    if ((action == SPVA_Speak || action == SPVA_SpellOut) &&
        std::all_of(said.begin(), said.end(), IsSpace))
      return true;
    // A text without entities is the caller's own: the fragment points
    // into it rather than at a copy.
    if (entities) Emit(action, piece, start);
    else Emit(action, said, start, nullptr, false);
    // The closing entry marks the run's end, so a position just past the run's last unit maps to
    // just past its source characters.
    if (entities) {
      written.push_back(static_cast<ULONG>(at_ - start));
      out_->decoded.push_back({static_cast<ULONG>(start), std::move(written)});
    }
    return true;
  }

  // With copy, the text goes into out_->texts. That is a deque, so pointers taken from earlier
  // strings stay valid as more are appended. Without copy, the fragment points straight into the
  // caller's text. Phone ids get a terminating 0 and are kept in out_->phonemes; only the
  // fragment's copy of the state points at them.
  void Emit(SPVACTIONS action, std::u16string_view piece, std::size_t offset,
            const std::vector<SPPHONEID>* phones = nullptr, bool copy = true) {
    SPVTEXTFRAG f{};
    f.State = State();
    f.State.eAction = action;
    if (copy) {
      out_->texts.emplace_back(piece);
      f.pTextStart = out_->texts.back().c_str();
    } else {
      f.pTextStart = piece.data();
    }
    f.ulTextLen = static_cast<ULONG>(piece.size());
    f.ulTextSrcOffset = static_cast<ULONG>(offset);
    if (phones) {
      out_->phonemes.push_back(*phones);
      out_->phonemes.back().push_back(0);
      f.State.pPhoneIds = out_->phonemes.back().data();
    }
    out_->fragments.push_back(f);
  }

  // An unterminated comment or processing instruction fails the parse. A terminated one yields no
  // fragment.
  bool SkipUntil(std::u16string_view end) {
    std::size_t found = text_.find(end, at_);
    if (found == std::u16string_view::npos) return false;
    at_ = found + end.size();
    return true;
  }

  // start stays at the '<', and every fragment a tag produces takes that offset. Element and
  // attribute names are lowercased, so matching ignores case.
  bool Tag() {
    std::size_t start = at_;
    if (text_.substr(at_, 4) == u"<!--") return SkipUntil(u"-->");
    if (text_.substr(at_, 2) == u"<?") return SkipUntil(u"?>");
    ++at_;
    bool closing = at_ < text_.size() && text_[at_] == u'/';
    if (closing) ++at_;
    std::size_t nameStart = at_;
    while (at_ < text_.size() && IsNameChar(text_[at_])) ++at_;
    // "<>", "< x" and "</>" have no name and fail.
    if (at_ == nameStart) return false;
    std::u16string name = Lower(std::u16string(text_.substr(nameStart, at_ - nameStart)));
    std::vector<std::pair<std::u16string, std::u16string>> attributes;
    // Indexed like attributes. A bookmark can then point into the caller's text instead of a copy.
    std::vector<std::u16string_view> sources;  // each value in the caller's text, or null
    bool empty = false;
    for (;;) {
      while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
      if (at_ >= text_.size()) return false;
      if (text_[at_] == u'>') {
        ++at_;
        break;
      }
      // "/>" is accepted only on an opening tag; on "</x/>" the '/' reaches the closing check
      // below and fails.
      if (text_[at_] == u'/' && at_ + 1 < text_.size() && text_[at_ + 1] == u'>' && !closing) {
        at_ += 2;
        empty = true;
        break;
      }
      // A closing tag carries nothing but its name.
      if (closing) return false;
      std::size_t attrStart = at_;
      while (at_ < text_.size() && IsNameChar(text_[at_])) ++at_;
      if (at_ == attrStart) return false;
      std::u16string attr = Lower(std::u16string(text_.substr(attrStart, at_ - attrStart)));
      while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
      if (at_ >= text_.size() || text_[at_] != u'=') return false;
      ++at_;
      while (at_ < text_.size() && IsSpace(text_[at_])) ++at_;
      // Values must be quoted, with either ' or ", and end at the same quote.
      if (at_ >= text_.size() || (text_[at_] != u'"' && text_[at_] != u'\'')) return false;
      char16_t quote = text_[at_++];
      const std::size_t valueStart = at_;
      bool decoded = false;
      std::u16string value;
      while (at_ < text_.size() && text_[at_] != quote) {
        // A '<' inside a value fails the parse, as does a value left unterminated.
        if (text_[at_] == u'<') return false;
        if (text_[at_] == u'&') {
          decoded = true;
          if (!Entity(&value)) return false;
        } else {
          value.push_back(text_[at_++]);
        }
      }
      if (at_ >= text_.size()) return false;
      // A value without entities is the caller's own text too.
      sources.push_back(decoded ? std::u16string_view() : text_.substr(valueStart, at_ - valueStart));
      ++at_;
      attributes.emplace_back(attr, value);
    }
    if (closing) {
      // The name must match the innermost open element, and the root can never be closed.
      // "</volume>" with nothing open fails.
      if (stack_.size() < 2 || stack_.back().name != name) return false;
      stack_.pop_back();
      return true;
    }
    // Starts from the inherited state. Unrecognised elements leave it unchanged but are still
    // pushed, so their closing tags match.
    SPVSTATE next = State();
    // Returns the first attribute with that name; later duplicates are ignored.
    auto get = [&](std::u16string_view key) -> const std::u16string* {
      for (const auto& [k, v] : attributes)
        if (k == key) return &v;
      return nullptr;
    };
    bool known = true;
    if (name == u"volume") {
      if (auto* v = get(u"level")) {
        long long n;
        if (!Number(*v, &n)) return false;
        // Number already caps the magnitude at INT_MAX, and the clamp then keeps it within
        // 0..SPMAX_VOLUME.
        next.Volume = static_cast<ULONG>(std::clamp<long long>(n, 0, SPMAX_VOLUME));
      }
    } else if (name == u"rate") {
      long long n;
      // The absolute form wins when both the absolute and the relative attribute are given.
      if (auto* v = get(u"absspeed")) {
        if (!Number(*v, &n)) return false;
        next.RateAdj = static_cast<LONG>(std::clamp<long long>(n, SPMIN_RATE, SPMAX_RATE));
      } else if (auto* v2 = get(u"speed")) {
        if (!Number(*v2, &n)) return false;
        // The relative form adds to the inherited value: inside <rate absspeed="2">, speed="-5"
        // gives -3, then clamped.
        next.RateAdj = static_cast<LONG>(std::clamp<long long>(next.RateAdj + n, SPMIN_RATE, SPMAX_RATE));
      }
    } else if (name == u"pitch") {
      long long n;
      if (auto* v = get(u"absmiddle")) {
        if (!Number(*v, &n)) return false;
        next.PitchAdj.MiddleAdj = static_cast<LONG>(std::clamp<long long>(n, SPMIN_PITCH, SPMAX_PITCH));
      } else if (auto* v2 = get(u"middle")) {
        if (!Number(*v2, &n)) return false;
        next.PitchAdj.MiddleAdj = static_cast<LONG>(
            std::clamp<long long>(next.PitchAdj.MiddleAdj + n, SPMIN_PITCH, SPMAX_PITCH));
      }
      if (auto* v = get(u"absrange")) {
        if (!Number(*v, &n)) return false;
        next.PitchAdj.RangeAdj = static_cast<LONG>(std::clamp<long long>(n, SPMIN_PITCH, SPMAX_PITCH));
      } else if (auto* v2 = get(u"range")) {
        if (!Number(*v2, &n)) return false;
        next.PitchAdj.RangeAdj = static_cast<LONG>(
            std::clamp<long long>(next.PitchAdj.RangeAdj + n, SPMIN_PITCH, SPMAX_PITCH));
      }
    } else if (name == u"emph") {
      // Any attributes are ignored; emphasis is just set to 1.
      next.EmphAdj = 1;
    } else if (name == u"silence") {
      long long n = 0;
      if (auto* v = get(u"msec")) {
        if (!Number(*v, &n)) return false;
      }
      // SilenceMSecs is set only for this one fragment, which has empty text. It is then restored
      // so following text does not inherit it. Without msec the silence is 0 ms.
      SPVSTATE saved = State();
      State().SilenceMSecs = static_cast<ULONG>(std::clamp<long long>(n, 0, SPMAX_SILENCE_MSECS));
      Emit(SPVA_Silence, u"", start);
      State() = saved;
      // A non-empty <silence> pushes the unchanged state, so its enclosed text is spoken as
      // before.
      return empty || Push(name, State());
    } else if (name == u"bookmark") {
      std::size_t mark = 0;
      while (mark < attributes.size() && attributes[mark].first != u"mark") ++mark;
      // A bookmark without a mark attribute fails the parse.
      if (mark == attributes.size()) return false;
      if (sources[mark].data()) Emit(SPVA_Bookmark, sources[mark], start, nullptr, false);
      else Emit(SPVA_Bookmark, attributes[mark].second, start);
      return empty || Push(name, State());
    } else if (name == u"spell") {
      next.eAction = SPVA_SpellOut;
    } else if (name == u"pron") {
      // sym is required and must give at least one phone id.
      auto* sym = get(u"sym");
      if (!sym) return false;
      std::vector<SPPHONEID> phones;
      if (!PhoneIds(*sym, &phones)) return false;
      if (empty) {
        SPVSTATE saved = State();
        // The inherited phones are cleared, and Emit attaches this element's own zero-terminated
        // copy.
        State().pPhoneIds = nullptr;
        Emit(SPVA_Pronounce, u"", start, &phones);
        State() = saved;
        return true;
      }
      next.eAction = SPVA_Pronounce;
      out_->phonemes.push_back(phones);
      out_->phonemes.back().push_back(0);
      // Every fragment inside the element shares this one array, which the phonemes deque keeps at
      // a fixed address.
      next.pPhoneIds = out_->phonemes.back().data();
    } else if (name == u"partofspeech") {
      auto* part = get(u"part");
      if (!part) return false;
      // Values ignore case; any value not in the list fails the parse.
      std::u16string p = Lower(*part);
      if (p == u"noun") next.ePartOfSpeech = SPPS_Noun;
      else if (p == u"verb") next.ePartOfSpeech = SPPS_Verb;
      else if (p == u"modifier") next.ePartOfSpeech = SPPS_Modifier;
      else if (p == u"function") next.ePartOfSpeech = SPPS_Function;
      else if (p == u"interjection") next.ePartOfSpeech = SPPS_Interjection;
      else if (p == u"unknown") next.ePartOfSpeech = SPPS_Unknown;
      else return false;
    } else if (name == u"context") {
      auto* id = get(u"id");
      if (!id) return false;
      // The id is copied into the texts deque, which keeps its address for as long as the list
      // lives.
      out_->texts.push_back(*id);
      next.Context.pCategory = out_->texts.back().c_str();
    } else if (name == u"lang") {
      auto* id = get(u"langid");
      if (!id) return false;
      unsigned long long n = 0;
      // One to four hex digits: "1a" gives 0x1A, while "" and "12345" fail.
      if (id->empty() || id->size() > 4) return false;
      for (char16_t c : *id) {
        int d;
        if (c >= u'0' && c <= u'9') d = c - u'0';
        else if (c >= u'a' && c <= u'f') d = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F') d = c - u'A' + 10;
        else return false;
        n = n * 16 + static_cast<unsigned>(d);
      }
      next.LangID = static_cast<LANGID>(n);
    } else {
      known = false;  // other elements (sapi, voice, ...) are read through
    }
    (void)known;
    if (empty) {
      // Applies to the rest of the enclosing element.
      if (name != u"spell" && name != u"pron") State() = next;
      return true;
    }
    return Push(name, next);
  }

  bool Push(const std::u16string& name, const SPVSTATE& state) {
    if (stack_.size() > kMaxDepth) return false;  // the root and 256 elements
    stack_.push_back({name, state});
    return true;
  }

  // Accepts optional surrounding white space, an optional sign and decimal digits. "", "+" and "1
  // 2" fail.
  static bool Number(const std::u16string& text, long long* out) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
    if (i >= text.size()) return false;
    long long n = 0;
    for (; i < text.size() && !IsSpace(text[i]); ++i) {
      if (text[i] < u'0' || text[i] > u'9') return false;
      // Capping at INT_MAX on every step keeps a long run of digits from overflowing.
      n = std::min<long long>(n * 10 + (text[i] - u'0'), INT_MAX);
    }
    for (; i < text.size(); ++i)
      if (!IsSpace(text[i])) return false;
    *out = negative ? -n : n;
    return true;
  }

  // Phone identifiers as decimal numbers separated by spaces (the engine's
  // phone set gives them their meaning).
  static bool PhoneIds(const std::u16string& text, std::vector<SPPHONEID>* out) {
    std::size_t i = 0;
    while (i < text.size()) {
      while (i < text.size() && IsSpace(text[i])) ++i;
      if (i >= text.size()) break;
      unsigned n = 0;
      std::size_t start = i;
      for (; i < text.size() && !IsSpace(text[i]); ++i) {
        if (text[i] < u'0' || text[i] > u'9') return false;
        n = n * 10 + static_cast<unsigned>(text[i] - u'0');
        if (n > 0xFFFF) return false;
      }
      if (i == start || n == 0) return false;
      out->push_back(static_cast<SPPHONEID>(n));
    }
    return !out->empty();
  }

  // A view of the caller's text; uncopied fragments and bookmarks point into it.
  std::u16string_view text_;
  std::size_t at_ = 0;
  FragmentList* out_;
  std::vector<Frame> stack_;
};

}  // namespace

bool ParseSpeechXml(std::u16string_view text, const SPVSTATE& base, FragmentList* out) {
  out->fragments.clear();
  out->texts.clear();
  out->phonemes.clear();
  out->decoded.clear();
  // Every fragment is a text after a tag (or at the start) or what an
  // opening tag says: room for them all at once, so the list is never
  // moved while it grows (an old and a new block at once, twice what a
  // text with many elements needs); what is not used is never touched.
  std::size_t tags = 0, opening = 0;
  // Counts '<' for tags and those not followed by '/' as opening tags. "<a>x</a>y" gives 2 and 1,
  // so 4 fragments are reserved.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'<') continue;
    ++tags;
    if (i + 1 == text.size() || text[i + 1] != u'/') ++opening;
  }
  out->fragments.reserve(tags + opening + 1);
  Parser parser(text, base, out);
  // On failure, everything built so far is dropped, so the caller never sees a partial list.
  if (!parser.Run()) {
    out->fragments.clear();
    out->texts.clear();
    out->phonemes.clear();
    out->decoded.clear();
    return false;
  }
  return true;
}

}  // namespace plat::speech
