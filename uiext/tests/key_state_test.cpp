// The modifier-key table from X key events, through the application base's
// key handling: which chords reach the accented-character picker on a
// layout with AltGr (si, where X sends ISO_Level3_Shift) and on one
// without (us, where right Alt is Alt_R).
#include "platform/window/key_state.h"
#include "platform/window/menu_keys.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "uiext/app_base.h"

namespace {

using namespace plat::okna;

class Izbira : public IzbiraZnakov {
 public:
  bool ObstajaOkno() const override { return false; }
  void UniciOkno() override {}
  bool Zapri(bool) override { return false; }
  bool ObdelajTipko(const MSG&) override {
    ++tipke;
    return true;
  }
  int tipke = 0;
};

class Aplikacija : public CWinAppEx {
 public:
  Aplikacija() : CWinAppEx(u"Bralko") { m_dlgCharSelect = &izbira; }
  std::int16_t GetKeyState(int tipka) const override { return stanje.GetKeyState(tipka); }
  StanjeTipk stanje;
  Izbira izbira;
};

struct Primer {
  const char* ime;
  std::vector<std::pair<unsigned, bool>> dogodki;  // keysym, down
  BYTE ctrl, shift, alt;
  bool izbira;  // a letter pressed now goes to the picker
};

TEST(StanjeTipk, SidedModifiersAndThePickersChords) {
  const Primer primeri[] = {
      {"si: AltGr is neither Ctrl nor Alt", {{kXK_ISO_Level3_Shift, true}}, 0, 0, 0, false},
      {"si: Ctrl with AltGr", {{kXK_Control_L, true}, {kXK_ISO_Level3_Shift, true}}, 2, 0, 0, false},
      {"si: left Ctrl, left Alt", {{kXK_Control_L, true}, {kXK_Alt_L, true}}, 2, 0, 2, true},
      {"si: right Ctrl, left Alt", {{kXK_Control_R, true}, {kXK_Alt_L, true}}, 1, 0, 2, true},
      {"us: left Ctrl, right Alt is AltGr's chord", {{kXK_Control_L, true}, {kXK_Alt_R, true}}, 2, 0, 1, false},
      {"us: right Ctrl, right Alt", {{kXK_Control_R, true}, {kXK_Alt_R, true}}, 1, 0, 1, true},
      {"us: both Ctrl, right Alt", {{kXK_Control_L, true}, {kXK_Control_R, true}, {kXK_Alt_R, true}}, 3, 0, 1, true},
      {"us: right Alt alone", {{kXK_Alt_R, true}}, 0, 0, 1, false},
      {"Alt released again", {{kXK_Control_L, true}, {kXK_Alt_L, true}, {kXK_Alt_L, false}}, 2, 0, 0, false},
      {"Alt released under Shift arrives as Meta",
       {{kXK_Control_L, true}, {kXK_Alt_L, true}, {kXK_Shift_L, true}, {kXK_Meta_L, false}}, 2, 2, 0, false},
      {"us: Shift, then right Alt as Meta_R", {{kXK_Control_R, true}, {kXK_Shift_R, true}, {kXK_Meta_R, true}}, 1, 1, 1, true},
      {"both Shift, one released", {{kXK_Shift_L, true}, {kXK_Shift_R, true}, {kXK_Shift_L, false}}, 0, 1, 0, false},
      {"Shift with the chord", {{kXK_Shift_L, true}, {kXK_Control_R, true}, {kXK_Alt_L, true}}, 1, 2, 2, true},
      {"other keys change nothing", {{'a', true}, {0xFFE5 /* Caps_Lock */, true}, {0xFFEB /* Super_L */, true}}, 0, 0, 0, false},
  };
  for (const Primer& p : primeri) {
    SCOPED_TRACE(p.ime);
    Aplikacija app;
    for (const auto& [keysym, dol] : p.dogodki) app.stanje.Dogodek(keysym, dol);
    MSG sporocilo{nullptr, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
    app.PreTranslateMessage(&sporocilo);
    EXPECT_EQ(app.m_nCtrlKeys, p.ctrl);
    EXPECT_EQ(app.m_nShiftKeys, p.shift);
    EXPECT_EQ(app.m_nAltKeys, p.alt);
    EXPECT_EQ(app.izbira.tipke, p.izbira ? 1 : 0);
  }
}

TEST(StanjeTipk, EitherSideAndLosingTheFocus) {
  StanjeTipk stanje;
  stanje.Dogodek(kXK_Control_R, true);
  stanje.Dogodek(kXK_Alt_L, true);
  EXPECT_LT(stanje.GetKeyState(VK_CONTROL), 0);
  EXPECT_LT(stanje.GetKeyState(VK_MENU), 0);
  EXPECT_EQ(stanje.GetKeyState(VK_SHIFT), 0);
  EXPECT_EQ(stanje.GetKeyState(VK_LCONTROL), 0);
  EXPECT_EQ(stanje.GetKeyState('A'), 0);
  // A release the window never saw must not leave the chord down.
  stanje.Pocisti();
  EXPECT_EQ(stanje.GetKeyState(VK_RCONTROL), 0);
  EXPECT_EQ(stanje.GetKeyState(VK_MENU), 0);
}

// The state the X server reports with a key: a kind it reports up is let
// go on both sides (its release went to a window the layer never saw);
// one it reports down is never set, and the kind of the key itself is
// the key's own event's.
TEST(StanjeTipk, TheServersReportLetsGoWhatIsNoLongerHeld) {
  struct Usklajen {
    const char* ime;
    std::vector<unsigned> dol;  // keysyms down before
    unsigned keysym;            // the event's key
    bool ctrl, shift, alt;      // as the server reports them
    BYTE ctrlPotem, shiftPotem, altPotem;
  };
  const Usklajen primeri[] = {
      {"Ctrl released in the file dialog", {kXK_Control_L}, 'd', false, false, true, 0, 0, 0},
      {"both Ctrl keys let go", {kXK_Control_L, kXK_Control_R}, 'a', false, false, false, 0, 0, 0},
      {"still held stays", {kXK_Control_R, kXK_Alt_L}, 'e', true, false, true, 1, 0, 2},
      {"reported down sets nothing", {}, 'e', true, true, true, 0, 0, 0},
      {"Shift and Alt let go", {kXK_Shift_R, kXK_Alt_R}, 'x', false, false, false, 0, 0, 0},
      {"a Ctrl key's own kind is its event's", {kXK_Control_L, kXK_Control_R}, kXK_Control_R, false, false, false, 3, 0, 0},
      {"Alt under Shift is Meta, Alt's kind", {kXK_Alt_L}, kXK_Meta_L, false, true, false, 0, 0, 2},
  };
  for (const Usklajen& p : primeri) {
    SCOPED_TRACE(p.ime);
    Aplikacija app;
    for (unsigned keysym : p.dol) app.stanje.Dogodek(keysym, true);
    app.stanje.Uskladi(p.keysym, p.ctrl, p.shift, p.alt);
    MSG sporocilo{nullptr, WM_KEYDOWN, 'A', 0, 0, {0, 0}};
    app.PreTranslateMessage(&sporocilo);
    EXPECT_EQ(app.m_nCtrlKeys, p.ctrlPotem);
    EXPECT_EQ(app.m_nShiftKeys, p.shiftPotem);
    EXPECT_EQ(app.m_nAltKeys, p.altPotem);
  }
}

}  // namespace

// A key the program took (the picker's Alt release) reaches the menu keys
// as if Ctrl were held: it asks for no menu, yet ends Alt's press, so the
// next Alt alone still asks for the keyboard menu.
TEST(StanjeTipk, AKeyTheProgramTookStillEndsAltsPressForTheMenuKeys) {
  MenijskeTipke menijske;
  auto tipka = [&menijske](UINT sporocilo, int vk, bool vzeta) {
    MSG s{nullptr, sporocilo, static_cast<WPARAM>(vk), 0, 0, {0, 0}};
    return menijske.Tipka(s, 0, vzeta, false);
  };
  // Ctrl+Alt+E, the Alt release taken by the picker.
  EXPECT_EQ(tipka(WM_KEYDOWN, VK_CONTROL, false), -1);
  EXPECT_EQ(tipka(WM_SYSKEYDOWN, VK_MENU, false), -1);
  EXPECT_EQ(tipka(WM_SYSKEYDOWN, 'E', true), -1);
  EXPECT_EQ(tipka(WM_KEYUP, VK_MENU, true), -1);
  EXPECT_EQ(tipka(WM_KEYUP, VK_CONTROL, false), -1);
  // Alt alone afterwards.
  EXPECT_EQ(tipka(WM_SYSKEYDOWN, VK_MENU, false), -1);
  EXPECT_EQ(tipka(WM_KEYUP, VK_MENU, false), 0);
}
