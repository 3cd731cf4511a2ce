// The menu model: a tree loaded from a resource module, look-ups by
// position and by command through the sub-menus, states, owner-draw
// types, damaged resources, and the reader's menu in both bundles.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/characters.h"
#include "platform/last_error.h"
#include "platform/module.h"
#include "platform/resource_bundle.h"
#include "platform/resource_formats.h"
#include "platform/utf8.h"
#include "uiext/menu.h"
#include "uiext/win_app.h"

namespace {

using plat::MenuItem;

// File (Open, separator, Recent > (One, Two checked)), Edit (Copy grey, Cut).
std::vector<MenuItem> Drevo() {
  return {
      {plat::MF_POPUP, 0, u"&Datoteka",
       {{0, 0xE101, u"&Odpri...\tCtrl+O", {}},
        {plat::MF_SEPARATOR, 0, u"", {}},
        {plat::MF_POPUP, 0, u"&Nedavne", {{0, 0xE110, u"&1 ena", {}}, {plat::MF_CHECKED, 0xE111, u"&2 dve", {}}}}}},
      {plat::MF_POPUP, 0, u"&Urejanje",
       {{plat::MF_GRAYED, 0xE122, u"&Kopiraj\tCtrl+C", {}}, {0, 0xE123, u"&Izreži", {}}}},
  };
}

TEST(Meni, LooksUpByPositionAndByCommandThroughSubMenus) {
  CMenu m;
  EXPECT_EQ(m.GetMenuItemCount(), -1);
  EXPECT_EQ(m.GetSafeHmenu(), nullptr);
  ASSERT_TRUE(m.LoadMenuIndirect(Drevo()));
  EXPECT_FALSE(m.LoadMenuIndirect(Drevo()));  // already made
  ASSERT_EQ(m.GetMenuItemCount(), 2);
  EXPECT_EQ(m.GetMenuItemID(0), kNiPostavke);  // a popup
  EXPECT_EQ(m.GetMenuItemID(2), kNiPostavke);
  EXPECT_EQ(m.GetSubMenu(2), nullptr);
  EXPECT_EQ(m.GetSubMenu(-1), nullptr);

  CMenu* datoteka = m.GetSubMenu(0);
  ASSERT_NE(datoteka, nullptr);
  EXPECT_EQ(datoteka->GetMenuItemCount(), 3);
  EXPECT_EQ(datoteka->GetMenuItemID(0), 0xE101u);
  EXPECT_EQ(datoteka->GetMenuItemID(1), 0u);  // separator
  EXPECT_EQ(m.FromHandle(datoteka->GetSafeHmenu()), datoteka);
  EXPECT_NE(datoteka->GetSafeHmenu(), m.GetSafeHmenu());

  std::u16string s;
  EXPECT_EQ(m.GetMenuString(1, s, MF_BYPOSITION), 9);
  EXPECT_EQ(s, u"&Urejanje");
  // By command, two levels down; a separator's 0 is no command.
  EXPECT_EQ(m.GetMenuString(0xE111, s, MF_BYCOMMAND), 6);
  EXPECT_EQ(s, u"&2 dve");
  EXPECT_EQ(m.GetMenuString(0, s, MF_BYCOMMAND), 0);
  EXPECT_EQ(m.GetMenuString(0xE999, s, MF_BYCOMMAND), 0);
  EXPECT_EQ(s, u"");

  // The buffer form cuts to fit and always ends with a NUL.
  char16_t kratko[5] = {u'x', u'x', u'x', u'x', u'x'};
  EXPECT_EQ(m.GetMenuString(0xE101, kratko, 5, MF_BYCOMMAND), 4);
  EXPECT_EQ(std::u16string(kratko), u"&Odp");
  EXPECT_EQ(m.GetMenuString(0xE101, nullptr, 0, MF_BYCOMMAND), 16);
  EXPECT_EQ(m.GetMenuString(0xE999, kratko, 5, MF_BYCOMMAND), 0);
  EXPECT_EQ(kratko[0], 0);
}

TEST(Meni, StatesChecksAndEnables) {
  CMenu m;
  ASSERT_TRUE(m.LoadMenuIndirect(Drevo()));
  EXPECT_EQ(m.GetMenuState(0xE122, MF_BYCOMMAND), MF_GRAYED);
  EXPECT_EQ(m.GetMenuState(0xE111, MF_BYCOMMAND), MF_CHECKED);
  EXPECT_EQ(m.GetSubMenu(0)->GetMenuState(1, MF_BYPOSITION), MF_SEPARATOR);
  // A popup: its flag and its item count in the high byte.
  EXPECT_EQ(m.GetSubMenu(0)->GetMenuState(2, MF_BYPOSITION), MF_POPUP | (2u << 8));
  EXPECT_EQ(m.GetMenuState(0xE999, MF_BYCOMMAND), kNiPostavke);

  EXPECT_EQ(m.CheckMenuItem(0xE110, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
  EXPECT_EQ(m.CheckMenuItem(0xE110, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
  EXPECT_EQ(m.GetMenuState(0xE110, MF_BYCOMMAND), 0u);
  EXPECT_EQ(m.CheckMenuItem(0xE999, MF_CHECKED), kNiPostavke);

  EXPECT_EQ(m.EnableMenuItem(0xE122, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(m.EnableMenuItem(0xE123, MF_BYCOMMAND | MF_DISABLED), MF_ENABLED);
  EXPECT_EQ(m.GetMenuState(0xE123, MF_BYCOMMAND), MF_DISABLED);
  EXPECT_EQ(m.EnableMenuItem(1, MF_BYPOSITION | MF_GRAYED), MF_ENABLED);  // a title
  EXPECT_EQ(m.GetMenuState(1, MF_BYPOSITION) & 0xFF, MF_POPUP | MF_GRAYED);
}

// Every item of a popup that is not a separator becomes owner-drawn; the
// texts stay, because measuring and drawing read them by command.
TEST(Meni, OwnerDrawKeepsTextsIdsAndSubMenus) {
  CMenu m;
  ASSERT_TRUE(m.LoadMenuIndirect(Drevo()));
  CMenu* p = m.GetSubMenu(0);
  for (int i = 0; i < p->GetMenuItemCount(); ++i) {
    if (TipPostavke(*p, i) & MFT_SEPARATOR) continue;
    const UINT stanje = p->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
    const UINT id = p->GetMenuItemID(i);
    EXPECT_TRUE(p->ModifyMenu(static_cast<UINT>(i), MF_BYPOSITION | MF_OWNERDRAW | (stanje & 0xFF & ~MF_POPUP), id));
  }
  EXPECT_EQ(p->GetMenuState(0, MF_BYPOSITION), MF_OWNERDRAW);
  EXPECT_EQ(p->GetMenuItemID(0), 0xE101u);
  EXPECT_EQ(p->GetMenuState(1, MF_BYPOSITION), MF_SEPARATOR);
  EXPECT_EQ(p->GetMenuState(2, MF_BYPOSITION), MF_OWNERDRAW | MF_POPUP | (2u << 8));
  ASSERT_NE(p->GetSubMenu(2), nullptr);
  std::u16string s;
  m.GetMenuString(0xE101, s, MF_BYCOMMAND);
  EXPECT_EQ(s, u"&Odpri...\tCtrl+O");
  m.GetMenuString(0, s, MF_BYPOSITION);
  EXPECT_EQ(s, u"&Datoteka");
  p->GetMenuString(2, s, MF_BYPOSITION);
  EXPECT_EQ(s, u"&Nedavne");
  EXPECT_FALSE(m.ModifyMenu(0xE999, MF_OWNERDRAW, 0xE999));

  // The same through the item-info calls.
  MENUITEMINFO mi;
  mi.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
  ASSERT_TRUE(m.GetMenuItemInfo(0xE122, &mi));
  EXPECT_EQ(mi.fType, 0u);
  EXPECT_EQ(mi.fState, MF_GRAYED);
  EXPECT_EQ(mi.wID, 0xE122u);
  EXPECT_EQ(mi.hSubMenu, nullptr);
  EXPECT_EQ(mi.text, u"&Kopiraj\tCtrl+C");
  MENUITEMINFO tip;
  tip.fMask = MIIM_FTYPE;
  tip.fType = mi.fType | MFT_OWNERDRAW;
  EXPECT_TRUE(m.SetMenuItemInfo(0xE122, tip));
  EXPECT_EQ(m.GetMenuState(0xE122, MF_BYCOMMAND), MF_OWNERDRAW | MF_GRAYED);
  ASSERT_TRUE(m.GetMenuItemInfo(2, &mi, TRUE) == FALSE);
  ASSERT_TRUE(p->GetMenuItemInfo(2, &mi, TRUE));
  EXPECT_EQ(mi.hSubMenu, p->GetSubMenu(2)->GetSafeHmenu());
  // A popup is not turned into a separator, and sub-menus are not moved.
  tip.fType = MFT_SEPARATOR;
  EXPECT_FALSE(p->SetMenuItemInfo(2, tip, TRUE));
  tip.fMask = MIIM_SUBMENU;
  EXPECT_FALSE(p->SetMenuItemInfo(0, tip, TRUE));
}

TEST(Meni, BuiltInCodeAndDestroyed) {
  CMenu m;
  EXPECT_FALSE(m.AppendMenu(MF_STRING, 1, u"x"));  // not made yet
  ASSERT_TRUE(m.CreatePopupMenu());
  EXPECT_TRUE(m.AppendMenu(MF_STRING | MF_CHECKED, 0xDF00, u"&Vedno na vrhu"));
  EXPECT_TRUE(m.AppendMenu(MF_SEPARATOR));
  EXPECT_FALSE(m.AppendMenu(MF_POPUP, 0, u"podmeni"));
  EXPECT_EQ(m.GetMenuItemCount(), 2);
  EXPECT_EQ(m.GetMenuState(0xDF00, MF_BYCOMMAND), MF_CHECKED);
  EXPECT_TRUE(m.DestroyMenu());
  EXPECT_EQ(m.GetMenuItemCount(), -1);
  EXPECT_FALSE(m.DestroyMenu());
}

// A damaged menu is refused like a missing one, and the menu stays as it was.
TEST(Meni, LoadsFromTheResourceModuleAndRefusesDamage) {
  const std::vector<BYTE> dober = plat::EncodeMenu(Drevo());
  struct Primer {
    const char* ime;
    std::vector<BYTE> blok;
    bool dober;
  };
  std::vector<BYTE> prirezan(dober.begin(), dober.end() - 3);
  std::vector<BYTE> predolg = dober;
  predolg.push_back(0);
  std::vector<BYTE> prevec = dober;
  prevec[0] = 0xFF;  // more items than the block holds
  const Primer primeri[] = {{"good", dober, true},      {"truncated", prirezan, false},
                            {"trailing", predolg, false}, {"count", prevec, false},
                            {"empty", {}, false}};
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.ime);
    plat::MemoryModule modul;
    modul.AddResource(plat::RT_MENU, 1, 0, p.blok);
    HMODULE prej = AfxGetResourceHandle();
    AfxSetResourceHandle(&modul);
    CMenu m;
    plat::SetLastError(0);
    EXPECT_EQ(m.LoadMenu(1) != FALSE, p.dober);
    AfxSetResourceHandle(prej);
    if (p.dober) {
      EXPECT_EQ(m.GetMenuItemCount(), 2);
    } else {
      EXPECT_EQ(m.GetMenuItemCount(), -1);
      EXPECT_EQ(plat::GetLastError(), plat::ERROR_RESOURCE_NAME_NOT_FOUND);
    }
  }
  plat::MemoryModule prazen;
  CMenu m;
  EXPECT_FALSE(m.LoadMenu(&prazen, 1));
  EXPECT_EQ(plat::GetLastError(), plat::ERROR_RESOURCE_NAME_NOT_FOUND);
  EXPECT_FALSE(m.LoadMenu(nullptr, 1));
  EXPECT_FALSE(m.LoadMenu(&prazen, 0x10000));
}

// Named: GCC 12 sees a false overflow in a string joined onto a temporary
// made from a long literal when it optimises.
const std::string kReaderBundles = LYR_READER_BUNDLES;

// Menu 1 of the reader's bundles: the same commands in both languages,
// the help title last, the edit popup second (the context menu).
TEST(BralkovMeni, BothBundlesHoldMenuOne) {
  struct Primer {
    const char* ime;
    const char16_t* pomoc;
    const char16_t* urejanje;
  };
  const Primer primeri[] = {{"BralkoSL.zjv", u"&Pomoč", u"&Urejanje"}, {"BralkoEN.zjv", u"&Help", u"&Edit"}};
  std::vector<std::vector<UINT>> ukazi;
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.ime);
    std::string razlog;
    auto s = plat::BundleModule::FromFile(plat::Utf16FromUtf8(kReaderBundles + "/" + p.ime), &razlog);
    ASSERT_TRUE(s) << razlog;
    CMenu m;
    ASSERT_TRUE(m.LoadMenu(s.get(), 1));
    const int n = m.GetMenuItemCount();
    ASSERT_GE(n, 3);
    std::u16string besedilo;
    m.GetMenuString(static_cast<UINT>(n - 1), besedilo, MF_BYPOSITION);
    EXPECT_EQ(besedilo, p.pomoc);
    m.GetMenuString(1, besedilo, MF_BYPOSITION);
    EXPECT_EQ(besedilo, p.urejanje);
    std::vector<UINT> ids;
    for (int i = 0; i < n; ++i) {
      CMenu* pod = m.GetSubMenu(i);
      ASSERT_NE(pod, nullptr) << i;  // every title opens a popup
      for (int j = 0; j < pod->GetMenuItemCount(); ++j) ids.push_back(pod->GetMenuItemID(j));
    }
    for (UINT id : {0xE100u, 0xE101u, 0xE103u, 0xE122u, 0xE123u, 0xE125u, 0xDC00u, 0xDC01u, 0xDC02u,
                    0xDC03u, 0xDC04u, 0xDC05u, 0xDC06u, 0x8000u, 0x8001u}) {
      EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << std::hex << id;
    }
    // Every icon of the bundle belongs to a command of the menu, but icon
    // 1, the main window's.
    int ikon = 0;
    for (const plat::BundleModule::Entry& e : s->Entries()) {
      if (e.type != plat::RT_ICON || e.id == 1) continue;
      ++ikon;
      EXPECT_NE(std::find(ids.begin(), ids.end(), e.id), ids.end()) << std::hex << e.id;
    }
    EXPECT_GE(ikon, 6);
    ukazi.push_back(ids);
  }
  EXPECT_EQ(ukazi[0], ukazi[1]);
}

// No two items of one menu (the bar's titles, each popup) share a letter,
// in either bundle; the edit popup finds, finds again and replaces by
// Ctrl+F, F3 and Ctrl+H.
TEST(BralkovMeni, LettersAreOneAnItemAndFindIsOnItsKeys) {
  for (const char* ime : {"BralkoSL.zjv", "BralkoEN.zjv"}) {
    SCOPED_TRACE(ime);
    std::string razlog;
    auto s = plat::BundleModule::FromFile(plat::Utf16FromUtf8(kReaderBundles + "/" + ime), &razlog);
    ASSERT_TRUE(s) << razlog;
    CMenu m;
    ASSERT_TRUE(m.LoadMenu(s.get(), 1));
    auto preveri = [](CMenu& meni) {
      std::vector<std::pair<char16_t, std::u16string>> crke;
      for (int i = 0; i < meni.GetMenuItemCount(); ++i) {
        std::u16string besedilo;
        meni.GetMenuString(static_cast<UINT>(i), besedilo, MF_BYPOSITION);
        const char16_t c = ZnakBrezVelikosti(MnemonikPostavke(meni, i));
        if (!c) continue;
        for (const auto& [prej, kje] : crke)
          EXPECT_NE(prej, c) << plat::Utf8FromUtf16(kje) << " and " << plat::Utf8FromUtf16(besedilo);
        crke.emplace_back(c, besedilo);
      }
    };
    preveri(m);
    for (int i = 0; i < m.GetMenuItemCount(); ++i) {
      ASSERT_NE(m.GetSubMenu(i), nullptr);
      preveri(*m.GetSubMenu(i));
    }
    CMenu* urejanje = m.GetSubMenu(1);
    for (const auto& [id, kljuc] : std::vector<std::pair<UINT, std::u16string>>{
             {0xE124, u"Ctrl+F"}, {0xE128, u"F3"}, {0xE129, u"Ctrl+H"}}) {
      std::u16string besedilo;
      ASSERT_GT(urejanje->GetMenuString(id, besedilo, MF_BYCOMMAND), 0) << std::hex << id;
      EXPECT_EQ(besedilo.substr(besedilo.find(u'\t') + 1), kljuc);
    }
    std::vector<plat::Accelerator> tipke;
    for (const plat::BundleModule::Entry& e : s->Entries()) {
      if (e.type == plat::RT_ACCELERATOR && e.id == 1) {
        ASSERT_TRUE(plat::DecodeAccelerators(s->Block(e), &tipke));
      }
    }
    for (const plat::Accelerator& a : {plat::Accelerator{plat::FCONTROL, 'F', 0xE124},
                                       plat::Accelerator{0, 0x72, 0xE128},
                                       plat::Accelerator{plat::FCONTROL, 'H', 0xE129}}) {
      EXPECT_NE(std::find_if(tipke.begin(), tipke.end(),
                             [&](const plat::Accelerator& t) {
                               return t.command == a.command && t.key == a.key &&
                                      (t.modifiers & (plat::FCONTROL | plat::FALT | plat::FSHIFT)) == a.modifiers;
                             }),
                tipke.end())
          << std::hex << a.command;
    }
  }
}

}  // namespace
