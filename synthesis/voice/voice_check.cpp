/*
 * Checks a voice file image and prints a prosody model block as text. PreveriGlas first walks the
 * chunk headers itself and lists them. It then hands copies of the bytes to the engine's own
 * readers, PreberiModelProzodije for the model block and RLyrNaboriDifonov::Nalozi for the diphone
 * sets, so the findings match what the engine accepts. Every finding goes through Napaka or
 * Opozorilo, which append a line and raise the report's counters, and the last line totals them.
 * IzpisiModel reads each field at its model_prozodije offset and formats it on its own line.
 */
#include "synthesis/voice/voice_check.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "synthesis/model/synthesis_codes.h"
#include "synthesis/voice/model_check.h"
#include "synthesis/voice/prosody_model.h"

namespace {

namespace mp = model_prozodije;

void Dodaj(std::string& s, const char* oblika, ...) __attribute__((format(printf, 2, 3)));
// Formats through a 512-byte buffer, so any single call's output is cut to 511 characters before
// it is appended.
void Dodaj(std::string& s, const char* oblika, ...) {
  char b[512];
  va_list a;
  va_start(a, oblika);
  std::vsnprintf(b, sizeof b, oblika, a);
  va_end(a);
  s += b;
}

// The tag's bytes are taken low byte first, in file order, and each non-printable byte is shown as
// '?'. Only a zero in the fourth byte ends the name, so a three-letter tag prints as three
// characters.
std::string Ime(std::uint32_t oznaka) {
  std::string s;
  for (int i = 0; i < 4; ++i) {
    const char c = static_cast<char>(oznaka >> (8 * i));
    if (c == 0 && i == 3) break;
    s += (c >= 0x20 && c < 0x7F) ? c : '?';
  }
  return s;
}

// Prints the numeric code with its written form in parentheses, which stays empty when ZapisFonema
// gives null.
std::string Fonem(T_LYRFONEM f) {
  const char* z = ZapisFonema(f);
  char b[32];
  std::snprintf(b, sizeof b, "%u(%s)", f, z ? z : "");
  return b;
}

// Each finding adds exactly one line and one count, so the totals at the end agree with the text.
void Napaka(T_LYRPOROCILOGLASU& p, const std::string& s) {
  p.Besedilo += "error: " + s + "\n";
  ++p.Napak;
}
void Opozorilo(T_LYRPOROCILOGLASU& p, const std::string& s) {
  p.Besedilo += "warning: " + s + "\n";
  ++p.Opozoril;
}

// Both arguments are passed as doubles, so the format's conversions must be %g-style; a format
// with one conversion ignores the second value.
std::string Oblikuj(const char* oblika, double a = 0, double b = 0) {
  char s[256];
  std::snprintf(s, sizeof s, oblika, a, b);
  return s;
}

std::string Kod(T_REZULTAT r) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%08X", static_cast<unsigned>(r));
  return b;
}

}  // namespace

T_LYRPOROCILOGLASU PreveriGlas(const std::vector<BYTE>& datoteka) {
  T_LYRPOROCILOGLASU p;
  std::string& s = p.Besedilo;
  // The chunks as they stand.
  std::uint32_t frekvenca = LYR_PRIVZETA_FREKVENCA;
  // These are the defaults the loader assumes until an NDI chunk sets them.
  unsigned bitov = 16, kanalov = 1;
  int pro = 0, dif = 0;
  std::size_t i = 0;
  while (i < datoteka.size()) {
    // A tag and a length take 8 bytes, so a shorter tail cannot start a chunk.
    if (datoteka.size() - i < 8) {
      Napaka(p, Oblikuj("%g bytes at the end are no whole chunk header", double(datoteka.size() - i)));
      break;
    }
    std::uint32_t oznaka, dolzina;
    std::memcpy(&oznaka, &datoteka[i], 4);
    std::memcpy(&dolzina, &datoteka[i + 4], 4);
    Dodaj(s, "chunk %-4s at %zu, %u bytes", Ime(oznaka).c_str(), i, dolzina);
    // Cannot underflow, because the check above left at least 8 bytes from i.
    const std::size_t ostane = datoteka.size() - i - 8;
    if (oznaka == LYR_KOS_NDI) {
      // The preset bytes stand in for any the chunk does not supply, so a short NDI keeps 16 bits
      // and 1 channel. The copy is bounded by the declared length, 6 and the bytes left.
      BYTE b[6] = {0x80, 0x3E, 0, 0, 16, 1};
      std::memcpy(b, &datoteka[i + 8], std::min<std::size_t>({dolzina, 6, ostane}));
      std::memcpy(&frekvenca, b, 4);
      bitov = b[4];
      kanalov = b[5];
      Dodaj(s, ": %u Hz, %u bits, %u channels", frekvenca, bitov, kanalov);
    } else if (oznaka == LYR_KOS_DIF) {
      ++dif;
      // This is the same condition under which Nalozi skips a DIF chunk.
      if (bitov != 16 || kanalov != 1) s += ": skipped, not 16-bit mono";
      else if (frekvenca == 0) s += ": skipped, rate 0";
    } else if (oznaka == LYR_KOS_PRO) {
      // Only the first PRO chunk is read, because PreberiModelProzodije returns at the first one
      // it meets.
      if (++pro > 1) s += ": not read, only the first counts";
    } else if (oznaka == LYR_KOS_SRC) {
      // The builder's notes: the pairs it made from other recorded pairs.
      const std::size_t n = std::min<std::size_t>(dolzina, ostane);
      const std::string opombe(reinterpret_cast<const char*>(&datoteka[i + 8]), n);
      Dodaj(s, ": %zu pairs built from others (skipped by the engine)",
            static_cast<std::size_t>(std::count(opombe.begin(), opombe.end(), '\n')));
      for (std::size_t z = 0; z < opombe.size();) {
        std::size_t k = opombe.find('\n', z);
        if (k == std::string::npos) k = opombe.size();
        s += "\n  built " + opombe.substr(z, k - z);
        z = k + 1;
      }
    } else {
      s += ": unknown, skipped";
    }
    s += "\n";
    // Tested after the chunk's line is written, so an overrunning chunk is still listed. The walk
    // stops because the next header would lie outside the image.
    if (dolzina > ostane) {
      Napaka(p, Oblikuj("the chunk at %g runs %g bytes past the end of the file", double(i),
                        double(dolzina - ostane)));
      break;
    }
    if (oznaka == LYR_KOS_NDI && dolzina < 6) Opozorilo(p, "short NDI chunk: defaults used");
    if (oznaka == LYR_KOS_NDI && frekvenca == 0) Napaka(p, "NDI with a sample rate of 0");
    if (oznaka == LYR_KOS_PRO && pro == 1 && dolzina < LYR_VELIKOST_MODELA)
      Opozorilo(p, Oblikuj("PRO chunk of %g bytes: the rest of the model block stays zero", dolzina));
    i += 8 + std::size_t{dolzina};
  }

  // The model block as the prosody stage loads it.
  {
    // Each loader gets its own copy attached to a fresh RPomDatoteka, so both start reading at
    // offset 0.
    std::vector<BYTE> kopija = datoteka;
    RPomDatoteka dat;
    dat.Pripni(kopija.data(), kopija.size());
    BYTE model[LYR_VELIKOST_MODELA] = {};
    // A missing PRO chunk comes back as LYR_NI_GLASOVNIH_PODATKOV. Only a readable block is
    // checked, and its error count is added here while its warnings go straight into the report.
    const T_REZULTAT r = PreberiModelProzodije(dat, model);
    if (r == LYR_NI_GLASOVNIH_PODATKOV)
      Napaka(p, "no PRO chunk: the prosody stage cannot open");
    else if (JeNapaka(r))
      Napaka(p, "the model block cannot be read (" + Kod(r) + ")");
    else
      p.Napak += PreveriModelProzodije(model, true, &p.Besedilo, &p.Opozoril);
  }

  // The sets as the generator loads them.
  std::vector<BYTE> kopija = datoteka;
  RPomDatoteka dat;
  dat.Pripni(kopija.data(), kopija.size());
  RLyrNaboriDifonov nabori;
  // Nalozi also returns LYR_NI_GLASOVNIH_PODATKOV when every set was refused, and the refused sets
  // are still reported one by one below.
  const T_REZULTAT r = nabori.Nalozi(dat);
  if (r == LYR_NI_GLASOVNIH_PODATKOV)
    Napaka(p, "no usable diphone set (16-bit mono): the generator cannot open");
  else if (JeNapaka(r))
    Napaka(p, "reading the diphone sets failed (" + Kod(r) + ")");
  for (const T_ZAVRNJENNABOR& z : nabori.Zavrnjeni()) {
    char b[256];
    std::snprintf(b, sizeof b,
                  "the set at %llu Hz is refused by the engine: of its %llu diphones %llu are not read "
                  "whole and %llu have a code not below 60 (the file is damaged)",
                  static_cast<unsigned long long>(z.Frekvenca), static_cast<unsigned long long>(z.Napovedanih),
                  static_cast<unsigned long long>(z.Neprebranih), static_cast<unsigned long long>(z.Zavrzenih));
    Napaka(p, b);
  }
  int stevilka = 0;
  for (const T_NABORDIFONOV& n : nabori.Nabori()) {
    ++stevilka;
    Dodaj(s, "set %d: %llu Hz, %llu diphones\n", stevilka,
          static_cast<unsigned long long>(n.Frekvenca),
          static_cast<unsigned long long>(n.Difoni.Stevilo()));
    // Najdi returns the first set with a given rate, so a later set at the same rate can never be
    // chosen.
    if (nabori.Najdi(n.Frekvenca) != &n)
      Opozorilo(p, Oblikuj("set %g: an earlier set has the same rate, this one is never used", stevilka));
    if (n.Zavrzenih)
      Napaka(p, Oblikuj("set %g: %g diphones with a code not below 60 (or left unread) dropped",
                        stevilka, double(n.Zavrzenih)));
    if (n.NeveljavnihOznak)
      Napaka(p, Oblikuj("set %g: %g halves with pitch marks not ascending inside their samples "
                        "(synthesised unvoiced)",
                        stevilka, double(n.NeveljavnihOznak)));
    std::uint64_t brezVzorcev = 0, slabaPerioda = 0;
    for (std::uint64_t k = 0; k < n.Difoni.Stevilo(); ++k) {
      // Both halves of each diphone are checked. The period counts only for halves that have
      // marks, meaning voiced ones, whose period must be finite and positive.
      for (const auto* h : {&n.Difoni[k].Prva, &n.Difoni[k].Druga}) {
        if (h->Vzorci.Stevilo() == 0) ++brezVzorcev;
        if (h->Tocke.Stevilo() && (!std::isfinite(h->Perioda) || h->Perioda <= 0)) ++slabaPerioda;
      }
    }
    if (brezVzorcev)
      Opozorilo(p, Oblikuj("set %g: %g halves without samples (silence)", stevilka, double(brezVzorcev)));
    if (slabaPerioda)
      Napaka(p, Oblikuj("set %g: %g voiced halves with a pitch period that is not above 0", stevilka,
                        double(slabaPerioda)));
    // Coverage after substitution; the pairs of phonemes that substitute for
    // nobody are what a voice builder must record.
    int manjka = 0;
    std::string osnovni;
    int osnovnih = 0;
    // Code 0 is left out, so the 59 x 59 pairs are codes 1 to LYR_STEVILO_FONEMOV - 1, looked up
    // in the index after ZgradiKazalo's substitution.
    for (T_LYRFONEM a = 1; a < LYR_STEVILO_FONEMOV; ++a) {
      for (T_LYRFONEM b = 1; b < LYR_STEVILO_FONEMOV; ++b) {
        if (n.Kazalo[a][b] != LYR_NI_DIFONA_V_KAZALU) continue;
        ++manjka;
        // A pair is listed only when neither phoneme has a substitute. For example, a missing 2-x
        // pair is not listed because 2 falls back to 1, but a missing 1-4 pair is.
        if (NadomestniFonem(a) == a && NadomestniFonem(b) == b) {
          // At most 200 pairs are written, but osnovnih keeps counting, so the trailing " ..."
          // marks that more pairs are missing.
          if (osnovnih++ < 200) osnovni += " " + Fonem(a) + "-" + Fonem(b);
        }
      }
    }
    if (manjka) {
      Napaka(p, Oblikuj("set %g: %g of the 59 x 59 pairs missing after substitution", stevilka, manjka));
      Dodaj(s, "set %d: %d missing base pairs:%s%s\n", stevilka, osnovnih, osnovni.c_str(),
            osnovnih > 200 ? " ..." : "");
    } else {
      Dodaj(s, "set %d: all 59 x 59 pairs covered\n", stevilka);
    }
  }
  (void)dif;
  Dodaj(s, "%d errors, %d warnings\n", p.Napak, p.Opozoril);
  return p;
}

// Floats are widened to double for %g. A row is printed for every code, code 0 included.
std::string IzpisiModel(const BYTE (&m)[LYR_VELIKOST_MODELA]) {
  std::string s;
  auto f = [&](std::size_t o) { return static_cast<double>(mp::Beri<float>(m, o)); };
  Dodaj(s, "rate scale                %g\n", f(mp::kHitrost));
  s += "phoneme    min    d0      d1      d2      d3      p0      p1      p2      p3\n";
  for (std::size_t h = 0; h < LYR_STEVILO_FONEMOV; ++h) {
    // Each phoneme record holds a uint32 minimum, then four duration floats and four pitch floats
    // at 4-byte steps from their offsets.
    const std::size_t z = mp::Zapis(h);
    Dodaj(s, "%-9s %4u", Fonem(static_cast<T_LYRFONEM>(h)).c_str(),
          mp::Beri<std::uint32_t>(m, z + mp::kZapisMinimum));
    for (int k = 0; k < 4; ++k) Dodaj(s, " %7.2f", f(z + mp::kZapisTrajanja + 4 * k));
    for (int k = 0; k < 4; ++k) Dodaj(s, " %7.2f", f(z + mp::kZapisVisine + 4 * k));
    s += "\n";
  }
  Dodaj(s, "reference word duration   %g ms\n", f(mp::kReferencnoTrajanje));
  Dodaj(s, "compression exponent      %g\n", f(mp::kEksponent));
  Dodaj(s, "compression weight        %g\n", f(mp::kUtez));
  Dodaj(s, "duration mode             %u\n", m[mp::kNacinTrajanj]);
  s += "accent offsets (Hz)      ";
  // The eleven accent offsets are signed 32-bit values stored 4 bytes apart.
  for (int k = 0; k < 11; ++k) Dodaj(s, " %d", mp::Beri<std::int32_t>(m, mp::kNaglasi + 4 * k));
  s += "\n";
  Dodaj(s, "accent mode               %u\n", m[mp::kNacinNaglasa]);
  Dodaj(s, "duration factors          non-vowels %g, vowels %g\n", f(mp::kFaktorNezvocnikov),
        f(mp::kFaktorSamoglasnikov));
  Dodaj(s, "pause scales              faster %g, slower %g\n", f(mp::kPremoriHitreje),
        f(mp::kPremoriPocasneje));
  Dodaj(s, "final lengthening         %g\n", f(mp::kKoncnoDaljsanje));
  Dodaj(s, "minimum-duration factors  vowels %g, non-vowels %g\n", f(mp::kMinimumSamoglasnikov),
        f(mp::kMinimumNezvocnikov));
  s += "pauses by punctuation class (ms):";
  for (std::size_t c = 0; c < mp::kStevRazredovLocil; ++c) {
    // A new line, headed by the class index, starts every 8 classes, so 8 to 15 share the second
    // line.
    if (c % 8 == 0) Dodaj(s, "\n  %2zu:", c);
    Dodaj(s, " %g", f(mp::kPremori + 4 * c));
  }
  s += "\n";
  Dodaj(s, "pitch step limits         %g %g %g %g\n", f(mp::kMejeTona), f(mp::kMejeTona + 4),
        f(mp::kMejeTona + 8), f(mp::kMejeTona + 12));
  static const char* const kPolozaji[] = {"initial", "inside", "final"};
  for (int i = 0; i < 3; ++i) {
    // Three 12-byte records, for initial, inside and final position, each holding three floats.
    const std::size_t o = mp::kPolozajniToni + 12 * i;
    Dodaj(s, "position pitches %-8s x %g, y %g, z %g\n", kPolozaji[i], f(o), f(o + 4), f(o + 8));
  }
  Dodaj(s, "final stressed nucleus    %+d Hz\n", mp::Beri<std::int32_t>(m, mp::kKoncniNaglas));
  Dodaj(s, "intonation select         %u\n", m[mp::kIntonacija]);
  for (std::size_t a = 0; a < mp::kStevKontur; ++a) {
    // Each contour is 24 bytes long and holds six floats.
    const std::size_t o = mp::kKonture + 24 * a;
    Dodaj(s, "contour %zu                 %g %g %g %g %g %g\n", a, f(o), f(o + 4), f(o + 8),
          f(o + 12), f(o + 16), f(o + 20));
  }
  Dodaj(s, "lowest recorded pitch     %g Hz\n", f(mp::kNajnizjiTon));
  return s;
}
