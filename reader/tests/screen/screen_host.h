// What the reader's screen hosts (bralko-head-screen, bralko-splitter-screen)
// share: a case's steps run one a tick of a timer, their command line,
// the scratch registry of a run, their application's common part and
// the small helpers of their checks.
// The program defines Napaka (uiext/gallery/screen_capture.h).
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/com/registry.h"
#include "platform/messages.h"
#include "uiext/gallery/screen_capture.h"
#include "uiext/izdelek_app.h"

#include <wx/image.h>
#include <wx/string.h>
#include <wx/timer.h>

namespace bralko_zaslon {

inline std::string Utf8(const wxString& s) { return std::string(s.ToUTF8().data()); }

inline std::uint32_t Piksel(const wxImage& s, int x, int y) {
  return (std::uint32_t{s.GetRed(x, y)} << 16) | (std::uint32_t{s.GetGreen(x, y)} << 8) | s.GetBlue(x, y);
}

// A case's steps, one a tick of the timer: a step that returns false is
// tried again at the next tick (50 times at most, then the run fails);
// once none is left the loop is told to quit.
class Koraki {
 public:
  void Zacni(int milisekund) {
    m_pCasovnik = std::make_unique<wxTimer>();
    m_pCasovnik->Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Korak(); });
    m_pCasovnik->Start(milisekund);
  }
  void Ustavi() { m_pCasovnik.reset(); }
  void Potem(std::function<bool()> korak) { m_aKoraki.push_back(std::move(korak)); }
  void Pocakaj(int tikov) {
    for (int i = 0; i < tikov; ++i) Potem([] { return true; });
  }
  // The steps still waiting dropped: the next tick ends the run.
  void Opusti() { m_aKoraki.clear(); }

 private:
  void Korak() {
    if (m_aKoraki.empty()) {
      m_pCasovnik->Stop();
      plat::PostQuitMessage(0);
      return;
    }
    if (++m_nPoskusov > 50) {
      Napaka("a step never came to pass");
      m_aKoraki.clear();
      return;
    }
    if (!m_aKoraki.front()()) return;
    m_nPoskusov = 0;
    m_aKoraki.erase(m_aKoraki.begin());
  }

  std::unique_ptr<wxTimer> m_pCasovnik;
  std::vector<std::function<bool()>> m_aKoraki;
  int m_nPoskusov = 0;
};

// A host's application: the reader's profile and version, the case and
// the pictures' folder, the steps.
class GostiteljZaslona : public CIzdelekWinApp, protected Koraki {
 public:
  GostiteljZaslona(std::string primer, std::string izhod)
      : CIzdelekWinApp(u"Bralko"), m_primer(std::move(primer)), m_izhod(std::move(izhod)) {}

  bool DajVerzijo(const T_VERZIJA** verzija) override {
    static constexpr T_VERZIJA kVerzija = {0x02040000, u"2.4"};
    *verzija = &kVerzija;
    return true;
  }

 protected:
  std::string m_primer, m_izhod;
};

// --folder BUNDLES --out DIR --case CASE; none when one is missing (the
// usage line then said on standard error).
struct Argumenti {
  std::string mapa, izhod, primer;
};
inline std::optional<Argumenti> PreberiArgumente(int argc, char** argv, const char* uporaba) {
  Argumenti a;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string kljuc = argv[i], vrednost = argv[i + 1];
    if (kljuc == "--folder") a.mapa = vrednost;
    else if (kljuc == "--out") a.izhod = vrednost;
    else if (kljuc == "--case") a.primer = vrednost;
  }
  if (a.mapa.empty() || a.izhod.empty() || a.primer.empty()) {
    std::fprintf(stderr, "usage: %s\n", uporaba);
    return std::nullopt;
  }
  return a;
}

// The run's own registry folder, the Slovene bundle chosen in it; the
// folder goes with the object.
class ZacasniRegister {
 public:
  explicit ZacasniRegister(const std::string& predpona) {
    std::string vzorec = "/tmp/" + predpona + "-XXXXXX";
    if (!mkdtemp(vzorec.data())) return;
    m_mapa = vzorec;
    setenv("LYR_REGISTRY_DIR", vzorec.c_str(), 1);
    plat::Profile(kRegistrskiKljuc, u"Bralko").WriteProfileInt(u"ZMFC", u"UILanguage", 0x0424);
  }
  ~ZacasniRegister() {
    if (!m_mapa.empty()) std::filesystem::remove_all(m_mapa);
  }
  ZacasniRegister(const ZacasniRegister&) = delete;
  ZacasniRegister& operator=(const ZacasniRegister&) = delete;
  bool Ustvarjen() const { return !m_mapa.empty(); }

 private:
  std::filesystem::path m_mapa;
};

}  // namespace bralko_zaslon
