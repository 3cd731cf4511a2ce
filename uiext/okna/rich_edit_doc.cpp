// CRichEditDoc: the document's files through the rich-edit view.
#include "uiext/okna/rich_edit_doc.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/utf8.h"
#include "platform/window/file_dialog.h"
#include "platform/window/long_work.h"
#include "uiext/okna/rich_edit_view.h"

namespace {

// The file's bytes; false when it cannot be read or is too large.
bool PreberiDatoteko(const std::u16string& pot, std::string* bajti) {
  std::ifstream datoteka(plat::PathFromUtf16(pot), std::ios::binary | std::ios::ate);
  if (!datoteka) return false;
  const std::streamoff velikost = datoteka.tellg();
  if (velikost < 0 || static_cast<std::uint64_t>(velikost) > kNajvecjiDokument) return false;
  bajti->resize(static_cast<std::size_t>(velikost));
  datoteka.seekg(0);
  return static_cast<bool>(datoteka.read(bajti->data(), velikost));
}

constexpr char16_t kKoncnicaRtf[] = u".rtf";
constexpr char16_t kKoncnicaBesedila[] = u".txt";

std::u16string MaleCrke(std::u16string niz) {
  for (char16_t& c : niz)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return niz;
}

}  // namespace

LYR_IMPLEMENT_DYNAMIC(CRichEditDoc, CDocument)

CRichEditView* CRichEditDoc::GetView() const {
  for (CView* pogled : Pogledi()) {
    if (auto* urejevalnik = dynamic_cast<CRichEditView*>(pogled)) return urejevalnik;
  }
  return nullptr;
}

void CRichEditDoc::DeleteContents() {
  // A new text starts in the view's own format, not in the last file's.
  if (CRichEditView* pogled = GetView()) pogled->Izprazni();
}

BOOL CRichEditDoc::OnOpenDocument(const std::u16string& pot) {
  CRichEditView* pogled = GetView();
  std::string bajti;
  bool prebrano = false, nalozeno = false;
  {
    // A long text keeps the loop waiting: SIGTERM must not.
    const plat::okna::DolgoDelo delo;
    prebrano = pogled && PreberiDatoteko(pot, &bajti);
    nalozeno = prebrano && pogled->Nalozi(bajti).Ok();
  }
  if (!prebrano) {
    PrijaviNapako(AFX_IDP_FAILED_TO_OPEN_DOC, pot);
    return FALSE;
  }
  if (!nalozeno) {
    PrijaviNapako(AFX_IDP_FAILED_INVALID_FORMAT, pot);
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CRichEditDoc::OnSaveDocument(const std::u16string& pot) {
  CRichEditView* pogled = GetView();
  return pogled ? Shrani(pot, pogled->Oblika()) : FALSE;
}

int CRichEditDoc::TipZaShranjevanje() const {
  CRichEditView* pogled = GetView();
  std::u16string filter;
  if (!pogled || !GetDocTemplate() || !GetDocTemplate()->GetDocString(filter, CDocTemplate::filterName)) return -1;
  const std::u16string svoja =
      pogled->Oblika().encoding == richtext::Encoding::Rtf ? kKoncnicaRtf : kKoncnicaBesedila;
  const std::vector<std::u16string> koncnice = plat::okna::KoncniceTipov(filter);
  for (std::size_t i = 0; i < koncnice.size(); ++i)
    if (MaleCrke(koncnice[i]) == svoja) return static_cast<int>(i);
  return -1;
}

BOOL CRichEditDoc::ShraniKotTip(const std::u16string& pot, const std::u16string& koncnicaTipa) {
  CRichEditView* pogled = GetView();
  if (!pogled) return FALSE;
  const std::u16string koncnica = MaleCrke(koncnicaTipa.empty() ? plat::okna::KoncnicaImena(pot) : koncnicaTipa);
  richtext::FileForm oblika = pogled->Oblika();
  if (koncnica == kKoncnicaRtf) oblika = richtext::FileForm{};
  else if (koncnica == kKoncnicaBesedila && oblika.encoding == richtext::Encoding::Rtf) oblika = pogled->NavadnaOblika();
  return Shrani(pot, oblika);
}

BOOL CRichEditDoc::Shrani(const std::u16string& pot, const richtext::FileForm& oblika) {
  CRichEditView* pogled = GetView();
  if (!pogled) return FALSE;
  const richtext::SavedFile shranjena = pogled->Shrani(oblika);
  const std::string cilj = plat::PathFromUtf16(pot);
  const std::string zacasna = cilj + ".shranjevanje";
  bool ok = false;
  {
    std::ofstream datoteka(zacasna, std::ios::binary | std::ios::trunc);
    ok = datoteka && datoteka.write(shranjena.bytes.data(), static_cast<std::streamsize>(shranjena.bytes.size())) &&
         datoteka.flush();
  }
  ok = ok && std::rename(zacasna.c_str(), cilj.c_str()) == 0;
  if (!ok) {
    std::remove(zacasna.c_str());
    PrijaviNapako(AFX_IDP_FAILED_TO_SAVE_DOC, pot);
    return FALSE;
  }
  pogled->NastaviObliko(oblika);
  SetModifiedFlag(FALSE);
  return TRUE;
}
