// A rich text document without any toolkit: paragraphs of formatted runs of
// UTF-16 text and pictures. The RTF reader fills it, the RTF writer and the
// plain-text saver write it, and the rich text control's binding copies it
// into the control's buffer and back.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace richtext {

// A line break inside a paragraph (RTF "\line").
inline constexpr char16_t kLineBreak = u'\u2028';
// What a picture counts as in the document's text, so that the positions
// of the words after it are those of the control.
inline constexpr char16_t kPictureCharacter = u'\uFFFC';
// The size of text without "\fs": 12 points.
inline constexpr int kDefaultHalfPoints = 24;

struct Colour {
  std::uint8_t red = 0, green = 0, blue = 0;
  auto operator<=>(const Colour&) const = default;
};

struct CharFormat {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  int halfPoints = kDefaultHalfPoints;
  // A face name; empty is the document's default font.
  std::u16string font;
  // None is the automatic colour of text and no highlight.
  std::optional<Colour> colour;
  std::optional<Colour> highlight;
  bool operator==(const CharFormat&) const = default;
};

enum class PictureType : std::uint8_t { Png, Jpeg };

struct Picture {
  PictureType type = PictureType::Png;
  // The file's bytes, as the RTF "\pict" group carried them.
  std::vector<std::uint8_t> data;
  // Pixels, as the image's own header gives them.
  int pixelWidth = 0, pixelHeight = 0;
  // The size to show in twips (1/1440 inch); 0 for the pixel size.
  int goalWidth = 0, goalHeight = 0;
  bool operator==(const Picture&) const = default;
};

// Text of one format, or one picture (then text is kPictureCharacter).
struct Run {
  CharFormat format;
  std::u16string text;
  std::optional<Picture> picture;
  bool operator==(const Run&) const = default;
};

enum class Alignment : std::uint8_t { Left, Centre, Right, Justified };

struct Paragraph {
  Alignment alignment = Alignment::Left;
  // Twips: every line from the left and the right margin; the first line
  // from the left indent (negative hangs out).
  int leftIndent = 0, rightIndent = 0, firstIndent = 0;
  std::vector<Run> runs;
  bool operator==(const Paragraph&) const = default;
};

struct Document {
  // The face of text whose format names no font.
  std::u16string defaultFont;
  std::vector<Paragraph> paragraphs;
  bool operator==(const Document&) const = default;

  // The text as the control counts it: paragraphs ended by "\n" except the
  // last, a picture as kPictureCharacter, a line break as kLineBreak.
  std::u16string Text() const;
  // Appends text in a format to the last paragraph (made when there is
  // none), joining it to the last run when the format is the same.
  void AppendText(const CharFormat& format, std::u16string_view text);
};

// Appends text, with a surrogate that has no partner as U+FFFD.
void AppendWellFormed(std::u16string& out, std::u16string_view in);

// Checks a picture's bytes against its type and reads its pixel size from
// the image header: false for data that is not a whole header of that type,
// or a size that is zero or larger than the limits below.
inline constexpr int kMaxPictureSide = 16384;
inline constexpr std::int64_t kMaxPicturePixels = std::int64_t{64} << 20;
bool ReadPictureSize(PictureType type, const std::vector<std::uint8_t>& data, int& width,
                     int& height);

}  // namespace richtext
