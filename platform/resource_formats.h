// The blocks of a resource bundle by type: dialog templates, menus,
// accelerator tables, toolbars and pictures, each with its encoder and a
// checking decoder (docs/bundles.md gives the byte layouts). A decoder
// reads only inside the block and refuses anything that does not add up.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/types.h"

namespace plat {

// ---------------------------------------------------------------------------
// Dialog templates: sizes in dialog units.

enum class ControlKind : WORD {
  Static = 1,         // a line of text
  Button = 2,         // push button
  DefaultButton = 3,  // the push button Enter presses
  CheckBox = 4,
  Radio = 5,
  Edit = 6,
  ListBox = 7,
  ComboBox = 8,
  GroupBox = 9,
  Picture = 10,       // text: the bitmap's id in decimal, or empty
  Slider = 11,
  RichEdit = 12,
  Custom = 13,        // a control the program makes itself
};
inline constexpr WORD kControlKindLast = 13;

struct DialogControl {
  ControlKind kind = ControlKind::Static;
  WORD id = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
  DWORD flags = 0;
  std::u16string text;
  bool operator==(const DialogControl&) const = default;
};

struct DialogTemplate {
  DWORD flags = 0;
  std::int16_t x = 0, y = 0, cx = 0, cy = 0;
  WORD fontSize = 0;  // points; 0: the toolkit's own
  std::u16string caption;
  std::u16string fontFace;
  std::vector<DialogControl> controls;
  bool operator==(const DialogTemplate&) const = default;
};

std::vector<BYTE> EncodeDialog(const DialogTemplate& dialog);
bool DecodeDialog(std::span<const BYTE> block, DialogTemplate* dialog);

// ---------------------------------------------------------------------------
// Menus: item texts keep "&" before a mnemonic and "\t" before a shortcut.

inline constexpr WORD MF_GRAYED = 0x0001;
inline constexpr WORD MF_CHECKED = 0x0008;
inline constexpr WORD MF_POPUP = 0x0010;
inline constexpr WORD MF_SEPARATOR = 0x0800;
inline constexpr WORD kMenuFlagsKnown = MF_GRAYED | MF_CHECKED | MF_POPUP | MF_SEPARATOR;
// Popups nest at most this deep.
inline constexpr int kMenuMaxDepth = 8;

struct MenuItem {
  WORD flags = 0;
  WORD id = 0;  // 0 for popups and separators
  std::u16string text;
  std::vector<MenuItem> items;  // of a popup
  bool operator==(const MenuItem&) const = default;
};

std::vector<BYTE> EncodeMenu(const std::vector<MenuItem>& items);
bool DecodeMenu(std::span<const BYTE> block, std::vector<MenuItem>* items);

// ---------------------------------------------------------------------------
// Accelerator tables: a virtual-key code with modifiers gives a command.

inline constexpr WORD FSHIFT = 0x04;
inline constexpr WORD FCONTROL = 0x08;
inline constexpr WORD FALT = 0x10;

struct Accelerator {
  WORD modifiers = 0;
  WORD key = 0;
  WORD command = 0;
  bool operator==(const Accelerator&) const = default;
};

std::vector<BYTE> EncodeAccelerators(const std::vector<Accelerator>& table);
bool DecodeAccelerators(std::span<const BYTE> block, std::vector<Accelerator>* table);

// ---------------------------------------------------------------------------
// Toolbars: 16-bit words version (1), image width, image height, item
// count, then one command id per item (0 a separator).

struct Toolbar {
  WORD width = 0, height = 0;
  std::vector<WORD> items;
  bool operator==(const Toolbar&) const = default;
};

std::vector<BYTE> EncodeToolbar(const Toolbar& toolbar);
bool DecodeToolbar(std::span<const BYTE> block, Toolbar* toolbar);

// ---------------------------------------------------------------------------
// Pictures (bitmaps, icons, cursors): a PNG with alpha (8-bit RGBA), a PNG
// without (8-bit RGB, where 0xC0C0C0 is transparent) or a JPEG, with its
// size and, for a cursor, its hot spot.

inline constexpr DWORD kPictureMaxSide = 4096;
inline constexpr DWORD kKeyColour = 0xC0C0C0;

enum class PictureFormat : WORD { Png = 1, Jpeg = 2 };

struct Picture {
  PictureFormat format = PictureFormat::Png;
  DWORD width = 0, height = 0;
  WORD hotX = 0, hotY = 0;
  bool alpha = false;      // 32-bit PNG
  bool keyColour = false;  // 24-bit PNG: 0xC0C0C0 is transparent
  std::span<const BYTE> image;  // the file's bytes, inside the block
};

// Reads the size and kind of a PNG or JPEG image from its header; false
// for anything else, a PNG that is not 8-bit RGB or RGBA, or a side that
// is 0 or above kPictureMaxSide.
bool ReadPictureHeader(std::span<const BYTE> image, Picture* picture);
// A block for an image file; false when its header does not read or the
// hot spot lies outside the picture.
bool EncodePicture(std::span<const BYTE> image, WORD hotX, WORD hotY, std::vector<BYTE>* block);
bool DecodePicture(std::span<const BYTE> block, Picture* picture);

}  // namespace plat
