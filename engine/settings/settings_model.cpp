// The engine settings' reading and writing for its settings sheet.
#include "engine/settings/settings_model.h"

#include "platform/module.h"

namespace {

bool JeVrstica(int vrstica) { return vrstica >= 0 && vrstica < kBralnihMoznosti; }

}  // namespace

std::vector<PostavkaMoznosti> PreberiMoznosti(const CWinApp& app, HMODULE viri, LANGID jezik) {
  std::vector<PostavkaMoznosti> postavke;
  for (int i = 0; i < kBralnihMoznosti; ++i) {
    std::u16string niz;
    if (!plat::LoadStringResource(viri, IDS_BRALNA_MOZNOST + static_cast<UINT>(i), jezik, &niz)) continue;
    const T_BRALNAMOZNOST& m = kBralneMoznosti[i];
    postavke.push_back({i, niz.substr(0, niz.find(u'\n')), app.GetProfileInt(kOdsekBranja, m.ime, m.privzeto) != 0});
  }
  return postavke;
}

std::u16string OpisMoznosti(HMODULE viri, LANGID jezik, int vrstica) {
  std::u16string niz;
  if (!JeVrstica(vrstica) ||
      !plat::LoadStringResource(viri, IDS_BRALNA_MOZNOST + static_cast<UINT>(vrstica), jezik, &niz))
    return {};
  const std::size_t konec = niz.find(u'\n');
  return konec == std::u16string::npos ? std::u16string() : niz.substr(konec + 1);
}

bool PrivzetoOznacena(int vrstica) { return JeVrstica(vrstica) && kBralneMoznosti[vrstica].privzeto != 0; }

void PrivzeteKljukice(std::vector<PostavkaMoznosti>* postavke) {
  for (PostavkaMoznosti& p : *postavke) p.oznacena = PrivzetoOznacena(p.vrstica);
}

void ZapisiMoznosti(const CWinApp& app, const std::vector<PostavkaMoznosti>& postavke) {
  for (const PostavkaMoznosti& p : postavke) {
    if (JeVrstica(p.vrstica)) app.WriteProfileInt(kOdsekBranja, kBralneMoznosti[p.vrstica].ime, p.oznacena ? 1 : 0);
  }
}

UINT GumbAnalizatorja(const CWinApp& app) {
  return app.GetProfileInt(kOdsekBranja, u"Analizator", 0) == 1 ? IDC_HITRA_ANALIZA : IDC_POPOLNA_ANALIZA;
}

void ZapisiAnalizator(const CWinApp& app, UINT gumb) {
  app.WriteProfileInt(kOdsekBranja, u"Analizator", gumb == IDC_HITRA_ANALIZA ? 1 : 0);
}

bool SlovarVPomnilniku(const CWinApp& app) { return app.GetProfileInt(kOdsekSlovarja, u"SlovarVPomnilniku", 0) != 0; }

void ZapisiSlovarVPomnilniku(const CWinApp& app, bool vPomnilniku) {
  app.WriteProfileInt(kOdsekSlovarja, u"SlovarVPomnilniku", vPomnilniku ? 1 : 0);
}
