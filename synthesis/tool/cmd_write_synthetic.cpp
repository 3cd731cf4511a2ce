// lyrovec-voice write-synthetic FILE [RATE...]: writes the synthetic test
// voice, one diphone set per rate (16000 by default).
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/utf8.h"
#include "synthesis/voice/synthetic_voice.h"

// Each argument must be a complete decimal number from 1000 to 192000. An empty string or trailing
// characters are rejected with exit code 2. With no arguments the list passed on is empty.
int ZapisiSinteticniGlas(const char* ime, int argc, char** argv) {
  std::vector<std::uint32_t> frekvence;
  for (int i = 0; i < argc; ++i) {
    char* konec = nullptr;
    const unsigned long f = std::strtoul(argv[i], &konec, 10);
    if (!*argv[i] || *konec || f < 1000 || f > 192000) {
      std::fprintf(stderr, "lyrovec-voice: %s is no sample rate (1000 to 192000 Hz)\n", argv[i]);
      return 2;
    }
    frekvence.push_back(static_cast<std::uint32_t>(f));
  }
  RLyrPisecGlasa pisec;
  SinteticniGlas(pisec, frekvence);
  // Writing the assembled voice to the named file; a failure also exits with 2.
  const T_REZULTAT r = pisec.Zapisi(plat::Utf16FromUtf8(ime).c_str());
  if (JeNapaka(r)) {
    std::fprintf(stderr, "lyrovec-voice: cannot write %s (0x%08X)\n", ime, static_cast<unsigned>(r));
    return 2;
  }
  return 0;
}
