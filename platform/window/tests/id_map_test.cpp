// The map between the program's ids and wx ids: every id round-trips,
// none lands on wx's own ids or at the limit wx checks.
#include "platform/window/id_map.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

#include <set>
#include <vector>

namespace {

using plat::okna::PreslikavaIdov;

std::vector<UINT> IdiPrograma() {
  std::vector<UINT> idi = {1, 2, 6, 7, 8, 9, 10, 0x6F00, 28424, 0xE140, 0xE146, 0x7FFF, 0x8000, 0xFFFE};
  for (UINT id = 0xDF00; id <= 0xDFFF; ++id) idi.push_back(id);  // picker, reset, languages
  for (UINT id = 0xE000; id <= 0xE01F; ++id) idi.push_back(id);
  for (UINT id = 0xE120; id <= 0xE204; ++id) idi.push_back(id);  // includes 0xE140, 0xE146
  for (UINT id = 0xDC00; id <= 0xDC3F; ++id) idi.push_back(id);
  for (UINT id = 0xE700; id <= 0xE7FF; ++id) idi.push_back(id);
  return idi;
}

TEST(PreslikavaIdov, ProgramIdsRoundTripOutsideWxsOwnIds) {
  PreslikavaIdov preslikava;
  std::set<int> dani;
  for (UINT id : IdiPrograma()) {
    const auto wxId = preslikava.WxId(id);
    ASSERT_TRUE(wxId) << std::hex << id;
    EXPECT_TRUE(*wxId > wxID_HIGHEST && *wxId < 0x7FFF) << *wxId;
    EXPECT_EQ(preslikava.IdPrograma(*wxId), id);
    // The same id keeps its wx id; a repeated id adds nothing.
    EXPECT_EQ(preslikava.WxId(id), wxId);
    EXPECT_EQ(preslikava.ObstojeciWxId(id), wxId);
    dani.insert(*wxId);
  }
  EXPECT_EQ(dani.size(), preslikava.Velikost());

  // wx's own and automatic ids are no program ids.
  for (int wxId : std::initializer_list<int>{wxID_OK, wxID_CANCEL, wxID_YES, wxID_NO, wxID_LOWEST, wxID_HIGHEST, wxID_ANY,
                   wxID_NONE, -1000, 0, 1, 0x7FFF, PreslikavaIdov::kPrviWxId + 30000}) {
    EXPECT_FALSE(preslikava.IdPrograma(wxId)) << wxId;
  }
}

TEST(PreslikavaIdov, NoIdIsAnyAndUnmappableIdsAreRefused) {
  PreslikavaIdov preslikava;
  EXPECT_EQ(preslikava.WxId(0), wxID_ANY);
  EXPECT_EQ(preslikava.WxId(0xFFFF), wxID_ANY);  // a static control's -1
  EXPECT_FALSE(preslikava.WxId(0x10000));
  EXPECT_FALSE(preslikava.ObstojeciWxId(0xE140));  // not given out yet
  EXPECT_EQ(preslikava.Velikost(), 0u);

  // A full range refuses new ids and keeps serving the old ones.
  PreslikavaIdov majhna(6000, 6002);
  EXPECT_EQ(majhna.WxId(0xE140), 6000);
  EXPECT_EQ(majhna.WxId(0xE146), 6001);
  EXPECT_EQ(majhna.WxId(0xDF00), 6002);
  EXPECT_FALSE(majhna.WxId(0xDF10));
  EXPECT_EQ(majhna.WxId(0xE146), 6001);
  EXPECT_EQ(majhna.IdPrograma(6002), 0xDF00u);
  EXPECT_FALSE(majhna.IdPrograma(6003));
}

}  // namespace
