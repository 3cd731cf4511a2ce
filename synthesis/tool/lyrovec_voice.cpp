// lyrovec-voice: looks into voice data files.
//
//   lyrovec-voice check FILE        chunks, sets, coverage, marks, model block
//   lyrovec-voice dump-model FILE   the prosody model block's fields
//   lyrovec-voice write-sample FILE a small voice of flat test signal
//   lyrovec-voice write-synthetic FILE [RATE...]  the synthetic test voice
//   lyrovec-voice write-seeds DIR   the voice-file fuzzer's seed corpus
//
// check exits with 1 when it found errors, 0 otherwise; check and dump-model
// exit with 2 when the file cannot be read (it is read only when it is a
// regular file, as the engine reads a voice).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/file.h"
#include "platform/file_problem.h"
#include "platform/utf8.h"
#include "synthesis/model/synthesis_codes.h"
#include "synthesis/voice/prosody_model.h"
#include "synthesis/voice/voice_check.h"
#include "synthesis/voice/voice_data.h"
#include "synthesis/voice/voice_writer.h"

int ZapisiSinteticniGlas(const char* ime, int argc, char** argv);  // cmd_write_synthetic.cpp

namespace {

void Navodila(std::FILE* kam) {
  std::fputs(
      "usage: lyrovec-voice check FILE\n"
      "       lyrovec-voice dump-model FILE\n"
      "       lyrovec-voice write-sample FILE [RATE...]\n"
      "       lyrovec-voice write-synthetic FILE [RATE...]\n"
      "       lyrovec-voice write-seeds DIR\n"
      "\n"
      "  check         lists the chunks and the diphone sets, checks the coverage of\n"
      "                all 59 x 59 phoneme pairs after substitution (listing the\n"
      "                missing pairs of phonemes that substitute for nobody), the\n"
      "                pitch marks and periods and the model block; exit 1 on errors\n"
      "  dump-model    the fields of the prosody model block (first PRO chunk)\n"
      "  write-sample  a voice of flat test signal with every pair at each rate\n"
      "                (default 16000) and a plausible model block\n"
      "  write-synthetic  the synthetic voice: formant-filtered pulses, noise and\n"
      "                bursts for all pairs of base phonemes at each rate (default 16000)\n"
      "  write-seeds   small files, well-formed and damaged, for the voice-file fuzzer\n",
      kam);
}

// The whole of a voice data file, opened as the engine opens one: only a
// regular file (a pipe would wait for a writer, /dev/urandom never end).
// False with the reason in words, after the file's name.
bool Preberi(const char* ime, std::vector<BYTE>* v, std::string* razlog) {
  RMedFizDatoteka datoteka;
  T_REZULTAT r = OdpriGlasovnoDatoteko(datoteka, plat::Utf16FromUtf8(ime).c_str(), DAT_BERI_ZAPOREDNO);
  if (JeNapaka(r)) {
    *razlog = plat::DataFileProblem(ime);
    if (razlog->empty() || *razlog == "is empty") *razlog = "cannot be opened";
    char koda[16];
    std::snprintf(koda, sizeof koda, " (0x%08X)", static_cast<unsigned>(r));
    *razlog += koda;
    return false;
  }
  BYTE kos[65536];
  for (;;) {
    const std::uint64_t n = datoteka.Beri(kos, sizeof kos);
    r = datoteka.Stanje();
    if (JeNapaka(r) && r != NAP_KONEC_PODATKOV) {
      char koda[48];
      std::snprintf(koda, sizeof koda, "cannot be read: a read failed (0x%08X)", static_cast<unsigned>(r));
      *razlog = koda;
      datoteka.Zapri();
      return false;
    }
    v->insert(v->end(), kos, kos + n);
    if (n < sizeof kos) break;
  }
  datoteka.Zapri();
  return true;
}

void NastaviF(BYTE* m, std::size_t o, float v) { std::memcpy(m + o, &v, 4); }

int ZapisiVzorec(const char* ime, int argc, char** argv) {
  BYTE model[LYR_VELIKOST_MODELA] = {};
  VzorcniModelProzodije(model);

  RLyrPisecGlasa p;
  p.DodajModel(model);
  std::vector<std::uint32_t> frekvence;
  for (int i = 0; i < argc; ++i) frekvence.push_back(static_cast<std::uint32_t>(std::strtoul(argv[i], nullptr, 10)));
  if (frekvence.empty()) frekvence.push_back(16000);
  for (std::uint32_t f : frekvence) {
    std::vector<T_LYRPISANDIFON> difoni;
    for (std::uint8_t a = 1; a < LYR_STEVILO_FONEMOV; ++a)
      for (std::uint8_t b = 1; b < LYR_STEVILO_FONEMOV; ++b)
        if (NadomestniFonem(a) == a && NadomestniFonem(b) == b)
          difoni.push_back(PreprostDifon(a, b, f / 100, f / 120, static_cast<std::int16_t>(a * 100)));
    p.DodajFormat(f);
    p.DodajNabor(difoni);
  }
  const T_REZULTAT r = p.Zapisi(plat::Utf16FromUtf8(ime).c_str());
  if (JeNapaka(r)) {
    std::fprintf(stderr, "lyrovec-voice: cannot write %s (0x%08X)\n", ime, static_cast<unsigned>(r));
    return 2;
  }
  return 0;
}

int ZapisiSeme(const std::string& mapa) {
  struct Seme {
    const char* ime;
    RLyrPisecGlasa p;
  };
  std::vector<Seme> semena(8);
  BYTE model[LYR_VELIKOST_MODELA] = {};
  NastaviF(model, model_prozodije::kHitrost, 1.0f);
  // Two rates with the model between.
  semena[0].ime = "two_rates";
  semena[0].p.DodajFormat(22050);
  semena[0].p.DodajNabor({PreprostDifon(1, 4), PreprostDifon(59, 1), PreprostDifon(1, 59)});
  semena[0].p.DodajModel(model, 16);
  semena[0].p.DodajFormat(16000);
  semena[0].p.DodajNabor({PreprostDifon(1, 0)});
  // Skipped formats, a short "NDI", an unknown chunk.
  semena[1].ime = "formats";
  semena[1].p.DodajFormat(16000, 8, 1);
  semena[1].p.DodajNabor({PreprostDifon(1, 2)});
  semena[1].p.DodajFormat(16000, 16, 2);
  semena[1].p.DodajNabor({PreprostDifon(1, 2)});
  semena[1].p.DodajFormat(11025, 16, 1, 4);
  semena[1].p.DodajKos(0x00585858, "xyz", 3);
  semena[1].p.DodajNabor({PreprostDifon(3, 5, 12, 3)});
  // Damaged halves: marks out of order and outside, a code beyond 59.
  {
    T_LYRPISANDIFON a = PreprostDifon(2, 3), b = PreprostDifon(70, 3);
    a.Prva.Tocke = {5, 2};
    a.Druga.Tocke = {1, 9};
    semena[2].ime = "bad_halves";
    semena[2].p.DodajNabor({a, b});
  }
  // A model block only, whole and short.
  semena[3].ime = "model";
  semena[3].p.DodajModel(model);
  semena[4].ime = "model_short";
  semena[4].p.DodajModel(model, 100);
  semena[4].p.DodajModel(model);
  // A set with a duplicate pair and a pause.
  semena[5].ime = "duplicates";
  semena[5].p.DodajNabor({PreprostDifon(59, 59, 4, 0), PreprostDifon(1, 2), PreprostDifon(1, 2, 6, 2)});
  // Empty chunks.
  semena[6].ime = "empty";
  semena[6].p.DodajKos(LYR_KOS_NDI, nullptr, 0);
  semena[6].p.DodajKos(LYR_KOS_DIF, nullptr, 0);
  semena[6].p.DodajKos(LYR_KOS_PRO, nullptr, 0);
  // Every phoneme that substitutes for nobody, once.
  semena[7].ime = "row";
  {
    std::vector<T_LYRPISANDIFON> v;
    for (std::uint8_t b = 0; b < LYR_STEVILO_FONEMOV; ++b)
      if (NadomestniFonem(b) == b) v.push_back(PreprostDifon(1, b, 2, 0));
    semena[7].p.DodajNabor(v);
  }
  for (const Seme& s : semena) {
    const std::string ime = mapa + "/" + s.ime;
    if (JeNapaka(s.p.Zapisi(plat::Utf16FromUtf8(ime).c_str()))) {
      std::fprintf(stderr, "lyrovec-voice: cannot write %s\n", ime.c_str());
      return 2;
    }
  }
  return 0;
}

int Izvedi(int argc, char** argv) {
  if (argc < 3) {
    Navodila(argc == 2 && (!std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "--help")) ? stdout
                                                                                         : stderr);
    return argc == 2 ? 0 : 2;
  }
  const std::string ukaz = argv[1];
  if (ukaz == "write-sample") return ZapisiVzorec(argv[2], argc - 3, argv + 3);
  if (ukaz == "write-seeds") return ZapisiSeme(argv[2]);
  if (ukaz == "write-synthetic") return ZapisiSinteticniGlas(argv[2], argc - 3, argv + 3);
  if (ukaz != "check" && ukaz != "dump-model") {
    Navodila(stderr);
    return 2;
  }
  std::vector<BYTE> v;
  std::string razlog;
  if (!Preberi(argv[2], &v, &razlog)) {
    std::fprintf(stderr, "lyrovec-voice: %s %s\n", argv[2], razlog.c_str());
    return 2;
  }
  if (ukaz == "check") {
    const T_LYRPOROCILOGLASU p = PreveriGlas(v);
    std::fputs(p.Besedilo.c_str(), stdout);
    return p.Napak ? 1 : 0;
  }
  RPomDatoteka dat;
  dat.Pripni(v.data(), v.size());
  BYTE model[LYR_VELIKOST_MODELA] = {};
  const T_REZULTAT r = PreberiModelProzodije(dat, model);
  if (JeNapaka(r)) {
    std::fprintf(stderr, "lyrovec-voice: %s\n",
                 r == LYR_NI_GLASOVNIH_PODATKOV ? "no PRO chunk" : "the model block cannot be read");
    return 1;
  }
  std::fputs(IzpisiModel(model).c_str(), stdout);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int koda = Izvedi(argc, argv);
  // A report that did not reach the standard output (a full disk,
  // /dev/full, a closed pipe) is a failure. (errno keeps the reason of a
  // write that failed before.)
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "lyrovec-voice: cannot write the standard output: %s\n",
                 std::strerror(errno ? errno : EIO));
    return 2;
  }
  return koda;
}
