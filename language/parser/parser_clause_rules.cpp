// The clause-level rules: whether a unit can be the next member of a
// clause reading, the state it leaves and the node it appends. One row per
// unit class (kPravilaStavka at the end); each rule reads as its row:
// refusals first, then the state, then the text.
#include <cctype>
#include <cstring>

#include "language/parser/annotation.h"
#include "language/parser/parser.h"

namespace {

// True for a letter that is set: neither NUL nor the "-" that unset positions hold.
bool Nastavljena(char c) { return c != 0 && c != '-'; }

// What every rule works with, and the shared steps.
struct Clen {
  // The rows change s in place through these references; a row that refuses after some steps
  // leaves those steps' changes in s.
  LnAnaliza1& p;
  std::int32_t enota;
  const T_ENOTA& u;
  T_STANJE_ANALIZE& s;

  // Label letters; a letter past the label's end reads "-" (a NUL would cut
  // the node it is written into: "(-VEZod" without its ":").
  char Crka(int i) const {
    // Stops at the first NUL before i, so a short label is never read past its end: for a
    // three-letter label, Crka(14) returns "-".
    for (int k = 0; k < i; ++k) {
      if (u.razred[k] == 0) return '-';
    }
    return u.razred[i] ? u.razred[i] : '-';
  }
  // L(1) reads razred[15] and T(0) reads razred[3]; R is one-based, so R(1) is pravila[0].
  char L(int n) const { return Crka(14 + n); }  // attribute letters 1 to 8
  char T(int n) const { return Crka(3 + n); }   // agreement letters 0 to 11
  std::uint8_t& R(int n) { return s.pravila[n - 1]; }  // rule bytes 1 to 9
  bool Stikalo(int n) const { return p.JezikovnaLastnost(n) != 0; }

  bool Pripni(const char* x) { return PripniBesedilo(s.besedilo, &s.dolzina, LN_BESEDILO_STAVKA, x); }
  bool Pripni(const char* x, std::size_t n) {
    return PripniBesedilo(s.besedilo, &s.dolzina, LN_BESEDILO_STAVKA, x, n);
  }
  // A comma goes in only when the text already holds something, so the first node has no separator
  // before it.
  bool Locilo() { return s.dolzina == 0 || Pripni(","); }
  bool List(int nacin) {
    // Succeeds only when DodajList returns 0.
    return p.DodajList(enota, s.besedilo, &s, &s.dolzina, LN_BESEDILO_STAVKA, nacin, -1, -1, 0) == 0;
  }
  // sep, opening, leaf, closing: the text of most rows.
  bool Vozel(const char* odpri, int nacin, const char* zapri, bool locilo = true) {
    // Each step runs only if the previous one succeeded; text appended before a failing step is
    // not removed.
    return (!locilo || Locilo()) && Pripni(odpri) && List(nacin) && Pripni(zapri);
  }
  // Merges the unit's agreement letters, from razred[3] on, into s.ujemanje; false when
  // ZdruziOznaki returns 0.
  bool Zdruzi() { return ZdruziOznaki(s.ujemanje, &u.razred[3]) != 0; }
  void Zakljuci() { ZakljuciZvezo(&s); }
  // Checks only the unit's first analysis; success is a result of 0.
  bool PreveriGeslo() { return p.PreveriGeslo(u.analize[0], &s, enota) == 0; }
  // Switch 6: the first member turns state 0 to 1; state 2 refuses.
  bool Stikalo6() {
    // With switch 6 off, this always passes and leaves the state alone.
    if (!Stikalo(6)) return true;
    if (s.stanjeStikala6 == 2) return false;
    if (s.stanjeStikala6 == 0) s.stanjeStikala6 = 1;
    return true;
  }
  bool OmejitevOsebka() const {
    // Applies only under clause flag 0x400: letters 0, 1 and 3 must each be unset or equal "s",
    // "e" and "t". An agreement starting with "m" fails.
    if (!(s.zastaviceStavka & 0x400)) return true;
    const char* a = s.ujemanje;
    return (!Nastavljena(a[0]) || a[0] == 's') && (!Nastavljena(a[1]) || a[1] == 'e') &&
           (!Nastavljena(a[3]) || a[3] == 't');
  }
  bool Vloge() const {
    const std::uint16_t z = s.zastaviceStavka;
    // Example: z = 0x48 has 0x08 but also 0x40 without 0x20, so it is false; z = 0x04 is true.
    return (z & 0x07) || ((z & 0x08) && !(z & 0x40)) || ((z & 0x40) && (z & 0x20));
  }
  // 0x41 is the value Clk leaves; Zvezi3 adds that three connective steps have passed.
  bool OdprtaAliA() const { return s.zveza == 0 || s.zveza == 0x41; }
  bool Zvezi3() const { return s.zveza == 0x41 && s.korakiZveze == 3; }
  void Stej() { ++s.steviloClenov; }
  void Red() {
    // Rows call it before Stej, while the member count can still be 0.
    if (s.steviloClenov == 0 && s.veznaCrka == 0) s.vrstniRed = 1;
  }
  const T_LNANALIZABESEDE* Prva() const {
    // Null when the unit has no elements, the index is negative, there is no input, or the index
    // is past the analyses.
    const std::int32_t x = u.steviloElementov > 0 ? u.analize[0] : -1;
    if (x < 0 || !p.m_pVhod || x >= p.m_pVhod->m_SteviloAnaliz) return nullptr;
    return p.m_pVhod->m_Analize + x;
  }
  // The participle entry: the first analysis's entry when its tag has "p" at 10.
  void Deleznik() {
    const T_LNANALIZABESEDE* a = Prva();
    if (a && p.OznakaAnalize(*a)[10] == 'p') s.deleznik = a->geslo;
  }
  // A verb unit's government record into frame B (GND, GNL).
  void OkvirB() {
    // Bit 0 of the unit's feature flags chooses unit flag 8 over 4; bit 1 raises clause flag
    // 0x200.
    ++p.m_OdvisnaIskanja;
    if (s.okvirB) *s.okvirB = u.vladanje;
    s.zastavicaOkvirja = 1;
    s.zastaviceEnote |= (u.zastaviceZnacilke & 1) ? 8 : 4;
    if (u.zastaviceZnacilke & 2) s.zastaviceStavka |= 0x200;
  }
};

// A letter's value from a short table "letter value ..."; 0 none.
int Vrednost(const char* tabela, char c) {
  // Walks pairs; the value is the digit minus '0'. With "p3r2g4", "r" gives 2 and "x" gives 0; an
  // odd trailing letter is never read.
  for (const char* t = tabela; t[0] && t[1]; t += 2) {
    if (t[0] == c) return t[1] - '0';
  }
  return 0;
}

// ---- the rows ----

bool Prv(Clen& c) {  // predicative adjective: "je lep"
  auto& s = c.s;
  if ((s.zveza & 0x04) || c.L(6) == 'r' || c.L(3) != 'p' || s.okvirKopiran || c.R(2) || c.R(4) ||
      (s.povedkovne & 0x01) || c.L(1) != 'o') {
    return false;
  }
  // "biti" with a predicative adjective takes no accusative object: a bare
  // accusative beside it is of time ("Tisto zimo je bil bolan").
  if (c.p.m_pZbirka->IzvorniJezik() == 0) s.odprteVloge |= 0x08;
  if (!c.Stikalo6() || !c.PreveriGeslo()) return false;
  if ((s.povedkovne & 0x01) || c.L(2) == 'p' || !(c.T(2) == 0 || c.T(2) == '-' || c.T(2) == 'i') ||
      (s.zveza & 0x50) || (c.Stikalo(2) && !((c.R(1) || c.R(6)) && c.R(3)))) {
    return false;
  }
  // Bit 0x01 makes a second PRV or PRS refuse; bit 0x80 makes GOS refuse.
  c.Stej();
  s.povedkovne |= 0x81;
  if (!c.Zdruzi()) return false;
  // A predicative adjective with no verb yet costs 40000 points.
  if (s.vrstaPovedka == 0) s.tocke -= 40000;
  // Four nodes open and the four closing brackets end them all.
  if (!c.Vozel("(0POD:(-PFR:(-DPF:(-PRVo:", 2, "))))")) return false;
  c.Zakljuci();
  return true;
}

bool Prs(Clen& c) {  // predicative adverb: "je prav"
  auto& s = c.s;
  if ((s.zveza & 0x04) || c.L(1) == 'v' || c.L(3) != 'q' || s.okvirKopiran || c.R(2) || c.R(4) ||
      (s.povedkovne & 0x01) || c.L(1) != 'o') {
    return false;
  }
  if (!c.Stikalo6() || !c.PreveriGeslo() || (s.zveza & 0x50)) return false;
  c.Stej();
  // R(8) counts members that a "vy" punctuation unit can follow; PDX raises it too.
  ++c.R(8);
  s.povedkovne |= 0x80;
  if (!c.Zdruzi() || !c.Vozel("(0PDOo:(-PRF:(-PRSo:", 2, ")))")) return false;
  c.Zakljuci();
  return true;
}

bool Clk(Clen& c) {  // particle: "pa", "še"
  if (c.s.zveza != 0) return false;
  // Letter "b" is taken with no state change and no text.
  if (c.L(1) == 'b') return true;
  if (!c.Stikalo6() || c.L(1) == 'e') return false;
  if (!c.Vozel("(-CLE:", 1, ")")) return false;
  // From 0x41, OdprtaAliA passes; Vez and Zvezi3 check this value.
  c.s.zveza = 0x41;
  c.s.korakiZveze = 0;
  return true;
}

bool Gos(Clen& c) {  // finite verb: "bere"
  auto& s = c.s;
  if (!c.OdprtaAliA() || c.R(2) || s.vrstaPovedka || c.R(4) || (s.povedkovne & 0x80) ||
      (c.Stikalo(2) && !s.vprasalnaCrka && c.Vloge()) || (s.povedkovne & 0x40)) {
    return false;
  }
  if (!c.Stikalo6()) return false;
  if (s.zveza == 0x41 && ((c.R(7) && c.Stikalo(8)) || s.korakiZveze == 3)) return false;
  // R(7) allows one "d" verb; GPO sets it the same way and GNE also claims it.
  if (c.L(1) == 'd') {
    if (c.R(7)) return false;
    c.R(7) = 1;
  }
  c.Deleznik();
  c.R(2) = 1;
  // Letter p gives 3, r gives 2, g gives 4; any other letter gives 1.
  s.vrstaPovedka = static_cast<std::uint8_t>(Vrednost("p3r2g4", c.L(2)) ? Vrednost("p3r2g4", c.L(2)) : 1);
  if ((s.steviloClenov == 0 || (s.steviloClenov == 1 && s.vprasalnaCrka)) && !s.veznaCrka && c.R(1) != 2) {
    s.vrstniRed = 1;
  }
  c.Stej();
  if (!c.PreveriGeslo()) return false;
  // The language-2 verb list is not filled in this system: only the
  // switch-3 test remains.
  if (c.Stikalo(3) && c.R(1) == 0) return false;
  if (!c.Zdruzi() || !c.OmejitevOsebka()) return false;
  if (!c.Vozel("(0PVD:(-GGL:", 1, "))")) return false;
  c.Zakljuci();
  return true;
}

bool Gve(Clen& c) {  // verb of a compound predicate: "bo" + participle
  auto& s = c.s;
  // A verb kind already set is accepted only as kind 1 after GPO stored 2 in R(3), i.e. its letter
  // "d".
  if (!c.OdprtaAliA() || c.R(6) || (s.vrstaPovedka && !(s.vrstaPovedka == 1 && c.R(3) == 2))) return false;
  if ((c.R(1) && c.R(1) != 4) || c.R(4) || (s.povedkovne & 0xC0) || c.Zvezi3()) return false;
  if (s.vrstaPovedka == 1 && c.R(3) == 2) {
    if (c.R(1) == 4 && s.vrstniRed) return false;
    s.vrstniRed = 0;
  }
  if (!c.Stikalo6()) return false;
  c.Deleznik();
  s.vrstaPovedka = 1;
  c.Stej();
  // R(6) = 1 makes a later GDE refuse; 2 does not.
  c.R(6) = c.L(1) == 'b' ? 2 : 1;
  if (!c.PreveriGeslo() || !c.Zdruzi() || !c.OmejitevOsebka()) return false;
  // Letter "b" writes an auxiliary-style node marked "*", any other a GGL node.
  if (!c.Vozel(c.L(1) == 'b' ? "(*PVD:(-GPO:" : "(0PVD:(-GGL:", 1, "))")) return false;
  c.Zakljuci();
  return true;
}

bool Gpo(Clen& c) {  // auxiliary: "sem", "bi"
  auto& s = c.s;
  if (!c.OdprtaAliA() || c.R(3) || s.vrstaPovedka || (s.pomozniBajt && c.L(3) != 'g') ||
      (s.povedkovne & 0x40) || (c.Stikalo(2) && !s.vprasalnaCrka && c.Vloge()) || c.Zvezi3()) {
    return false;
  }
  if (!c.Stikalo6()) return false;
  if (c.L(1) == 'd') {
    if (c.R(7)) return false;
    c.R(7) = 1;
  }
  // Letters b, c, d, g, h, l, w give 1, 4, 2, 6, 3, 7, 5; any other refuses.
  const int pomozni = Vrednost("b1c4d2g6h3l7w5", c.L(3));
  if (!pomozni) return false;
  c.R(3) = static_cast<std::uint8_t>(pomozni);
  const int vrsta = Vrednost("r2p3g4i5", c.L(2));
  s.vrstaPovedka = static_cast<std::uint8_t>(vrsta ? vrsta : 1);
  if ((s.steviloClenov == 0 || (s.steviloClenov == 1 && s.vprasalnaCrka)) && !s.veznaCrka) {
    s.vrstniRed = 1;
  } else if (c.Stikalo(2) && c.R(1) == 0) {
    return false;
  }
  c.Stej();
  if (!c.Zdruzi() || !c.OmejitevOsebka()) return false;
  if (!c.Vozel("(*PVD:(-GPO:", 0, "))")) return false;
  c.Zakljuci();
  return true;
}

bool Gde(Clen& c) {  // verb of a modal kind
  auto& s = c.s;
  if (!c.OdprtaAliA() || c.R(6) == 1 || c.R(2) || c.R(4) || (s.povedkovne & 0xC0) ||
      (c.Stikalo(2) && c.Vloge()) || c.Zvezi3()) {
    return false;
  }
  if (!c.Stikalo6()) return false;
  // The kind, 1 to 5, sits in the low bits of R(4); 0x40 and 0x80 are added above it.
  const int vrsta = Vrednost("d4i3l1n5t2", c.L(1));
  if (!vrsta) return false;
  c.R(4) = static_cast<std::uint8_t>(vrsta);
  c.Stej();
  (void)c.PreveriGeslo();  // its answer is not used here
  if (!c.Zdruzi()) return false;
  if (c.L(2) == 'b') c.R(4) |= 0x40;
  if (c.L(2) == 'i') c.R(4) |= 0x80;
  if (!c.OmejitevOsebka() || !c.Vozel("(0PVD:(-GGL:", 1, "))")) return false;
  c.Zakljuci();
  return true;
}

// The switch-2 gate of GND and GNP.
bool Vrata2(Clen& c) {
  // With switch 2 on, a verb-side rule byte or predicative bit 0x80 must be set, and R(1) or R(6)
  // too.
  return !c.Stikalo(2) || ((c.R(4) || c.R(6) || c.R(2) || (c.s.povedkovne & 0x80)) && (c.R(1) || c.R(6)));
}

bool NedolocniZacetek(Clen& c, bool gnp) {
  auto& s = c.s;
  const char l1 = c.L(1);
  if (!c.OdprtaAliA() || s.crkaGlagola) return false;
  // After a frame copy or a verb, the infinitive letter must equal the form letter the state waits
  // for.
  if ((s.okvirKopiran || c.R(4) || c.R(6) || c.R(2)) && l1 != static_cast<char>(s.crkaOblike)) return false;
  if (!Vrata2(c) || (s.crkaOblike && static_cast<char>(s.crkaOblike) != l1)) return false;
  if (s.zveza == 0x41 && (l1 == 't' || (!gnp && l1 == 'z') || s.korakiZveze == 3)) return false;
  return c.Stikalo6();
}

bool Gnd(Clen& c) {  // infinitive after a verb: "hočem brati"
  if (!NedolocniZacetek(c, false)) return false;
  // The form the first verb waited for: the roles are now its verb's.
  if (c.s.cakaObliko) {
    c.s.odprteVloge = 0;
    c.s.cakaObliko = 0;
  }
  c.Stej();
  c.s.crkaGlagola = static_cast<std::uint8_t>(c.L(1));
  if (c.u.imaVladanje) {
    c.OkvirB();
    const T_LNVLADANJE& v = c.u.vladanje;
    for (std::uint32_t i = 0; i < v.stevilo && i < LN_NAJVEC_VLADANJ; ++i) {
      const std::uint8_t k = v.drugiBajti[i];
      // These government codes refuse the unit unless bit 0 of their first-word value is set.
      const bool oblika = (k >= 14 && k <= 17) || k == 20 || k == 24 || k == 26 || k == 32 || k == 36;
      if (oblika && !(v.prveBesede[i] & 1)) return false;
    }
  }
  // The letter goes into the label: L(1) = "z" gives "(0PVD:(-GNDz:".
  const char odpri[] = {'(', '0', 'P', 'V', 'D', ':', '(', '-', 'G', 'N', 'D', c.L(1), ':', 0};
  if (!c.Vozel(odpri, 2, "))")) return false;
  c.Zakljuci();
  return true;
}

bool Gnp(Clen& c) {
  if (!NedolocniZacetek(c, true)) return false;
  if (c.s.cakaObliko) {
    c.s.odprteVloge = 0;
    c.s.cakaObliko = 0;
  }
  c.Stej();
  // Stored upper-case; GNL accepts only "N" or "T", so it follows a GNP of letter "n" or "t".
  c.s.crkaGlagola = static_cast<std::uint8_t>(std::toupper(static_cast<unsigned char>(c.L(1))));
  const char odpri[] = {'(', '*', 'P', 'V', 'D', ':', '(', '-', 'G', 'N', 'P', c.L(1), ':', 0};
  if (!c.Vozel(odpri, 0, "))")) return false;
  c.Zakljuci();
  return true;
}

bool Gnl(Clen& c) {
  auto& s = c.s;
  if (!c.Stikalo6() || !c.OdprtaAliA()) return false;
  if ((s.crkaGlagola != 'N' && s.crkaGlagola != 'T') || (s.povedkovne & 0x40) ||
      (c.Stikalo(2) && c.Vloge()) || c.Zvezi3()) {
    return false;
  }
  // Lower-casing closes the opening: a second GNL then finds neither "N" nor "T".
  s.crkaGlagola = static_cast<std::uint8_t>(std::tolower(s.crkaGlagola));
  c.Stej();
  if (c.u.imaVladanje) c.OkvirB();
  if (!c.Zdruzi() || !c.OmejitevOsebka()) return false;
  const char odpri[] = {'(', '0', 'P', 'V', 'D', ':', '(', '-', 'G', 'N', 'L',
                        static_cast<char>(s.crkaGlagola), ':', 0};
  if (!c.Vozel(odpri, 1, "))")) return false;
  c.Zakljuci();
  return true;
}

bool Gpr(Clen& c) {  // reflexive-possessive verb unit taking frame A
  auto& s = c.s;
  if (s.zveza || s.crkaGlagola || s.crkaOblike) return false;
  if (!c.Zdruzi() || !c.Stikalo6()) return false;
  c.Red();
  s.crkaGlagola = 'r';
  c.Stej();
  s.crkaOblike = 'r';
  s.zastavicaOkvirja = s.okvirKopiran;
  // The old frame B becomes A, and A then receives this unit's government below.
  std::swap(s.okvirA, s.okvirB);
  if (!c.u.imaVladanje) return false;
  ++c.p.m_OdvisnaIskanja;
  if (s.okvirA) *s.okvirA = c.u.vladanje;
  s.okvirKopiran = 1;
  if (!c.Vozel("(0PVD:(-GPR:", 1, "))")) return false;
  c.Zakljuci();
  return true;
}

bool Gdb(Clen& c) {
  auto& s = c.s;
  if (s.zveza || c.R(6) || c.R(2) || c.R(5) || (s.povedkovne & 0x40)) return false;
  if (!c.Stikalo6()) return false;
  // The value, 1 to 9, goes into R(5), whose being set refuses a second GDB.
  const int vrsta = Vrednost("d4e8g6h9i3l1n5t2w7", c.L(1));
  if (!vrsta) return false;
  c.R(5) = static_cast<std::uint8_t>(vrsta);
  c.Stej();
  if (!c.Zdruzi() || !c.Vozel("(*PVD:(*GPO:", 1, "))")) return false;
  c.Zakljuci();
  return true;
}

bool Gse(Clen& c) {  // "se", "si"
  auto& s = c.s;
  if (s.zveza || !c.Stikalo6()) return false;
  // "e" may come twice (0x01 then 0x04) and a third is refused; "i" the same with 0x02 and 0x08;
  // "z" once, through 0x80.
  switch (c.L(1)) {
    case 'e':
      if (s.povratne & 0x01) {
        if (s.povratne & 0x04) return false;
        s.povratne |= 0x04;
      }
      s.povratne |= 0x01;
      break;
    case 'i':
      if (s.povratne & 0x02) {
        if (s.povratne & 0x08) return false;
        s.povratne |= 0x08;
      }
      s.povratne |= 0x02;
      break;
    case 'z':
      if (s.povratne & 0x80) return false;
      s.povratne |= 0x80;
      break;
    default:
      return false;
  }
  c.Red();
  c.Stej();
  if (!c.Zdruzi() || !c.Vozel("(*PVD:(-GSE:", 0, "))")) return false;
  c.Zakljuci();
  return true;
}

bool Gpt(Clen& c) {
  auto& s = c.s;
  if (s.zveza || s.vrstaPovedka == 0 || (s.povedkovne & 0x40) || (s.odprteVloge & 0x40)) return false;
  c.Stej();
  // Bit 0x40 refuses a second GPT, and GOS, GPO, GDE, GDB and GNL after it.
  s.povedkovne |= 0x40;
  if (!c.Stikalo6() || !c.Vozel("(*PVD:(-GPT:", 1, "))")) return false;
  c.Zakljuci();
  return true;
}

bool Gdx(Clen& c) {
  auto& s = c.s;
  const T_LNANALIZABESEDE* a = c.Prva();
  // Takes only the participle whose entry GOS or GVE recorded; clearing it below allows one.
  if (s.zveza || s.vrstaPovedka == 0 || s.deleznik == 0 || !a || s.deleznik != a->geslo) return false;
  c.Stej();
  if (!c.Stikalo6() || !c.Vozel("(*PVD:(*GPT:", 1, "))")) return false;
  c.Zakljuci();
  s.deleznik = 0;
  return true;
}

bool Gne(Clen& c) {  // negated auxiliary: "ni", "ne bo"
  if (!c.OdprtaAliA() || c.R(7) || (c.Stikalo(2) && c.R(4)) || (c.Stikalo(2) && c.Vloge()) || c.Zvezi3()) {
    return false;
  }
  if (!c.Stikalo6()) return false;
  c.Stej();
  c.R(7) = 1;
  if (!c.Vozel("(*PVD:(-GGL:", 0, "))")) return false;
  c.Zakljuci();
  return true;
}

bool Pdx(Clen& c) {  // a number object: "ob 5h", with the token's text
  auto& s = c.s;
  if (s.zveza) return false;
  ++c.R(8);
  c.Stej();
  // The token L3 names comes from pattern data: keep it to the unit's
  // words inside the sentence.
  const std::int32_t odmik = c.L(3) - 'a';
  if (odmik < 0 || odmik >= c.u.steviloBesed) return false;
  std::int32_t dolzina = 0;
  const char* t = c.p.BesediloZetona(c.u.zacetek + odmik, &dolzina);
  if (!t) dolzina = 0;  // an empty token is no text
  // Letter "a" drops the token's last character: "5h" is written as "5".
  if (c.L(4) == 'a' && dolzina > 0) --dolzina;
  // Opens "(-PDO<L1>:(-XLE<L2>:{"; the token text, an optional suffix and "}" follow, then the
  // leaf and "))".
  const char odpri[] = {'(', '-', 'P', 'D', 'O', c.L(1), ':', '(', '-', 'X', 'L', 'E', c.L(2), ':', '{', 0};
  if (!c.Locilo() || !c.Pripni(odpri) || (dolzina > 0 && !c.Pripni(t, static_cast<std::size_t>(dolzina)))) {
    return false;
  }
  // Letter "b" adds a comma and letters L(4), L(5) inside the braces.
  if (c.L(2) == 'b') {
    const char dodatek[] = {',', c.L(4), c.L(5), 0};
    if (!c.Pripni(dodatek)) return false;
  }
  if (!c.Pripni("}") || !c.List(0) || !c.Pripni("))")) return false;
  c.Zakljuci();
  return true;
}

bool Vez(Clen& c) {  // conjunction: "in", "ker", "da"
  auto& s = c.s;
  if ((s.zveza && s.zveza != 0x41) || (c.L(1) == 'z' && s.steviloClenov > 0) || c.Zvezi3()) return false;
  switch (c.L(2)) {
    case 'z':
      if (!c.Stikalo6()) return false;
      break;
    case 'o':
      s.veznaCrka = static_cast<std::uint8_t>(c.L(3));
      // The pair "d","a" also raises clause flag 0x80.
      if (c.L(3) == 'd' && c.L(4) == 'a') s.zastaviceStavka |= 0x80;
      break;
    case 'p':
      // Bit 0x800 allows one "p" conjunction per clause; the "vy" punctuation case refuses after
      // it.
      if (s.zastaviceStavka & 0x800) return false;
      s.zastaviceStavka |= 0x800;
      break;
    default:
      break;
  }
  if (!c.Locilo()) return false;
  // Conjunction letter "r" claims R(1) = 3; "q" becomes "r" without claiming it; both refuse when
  // R(1) is already set.
  if (s.veznaCrka == 'r') {
    if (c.R(1)) return false;
    c.R(1) = 3;
  } else if (s.veznaCrka == 'q') {
    if (c.R(1)) return false;
    s.veznaCrka = 'r';
  }
  const char odpri[] = {'(', '-', 'V', 'E', 'Z', c.L(2), c.L(3), c.L(4), ':', 0};
  // The comma, when needed, was written just above, so Vozel writes none.
  if (!c.Vozel(odpri, 2, ")", false)) return false;
  c.Zakljuci();
  return true;
}

bool Vpr(Clen& c) {  // interrogative or relative: "kdo", "kje"
  auto& s = c.s;
  // Only the first member of a clause, and only once.
  if (s.zveza || s.steviloClenov > 0 || s.vprasalnaCrka) return false;
  if (!c.Stikalo6()) return false;
  s.vprasalnaCrka = static_cast<std::uint8_t>(c.L(1));
  // Letter "o" writes a subject: third person, number and gender from T(0) and T(1), R(1) = 1, and
  // unlike the other rows no Zakljuci.
  if (c.L(1) == 'o') {
    if (c.R(1)) return false;
    c.Stej();
    s.vprasalnaCrka = 0;
    c.R(1) = 1;
    char ujemanje[LN_UJEMANJE] = {c.T(0), c.T(1), '-', 't', '-', '-', '-', '-', '-', '-', '-', '-'};
    if (!ZdruziOznaki(s.ujemanje, ujemanje) || !c.Locilo()) return false;
    // T(0) other than "m" gives "p"; otherwise T(1) "m" gives "m", "d" gives "d", anything else
    // "o".
    const char* odpri = c.T(0) != 'm' ? "(-OSB:(-VPRop:"
                        : c.T(1) == 'm' ? "(-OSB:(-VPRom:"
                        : c.T(1) == 'd' ? "(-OSB:(-VPRod:"
                                        : "(-OSB:(-VPRoo:";
    return c.Vozel(odpri, 1, "))", false);  // the subject group stays open
  }
  c.Stej();
  if (c.L(1) == 'p') {
    // The roles a relative pronoun holds, by its case letter.
    std::uint16_t bit = 0;
    // The role bits feed Vloge: case "d" sets 0x04, so a later GDE with switch 2 refuses, while
    // GOS skips that test because vprasalnaCrka is set.
    switch (c.T(2)) {
      case 't': bit = 0x48; break;
      case 'd': bit = 0x04; break;
      case 'r': bit = 0x02; break;
      case 'i': bit = 0x01; break;
      default: return false;
    }
    s.zastaviceStavka |= bit;
  }
  if (!c.Locilo()) return false;
  const char l1 = c.L(1);
  // Letters "v" and "a" get the "*" marker; for "p" the sixth letter is the case T(2), else L(2).
  const char odpri[] = {'(', (l1 == 'v' || l1 == 'a') ? '*' : '-', 'V', 'P', 'R', l1,
                        l1 == 'p' ? c.T(2) : c.L(2), ':', 0};
  if (!c.Vozel(odpri, 2, ")", false)) return false;
  c.Zakljuci();
  return true;
}

bool Med(Clen& c) {  // interjection: "oh"
  auto& s = c.s;
  if (s.zveza || s.steviloClenov > 0 || s.vprasalnaCrka) return false;
  if (!c.Stikalo6()) return false;
  c.Stej();
  c.Zakljuci();
  // OdprtaAliA and every row needing zveza 0 refuse after 0x80; the general LOC case accepts it.
  s.zveza = 0x80;
  return c.Vozel("(-MED:", 1, ")");
}

bool Loc(Clen& c) {  // punctuation inside a clause
  auto& s = c.s;
  if (c.L(1) == 'v' && c.L(2) == 'y') {
    // "vy" follows exactly one member that raised R(8), with no conjunction letter and no 0x800.
    if (s.zveza || s.steviloClenov != 1 || c.R(8) == 0 || s.veznaCrka || (s.zastaviceStavka & 0x800)) {
      return false;
    }
    c.Stej();
    s.korakiZveze = 0;
    return c.Vozel("(*LOCy:", 0, ")");
  }
  if (c.L(1) == 'v' && c.L(2) == 'z') {
    // "vz" only in source language 1, after form letter "z", before any verb letter.
    if (s.zveza || c.p.m_pZbirka->IzvorniJezik() != 1 || s.crkaOblike != 'z' || s.crkaGlagola) return false;
    s.korakiZveze = 0;
    return c.Vozel("(*LOCx:", 0, ")");
  }
  if ((s.zveza && s.zveza != 0x80) || (c.L(1) == 'z' && s.steviloClenov > 0)) return false;
  // Bit 0x04 makes later PRV and PRS refuse.
  if (c.L(1) == 'k') s.zveza |= 0x04;
  s.korakiZveze = 0;
  // "v" with "x" writes label letter "x"; any other pair writes L(1).
  const char odpri[] = {'(', '-', 'L', 'O', 'C', c.L(1) == 'v' && c.L(2) == 'x' ? 'x' : c.L(1), ':', 0};
  return c.Vozel(odpri, 0, ")");
}

// One row per unit class, with a Slovene example of what it takes (the
// unit in bars); "-" where the Slovene patterns give no unit of the class.
struct PraviloStavka {
  // Matched on its first three letters against the unit's label.
  const char* razred;
  bool (*pravilo)(Clen&);
  const char* primer;
};
// Searched in order and the first match decides; each class appears once.
constexpr PraviloStavka kPravilaStavka[] = {
    {"PRV", Prv, "hiša je |lepa|"},
    {"PRS", Prs, "-"},  // a predicative adverb
    {"CLK", Clk, "|pa| pojdi, |še| pridi"},
    {"GOS", Gos, "Janez |bere|"},
    {"GVE", Gve, "Janez |je| doma"},
    {"GPO", Gpo, "včeraj |sem| bral"},
    {"GDE", Gde, "včeraj sem |bral|"},
    {"GND", Gnd, "hočem |brati|, grem |spat|"},
    {"GNP", Gnp, "-"},
    {"GNL", Gnl, "-"},
    {"GPR", Gpr, "-"},
    {"GDB", Gdb, "včeraj je |bil| doma"},
    {"GSE", Gse, "umil |se| je"},
    {"GPT", Gpt, "-"},
    {"GDX", Gdx, "-"},
    {"GNE", Gne, "|ne| bere"},
    {"PDX", Pdx, "-"},  // a number object written as one token
    {"VEZ", Vez, "vem, |da| pride; hiša, |ki| stoji"},
    {"VPR", Vpr, "|kdo| pride, |kaj| vidiš"},
    {"MED", Med, "|oh|, kako lepo"},
    {"LOC", Loc, "pridem|.|"},
};

}  // namespace

// Returns 1 when the unit's row accepts it, 0 for bad arguments, an unknown class or a refusal.
std::int32_t LnAnaliza1::DodajStavcniClen(std::int32_t enota, T_STANJE_ANALIZE* stanje) {
  if (!stanje || !stanje->besedilo || !m_pEnote || enota < 0 || enota >= m_SteviloEnot ||
      enota >= LN_NAJVEC_ENOT) {
    return 0;
  }
  Clen c{*this, enota, m_pEnote[enota], *stanje};
  for (const PraviloStavka& p : kPravilaStavka) {
    if (std::memcmp(p.razred, c.u.razred, 3) == 0) return p.pravilo(c) ? 1 : 0;
  }
  return 0;
}
