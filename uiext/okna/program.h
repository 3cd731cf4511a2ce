// A program with windows on the application base: the window layer runs
// the application object (start, message loop, idle time, end), answers
// its key states, finds its windows by handle, shows its message boxes
// and its help file.
#pragma once

#include <memory>
#include <string>
#include <vector>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "uiext/win_app.h"
#include "uiext/window_hooks.h"
#include "platform/window/window.h"

// A top-level window of the program with its system menu. The window
// manager owns the real window menu, so the program keeps one of its own
// (the same ids, texts and check marks), which its own drawn popup shows.
class ModelSistemskegaMenija : public SistemskiMeni {
 public:
  struct Postavka {
    UINT id = 0;  // 0 for a separator
    std::u16string besedilo;
    bool kljukica = false;
  };
  void DodajLocilo() override { m_aPostavke.push_back({}); }
  void DodajPostavko(UINT id, const std::u16string& besedilo, bool kljukica) override {
    m_aPostavke.push_back({id, besedilo, kljukica});
  }
  void NastaviKljukico(UINT id, bool kljukica) override;
  const Postavka* Poisci(UINT id) const;
  const std::vector<Postavka>& Postavke() const { return m_aPostavke; }

 private:
  std::vector<Postavka> m_aPostavke;
};

class OknoPrograma : public OknoAplikacije {
 public:
  explicit OknoPrograma(CWnd& okno);
  ~OknoPrograma() override;
  HWND Rocaj() const override { return m_okno.GetSafeHwnd(); }
  SistemskiMeni* DajSistemskiMeni() override { return &m_meni; }
  // The window's modeless top-level children (a find dialog) follow.
  void EnableModeless(bool omogoci) override;
  ModelSistemskegaMenija& Meni() { return m_meni; }
  CWnd& Okno() const { return m_okno; }
  // The program's top-level window of a handle; null for any other. When
  // several records name one window, the newest.
  static OknoPrograma* Poisci(HWND rocaj);

 private:
  CWnd& m_okno;
  ModelSistemskegaMenija m_meni;
};

// The window's system-menu model as a drawn popup at its top left corner
// (Alt+Space); a command chosen is posted to the window as WM_SYSCOMMAND.
void OdpriSistemskiMeni(CWnd& okno);

namespace plat::okna {
class Gostitelj;
}
class OknaPrograma;

// The window layer's side of an application object: while it lives, the
// object's hooks are filled (loop, key states, windows by handle, message
// box, help, picker, start card, documents) and its resources serve the
// layer's templates. ZazeniAplikacijo makes one; a test inside a running
// toolkit may make its own.
class PriklopOken {
 public:
  explicit PriklopOken(CWinApp& aplikacija);
  ~PriklopOken();
  PriklopOken(const PriklopOken&) = delete;
  PriklopOken& operator=(const PriklopOken&) = delete;
  // The object as the layer's loop drives it.
  plat::okna::Gostitelj& Gostitelj();

 private:
  std::unique_ptr<OknaPrograma> m_pOkna;
};

// Runs the application object as a program with windows; its exit code.
int ZazeniAplikacijo(CWinApp& aplikacija, int argc, char** argv);
