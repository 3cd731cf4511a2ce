// What the application base asks of windows, as interfaces the window
// layer fills: the system menu of a window, the accented-character picker,
// the start card, the message box and the help viewer. The application
// base itself links no toolkit; without a window layer (the engine
// library) every hook stays null and the base does without.
#pragma once

#include <cstdint>
#include <string>

#include "platform/messages.h"
#include "platform/types.h"

// A window's system menu.
class SistemskiMeni {
 public:
  virtual ~SistemskiMeni() = default;
  virtual void DodajLocilo() = 0;
  virtual void DodajPostavko(UINT id, const std::u16string& besedilo, bool kljukica) = 0;
  virtual void NastaviKljukico(UINT id, bool kljukica) = 0;
};

// A top-level window of the program.
class OknoAplikacije {
 public:
  virtual ~OknoAplikacije() = default;
  virtual HWND Rocaj() const = 0;
  // Null when the window has no system menu.
  virtual SistemskiMeni* DajSistemskiMeni() = 0;
  // The window's modeless windows (a find dialog it owns) off while a
  // modal box is up, and on again.
  virtual void EnableModeless(bool) {}
};

// The accented-character picker: one popup per application object.
class IzbiraZnakov {
 public:
  virtual ~IzbiraZnakov() = default;
  virtual bool ObstajaOkno() const = 0;
  virtual void UniciOkno() = 0;
  // Closes the popup; with `potrdi` its character is posted to the focus
  // window. True when a character was posted.
  virtual bool Zapri(bool potrdi) = 0;
  // The picker's key handling; true when it took the message.
  virtual bool ObdelajTipko(const MSG& sporocilo) = 0;
};

// The start card.
class Vizitka {
 public:
  virtual ~Vizitka() = default;
  virtual bool ObstajaOkno() const = 0;
  virtual void UniciOkno() = 0;
  // Shows the card (closing time in ms, 0 for none); false when its window
  // could not be made.
  virtual bool Prikazi(UINT casZapiranja, OknoAplikacije* stars) = 0;
  // Sees a message first while the card is up; true when it took it.
  virtual bool PreTranslateMessage(const MSG& sporocilo) = 0;
  virtual void NastaviVerzijo(const std::u16string& besedilo) = 0;
};

// The library's own message box: the pressed button's id, with
// 0x80000000 set when the box's "do not ask again" was ticked; 0 when no
// box could be shown.
class OknoSporocila {
 public:
  virtual ~OknoSporocila() = default;
  virtual int Prikazi(OknoAplikacije* lastnik, const std::u16string& besedilo,
                      const std::u16string& napis, UINT vrsta) = 0;
};

// The window layer of a program with windows: its main loop, the keys it
// tracks and the windows it knows by handle.
class OkenskaPlast {
 public:
  virtual ~OkenskaPlast() = default;
  // The toolkit's loop until WM_QUIT; the exit code it carried.
  virtual int Zanka() = 0;
  // GetKeyState of the sided and either-side Ctrl, Shift and Alt keys.
  virtual std::int16_t GetKeyState(int tipka) const = 0;
  // The top-level window of a handle; null when there is none.
  virtual OknoAplikacije* PoisciOkno(HWND rocaj) const = 0;
  // The program's active top-level window (the one the user works in: a
  // sheet over the frame, say); null when none of the program's is active.
  virtual HWND AktivnoOkno() const { return nullptr; }
  // The interface's language has been chosen: the toolkit's own texts
  // (its dialogs and stock buttons) follow it from now on.
  virtual void JezikVmesnika(LANGID) {}
};

// Shows the help file.
class PregledovalnikPomoci {
 public:
  virtual ~PregledovalnikPomoci() = default;
  virtual bool Odpri(OknoAplikacije* glavno, const std::u16string& pot) = 0;
};

// The documents of a program with windows: its templates and the file
// commands the framework's application object offers.
class CDocTemplate;
class CDocument;
class UpraviteljDokumentov {
 public:
  virtual ~UpraviteljDokumentov() = default;
  // Takes the template over.
  virtual void DodajPredlogo(CDocTemplate* predloga) = 0;
  virtual bool ImaPredloge() const = 0;
  // A new document of the first template; null when none was made.
  virtual CDocument* NovDokument() = 0;
  // That file in a document of the first template; null when it could
  // not be opened (the user has been told why).
  virtual CDocument* OdpriDokument(const std::u16string& pot) = 0;
  // The toolkit's dialog for a file to open; false when cancelled.
  virtual bool IzberiZaOdpiranje(std::u16string* pot) = 0;
  // The toolkit's page setup dialog.
  virtual void NastavitevStrani() = 0;
};
