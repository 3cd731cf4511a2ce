// Encoders and checking decoders of the typed resource blocks.
#include "platform/resource_formats.h"

#include <cstring>

namespace plat {

namespace {

// Appends little-endian fields.
class Out {
 public:
  explicit Out(std::vector<BYTE>* b) : b_(b) {}
  // Low byte first: 0x1234 goes out as 0x34, then 0x12.
  void U16(WORD v) {
    b_->push_back(static_cast<BYTE>(v & 0xFF));
    b_->push_back(static_cast<BYTE>(v >> 8));
  }
  // The low word goes first, so 0x12345678 is written as 78 56 34 12, the order In::U32 reads
  // back.
  void U32(DWORD v) {
    U16(static_cast<WORD>(v & 0xFFFF));
    U16(static_cast<WORD>(v >> 16));
  }
  void I16(std::int16_t v) { U16(static_cast<WORD>(v)); }
  // A text: 16-bit length, then the units; cut at 0xFFFF units.
  void Text(const std::u16string& t) {
    // Only the first 0xFFFF units are written, and the length says so, so a longer text decodes
    // cut short rather than shifting the fields after it.
    const std::size_t n = t.size() > 0xFFFF ? 0xFFFF : t.size();
    U16(static_cast<WORD>(n));
    for (std::size_t i = 0; i < n; ++i) U16(t[i]);
  }

 private:
  std::vector<BYTE>* b_;
};

// Reads little-endian fields; any read past the end fails the reader for
// good.
class In {
 public:
  explicit In(std::span<const BYTE> b) : b_(b) {}
  // A failure sticks: once ok_ is false every later read fails too, so a chain of reads joined
  // with || stops at the first short one. pos_ never passes the end, so the subtraction cannot
  // wrap.
  bool U16(WORD* v) {
    if (b_.size() - pos_ < 2 || !ok_) return ok_ = false;
    *v = static_cast<WORD>(b_[pos_] | (b_[pos_ + 1] << 8));
    pos_ += 2;
    return true;
  }
  bool U32(DWORD* v) {
    WORD lo = 0, hi = 0;
    if (!U16(&lo) || !U16(&hi)) return false;
    *v = static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16);
    return true;
  }
  bool I16(std::int16_t* v) {
    WORD w = 0;
    if (!U16(&w)) return false;
    *v = static_cast<std::int16_t>(w);
    return true;
  }
  bool Text(std::u16string* t) {
    WORD n = 0;
    if (!U16(&n)) return false;
    // The length is checked against the bytes left before the resize, so a lying count allocates
    // nothing: with 9 bytes left only 4 units fit, and n = 5 fails.
    if ((b_.size() - pos_) / 2 < n) return ok_ = false;
    t->resize(n);
    for (WORD i = 0; i < n; ++i) {
      WORD unit = 0;
      // This read cannot fail, because the check above proved that 2 × n bytes are left.
      U16(&unit);
      (*t)[i] = static_cast<char16_t>(unit);
    }
    return ok_;
  }
  // Decoders end with this, so any bytes after the last field make a block malformed.
  bool AtEnd() const { return ok_ && pos_ == b_.size(); }
  std::size_t Left() const { return b_.size() - pos_; }

 private:
  std::span<const BYTE> b_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace

// ---------------------------------------------------------------------------
// Dialogs: flags u32, x y cx cy i16, font size u16, caption, font face,
// control count u16; each control: kind u16, id u16, x y cx cy i16,
// flags u32, text.

std::vector<BYTE> EncodeDialog(const DialogTemplate& d) {
  std::vector<BYTE> b;
  Out o(&b);
  o.U32(d.flags);
  o.I16(d.x);
  o.I16(d.y);
  o.I16(d.cx);
  o.I16(d.cy);
  o.U16(d.fontSize);
  o.Text(d.caption);
  o.Text(d.fontFace);
  o.U16(static_cast<WORD>(d.controls.size()));
  for (const DialogControl& c : d.controls) {
    o.U16(static_cast<WORD>(c.kind));
    o.U16(c.id);
    o.I16(c.x);
    o.I16(c.y);
    o.I16(c.cx);
    o.I16(c.cy);
    o.U32(c.flags);
    o.Text(c.text);
  }
  return b;
}

bool DecodeDialog(std::span<const BYTE> block, DialogTemplate* d) {
  In in(block);
  *d = {};
  WORD count = 0;
  if (!in.U32(&d->flags) || !in.I16(&d->x) || !in.I16(&d->y) || !in.I16(&d->cx) ||
      !in.I16(&d->cy) || !in.U16(&d->fontSize) || !in.Text(&d->caption) ||
      !in.Text(&d->fontFace) || !in.U16(&count)) {
    return false;
  }
  // Each control takes at least 18 bytes: a count beyond that lies.
  if (in.Left() / 18 < count) return false;
  // Sized only after the count was checked against the bytes left, at 18 bytes per control (2 + 2
  // + 8 + 4 + 2 for kind, id, four sizes, flags and text length): 40 bytes left allow at most 2
  // controls.
  d->controls.resize(count);
  for (DialogControl& c : d->controls) {
    WORD kind = 0;
    // Kind 0 and anything above kControlKindLast (13) have no ControlKind, so they are refused
    // before the cast.
    if (!in.U16(&kind) || kind == 0 || kind > kControlKindLast) return false;
    c.kind = static_cast<ControlKind>(kind);
    if (!in.U16(&c.id) || !in.I16(&c.x) || !in.I16(&c.y) || !in.I16(&c.cx) || !in.I16(&c.cy) ||
        !in.U32(&c.flags) || !in.Text(&c.text)) {
      return false;
    }
    // Negative widths and heights are refused, both for each control here and for the dialog
    // itself in the return below.
    if (c.cx < 0 || c.cy < 0) return false;
  }
  return d->cx >= 0 && d->cy >= 0 && in.AtEnd();
}

// ---------------------------------------------------------------------------
// Menus: item count u16; each item: flags u16, id u16, text, and for a
// popup its own item list.

namespace {

void EncodeItems(Out& o, const std::vector<MenuItem>& items) {
  o.U16(static_cast<WORD>(items.size()));
  for (const MenuItem& m : items) {
    o.U16(m.flags);
    o.U16(m.id);
    o.Text(m.text);
    // Only popups carry their children. A non-popup item's items are not written, which matches
    // the decoder, since it reads a child list only after MF_POPUP.
    if (m.flags & MF_POPUP) EncodeItems(o, m.items);
  }
}

bool DecodeItems(In& in, std::vector<MenuItem>* items, int depth) {
  // DecodeMenu starts at depth 1, so the top level and seven nested popup levels pass and one more
  // is refused. This also bounds the recursion on any input.
  if (depth > kMenuMaxDepth) return false;
  WORD count = 0;
  // Each item takes at least 6 bytes (flags, id, text length), so a count above a sixth of what is
  // left is refused before the resize.
  if (!in.U16(&count) || in.Left() / 6 < count) return false;
  items->resize(count);
  for (MenuItem& m : *items) {
    if (!in.U16(&m.flags) || (m.flags & ~kMenuFlagsKnown) != 0 || !in.U16(&m.id) ||
        !in.Text(&m.text)) {
      return false;
    }
    const bool popup = (m.flags & MF_POPUP) != 0;
    const bool separator = (m.flags & MF_SEPARATOR) != 0;
    if (popup && separator) return false;
    // A separator carries neither a command nor text.
    if (separator && (m.id != 0 || !m.text.empty())) return false;
    if (popup && !DecodeItems(in, &m.items, depth + 1)) return false;
  }
  return true;
}

}  // namespace

std::vector<BYTE> EncodeMenu(const std::vector<MenuItem>& items) {
  std::vector<BYTE> b;
  Out o(&b);
  EncodeItems(o, items);
  return b;
}

bool DecodeMenu(std::span<const BYTE> block, std::vector<MenuItem>* items) {
  In in(block);
  items->clear();
  // On any failure the list is cleared, so the caller never gets a partly read menu.
  if (!DecodeItems(in, items, 1) || !in.AtEnd()) {
    items->clear();
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// Accelerators: count u16; each: modifiers u16, key u16, command u16.

std::vector<BYTE> EncodeAccelerators(const std::vector<Accelerator>& table) {
  std::vector<BYTE> b;
  Out o(&b);
  o.U16(static_cast<WORD>(table.size()));
  for (const Accelerator& a : table) {
    o.U16(a.modifiers);
    o.U16(a.key);
    o.U16(a.command);
  }
  return b;
}

bool DecodeAccelerators(std::span<const BYTE> block, std::vector<Accelerator>* table) {
  In in(block);
  table->clear();
  WORD count = 0;
  // Each entry is exactly 6 bytes, so the bytes left must equal 6 × count: a count of 2 needs
  // exactly 12 more bytes, and trailing bytes fail too. Because of this check the reads below
  // cannot fail.
  if (!in.U16(&count) || in.Left() != static_cast<std::size_t>(count) * 6) return false;
  table->resize(count);
  for (Accelerator& a : *table) {
    in.U16(&a.modifiers);
    in.U16(&a.key);
    in.U16(&a.command);
    // Only FSHIFT, FCONTROL and FALT may be set, and the key must be a virtual-key code from 1 to
    // 0xFE.
    if ((a.modifiers & ~(FSHIFT | FCONTROL | FALT)) != 0 || a.key == 0 || a.key > 0xFE) {
      table->clear();
      return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------
// Toolbars

std::vector<BYTE> EncodeToolbar(const Toolbar& t) {
  std::vector<BYTE> b;
  Out o(&b);
  // The version word; DecodeToolbar accepts only 1.
  o.U16(1);
  o.U16(t.width);
  o.U16(t.height);
  o.U16(static_cast<WORD>(t.items.size()));
  for (WORD id : t.items) o.U16(id);
  return b;
}

bool DecodeToolbar(std::span<const BYTE> block, Toolbar* t) {
  In in(block);
  *t = {};
  WORD version = 0, count = 0;
  if (!in.U16(&version) || version != 1 || !in.U16(&t->width) || !in.U16(&t->height) ||
      !in.U16(&count)) {
    return false;
  }
  // Each image side must be from 1 to 256.
  if (t->width == 0 || t->height == 0 || t->width > 256 || t->height > 256) return false;
  // Exactly two bytes per item and nothing after them, so the reads below cannot fail.
  if (in.Left() != static_cast<std::size_t>(count) * 2) return false;
  t->items.resize(count);
  for (WORD& id : t->items) in.U16(&id);
  return true;
}

// ---------------------------------------------------------------------------
// Pictures: format u16, hot x u16, hot y u16, reserved u16 (0), width u32,
// height u32, then the image file.

namespace {

DWORD BigEndian32(const BYTE* p) {
  // PNG stores its numbers big-endian, unlike the bundle's own fields.
  return (static_cast<DWORD>(p[0]) << 24) | (static_cast<DWORD>(p[1]) << 16) |
         (static_cast<DWORD>(p[2]) << 8) | p[3];
}

bool ReadPngHeader(std::span<const BYTE> f, Picture* p) {
  static constexpr BYTE kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // Signature, then the first chunk: length 13, "IHDR", 13 bytes, CRC.
  if (f.size() < 8 + 8 + 13 + 4 || std::memcmp(f.data(), kSignature, 8) != 0) return false;
  // IHDR must be the first chunk, with a data length of 13. Its width sits at byte 16, its height
  // at 20, its bit depth at 24 and its colour type at 25.
  if (BigEndian32(&f[8]) != 13 || std::memcmp(&f[12], "IHDR", 4) != 0) return false;
  p->format = PictureFormat::Png;
  p->width = BigEndian32(&f[16]);
  p->height = BigEndian32(&f[20]);
  const BYTE depth = f[24], colour = f[25];
  // In PNG, colour type 2 is RGB and 6 is RGBA. Only these two are taken, at 8 bits, and the type
  // chosen decides between alpha and key-colour transparency.
  if (depth != 8 || (colour != 2 && colour != 6)) return false;
  p->alpha = colour == 6;
  p->keyColour = colour == 2;
  return true;
}

bool ReadJpegHeader(std::span<const BYTE> f, Picture* p) {
  // The file must start with the SOI marker FF D8.
  if (f.size() < 4 || f[0] != 0xFF || f[1] != 0xD8) return false;
  std::size_t pos = 2;
  // Walk the marker segments up to the first frame header.
  while (pos + 4 <= f.size()) {
    if (f[pos] != 0xFF) return false;
    const BYTE marker = f[pos + 1];
    if (marker == 0xFF) {  // fill byte
      ++pos;
      continue;
    }
    // A second SOI, an EOI or the start of scan before any frame header leaves no size to read.
    if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA) return false;
    // The big-endian length counts itself but not the two marker bytes, so the next marker is at
    // pos + 2 + length: a segment at 2 with length 16 is followed by one at 20.
    const std::size_t length = (static_cast<std::size_t>(f[pos + 2]) << 8) | f[pos + 3];
    // The whole segment must lie inside the file. The loop condition keeps pos + 4 within the
    // size, so the subtraction cannot wrap.
    if (length < 2 || f.size() - pos - 2 < length) return false;
    // Markers C0 to CF are frame headers, except C4, C8 and CC, which mark other kinds of
    // segments.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                       marker != 0xCC;
    if (frame) {
      // Length, precision, height and width take the segment's first 7 bytes, read from pos + 2
      // through pos + 8, so a length below 8 cannot hold them.
      if (length < 8) return false;
      p->format = PictureFormat::Jpeg;
      p->height = (static_cast<DWORD>(f[pos + 5]) << 8) | f[pos + 6];
      p->width = (static_cast<DWORD>(f[pos + 7]) << 8) | f[pos + 8];
      p->alpha = p->keyColour = false;
      return true;
    }
    pos += 2 + length;
  }
  return false;
}

}  // namespace

bool ReadPictureHeader(std::span<const BYTE> image, Picture* p) {
  *p = {};
  if (!ReadPngHeader(image, p) && !ReadJpegHeader(image, p)) return false;
  // A zero side, or one above 4096, fails whatever the format.
  if (p->width == 0 || p->height == 0 || p->width > kPictureMaxSide ||
      p->height > kPictureMaxSide) {
    return false;
  }
  // image is a view: it stays valid only while the caller's bytes do.
  p->image = image;
  return true;
}

bool EncodePicture(std::span<const BYTE> image, WORD hotX, WORD hotY, std::vector<BYTE>* block) {
  Picture p;
  // The hot spot must lie inside the picture: hot x from 0 to width − 1, hot y from 0 to height −
  // 1.
  if (!ReadPictureHeader(image, &p) || hotX >= p.width || hotY >= p.height) return false;
  block->clear();
  Out o(block);
  o.U16(static_cast<WORD>(p.format));
  o.U16(hotX);
  o.U16(hotY);
  // The reserved word, which DecodePicture requires to be 0.
  o.U16(0);
  o.U32(p.width);
  o.U32(p.height);
  // The image follows the 16-byte header unchanged, so DecodePicture can read its size again from
  // the image itself.
  block->insert(block->end(), image.begin(), image.end());
  return true;
}

bool DecodePicture(std::span<const BYTE> block, Picture* p) {
  In in(block);
  WORD format = 0, hotX = 0, hotY = 0, reserved = 0;
  DWORD width = 0, height = 0;
  if (!in.U16(&format) || !in.U16(&hotX) || !in.U16(&hotY) || !in.U16(&reserved) ||
      !in.U32(&width) || !in.U32(&height) || reserved != 0) {
    return false;
  }
  // The header's size must be the image's own.
  if (!ReadPictureHeader(block.subspan(16), p)) return false;
  // The block header's format, width and height must agree with the image's own, and the hot spot
  // must lie inside. On a mismatch the result is reset.
  if (static_cast<WORD>(p->format) != format || p->width != width || p->height != height ||
      hotX >= width || hotY >= height) {
    *p = {};
    return false;
  }
  // p->image was set by ReadPictureHeader and points into block, just after its 16 header bytes.
  p->hotX = hotX;
  p->hotY = hotY;
  return true;
}

}  // namespace plat
