#include "base/pattern_set.h"

#include <new>

#include "base/containers.h"

namespace {

// Every set and string below is 8-bit text with entities, decoded once by
// the leaves. The digits are the ASCII digit and its circled,
// parenthesised, dingbat and full-width forms; no letters.
#define LN_STEVKE_REZALNIKA                                                 \
  "0&#x24ea;&#xff10;", "1&#x2460;&#x2474;&#x2776;&#x2780;&#x278a;&#xff11;", \
      "2&#x2461;&#x2475;&#x2777;&#x2781;&#x278b;&#xff12;",                  \
      "3&#x2462;&#x2476;&#x2778;&#x2782;&#x278c;&#xff13;",                  \
      "4&#x2463;&#x2477;&#x2779;&#x2783;&#x278d;&#xff14;",                  \
      "5&#x2464;&#x2478;&#x277a;&#x2784;&#x278e;&#xff15;",                  \
      "6&#x2465;&#x2479;&#x277b;&#x2785;&#x278f;&#xff16;",                  \
      "7&#x2466;&#x247a;&#x277c;&#x2786;&#x2790;&#xff17;",                  \
      "8&#x2467;&#x247b;&#x277d;&#x2787;&#x2791;&#xff18;",                  \
      "9&#x2468;&#x247c;&#x277e;&#x2788;&#x2792;&#xff19;"

#define LN_PREDZNAKI "+-&minus;&plusmn;&mnplus;"
#define LN_LOCILA_SKUPIN ".&#x066c;"
#define LN_DECIMALNA_LOCILA ",&#x066b;"

#define LN_ZNAKI_OZNAKE "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-"
#define LN_ZNAKI_VRHNJE "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
// ASCII letters and digits and - . _ ~ % ! $ & ' ( ) * + , ; =
#define LN_ZNAKI_UPORABNIKA \
  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~%!$&amp;'()*+,&semi;="

// Lists: each string ended by a zero, the list by an empty string (the
// literal's own terminator).
constexpr char VALUTE[] =
    "&curren;\0&euro;\0$\0US$\0AU$\0CA$\0&pound;\0GB&pound;\0&yen;\0JP&yen;\0&cent;\0";

// The first string that matches wins, so "https" is tried before "http".
constexpr char SHEMA_1[] = "https\0http\0";
constexpr char SHEMA_2[] = "ftp\0";
constexpr char SHEMA_3[] = "mailto\0";
constexpr char SHEMA_4[] = "file\0";

// The element symbols (112 to 118 by their systematic names, then D, J, T),
// longest first and each length in the order of atomic numbers: "Na" is
// tried before "N".
constexpr char SIMBOLI_ELEMENTOV[] =
    "Uub\0Uut\0Uuq\0Uup\0Uuh\0Uus\0Uuo\0"
    "He\0Li\0Be\0Ne\0Na\0Mg\0Al\0Si\0Cl\0Ar\0Ca\0Sc\0Ti\0Cr\0Mn\0Fe\0Co\0Ni\0Cu\0Zn\0Ga\0Ge\0"
    "As\0Se\0Br\0Kr\0Rb\0Sr\0Zr\0Nb\0Mo\0Tc\0Ru\0Rh\0Pd\0Ag\0Cd\0In\0Sn\0Sb\0Te\0Xe\0Cs\0Ba\0"
    "La\0Ce\0Pr\0Nd\0Pm\0Sm\0Eu\0Gd\0Tb\0Dy\0Ho\0Er\0Tm\0Yb\0Lu\0Hf\0Ta\0Re\0Os\0Ir\0Pt\0Au\0"
    "Hg\0Tl\0Pb\0Bi\0Po\0At\0Rn\0Fr\0Ra\0Ac\0Th\0Pa\0Np\0Pu\0Am\0Cm\0Bk\0Cf\0Es\0Fm\0Md\0No\0"
    "Lr\0Rf\0Db\0Sg\0Bh\0Hs\0Mt\0Ds\0Rg\0"
    "H\0B\0C\0N\0O\0F\0P\0S\0K\0V\0Y\0I\0W\0U\0D\0J\0T\0";

// Day, month and year first, then the order found from the values.
constexpr std::uint64_t REDI_DATUMA = REG_DATUM_SAMODEJNO | REG_DATUM_DML;

}  // namespace

LnVzorciRezalnika::LnVzorciRezalnika()
    : m_RimskiStevnik("Ii&#x2160;&#x2170;", "Vv&#x2164;&#x2174;", "Xx&#x2169;&#x2179;",
                      "Ll&#x216c;&#x217c;", "Cc&#x216d;&#x217d;", "Dd&#x216e;&#x217e;",
                      "Mm&#x216f;&#x217f;&#x2180;", "&#x2181;", "&#x2182;"),
      m_RacionalnoStevilo(LN_PREDZNAKI, LN_STEVKE_REZALNIKA, LN_LOCILA_SKUPIN, "/&divide;&#x2215;"),
      m_DecimalnoStevilo(LN_PREDZNAKI, LN_STEVKE_REZALNIKA, LN_LOCILA_SKUPIN, LN_DECIMALNA_LOCILA,
                         "eE", "+-&minus;"),
      m_MonetarnoStevilo(LN_PREDZNAKI, VALUTE, LN_STEVKE_REZALNIKA, LN_LOCILA_SKUPIN,
                         LN_DECIMALNA_LOCILA),
      m_NaslovIPv4(1, LN_STEVKE_REZALNIKA, ".", "/"),
      m_NaslovDNS(LN_ZNAKI_OZNAKE, ".", LN_ZNAKI_VRHNJE),
      m_NaslovURL(SHEMA_1, SHEMA_2, SHEMA_3, SHEMA_4, ":", "/", LN_ZNAKI_UPORABNIKA, ":",
                  LN_ZNAKI_UPORABNIKA ":", "@", LN_STEVKE_REZALNIKA, ".", LN_ZNAKI_OZNAKE,
                  LN_ZNAKI_VRHNJE, ":", "/", LN_ZNAKI_UPORABNIKA ":@/", "?",
                  LN_ZNAKI_UPORABNIKA ":@/?", "#", LN_ZNAKI_UPORABNIKA ":@/?#"),
      m_NaslovEPosta("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-._", "@",
                     LN_STEVKE_REZALNIKA, ".", LN_ZNAKI_OZNAKE, LN_ZNAKI_VRHNJE),
      // The mouth is [ ( \ | / ) ] p d P D: the backslash doubled for C++.
      m_Smesko("O0", ":&semi;=>|8BP", "-'oxOX", "[(\\|/)]pdPD", "&#x2639;&#x263a;&#x263b;"),
      m_Datum(REDI_DATUMA, LN_STEVKE_REZALNIKA, ".-"),
      m_Cas(LN_STEVKE_REZALNIKA, ":", LN_DECIMALNA_LOCILA),
      m_Kot(LN_STEVKE_REZALNIKA, "&deg;", "'", "&quot;"),
      m_TelefonskaStevilka("+", "0123456789*#", "()-&shy;&dash;&ndash;&mdash;/"),
      m_KemijskaSpojina(SIMBOLI_ELEMENTOV, "0123456789", "+-&minus;") {}

LnVzorciRezalnika::~LnVzorciRezalnika() = default;

LnVzorciRezalnika* LnVzorciRezalnika::Ustvari() {
  LnVzorciRezalnika* vzorci =
      zbirke::DodelitevZavrnjena() ? nullptr : new (std::nothrow) LnVzorciRezalnika;
  if (vzorci && JeNapaka(vzorci->Stanje())) {
    delete vzorci;
    vzorci = nullptr;
  }
  return vzorci;
}

T_REZULTAT LnVzorciRezalnika::Stanje() const {
  return vzorci::StanjeDelov(m_RimskiStevnik, m_RacionalnoStevilo, m_DecimalnoStevilo,
                             m_MonetarnoStevilo, m_NaslovIPv4, m_NaslovDNS, m_NaslovURL,
                             m_NaslovEPosta, m_Smesko, m_Datum, m_Cas, m_Kot, m_TelefonskaStevilka,
                             m_KemijskaSpojina);
}
