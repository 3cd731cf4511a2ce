// The UI-language bundles beside the module: finding them, choosing one by
// the user's setting and the system's languages, and the language command.
#include "uiext/app_base.h"

#include <dirent.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/characters.h"
#include "base/rstring.h"
#include "platform/locale.h"
#include "platform/resource_bundle.h"
#include "platform/utf8.h"

namespace {

// Only ASCII letters are folded; the bytes of UTF-8 sequences pass unchanged.
char MalaAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool ZacneBrezVelikosti(const std::string& s, const std::string& zacetek) {
  if (s.size() < zacetek.size()) return false;
  for (std::size_t i = 0; i < zacetek.size(); ++i) {
    if (MalaAscii(s[i]) != MalaAscii(zacetek[i])) return false;
  }
  return true;
}

bool KoncaBrezVelikosti(const std::string& s, const std::string& konec) {
  if (s.size() < konec.size()) return false;
  for (std::size_t i = 0; i < konec.size(); ++i) {
    if (MalaAscii(s[s.size() - konec.size() + i]) != MalaAscii(konec[i])) return false;
  }
  return true;
}

// The bundle files of the profile in the folder, sorted by name, so that
// every file system gives the same order (and the same last file of a
// language).
std::vector<std::u16string> DatotekeSvezenjev(const std::u16string& mapa, const std::u16string& profil) {
  std::vector<std::string> imena;
  const std::string zacetek = plat::Utf8FromUtf16(profil);
  if (DIR* d = opendir(plat::PathFromUtf16(mapa).c_str())) {
    while (const dirent* e = readdir(d)) {
      const std::string ime = e->d_name;
      // The length test requires at least the prefix plus the four characters of ".zjv", so prefix
      // and suffix never overlap; a name that is exactly the profile plus ".zjv" still qualifies.
      if (ime.size() > zacetek.size() + 3 && ZacneBrezVelikosti(ime, zacetek) &&
          KoncaBrezVelikosti(ime, ".zjv")) {
        imena.push_back(ime);
      }
    }
    closedir(d);
  }
  // A plain byte-wise sort of the UTF-8 names, so upper case sorts before lower case.
  std::sort(imena.begin(), imena.end());
  std::vector<std::u16string> poti;
  // The folder is joined to the name directly, so mapa must already end with a separator.
  for (const std::string& ime : imena) poti.push_back(mapa + plat::Utf16FromUtf8(ime));
  return poti;
}

// The whole pairs of a module's translation value; false when the module
// has no version information.
bool Prevodi(HMODULE modul, std::vector<plat::TranslationPair>* pari) {
  pari->clear();
  std::vector<BYTE> vrednost;
  if (!modul || !modul->VersionTranslationValue(&vrednost)) return false;
  // Each pair is four little-endian bytes, language in the low word and code page in the high one;
  // for example, bytes 09 04 B0 04 give language 0x0409 and code page 0x04B0. Trailing bytes short
  // of a whole pair are dropped.
  for (std::size_t i = 0; i + 4 <= vrednost.size(); i += 4) {
    pari->push_back({static_cast<LANGID>(vrednost[i] | (vrednost[i + 1] << 8)),
                     static_cast<WORD>(vrednost[i + 2] | (vrednost[i + 3] << 8))});
  }
  return true;
}

std::u16string ImeJezika(LANGID jezik) {
  std::u16string ime(256, u'\0');
  for (;;) {
    // The name fits only when n + 1 is below the buffer size, leaving room for the terminator;
    // otherwise the buffer grows by 256 and the call is repeated.
    const DWORD n = plat::VerLanguageNameW(jezik, ime.data(), static_cast<DWORD>(ime.size()));
    if (n + 1 < ime.size()) {
      ime.resize(n);
      return ime;
    }
    ime.resize(ime.size() + 256);
  }
}

}  // namespace

bool CWinAppEx::NaloziVnos(std::size_t i) {
  // The module is loaded lazily and kept in the entry; after a failed load it stays null, so a
  // later call tries again.
  if (i >= m_aResourceDLLs.size()) return false;
  _RESOURCEDLL& vnos = m_aResourceDLLs[i];
  if (!vnos.module) {
    vnos.module = plat::LoadLibraryExW(vnos.path.c_str(), nullptr, plat::LOAD_WITH_ALTERED_SEARCH_PATH);
  }
  return vnos.module != nullptr;
}

int CWinAppEx::NajdiJezikovniModul() {
  // The default is 1024 when the profile has no setting.
  const LANGID zeleni = static_cast<LANGID>(GetProfileInt(u"ZMFC", u"UILanguage", 1024));
  // A second search starts afresh.
  for (_RESOURCEDLL& vnos : m_aResourceDLLs) {
    if (!vnos.module) continue;
    // The resource handle is pointed back at the instance before the module is freed, so it never
    // refers to a freed module.
    if (AfxGetResourceHandle() == vnos.module) AfxSetResourceHandle(m_hInstance);
    plat::FreeLibrary(vnos.module);
  }
  m_aResourceDLLs.clear();
  int izbran = -1;
  for (const std::u16string& pot : DatotekeSvezenjev(m_pszModuleDir, m_pszProfileName)) {
    // A file that does not load, or whose translation value is shorter
    // than one pair, is skipped without a word.
    HMODULE modul = plat::LoadLibraryExW(pot.c_str(), nullptr, plat::LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!modul) continue;
    std::vector<plat::TranslationPair> pari;
    if (!Prevodi(modul, &pari) || pari.empty()) {
      plat::FreeLibrary(modul);
      continue;
    }
    _RESOURCEDLL vnos;
    vnos.path = pot;
    vnos.language = pari.front().language;
    vnos.codePage = pari.front().codePage;
    RNizU ime;
    ime.PreberiVir(modul, IDS_IME_JEZIKA, vnos.language);
    vnos.name = ime.Prazen() ? ImeJezika(vnos.language) : std::u16string(ime.Pogled());
    // Only a file of the wanted language keeps its module loaded; every other file is freed and
    // reloaded by NaloziVnos if a fallback picks it. Where several files match, izbran ends on the
    // last one in sorted order.
    if (vnos.language == zeleni) {
      vnos.module = modul;
      izbran = static_cast<int>(m_aResourceDLLs.size());
    } else {
      plat::FreeLibrary(modul);
    }
    m_aResourceDLLs.push_back(std::move(vnos));
  }
  // The fallbacks run only when no file had the exact language and at least one entry exists; an
  // empty list gives -1.
  if (izbran >= 0 || m_aResourceDLLs.empty()) return izbran;

  const LANGID uporabnikov = plat::GetUserDefaultLangID();
  // Entries are tried in list order; an entry that matches but fails to load is passed over for
  // the next match.
  auto prvi = [&](auto ustreza) -> int {
    for (std::size_t i = 0; i < m_aResourceDLLs.size(); ++i) {
      if (ustreza(m_aResourceDLLs[i].language) && NaloziVnos(i)) return static_cast<int>(i);
    }
    return -1;
  };
  int i = -1;
  // Fallbacks in order: when the wanted value has bits above the low ten, any entry with the same
  // low ten bits; then the user's default language exactly; then low ten bits equal to 0x09; then
  // the first entry.
  if (zeleni != (zeleni & 0x3FF)) i = prvi([&](LANGID j) { return (j & 0x3FF) == (zeleni & 0x3FF); });
  if (i < 0) i = prvi([&](LANGID j) { return j == uporabnikov; });
  if (i < 0) i = prvi([](LANGID j) { return (j & 0x3FF) == 0x09; });
  if (i < 0 && NaloziVnos(0)) i = 0;
  return i;
}

HMODULE CWinAppEx::LoadAppLangResourceDLL() {
  const int i = NajdiJezikovniModul();
  if (i >= 0) {
    // The chosen bundle's language and code page become the UI's, and its module is the one
    // returned.
    m_wUILanguage = m_aResourceDLLs[static_cast<std::size_t>(i)].language;
    m_wUICodePage = m_aResourceDLLs[static_cast<std::size_t>(i)].codePage;
    return m_aResourceDLLs[static_cast<std::size_t>(i)].module;
  }
  // The module's own resources serve, in the language of its version
  // information and the code page of the user's locale.
  char16_t stran[10];
  // The code page is taken from the user's locale only when that query succeeds; otherwise
  // m_wUICodePage keeps its earlier value.
  if (plat::GetLocaleInfoW(plat::LOCALE_USER_DEFAULT, plat::LOCALE_IDEFAULTANSICODEPAGE, stran, 10) > 0) {
    BYTE zastavice = 0;
    m_wUICodePage = static_cast<WORD>(PretvoriVStevilo32(stran, 9, 10, zastavice));
  }
  std::vector<plat::TranslationPair> pari;
  // Without version information, the UI language is left as it was.
  if (!Prevodi(m_hInstance, &pari)) return nullptr;
  if (pari.empty()) {
    m_wUILanguage = 1024;
  } else if (pari.size() == 1) {
    m_wUILanguage = pari.front().language;
  } else {
    // With several pairs, the system UI language is preferred, then the user's default language,
    // and otherwise the first pair stands.
    const LANGID sistemski = plat::GetSystemDefaultUILanguage();
    const LANGID uporabnikov = plat::GetUserDefaultLangID();
    m_wUILanguage = pari.front().language;
    auto najdi = [&](LANGID j) {
      return std::find_if(pari.begin(), pari.end(), [&](const plat::TranslationPair& p) { return p.language == j; });
    };
    if (najdi(sistemski) != pari.end()) m_wUILanguage = sistemski;
    else if (najdi(uporabnikov) != pari.end()) m_wUILanguage = uporabnikov;
  }
  return nullptr;
}

void CWinAppEx::OnJezik(UINT id) {
  // The low four bits of id are dropped before dividing by 16, so each bundle index covers a block
  // of sixteen command ids.
  const std::size_t i = ((id & 0xFFF0) - ID_JEZIK_PRVI) / 16;
  if (id < ID_JEZIK_PRVI || i >= m_aResourceDLLs.size()) return;
  const _RESOURCEDLL& vnos = m_aResourceDLLs[i];
  // The note appears only when the chosen bundle is not the one serving resources now; the choice
  // takes effect through the profile at the next start, and it is written even when nothing
  // changes.
  if (!vnos.module || vnos.module != AfxGetResourceHandle()) {
    // The restart note in the old language, then in the new one.
    RNizU besedilo;
    besedilo.PreberiVir(AfxGetResourceHandle(), IDS_PONOVNI_ZAGON, m_wUILanguage);
    // The new bundle is loaded only to read its note and is freed right after.
    if (HMODULE nov = plat::LoadLibraryExW(vnos.path.c_str(), nullptr, plat::LOAD_WITH_ALTERED_SEARCH_PATH)) {
      RNizU opomba;
      opomba.PreberiVir(nov, IDS_PONOVNI_ZAGON, vnos.language);
      if (!opomba.Prazen()) {
        besedilo.Dodaj(u"\n\n");
        besedilo.Dodaj(opomba.Podatki());
      }
      plat::FreeLibrary(nov);
    }
    AfxMessageBox(besedilo.Podatki(), MB_ICONINFORMATION);
  }
  WriteProfileInt(u"ZMFC", u"UILanguage", vnos.language);
}
