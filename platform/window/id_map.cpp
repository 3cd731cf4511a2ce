// The map between the program's ids and wx ids.
#include "platform/window/id_map.h"

#include <wx/defs.h>

namespace plat::okna {

// wx keeps 0x7FFF and above for itself on some controls and asserts on
// them; 1 to wxID_LOWEST - 1 are left to the program by wx's rules, but
// nothing is gained by sharing them with the program's own small ids.
// wx's controls use ids just above wxID_HIGHEST themselves (the rich text
// control answers update events for wxID_HIGHEST + 1 to + 3 by disabling
// the window that asks, the help window some thirty more): the map starts
// past them.
const int PreslikavaIdov::kPrviWxId = wxID_HIGHEST + 100;
const int PreslikavaIdov::kZadnjiWxId = 0x7FFE;

static_assert(wxID_HIGHEST < 0x7000, "wx's own ids must lie below the map's range");

PreslikavaIdov::PreslikavaIdov() : PreslikavaIdov(kPrviWxId, kZadnjiWxId) {}

PreslikavaIdov::PreslikavaIdov(int prviWxId, int zadnjiWxId)
    : m_nPrvi(prviWxId), m_nZadnji(zadnjiWxId) {}

std::optional<int> PreslikavaIdov::WxId(UINT id) {
  if (auto obstojeci = ObstojeciWxId(id)) return obstojeci;
  if (id > 0xFFFF) return std::nullopt;
  const long long naslednji = static_cast<long long>(m_nPrvi) + static_cast<long long>(m_aIdi.size());
  if (naslednji > m_nZadnji) return std::nullopt;
  const int wxId = static_cast<int>(naslednji);
  m_mWx.emplace(id, wxId);
  m_aIdi.push_back(id);
  return wxId;
}

std::optional<int> PreslikavaIdov::ObstojeciWxId(UINT id) const {
  if (id == 0 || id == 0xFFFF) return wxID_ANY;
  const auto it = m_mWx.find(id);
  if (it == m_mWx.end()) return std::nullopt;
  return it->second;
}

std::optional<UINT> PreslikavaIdov::IdPrograma(int wxId) const {
  if (wxId < m_nPrvi) return std::nullopt;
  const auto i = static_cast<std::size_t>(static_cast<long long>(wxId) - m_nPrvi);
  if (i >= m_aIdi.size()) return std::nullopt;
  return m_aIdi[i];
}

PreslikavaIdov& Preslikava() {
  static PreslikavaIdov preslikava;
  return preslikava;
}

}  // namespace plat::okna
