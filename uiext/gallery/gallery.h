// What the gallery's cases share: the failures counted, the screenshot,
// and the application object on the reader's bundles.
#pragma once

#include <memory>
#include <string>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "uiext/izdelek_app.h"

#include <wx/image.h>
#include <wx/window.h>

extern int g_nNapake;
// A failed check: said on standard error and counted.
void Napaka(const std::string& besedilo);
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

// The frame's cases.
bool JePrimerOkvirja(const std::string& ime);
const char* PrimeriOkvirja();
std::unique_ptr<GalerijaApp> UstvariGalerijoOkvirja(const std::string& ime, const std::string& izhod);
