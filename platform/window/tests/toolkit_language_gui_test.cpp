// The toolkit's own texts in the interface's language (run under Xvfb):
// the find and replace dialog wx makes and its stock buttons, as GTK
// shows them, in Slovene and in English and back; the C library's locale
// untouched; a missing catalogue leaves English and fails nothing.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

// The project's headers first: the toolkit's define TRUE and FALSE.
#include "platform/window/toolkit_language.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
// After the project's headers, as GTK's own (TRUE and FALSE).
#include "platform/window/tests/gtk_shown_text.h"
#include <unistd.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/fdrepdlg.h>
#include <wx/frame.h>
#include <wx/numformatter.h>
#include <wx/radiobox.h>
#include <wx/stattext.h>

namespace {

namespace fs = std::filesystem;

// The toolkit's Slovene catalogue (Debian's wx3.2-i18n).
const char* const kSlovenskiKatalog = "/usr/share/locale/sl/LC_MESSAGES/wxstd-3.2.mo";

using plat::okna::test::PrikazanoBesedilo;

struct Besedila {
  const char* najdi;        // the static texts
  const char* zamenjajZ;
  const char* celaBeseda;   // the check boxes
  const char* velikost;
  const char* smer;         // the radio box
  std::vector<const char*> gumbi;  // Find, Cancel, Replace, Replace all as shown
  const char* naslov;       // a stock Open button and a stock Save button
  const char* shrani;
};

// Checked against the catalogue with msgunfmt.
const Besedila kSlovensko = {"Najdi:",       "Zamenjaj z:",          "Cela beseda",  "Ujemanje velikosti črk",
                             "Smer iskanja", {"Najdi", "Prekliči", "Zamenjaj", "Zamenjaj vse"},
                             "Odpri",        "Shrani"};
const Besedila kAnglesko = {"Search for:",      "Replace with:", "Whole word", "Match case", "Search direction",
                            {"Find", "Cancel", "Replace", "Replace all"}, "Open", "Save"};

class JezikOrodja : public ::testing::Test {
 protected:
  void SetUp() override { m_pOkvir = new wxFrame(nullptr, wxID_ANY, wxString::FromAscii("okvir")); }
  void TearDown() override {
    m_pOkvir->Destroy();
    plat::okna::test::NastaviMapoKatalogov({});
    plat::okna::NastaviJezikOrodja(0x0409);
  }

  // The replace dialog and two stock buttons made now, against the texts.
  void Preveri(const Besedila& b, const char* primer) {
    SCOPED_TRACE(primer);
    wxFindReplaceData podatki;
    auto* d = new wxFindReplaceDialog(m_pOkvir, &podatki, wxString(), wxFR_REPLACEDIALOG);
    std::vector<std::string> staticna, potrditve, gumbi;
    std::string smer;
    for (wxWindow* o : d->GetChildren()) {
      if (dynamic_cast<wxStaticText*>(o)) staticna.push_back(o->GetLabel().utf8_string());
      if (dynamic_cast<wxCheckBox*>(o)) potrditve.push_back(o->GetLabel().utf8_string());
      if (dynamic_cast<wxRadioBox*>(o)) smer = o->GetLabel().utf8_string();
      if (dynamic_cast<wxButton*>(o)) gumbi.push_back(PrikazanoBesedilo(static_cast<GtkWidget*>(o->GetHandle())));
    }
    EXPECT_EQ(staticna, (std::vector<std::string>{b.najdi, b.zamenjajZ}));
    EXPECT_EQ(potrditve, (std::vector<std::string>{b.celaBeseda, b.velikost}));
    EXPECT_EQ(smer, b.smer);
    EXPECT_EQ(gumbi, std::vector<std::string>(b.gumbi.begin(), b.gumbi.end()));
    d->Destroy();
    auto* odpri = new wxButton(m_pOkvir, wxID_OPEN);
    auto* shrani = new wxButton(m_pOkvir, wxID_SAVE);
    EXPECT_EQ(PrikazanoBesedilo(static_cast<GtkWidget*>(odpri->GetHandle())), b.naslov);
    EXPECT_EQ(PrikazanoBesedilo(static_cast<GtkWidget*>(shrani->GetHandle())), b.shrani);
    odpri->Destroy();
    shrani->Destroy();
  }

  wxFrame* m_pOkvir = nullptr;
};

TEST_F(JezikOrodja, TheDialogsAndStockButtonsMadeAfterAChoiceSpeakItsLanguage) {
  ASSERT_TRUE(plat::okna::NastaviJezikOrodja(0x0424))
      << "the toolkit's Slovene catalogue is not installed (wx3.2-i18n, scripts/install-deps.sh)";
  Preveri(kSlovensko, "Slovene");
  EXPECT_TRUE(plat::okna::NastaviJezikOrodja(0x0409));
  Preveri(kAnglesko, "English after Slovene");
  // A language without a row of its own: its primary language's.
  EXPECT_TRUE(plat::okna::NastaviJezikOrodja(0x0024));
  Preveri(kSlovensko, "Slovene again");
  // An unknown language (no bundle chose one): the toolkit's English.
  EXPECT_FALSE(plat::okna::NastaviJezikOrodja(1024));
  Preveri(kAnglesko, "unknown");
}

TEST_F(JezikOrodja, TheCLibrarysLocaleStaysAsItWas) {
  const std::string prej = std::setlocale(LC_ALL, nullptr);
  ASSERT_TRUE(plat::okna::NastaviJezikOrodja(0x0424));
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), prej);
  // Numbers are written and read with a point, and "," ends a number.
  char b[16];
  std::snprintf(b, sizeof b, "%.2f", 1.5);
  EXPECT_STREQ(b, "1.50");
  char* konec = nullptr;
  EXPECT_EQ(std::strtod("2,5", &konec), 2.0);
  EXPECT_EQ(*konec, ',');
  EXPECT_EQ(wxString::Format("%.1f", 2.5), wxString::FromAscii("2.5"));
  EXPECT_EQ(wxNumberFormatter::ToString(2.5, 1, wxNumberFormatter::Style_None), wxString::FromAscii("2.5"));
  // Sorting stays the byte order of the C locale ("B" before "a").
  EXPECT_LT(std::strcoll("B", "a"), 0);
}

TEST_F(JezikOrodja, AMissingCatalogueLeavesEnglishAndFailsNothing) {
  const fs::path mapa = fs::temp_directory_path() / ("lyr-catalogues-" + std::to_string(::getpid()));
  fs::remove_all(mapa);
  fs::create_directories(mapa);
  plat::okna::test::NastaviMapoKatalogov(mapa.string());
  EXPECT_FALSE(plat::okna::NastaviJezikOrodja(0x0424));
  Preveri(kAnglesko, "no catalogue");
  // The same folder with the catalogue in it: Slovene.
  std::error_code napaka;
  fs::create_directories(mapa / "sl" / "LC_MESSAGES");
  fs::copy_file(kSlovenskiKatalog, mapa / "sl" / "LC_MESSAGES" / "wxstd-3.2.mo", napaka);
  ASSERT_FALSE(napaka) << "the toolkit's Slovene catalogue is not installed (wx3.2-i18n, scripts/install-deps.sh)";
  EXPECT_TRUE(plat::okna::NastaviJezikOrodja(0x0424));
  Preveri(kSlovensko, "the catalogue in the folder");
  fs::remove_all(mapa);
}

}  // namespace
