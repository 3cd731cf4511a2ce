// The reader's application: the message texts of its failure codes
// (CLyrSAPIWinApp), its start (the start card, the single-document
// template of its document, frame and view, the command line, dropped
// files), the talking head's repainting at idle time, the reset of its
// warnings and its version (CBralkoApp).
#pragma once

#include <span>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/window/runtime_class.h"
#include "uiext/izdelek_app.h"

// The reader's failure codes and the strings of their texts.
struct BesediloNapake {
  T_REZULTAT koda;
  UINT idNiza;
  bool oblikovano;  // the first argument is the failing result code
  // The string is a format for the file's name (the argument after the
  // code) rather than for the code, whose reason follows in words.
  bool datoteka = false;
};
inline constexpr BesediloNapake kBesedilaNapak[] = {
    {static_cast<T_REZULTAT>(0x82000020), 27664, true},  {static_cast<T_REZULTAT>(0x82000021), 27661, false},
    {static_cast<T_REZULTAT>(0x82000023), 27659, true},  {static_cast<T_REZULTAT>(0x82000024), 27662, true},
    {static_cast<T_REZULTAT>(0x82000025), 27663, true},  {static_cast<T_REZULTAT>(0x82000026), 27660, false},
    {static_cast<T_REZULTAT>(0x82000027), 27665, true, true},
};

// The text that stands for a failure text when its code says no sound
// device could be opened: the hexadecimal code would tell a user nothing.
inline constexpr UINT IDS_NI_ZVOCNE_NAPRAVE = 27750;
// Whether a result code says that no sound device could be opened.
bool NiZvocneNaprave(HRESULT rezultat);

// The text of a new document.
inline constexpr UINT IDS_NOV_DOKUMENT = 3;
// The template's resources: title and document strings, menu,
// accelerators.
inline constexpr UINT IDR_BRALKO = 1;

class CLyrSAPIWinApp : public CIzdelekWinApp {
 public:
  explicit CLyrSAPIWinApp(const char16_t* imeProfila) : CIzdelekWinApp(imeProfila) {}

  // The reader's codes from the UI-language bundle in the UI language
  // (a missing string gives an empty text); the formatted ones through
  // the checked formatter with the one 32-bit argument (the WAV file's
  // with its name), followed by the code's reason in words on a line of
  // its own where the bundle has words for it (plat::NizRazlogaNapake),
  // for the WAV file by its number otherwise. Any other code goes to the
  // base.
  bool DajBesediloSporocila(RNizU& besedilo, T_REZULTAT koda, std::span<const ArgOblike> argumenti) override;
};

class CBralkoApp : public CLyrSAPIWinApp {
 public:
  // The frame's and the view's classes, which the template joins with
  // the reader's document; the profile is "Bralko".
  CBralkoApp(const CRuntimeClass* razredOkvirja, const CRuntimeClass* razredPogleda);

  BOOL InitInstance() override;
  // A talking head marked for redrawing is painted, then the base's.
  BOOL OnIdle(LONG stevec) override;
  int ExitInstance() override;
  // The exit question is asked again: "OpIzhod" in "Opozorila" becomes 0.
  BOOL PonastaviOpozorila() override;
  // 0x02040000, "2.4".
  bool DajVerzijo(const T_VERZIJA** verzija) override;

 private:
  const CRuntimeClass* m_pRazredOkvirja;
  const CRuntimeClass* m_pRazredPogleda;
  bool m_bObjekti = false;  // the object runtime was started for this thread
};

// The program's run on its one application object: its own resources
// (the Slovene bundle built in) and the window layer's loop; the exit code.
int ZazeniBralka(CBralkoApp& aplikacija, int argc, char** argv);
