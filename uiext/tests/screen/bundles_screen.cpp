// A test-only window over the application base: it chooses the reader's
// UI-language bundle as a start would (under the environment's locale and
// a scratch registry), picks another language as the language command
// does, and shows the chosen bundle's title, every bundle's language name
// and the restart note; then reads the texts back from the toolkit, saves
// a screenshot and exits 0 when all is as expected.
//
//   bundles_screen --folder DIR --out FILE.png --expect 0x0424 [--stored 0x0409]
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

// The project's headers first: the toolkit's defines TRUE and FALSE as
// macros.
#include "platform/com/registry.h"
#include "platform/resource_bundle.h"
#include "platform/utf8.h"
#include "uiext/izdelek_app.h"

#include <wx/wx.h>

namespace {

int g_Zatajitve = 0;

void Napaka(const std::string& besedilo) {
  std::fprintf(stderr, "bundles_screen: %s\n", besedilo.c_str());
  ++g_Zatajitve;
}

wxString Wx(const std::u16string& besedilo) { return wxString::FromUTF8(plat::Utf8FromUtf16(besedilo)); }
std::string Utf8(const wxString& besedilo) { return std::string(besedilo.ToUTF8().data()); }

// Takes the box's text instead of showing a box.
class ZajetaSkatla : public OknoSporocila {
 public:
  int Prikazi(OknoAplikacije*, const std::u16string& besedilo, const std::u16string&, UINT) override {
    zadnje = besedilo;
    return IDOK;
  }
  std::u16string zadnje;
};

class Bralnik : public CIzdelekWinApp {
 public:
  Bralnik() : CIzdelekWinApp(u"Bralko") { m_pOknoSporocila = &skatla; }
  bool DajVerzijo(const T_VERZIJA** verzija) override {
    static constexpr T_VERZIJA kVerzija = {0x02040000, u"2.4"};
    *verzija = &kVerzija;
    return true;
  }
  ZajetaSkatla skatla;
};

class Preskus : public wxApp {
 public:
  bool OnInit() override {
    std::string mapa, izhod;
    unsigned long pricakovan = 0, shranjen = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
      const std::string kljuc = Utf8(argv[i]), vrednost = Utf8(argv[i + 1]);
      if (kljuc == "--folder") mapa = vrednost;
      else if (kljuc == "--out") izhod = vrednost;
      else if (kljuc == "--expect") pricakovan = std::stoul(vrednost, nullptr, 0);
      else if (kljuc == "--stored") shranjen = std::stoul(vrednost, nullptr, 0);
    }
    if (mapa.empty() || izhod.empty() || pricakovan == 0) {
      Napaka("usage: --folder DIR --out FILE.png --expect LANGID [--stored LANGID]");
      return false;
    }
    m_Izhod = izhod;

    // A scratch registry: the language command writes the user's choice.
    char vzorec[] = "/tmp/lyr-screen-XXXXXX";
    if (!mkdtemp(vzorec)) return false;
    m_Register = vzorec;
    setenv("LYR_REGISTRY_DIR", vzorec, 1);
    if (shranjen) {
      plat::Profile(kRegistrskiKljuc, u"Bralko").WriteProfileInt(u"ZMFC", u"UILanguage", static_cast<int>(shranjen));
    }

    m_Bralnik.NastaviPotModula(plat::Utf16FromUtf8(mapa + "/bralko"));
    if (!m_Bralnik.InitInstance()) {
      Napaka("the application base did not start");
      return false;
    }
    if (m_Bralnik.m_wUILanguage != pricakovan) {
      char b[80];
      std::snprintf(b, sizeof b, "chose 0x%04X, expected 0x%04lX", m_Bralnik.m_wUILanguage, pricakovan);
      Napaka(b);
    }
    // The language command for the first bundle not in use.
    for (std::size_t j = 0; j < m_Bralnik.m_aResourceDLLs.size(); ++j) {
      if (m_Bralnik.m_aResourceDLLs[j].module != AfxGetResourceHandle()) {
        m_Bralnik.OnJezik(ID_JEZIK_PRVI + 16 * static_cast<UINT>(j));
        break;
      }
    }
    Pokazi();
    CallAfter([this] { Preveri(); });
    return true;
  }

  int OnExit() override {
    m_Bralnik.ExitInstance();
    std::filesystem::remove_all(m_Register);
    return 0;
  }

  int Izid() const { return g_Zatajitve == 0 ? 0 : 1; }

 private:
  void Pokazi() {
    m_Okno = new wxFrame(nullptr, wxID_ANY, Wx(m_Bralnik.m_pszAppName), wxPoint(40, 40), wxSize(720, 420));
    auto* plosca = new wxPanel(m_Okno);
    auto* razpored = new wxBoxSizer(wxVERTICAL);
    // Xvfb has no window manager to draw the caption: it is repeated.
    m_Naslov = new wxStaticText(plosca, wxID_ANY, Wx(m_Bralnik.m_pszAppName));
    m_Naslov->SetFont(m_Naslov->GetFont().Bold().Scaled(1.5f));
    razpored->Add(m_Naslov, 0, wxALL, 10);
    m_Seznam = new wxListBox(plosca, wxID_ANY, wxDefaultPosition, wxSize(-1, 110));
    for (const _RESOURCEDLL& e : m_Bralnik.m_aResourceDLLs) {
      const std::u16string ime = e.path.substr(e.path.find_last_of(u'/') + 1);
      char jezik[40];
      std::snprintf(jezik, sizeof jezik, " (0x%04X, %u): ", e.language, e.codePage);
      m_Seznam->Append(Wx(ime) + wxString::FromUTF8(jezik) + Wx(e.name) +
                       (e.module == AfxGetResourceHandle() ? wxString::FromUTF8("  \xE2\x97\x80") : wxString()));
      m_Imena.push_back(e.name);
      if (e.module == AfxGetResourceHandle()) m_Seznam->SetSelection(static_cast<int>(m_Imena.size() - 1));
    }
    razpored->Add(m_Seznam, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    m_Opomba = new wxStaticText(plosca, wxID_ANY, Wx(m_Bralnik.skatla.zadnje));
    razpored->Add(m_Opomba, 1, wxEXPAND | wxALL, 10);
    plosca->SetSizer(razpored);
    m_Okno->Show();
  }

  // The texts as the toolkit has them, then the picture.
  void Preveri() {
    for (int i = 0; i < 20; ++i) wxYield();
    if (Utf8(m_Okno->GetTitle()) != plat::Utf8FromUtf16(m_Bralnik.m_pszAppName) ||
        m_Bralnik.m_pszAppName.empty()) {
      Napaka("caption read back as \"" + Utf8(m_Okno->GetTitle()) + "\"");
    }
    bool slovenscina = false;
    for (std::size_t i = 0; i < m_Imena.size(); ++i) {
      const std::string vrstica = Utf8(m_Seznam->GetString(static_cast<unsigned>(i)));
      if (vrstica.find(plat::Utf8FromUtf16(m_Imena[i])) == std::string::npos)
        Napaka("list line " + std::to_string(i) + " read back as \"" + vrstica + "\"");
      if (vrstica.find("Sloven\xC5\xA1\xC4\x8Dina") != std::string::npos) slovenscina = true;
    }
    if (!slovenscina) Napaka("no line shows \"Slovenščina\" intact");
    const std::string opomba = Utf8(m_Opomba->GetLabel());
    if (opomba != plat::Utf8FromUtf16(m_Bralnik.skatla.zadnje) || opomba.find("\n\n") == std::string::npos)
      Napaka("restart note read back as \"" + opomba + "\"");
    else
      std::printf("restart note:\n%s\n", opomba.c_str());
    Posnemi();
    m_Okno->Destroy();
  }

  void Posnemi() {
    const wxRect okvir = m_Okno->GetScreenRect();
    wxBitmap slika(okvir.width, okvir.height, 24);
    {
      wxScreenDC zaslon;
      wxMemoryDC pomnilnik(slika);
      pomnilnik.Blit(0, 0, okvir.width, okvir.height, &zaslon, okvir.x, okvir.y);
    }
    std::filesystem::create_directories(std::filesystem::path(m_Izhod).parent_path());
    if (!slika.ConvertToImage().SaveFile(wxString::FromUTF8(m_Izhod), wxBITMAP_TYPE_PNG))
      Napaka("cannot save " + m_Izhod);
  }

  Bralnik m_Bralnik;
  std::string m_Izhod, m_Register;
  wxFrame* m_Okno = nullptr;
  wxStaticText* m_Naslov = nullptr;
  wxListBox* m_Seznam = nullptr;
  wxStaticText* m_Opomba = nullptr;
  std::vector<std::u16string> m_Imena;
};

void NaTrditev(const wxString& datoteka, int vrstica, const wxString& funkcija, const wxString& pogoj,
               const wxString& sporocilo) {
  Napaka("wx assertion at " + Utf8(datoteka) + ":" + std::to_string(vrstica) + " " + Utf8(funkcija) + ": " +
         Utf8(pogoj) + " " + Utf8(sporocilo));
}

}  // namespace

int main(int argc, char** argv) {
  wxSetAssertHandler(NaTrditev);
  wxInitAllImageHandlers();
  auto* app = new Preskus();
  wxApp::SetInstance(app);
  const int koda = wxEntry(argc, argv);
  return koda != 0 ? koda : (g_Zatajitve == 0 ? 0 : 1);
}
