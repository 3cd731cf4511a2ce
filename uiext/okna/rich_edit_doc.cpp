// CRichEditDoc: the document's files through the rich-edit view.
#include "uiext/okna/rich_edit_doc.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/last_error.h"
#include "platform/utf8.h"
#include "platform/window/file_dialog.h"
#include "platform/window/long_work.h"
#include "uiext/okna/rich_edit_view.h"

#include <wx/richtext/richtextctrl.h>

namespace {

// A failed call on a file as a Win32 error. Creating a file, ENOENT means
// that its folder is missing.
DWORD NapakaDatoteke(int napaka, plat::Direction smer, bool ustvarjanje = false) {
  if (ustvarjanje && napaka == ENOENT) return plat::ERROR_PATH_NOT_FOUND;
  if (napaka == EISDIR) return plat::ERROR_DIRECTORY_NOT_SUPPORTED;
  return plat::Win32FromErrno(napaka, smer);
}

// The file's bytes; the reason (a Win32 error) when it cannot be read or
// is too large, 0 when it was read.
DWORD PreberiDatoteko(const std::u16string& pot, std::string* bajti) {
  // A folder opens for reading here and reads as endless.
  struct stat podatki {};
  if (::stat(plat::PathFromUtf16(pot).c_str(), &podatki) == 0 && S_ISDIR(podatki.st_mode))
    return plat::ERROR_DIRECTORY_NOT_SUPPORTED;
  errno = 0;
  std::ifstream datoteka(plat::PathFromUtf16(pot), std::ios::binary | std::ios::ate);
  if (!datoteka) return NapakaDatoteke(errno, plat::Direction::Read);
  const std::streamoff velikost = datoteka.tellg();
  if (velikost < 0) return NapakaDatoteke(errno, plat::Direction::Read);
  if (static_cast<std::uint64_t>(velikost) > kNajvecjiDokument) return plat::ERROR_FILE_TOO_LARGE;
  bajti->resize(static_cast<std::size_t>(velikost));
  datoteka.seekg(0);
  errno = 0;
  if (datoteka.read(bajti->data(), velikost)) return 0;
  return NapakaDatoteke(errno, plat::Direction::Read);
}

// The bytes written into a new file at that path (replaced when there);
// the reason as a Win32 error, 0 when they were written.
DWORD ZapisiDatoteko(const std::string& pot, const std::string& bajti) {
  const int datoteka = ::open(pot.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (datoteka < 0) return NapakaDatoteke(errno, plat::Direction::Write, true);
  DWORD napaka = 0;
  for (std::size_t zapisano = 0; zapisano < bajti.size() && !napaka;) {
    const ssize_t n = ::write(datoteka, bajti.data() + zapisano, bajti.size() - zapisano);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) napaka = NapakaDatoteke(n < 0 ? errno : ENOSPC, plat::Direction::Write);
    else zapisano += static_cast<std::size_t>(n);
  }
  if (::close(datoteka) != 0 && !napaka) napaka = NapakaDatoteke(errno, plat::Direction::Write);
  return napaka;
}

constexpr char16_t kKoncnicaRtf[] = u".rtf";
constexpr char16_t kKoncnicaBesedila[] = u".txt";

std::u16string MaleCrke(std::u16string niz) {
  for (char16_t& c : niz)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return niz;
}

// The layout of a long text is the toolkit's loop over its paragraphs,
// with no way in but the drawing context's question for virtual
// attributes, asked once a paragraph: while a load lays the text out,
// that question looks for the frame's close. It never gives any.
class PogledZapiranja : public wxRichTextDrawingHandler {
 public:
  static constexpr const char* kIme = "lyr-zapiranje-med-nalaganjem";
  PogledZapiranja() : wxRichTextDrawingHandler(wxString::FromAscii(kIme)) {}
  bool HasVirtualAttributes(wxRichTextObject*) const override {
    plat::okna::DolgoDelo::Poglej();
    return false;
  }
  bool GetVirtualAttributes(wxRichTextAttr&, wxRichTextObject*) const override { return false; }
  int GetVirtualSubobjectAttributesCount(wxRichTextObject*) const override { return 0; }
  int GetVirtualSubobjectAttributes(wxRichTextObject*, wxArrayInt&, wxRichTextAttrArray&) const override { return 0; }
  bool HasVirtualText(const wxRichTextPlainText*) const override { return false; }
  bool GetVirtualText(const wxRichTextPlainText*, wxString&) const override { return false; }
};

// Once a paragraph while a load builds the buffer: the hook set before the
// load (a test's count of the paragraphs built), then the look for the
// frame's close, where the program may end.
richtext::LoadProgress g_pNapredekPrej = nullptr;
void NapredekNalaganja() {
  if (g_pNapredekPrej) g_pNapredekPrej();
  plat::okna::DolgoDelo::Poglej();
}

// The watch on the control while it loads (its buffer built paragraph by
// paragraph, then laid out); the control's own setting and the toolkit's
// handlers as they were after it.
class StrazZapiranja {
 public:
  explicit StrazZapiranja(wxRichTextCtrl* k) : m_pKontrola(k) {
    if (!k || wxRichTextBuffer::FindDrawingHandler(wxString::FromAscii(PogledZapiranja::kIme))) return;
    m_bPrej = k->GetVirtualAttributesEnabled();
    wxRichTextBuffer::AddDrawingHandler(new PogledZapiranja);
    k->EnableVirtualAttributes(true);
    m_pPrejNapredek = richtext::SetLoadProgress(&NapredekNalaganja);
    g_pNapredekPrej = m_pPrejNapredek;
    m_bDejavna = true;
  }
  ~StrazZapiranja() {
    if (!m_bDejavna) return;
    richtext::SetLoadProgress(m_pPrejNapredek);
    g_pNapredekPrej = nullptr;
    m_pKontrola->EnableVirtualAttributes(m_bPrej);
    wxRichTextBuffer::RemoveDrawingHandler(wxString::FromAscii(PogledZapiranja::kIme));  // deletes it
  }
  StrazZapiranja(const StrazZapiranja&) = delete;
  StrazZapiranja& operator=(const StrazZapiranja&) = delete;

 private:
  wxRichTextCtrl* m_pKontrola;
  richtext::LoadProgress m_pPrejNapredek = nullptr;
  bool m_bPrej = false;
  bool m_bDejavna = false;
};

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
  if (!pogled) {
    PrijaviNapako(AFX_IDP_FAILED_TO_OPEN_DOC, pot);
    return FALSE;
  }
  DWORD razlog = 0;
  bool nalozeno = false;
  {
    // A long text keeps the loop waiting: SIGTERM and the frame's close
    // must not.
    wxRichTextCtrl* k = pogled->Kontrola();
    const plat::okna::DolgoDelo delo(k ? wxGetTopLevelParent(k) : nullptr);
    const StrazZapiranja straza(k);
    razlog = PreberiDatoteko(pot, &bajti);
    nalozeno = razlog == 0 && pogled->Nalozi(bajti).Ok();
  }
  if (razlog) {
    PrijaviNapako(AFX_IDP_FAILED_TO_OPEN_DOC, pot, razlog);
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
  DWORD razlog = ZapisiDatoteko(zacasna, shranjena.bytes);
  if (!razlog && std::rename(zacasna.c_str(), cilj.c_str()) != 0)
    razlog = NapakaDatoteke(errno, plat::Direction::Write);
  if (razlog) {
    std::remove(zacasna.c_str());
    PrijaviNapako(AFX_IDP_FAILED_TO_SAVE_DOC, pot, razlog);
    return FALSE;
  }
  pogled->NastaviObliko(oblika);
  SetModifiedFlag(FALSE);
  return TRUE;
}
