// The documents of a program with windows: the templates it registered,
// the framework's file commands (a new document, a file chosen in the
// toolkit's dialog, the toolkit's page setup) and what documents ask of
// the program (its message box, its recent-file list). The first frame a
// template makes becomes the application's main window.
#pragma once

#include <memory>
#include <vector>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/window/document.h"
#include "uiext/win_app.h"

class wxPageSetupDialogData;

class CDocManager : public UpraviteljDokumentov, public plat::okna::ProgramDokumentov {
 public:
  explicit CDocManager(CWinApp& aplikacija);
  // Deletes the templates and the documents still open.
  ~CDocManager() override;

  void DodajPredlogo(CDocTemplate* predloga) override;
  bool ImaPredloge() const override { return !m_aPredloge.empty(); }
  CDocument* NovDokument() override;
  CDocument* OdpriDokument(const std::u16string& pot) override;
  bool IzberiZaOdpiranje(std::u16string* pot) override;
  void NastavitevStrani() override;

  int Sporocilo(const std::u16string& besedilo, UINT vrsta) override;
  void DodajNedavno(const std::u16string& pot) override;

  // The page setup as the user left it; null before the dialog was shown.
  const wxPageSetupDialogData* NastavitevStraniPodatki() const { return m_pStran.get(); }

 private:
  // The document's frame becomes the main window when there is none.
  void GlavnoOkno(CDocument* dokument);

  CWinApp& m_app;
  std::vector<std::unique_ptr<CDocTemplate>> m_aPredloge;
  std::unique_ptr<wxPageSetupDialogData> m_pStran;
};
