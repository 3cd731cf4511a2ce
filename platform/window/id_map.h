// The two-way map between the program's command and control ids and the
// ids handed to wx. The program speaks its own ids everywhere (handlers,
// ranges, update handlers, resources); wx 3.2 asserts on ids at 0x7FFF and
// above (0xDF00, 0xE000 and the like), so each id gets a wx id of its own
// from a fixed range on first use and keeps it for the life of the map.
// UI thread only.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/types.h"

namespace plat::okna {

class PreslikavaIdov {
 public:
  // The wx ids handed out: above wx's own (wxID_LOWEST to wxID_HIGHEST)
  // and below the limit wx checks.
  static const int kPrviWxId;
  static const int kZadnjiWxId;

  PreslikavaIdov();
  // A smaller range, so that tests can fill it.
  PreslikavaIdov(int prviWxId, int zadnjiWxId);

  // The wx id of a program id, given out on first use. Id 0 and 0xFFFF
  // (a static control's "no id") are wx's "any id". Nothing for an id
  // above 0xFFFF or when the range is used up.
  std::optional<int> WxId(UINT id);
  // The same without giving out a new one.
  std::optional<int> ObstojeciWxId(UINT id) const;
  // The program id of a wx id this map gave out; nothing for any other
  // (wx's own ids, automatic ids).
  std::optional<UINT> IdPrograma(int wxId) const;

  std::size_t Velikost() const { return m_aIdi.size(); }

 private:
  int m_nPrvi;
  int m_nZadnji;
  std::unordered_map<UINT, int> m_mWx;
  std::vector<UINT> m_aIdi;  // program id of wx id m_nPrvi + i
};

// The window layer's one map.
PreslikavaIdov& Preslikava();

}  // namespace plat::okna
