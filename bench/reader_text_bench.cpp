// Large texts in the reader's own application: a file opened as File Open
// opens it (read, converted, put into the view, laid out and painted), all
// selected, searched to its end, saved, and a reading's word selection,
// and every match of a word replaced, for plain text in UTF-8 and code
// page 1250 and for rich text, at two sizes. Every step should take time
// in proportion to the text: the larger size's time over the smaller's is
// printed beside it.
//   reader_text_bench [SMALL_KB LARGE_KB [WORD]]   (default 512, 5120, "000.")
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "base/codepage.h"
#include "bench/reader_scratch.h"
#include "platform/com/com.h"
#include "platform/com/registry.h"
#include "platform/utf8.h"
#include "platform/window/document.h"
#include "reader/bralko_app.h"
#include "reader/bralko_frame.h"
#include "reader/bralko_view.h"
#include "uiext/izdelek_app.h"
#include "uiext/rtf/rtf_writer.h"

#include <wx/fdrepdlg.h>
#include <wx/richtext/richtextctrl.h>

namespace {

namespace fs = std::filesystem;
using Ura = std::chrono::steady_clock;

const char* const kBesede[] = {"danes", "je", "lep", "sončen", "dan", "zato", "gremo", "na", "izlet",
                               "čez", "hrib", "in", "dolino", "žaba", "skače", "v", "vodo", "šola"};
constexpr char kKonec[] = "Tukaj je konec besedila.";

// Lines of about 75 bytes, as in a novel's paragraphs, up to the size;
// the last line is kKonec, which the search looks for.
std::vector<std::string> Vrstice(std::size_t bajtov) {
  std::vector<std::string> vrstice;
  std::size_t skupaj = 0;
  unsigned seme = 1;
  while (skupaj < bajtov) {
    std::string v;
    for (int i = 0; i < 11; ++i) {
      seme = seme * 1103515245u + 12345u;
      v.append(kBesede[(seme >> 16) % std::size(kBesede)]).append(" ");
    }
    v.append(std::to_string(vrstice.size())).append(".");
    skupaj += v.size() + 1;
    vrstice.push_back(std::move(v));
  }
  vrstice.emplace_back(kKonec);
  return vrstice;
}

std::string Utf8(const std::vector<std::string>& vrstice) {
  std::string t;
  for (const std::string& v : vrstice) t.append(v).append("\n");
  return t;
}

std::string Cp1250(const std::vector<std::string>& vrstice) {
  const std::u16string besedilo = plat::Utf16FromUtf8(Utf8(vrstice));
  std::string t(besedilo.size(), '\0');
  for (std::size_t i = 0; i < besedilo.size(); ++i) t[i] = static_cast<char>(BajtCp1250(besedilo[i]));
  return t;
}

// Every third paragraph with a word in bold and one in italics.
std::string Rtf(const std::vector<std::string>& vrstice) {
  richtext::Document d;
  richtext::CharFormat krepko, lezece;
  krepko.bold = true;
  lezece.italic = true;
  for (std::size_t i = 0; i < vrstice.size(); ++i) {
    richtext::Paragraph& p = d.paragraphs.emplace_back();
    const std::u16string v = plat::Utf16FromUtf8(vrstice[i]);
    if (i % 3 == 0 && v.size() > 20) {
      p.runs.resize(5);
      p.runs[1].format = krepko;
      p.runs[3].format = lezece;
      p.runs[0].text = v.substr(0, 6);
      p.runs[1].text = v.substr(6, 6);
      p.runs[2].text = v.substr(12, 6);
      p.runs[3].text = v.substr(18, 2);
      p.runs[4].text = v.substr(20);
    } else {
      p.runs.resize(1);
      p.runs[0].text = v;
    }
  }
  return richtext::WriteRtf(d);
}

struct Primer {
  const char* ime;
  std::function<std::string(const std::vector<std::string>&)> tvori;
  const char* koncnica;
};

class Merilo : public CBralkoApp {
 public:
  Merilo(fs::path koren, std::size_t malo, std::size_t veliko, std::string zamenjaj)
      : CBralkoApp(RUNTIME_CLASS(CBralkoFrame), RUNTIME_CLASS(CBralkoView)),
        m_koren(std::move(koren)),
        m_aVelikosti{malo, veliko},
        m_zamenjaj(std::move(zamenjaj)) {}

  BOOL InitInstance() override {
    if (!CBralkoApp::InitInstance()) return FALSE;
    const Primer primeri[] = {{"UTF-8", Utf8, ".txt"}, {"cp1250", Cp1250, ".txt"}, {"RTF", Rtf, ".rtf"}};
    std::printf("%-7s %8s %9s %9s %9s %9s %12s %9s\n", "form", "size", "open", "sel.all", "find",
                "save", "word sel.", "repl.all");
    for (const Primer& p : primeri) {
      double casi[2][6] = {};
      for (int v = 0; v < 2; ++v) Izmeri(p, m_aVelikosti[v], casi[v]);
      std::printf("%-7s %8s %8.1fx %8.1fx %8.1fx %8.1fx %11.1fx %8.1fx\n", "", "ratio",
                  casi[1][0] / casi[0][0], casi[1][1] / casi[0][1], casi[1][2] / casi[0][2],
                  casi[1][3] / casi[0][3], casi[1][4] / casi[0][4], casi[1][5] / casi[0][5]);
    }
    return FALSE;  // no loop: the figures are all
  }

 private:
  CBralkoFrame* Okvir() const {
    return m_pMainWnd ? dynamic_cast<CBralkoFrame*>(CWnd::FromHandle(m_pMainWnd->Rocaj())) : nullptr;
  }

  void Izmeri(const Primer& p, std::size_t bajtov, double* casi) {
    const std::vector<std::string> vrstice = Vrstice(bajtov);
    const std::string vsebina = p.tvori(vrstice);
    const fs::path pot = m_koren / (std::string("besedilo") + p.koncnica);
    std::ofstream(pot, std::ios::binary) << vsebina;
    CBralkoFrame* okvir = Okvir();
    CRichEditView* pogled = okvir ? okvir->Pogled() : nullptr;
    wxRichTextCtrl* k = pogled ? pogled->Kontrola() : nullptr;
    if (!k) return;
    auto cas = [](auto od) { return std::chrono::duration<double>(Ura::now() - od).count(); };

    auto t = Ura::now();
    OpenDocumentFile(plat::Utf16FromUtf8(pot.string()));
    k->Update();
    casi[0] = cas(t);

    t = Ura::now();
    pogled->OnEditSelectAll();
    k->Update();
    casi[1] = cas(t);

    // The dialog's search from the start finds the last line.
    pogled->SetSel(0, 0);
    pogled->OnEditFind();
    wxFindReplaceDialog* dialog = Dialog();
    if (dialog) {
      wxFindDialogEvent dogodek(wxEVT_FIND, dialog->GetId());
      dogodek.SetEventObject(dialog);
      dogodek.SetFindString(wxString::FromUTF8(kKonec));
      dogodek.SetFlags(wxFR_DOWN);
      t = Ura::now();
      dialog->GetEventHandler()->ProcessEvent(dogodek);
      k->Update();
      casi[2] = cas(t);
      dialog->Destroy();
    }
    const bool najdeno = pogled->GetSel().zacetek > 0;

    const fs::path kopija = m_koren / (std::string("kopija") + p.koncnica);
    t = Ura::now();
    CDocument* dokument = okvir->GetActiveDocument();
    if (dokument) dokument->OnSaveDocument(plat::Utf16FromUtf8(kopija.string()));
    casi[3] = cas(t);
    std::ifstream f(kopija, std::ios::binary);
    const std::string shranjeno((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());

    // A reading's words in the text's last tenth, as the voice's
    // notifications select them.
    okvir->OnBeri();
    const std::u16string& brano = okvir->BranoBesedilo();
    SPVOICESTATUS stanje{};
    stanje.dwRunningState = SPRS_IS_SPEAKING;
    constexpr int kBesed = 200;
    std::size_t odmik = brano.size() - brano.size() / 10;
    t = Ura::now();
    for (int i = 0; i < kBesed && odmik + 6 < brano.size(); ++i, odmik += 7) {
      stanje.ulInputWordPos = static_cast<ULONG>(odmik);
      stanje.ulInputWordLen = 5;
      okvir->ObdelajStanje(stanje);
    }
    k->Update();
    casi[4] = cas(t) / kBesed;
    okvir->KoncajBranje();

    // Replace All of a word through the replace dialog's event: every
    // match, as one undo step.
    const std::u16string besedilo = pogled->GetText();
    const std::u16string beseda = plat::Utf16FromUtf8(m_zamenjaj);
    std::size_t zadetkov = 0;
    for (std::size_t i = besedilo.find(beseda); !beseda.empty() && i != std::u16string::npos;
         i = besedilo.find(beseda, i + beseda.size()))
      ++zadetkov;
    pogled->SetSel(0, 0);
    pogled->OnEditReplace();
    bool zamenjano = false;
    if (wxFindReplaceDialog* zamenjava = Dialog()) {
      wxFindDialogEvent dogodek(wxEVT_FIND_REPLACE_ALL, zamenjava->GetId());
      dogodek.SetEventObject(zamenjava);
      dogodek.SetFindString(wxString::FromUTF8(m_zamenjaj));
      dogodek.SetReplaceString(wxString::FromUTF8("X"));
      dogodek.SetFlags(wxFR_DOWN | wxFR_MATCHCASE);
      t = Ura::now();
      zamenjava->GetEventHandler()->ProcessEvent(dogodek);
      k->Update();
      casi[5] = cas(t);
      zamenjava->Destroy();
      const std::u16string po = pogled->GetText();
      zamenjano = po.size() + zadetkov * (beseda.size() - 1) == besedilo.size() &&
                  po.find(beseda) == std::u16string::npos;
    }

    std::printf("%-7s %6zuKB %8.3fs %8.3fs %8.3fs %8.3fs %9.3fms %8.3fs (%zu)%s%s%s\n", p.ime,
                vsebina.size() / 1024, casi[0], casi[1], casi[2], casi[3], casi[4] * 1000, casi[5],
                zadetkov, najdeno ? "" : "  (the search found nothing)",
                shranjeno == vsebina || p.koncnica == std::string(".rtf")
                    ? ""
                    : "  (the saved file differs)",
                zamenjano ? "" : "  (the replacement is not whole)");
    std::fflush(stdout);
  }

  static wxFindReplaceDialog* Dialog() {
    wxFindReplaceDialog* dialog = nullptr;
    for (wxWindow* o : wxTopLevelWindows)
      if (auto* d = dynamic_cast<wxFindReplaceDialog*>(o)) dialog = d;
    return dialog;
  }

  fs::path m_koren;
  std::size_t m_aVelikosti[2];
  std::string m_zamenjaj;
};

}  // namespace

int main(int argc, char** argv) {
  const std::size_t malo = (argc > 2 ? std::strtoul(argv[1], nullptr, 10) : 512) * 1024;
  const std::size_t veliko = (argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 5120) * 1024;
  const fs::path koren = bench::PripraviOkoljeBralka("reader-text-bench");
  if (koren.empty()) return 1;
  plat::Profile profil(kRegistrskiKljuc, u"Bralko");
  // The exit question is not asked.
  profil.WriteProfileInt(u"Opozorila", u"OpIzhod", 1);

  Merilo app(koren, malo, veliko, argc > 3 ? argv[3] : "000.");
  app.NastaviPotModula(plat::Utf16FromUtf8(LYR_READER_FOLDER "/bralko"));
  std::string program = argv[0];
  char* argumenti[] = {program.data(), nullptr};
  ZazeniBralka(app, 1, argumenti);
  fs::remove_all(koren);
  return 0;
}
