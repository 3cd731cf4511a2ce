// Large texts in the reader's own application: a file opened as File Open
// opens it (read, converted, put into the view, laid out and painted), the
// rest of it laid out at idle time (the process's CPU until then, and its
// peak memory), letters typed at the start of the text laid out and near
// its end, all
// selected, searched to its end, saved, a reading's word selection, every
// match of a word replaced, the whole text pasted as rich text into an
// empty one, and Ctrl+End right after a second open, for plain text in
// UTF-8 and code page 1250 and for rich text, at several sizes. Every step should take time in proportion to the text
// (the layout) or none that grows with it (a key): each size's time over
// the first size's is printed beside it.
//   reader_text_bench [--form utf8|cp1250|rtf] [--word WORD] [KB ...]
//   (default: every form; "000."; 512 and 5120 KB)
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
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
#include "uiext/rtf/rich_text_binding.h"
#include "uiext/rtf/rtf_writer.h"
#include "uiext/rtf/text_file.h"

#include <wx/app.h>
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
  Merilo(fs::path koren, std::vector<std::size_t> velikosti, std::string oblika, std::string zamenjaj)
      : CBralkoApp(RUNTIME_CLASS(CBralkoFrame), RUNTIME_CLASS(CBralkoView)),
        m_koren(std::move(koren)),
        m_aVelikosti(std::move(velikosti)),
        m_oblika(std::move(oblika)),
        m_zamenjaj(std::move(zamenjaj)) {}

  BOOL InitInstance() override {
    if (!CBralkoApp::InitInstance()) return FALSE;
    const Primer primeri[] = {{"UTF-8", Utf8, ".txt"}, {"cp1250", Cp1250, ".txt"}, {"RTF", Rtf, ".rtf"}};
    const std::map<std::string, std::string> imena = {{"utf8", "UTF-8"}, {"cp1250", "cp1250"}, {"rtf", "RTF"}};
    std::printf("%-7s %8s %8s %9s %9s %9s %9s %9s %8s %9s %9s %9s %9s %12s %9s %13s %9s\n", "form", "size", "paras", "open",
                "layout", "laid", "ctrl+end", "letter", "laid", "at end", "sel.all", "find", "save", "word sel.", "repl.all", "paste", "peak open/all");
    for (const Primer& p : primeri) {
      if (!m_oblika.empty() && imena.at(m_oblika) != p.ime) continue;
      std::vector<Casi> casi;
      for (std::size_t v : m_aVelikosti) casi.push_back(Izmeri(p, v));
      for (std::size_t v = 1; v < casi.size(); ++v) {
        const Casi& a = casi.front();
        const Casi& b = casi[v];
        std::printf("%-7s %8s %8s %8.1fx %8.1fx %9s %8.1fx %8.1fx %8s %8.1fx %8.1fx %8.1fx %8.1fx %11.1fx %8.1fx %12.1fx\n", "",
                    ("ratio" + std::to_string(v)).c_str(), "", b.odpri / a.odpri, b.postavitev / a.postavitev, "",
                    b.konec / a.konec, b.crka / a.crka, "", b.crkaNaKoncu / a.crkaNaKoncu, b.vse / a.vse, b.isci / a.isci, b.shrani / a.shrani,
                    b.beseda / a.beseda, b.zamenjaj / a.zamenjaj, b.prilepi / a.prilepi);
      }
    }
    return FALSE;  // no loop: the figures are all
  }

 private:
  CBralkoFrame* Okvir() const {
    return m_pMainWnd ? dynamic_cast<CBralkoFrame*>(CWnd::FromHandle(m_pMainWnd->Rocaj())) : nullptr;
  }

  struct Casi {
    double odpri = 0, postavitev = 0, konec = 0, crka = 0, crkaNaKoncu = 0, vse = 0, isci = 0, shrani = 0, beseda = 0, zamenjaj = 0,
           prilepi = 0;
  };

  static double CasProcesa() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
  }
  // The process's peak resident memory, in MB.
  static long Vrh() {
    std::ifstream f("/proc/self/status");
    std::string vrstica;
    while (std::getline(f, vrstica))
      if (vrstica.rfind("VmHWM:", 0) == 0) return std::strtol(vrstica.c_str() + 6, nullptr, 10) / 1024;
    return 0;
  }
  // A key as the control gets it: pressed, and as a character when no
  // handler of the press took it.
  static void Tipka(wxRichTextCtrl& k, int koda, bool ctrl, wxChar znak = 0) {
    wxKeyEvent pritisk(wxEVT_KEY_DOWN);
    pritisk.m_keyCode = koda;
    pritisk.m_controlDown = ctrl;
    pritisk.m_uniChar = znak;
    pritisk.SetEventObject(&k);
    if (k.GetEventHandler()->ProcessEvent(pritisk)) return;
    wxKeyEvent crka(pritisk);
    crka.SetEventType(wxEVT_CHAR);
    k.GetEventHandler()->ProcessEvent(crka);
  }

  Casi Izmeri(const Primer& p, std::size_t bajtov) {
    Casi c;
    const std::vector<std::string> vrstice = Vrstice(bajtov);
    const std::string vsebina = p.tvori(vrstice);
    const fs::path pot = m_koren / (std::string("besedilo") + p.koncnica);
    const fs::path pot2 = m_koren / (std::string("besedilo2") + p.koncnica);
    std::ofstream(pot, std::ios::binary) << vsebina;
    std::ofstream(pot2, std::ios::binary) << vsebina;
    CBralkoFrame* okvir = Okvir();
    CRichEditView* pogled = okvir ? okvir->Pogled() : nullptr;
    wxRichTextCtrl* k = pogled ? pogled->Kontrola() : nullptr;
    if (!k) return c;
    auto cas = [](auto od) { return std::chrono::duration<double>(Ura::now() - od).count(); };
    auto postaviDoKonca = [&] {
      for (int i = 0; i < 10000000 && pogled->PostavitevCaka(); ++i) wxTheApp->ProcessIdle();
    };

    // The open, and the CPU until the rest is laid out.
    const double cpu = CasProcesa();
    const std::size_t postavljenih = pogled->OdstavkovPostavljenih();
    auto t = Ura::now();
    OpenDocumentFile(plat::Utf16FromUtf8(pot.string()));
    k->Update();
    c.odpri = cas(t);
    postaviDoKonca();
    c.postavitev = CasProcesa() - cpu;
    const std::size_t odstavkov = k->GetBuffer().GetChildCount();
    const double polozeno =
        static_cast<double>(pogled->OdstavkovPostavljenih() - postavljenih) / static_cast<double>(odstavkov);
    const long vrhOdprtja = Vrh();

    // Letters typed at the start of the text laid out and near its end
    // (the median of several, each painted).
    constexpr int kCrk = 7;
    auto crke = [&](long mesto, std::size_t* postavljenih) {
      pogled->SetSel(mesto, mesto);
      k->Update();
      const std::size_t prej = pogled->OdstavkovPostavljenih();
      std::vector<double> casi;
      for (int i = 0; i < kCrk; ++i) {
        const auto od = Ura::now();
        Tipka(*k, 'a', false, wxChar('a'));
        k->Update();
        casi.push_back(cas(od));
      }
      if (postavljenih) *postavljenih = (pogled->OdstavkovPostavljenih() - prej) / kCrk;
      std::sort(casi.begin(), casi.end());
      return casi[kCrk / 2];
    };
    std::size_t zaCrko = 0;
    c.crka = crke(0, &zaCrko);
    const bool caka = pogled->PostavitevCaka();
    c.crkaNaKoncu = crke(k->GetLastPosition() - 100, nullptr);
    for (int i = 0; i < 2 * kCrk; ++i) pogled->OnEditUndo();
    k->Update();
    postaviDoKonca();

    t = Ura::now();
    pogled->OnEditSelectAll();
    k->Update();
    c.vse = cas(t);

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
      c.isci = cas(t);
      dialog->Destroy();
    }
    const bool najdeno = pogled->GetSel().zacetek > 0;

    const fs::path kopija = m_koren / (std::string("kopija") + p.koncnica);
    t = Ura::now();
    CDocument* dokument = okvir->GetActiveDocument();
    if (dokument) dokument->OnSaveDocument(plat::Utf16FromUtf8(kopija.string()));
    c.shrani = cas(t);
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
    c.beseda = cas(t) / kBesed;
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
      c.zamenjaj = cas(t);
      zamenjava->Destroy();
      const std::u16string po = pogled->GetText();
      zamenjano = po.size() + zadetkov * (beseda.size() - 1) == besedilo.size() &&
                  po.find(beseda) == std::u16string::npos;
    }

    // The whole text pasted into an empty one, as the clipboard's rich
    // text is pasted.
    const richtext::Document dokumentPrilepi = richtext::ReadDocumentFile(vsebina).document;
    pogled->OnEditSelectAll();
    k->DeleteSelection();
    k->Update();
    postaviDoKonca();
    t = Ura::now();
    richtext::PasteIntoControl(*k, dokumentPrilepi);
    k->Update();
    c.prilepi = cas(t);
    const bool prilepljeno = pogled->GetText().size() == besedilo.size();

    // Ctrl+End right after an open: the end shown.
    OpenDocumentFile(plat::Utf16FromUtf8(pot2.string()));
    k->Update();
    t = Ura::now();
    Tipka(*k, WXK_END, true);
    k->Update();
    c.konec = cas(t);
    const bool naKoncu = k->GetCaretPosition() == k->GetLastPosition() - 1;

    std::printf("%-7s %6zuKB %8zu %8.3fs %8.2fs %8.2fx %8.3fs %7.1fms %8zu %7.1fms %8.3fs %8.3fs %8.3fs %9.3fms %8.3fs (%zu) %8.3fs "
                "%ld MB %ld MB%s%s%s%s%s%s\n",
                p.ime, vsebina.size() / 1024, odstavkov, c.odpri, c.postavitev, polozeno, c.konec, c.crka * 1000,
                zaCrko, c.crkaNaKoncu * 1000, c.vse, c.isci, c.shrani, c.beseda * 1000, c.zamenjaj, zadetkov, c.prilepi, vrhOdprtja, Vrh(),
                naKoncu ? "" : "  (Ctrl+End missed the end)", caka ? "  (the letter left a layout waiting)" : "",
                najdeno ? "" : "  (the search found nothing)",
                shranjeno == vsebina || p.koncnica == std::string(".rtf") ? "" : "  (the saved file differs)",
                zamenjano ? "" : "  (the replacement is not whole)", prilepljeno ? "" : "  (the paste is not whole)");
    std::fflush(stdout);
    return c;
  }

  static wxFindReplaceDialog* Dialog() {
    wxFindReplaceDialog* dialog = nullptr;
    for (wxWindow* o : wxTopLevelWindows)
      if (auto* d = dynamic_cast<wxFindReplaceDialog*>(o)) dialog = d;
    return dialog;
  }

  fs::path m_koren;
  std::vector<std::size_t> m_aVelikosti;
  std::string m_oblika;
  std::string m_zamenjaj;
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::size_t> velikosti;
  std::string oblika, beseda = "000.";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--form" && i + 1 < argc) {
      oblika = argv[++i];
      if (oblika != "utf8" && oblika != "cp1250" && oblika != "rtf") {
        std::fprintf(stderr, "unknown form: %s\n", oblika.c_str());
        return 2;
      }
    } else if (a == "--word" && i + 1 < argc) {
      beseda = argv[++i];
    } else {
      const unsigned long kb = std::strtoul(a.c_str(), nullptr, 10);
      if (kb == 0) {
        const bool pomoc = a == "--help" || a == "-h";
        std::fprintf(pomoc ? stdout : stderr,
                     "usage: reader_text_bench [--form utf8|cp1250|rtf] [--word WORD] [KB ...]\n");
        return pomoc ? 0 : 2;
      }
      velikosti.push_back(kb * 1024);
    }
  }
  if (velikosti.empty()) velikosti = {512 * 1024, 5120 * 1024};
  const fs::path koren = bench::PripraviOkoljeBralka("reader-text-bench");
  if (koren.empty()) return 1;
  plat::Profile profil(kRegistrskiKljuc, u"Bralko");
  // The exit question is not asked.
  profil.WriteProfileInt(u"Opozorila", u"OpIzhod", 1);

  Merilo app(koren, velikosti, oblika, beseda);
  app.NastaviPotModula(plat::Utf16FromUtf8(LYR_READER_FOLDER "/bralko"));
  std::string program = argv[0];
  char* argumenti[] = {program.data(), nullptr};
  ZazeniBralka(app, 1, argumenti);
  fs::remove_all(koren);
  return 0;
}
