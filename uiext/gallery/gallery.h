// What the gallery's cases share: the failures counted, the screenshot,
// and the application object on the reader's bundles.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "uiext/izdelek_app.h"
#include "uiext/gallery/screen_capture.h"

#include <wx/image.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/window.h>

extern int g_nNapake;
std::string Utf8(const wxString& s);
// The window as the screen shows it, copied into a PNG file (and into
// `slika` when given).
bool Posnemi(wxWindow* okno, const std::string& pot, wxImage* slika = nullptr);

class GalerijaApp : public CIzdelekWinApp {
 public:
  explicit GalerijaApp(LANGID jezik);
  bool DajVerzijo(const T_VERZIJA** verzija) override;
  // Checks that the case's UI language was chosen.
  BOOL InitInstance() override;

 private:
  LANGID m_jezik;
};

// A case run as steps, one per tick of a timer, after the screen caught
// up; the last step ends the program.
class GalerijaKorakov : public GalerijaApp {
 public:
  GalerijaKorakov(std::string primer, std::string izhod, LANGID jezik = 0x0424);
  // The simulator and the timer (wx is up by now).
  BOOL InitInstance() override;
  int ExitInstance() override;

 protected:
  void Potem(std::function<void()> korak) { m_aKoraki.push_back(std::move(korak)); }
  // A step that waits (up to `tikov` ticks) until `pogoj` holds, then runs
  // `nato` either way: input the toolkit handles in its own time.
  void Ko(std::function<bool()> pogoj, std::function<void()> nato, int tikov = 20);
  // Starts the ticks once the case queued its steps.
  void ZacniKorake();

  std::string m_primer, m_izhod;
  std::unique_ptr<wxUIActionSimulator> m_pSimulator;

 private:
  void Korak();
  std::unique_ptr<wxTimer> m_pCasovnik;
  std::vector<std::function<void()>> m_aKoraki;
};

// The frame's cases.
bool JePrimerOkvirja(const std::string& ime);
const char* PrimeriOkvirja();
std::unique_ptr<GalerijaApp> UstvariGalerijoOkvirja(const std::string& ime, const std::string& izhod);

// The bars' cases.
bool JePrimerVrstic(const std::string& ime);
std::unique_ptr<GalerijaApp> UstvariGalerijoVrstic(const std::string& ime, const std::string& izhod);

// The menu bar's cases.
bool JePrimerMenija(const std::string& ime);
std::unique_ptr<GalerijaApp> UstvariGalerijoMenija(const std::string& ime, const std::string& izhod);

// The accented-character picker's cases (picker_cases.cpp): runs the
// gallery when the arguments hold "--picker CASE" and gives its exit code;
// -1 without that option.
int ZazeniGalerijoIzbire(int argc, char** argv);

// The settings sheet's cases ("sl", "en": the bundle of that language).
bool JePrimerListov(const std::string& ime);
LANGID JezikListov(const std::string& ime);
std::unique_ptr<GalerijaApp> UstvariGalerijoListov(const std::string& ime, const std::string& izhod);

// The start card's and the link button's cases (card_cases.cpp).
bool JePrimerVizitke(const std::string& ime);
std::unique_ptr<GalerijaApp> UstvariGalerijoVizitke(const std::string& ime, const std::string& izhod);
