// A frame's window placement as the profile keeps it: the 44-byte record
// (little-endian: length, flags, show command, minimised x, y, maximised
// x, y, normal left, top, right, bottom) and its fitting to the work area
// of the primary display.
#pragma once

#include <array>
#include <optional>
#include <span>

#include "platform/types.h"

inline constexpr UINT SW_SHOWMINIMIZED = 2;
inline constexpr UINT SW_SHOWMAXIMIZED = 3;

struct PolozajOkna {
  UINT length = 44;
  UINT flags = 0;
  UINT showCmd = 0;
  LONG minX = -1, minY = -1;
  LONG maxX = -1, maxY = -1;
  LONG left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const PolozajOkna&) const = default;
};

inline constexpr std::size_t kVelikostPolozaja = 44;

std::array<BYTE, kVelikostPolozaja> ZapisiPolozaj(const PolozajOkna& p);
// The record of a stored value; nothing when its size or its length field
// is not 44, or its normal rectangle has no width or no height (a damaged
// profile: such a rectangle cannot be applied).
std::optional<PolozajOkna> PreberiPolozaj(std::span<const BYTE> vrednost);

// Fits the normal rectangle into the work area, across and down apart:
// wider than the area it becomes the area; overhanging an edge it moves
// back inside, keeping its size.
void PrilagodiObmocju(PolozajOkna& p, LONG levo, LONG zgoraj, LONG desno, LONG spodaj);
