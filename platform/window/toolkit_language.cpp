// The toolkit's own texts in the interface's language: wx's translations
// object for the words wx writes, and GTK's stock labels led through wx's.
#include "platform/window/toolkit_language.h"

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <unordered_map>

#include "platform/locale.h"

#include <wx/arrstr.h>
#include <wx/stockitem.h>
#include <wx/translation.h>

#include <gtk/gtk.h>

namespace plat::okna {

namespace {

std::string& MapaKatalogov() {
  static std::string mapa;
  return mapa;
}

// Catalogues from one folder only (tests), laid out as the system's.
class KatalogiIzMape : public wxTranslationsLoader {
 public:
  explicit KatalogiIzMape(std::filesystem::path mapa) : m_mapa(std::move(mapa)) {}

  wxMsgCatalog* LoadCatalog(const wxString& domena, const wxString& jezik) override {
    const std::filesystem::path pot = Pot(domena.utf8_string(), jezik.utf8_string());
    std::error_code napaka;
    if (!std::filesystem::is_regular_file(pot, napaka)) return nullptr;
    return wxMsgCatalog::CreateFromFile(wxString::FromUTF8(pot.string()), domena);
  }

  wxArrayString GetAvailableTranslations(const wxString& domena) const override {
    wxArrayString jeziki;
    std::error_code napaka;
    for (const auto& vnos : std::filesystem::directory_iterator(m_mapa, napaka)) {
      const std::string jezik = vnos.path().filename().string();
      if (std::filesystem::is_regular_file(Pot(domena.utf8_string(), jezik), napaka))
        jeziki.push_back(wxString::FromUTF8(jezik));
    }
    return jeziki;
  }

 private:
  std::filesystem::path Pot(const std::string& domena, const std::string& jezik) const {
    return m_mapa / jezik / "LC_MESSAGES" / (domena + ".mo");
  }
  std::filesystem::path m_mapa;
};

// GTK draws a stock button's label (wx makes its Find, Cancel, Open and
// Save buttons stock ones) from GTK's own catalogue, which follows the C
// library's locale: the C locale here, so always English. GTK lets a
// program translate a domain's stock labels itself: GTK's English label
// leads to wx's stock item, whose label wx translates.
struct MostZalog {
  // GTK's untranslated stock label ("_Cancel") and wx's stock id.
  std::unordered_map<std::string, int> wxIdi;
  // Every text handed to GTK, alive as long as the program: GTK copies a
  // label when it needs it, but the pointer must never dangle.
  std::set<std::string> besedila;
  // GTK's domain of its own items ("gtk30").
  std::string domena;
  // While the map is filled, labels pass untranslated.
  bool polnjenje = false;
};

MostZalog& Most() {
  static MostZalog most;
  return most;
}

// wx's button label ("&Najdi", "&Najdi ..." without its ellipsis) as GTK
// writes it ("_Najdi"): "&&" is a literal "&", "&" marks the mnemonic,
// and a literal "_" is doubled.
std::string OznakaZaGtk(const wxString& wxOznaka) {
  std::string oznaka = wxOznaka.utf8_string();
  const std::string tropicje = "\xE2\x80\xA6";  // a typeset ellipsis
  if (oznaka.ends_with(tropicje)) oznaka.resize(oznaka.size() - tropicje.size());
  while (!oznaka.empty() && oznaka.back() == ' ') oznaka.pop_back();
  std::string gtk;
  for (std::size_t i = 0; i < oznaka.size(); ++i) {
    if (oznaka[i] == '&') {
      const bool dvojni = i + 1 < oznaka.size() && oznaka[i + 1] == '&';
      gtk += dvojni ? '&' : '_';
      if (dvojni) ++i;
    } else if (oznaka[i] == '_') {
      gtk += "__";
    } else {
      gtk += oznaka[i];
    }
  }
  return gtk;
}

// GTK's own translation of its stock labels, as it does without us (the
// C locale gives the English label).
gchar* GtkovPrevod(const gchar* oznaka) {
  return const_cast<gchar*>(g_dpgettext2(Most().domena.c_str(), "Stock label", oznaka));
}

gchar* PrevediZalogo(const gchar* oznaka, gpointer) {
  MostZalog& most = Most();
  if (!oznaka || most.polnjenje) return const_cast<gchar*>(oznaka);
  // Without translations the toolkit speaks English: GTK's words stay.
  if (!wxTranslations::Get()) return GtkovPrevod(oznaka);
  const auto it = most.wxIdi.find(oznaka);
  if (it == most.wxIdi.end()) return GtkovPrevod(oznaka);
  const std::string prevod = OznakaZaGtk(wxGetStockLabel(it->second, wxSTOCK_FOR_BUTTON));
  if (prevod.empty()) return GtkovPrevod(oznaka);
  return const_cast<gchar*>(most.besedila.insert(prevod).first->c_str());
}

void NamestiMostZalog() {
  static bool namescen = false;
  if (namescen) return;
  namescen = true;
  MostZalog& most = Most();
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  // The first look-up makes GTK's tables and names the domain of its own
  // items.
  GtkStockItem ok;
  if (!gtk_stock_lookup(GTK_STOCK_OK, &ok) || !ok.translation_domain) return;
  most.domena = ok.translation_domain;
  most.polnjenje = true;
  gtk_stock_set_translate_func(most.domena.c_str(), &PrevediZalogo, nullptr, nullptr);
  for (int id = wxID_LOWEST; id <= wxID_HIGHEST; ++id) {
    if (!wxIsStockID(id)) continue;
    const char* gtkId = wxGetStockGtkID(id);
    GtkStockItem postavka;
    if (gtkId && gtk_stock_lookup(gtkId, &postavka) && postavka.label && postavka.translation_domain &&
        most.domena == postavka.translation_domain)
      most.wxIdi.emplace(postavka.label, id);
  }
  most.polnjenje = false;
  G_GNUC_END_IGNORE_DEPRECATIONS
}

}  // namespace

bool NastaviJezikOrodja(LANGID jezik) {
  NamestiMostZalog();
  const std::string del = LocaleLanguagePart(jezik);
  // The toolkit's words are English to begin with.
  if (del.empty() || del == "en") {
    wxTranslations::Set(nullptr);
    return del == "en";
  }
  auto prevodi = std::make_unique<wxTranslations>();
  if (!MapaKatalogov().empty()) prevodi->SetLoader(new KatalogiIzMape(MapaKatalogov()));
  prevodi->SetLanguage(wxString::FromUTF8(del));
  // Without the catalogue (a machine without the package) the toolkit
  // stays as it is without translations.
  if (!prevodi->AddStdCatalog()) {
    wxTranslations::Set(nullptr);
    return false;
  }
  // Taken over; the previous object goes.
  wxTranslations::Set(prevodi.release());
  return true;
}

namespace test {

void NastaviMapoKatalogov(std::string mapa) { MapaKatalogov() = std::move(mapa); }

}  // namespace test

}  // namespace plat::okna
