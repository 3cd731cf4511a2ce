// The voice data file: a sequence of chunks "PRO" (the prosody model
// block), "NDI" (the format of the diphone sets that follow) and "DIF" (one
// diphone set), and what the engine holds of it in memory: the model block
// and the diphone sets, each with its 60 x 60 index.
//
// The system only reads these files; synthesis/voice/voice_writer.h writes
// them for tests and tools. Every count, code and pitch mark comes from the
// file and is checked before it is used (docs/synthesis.md, "Voice data
// file").
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <mutex>
#include <vector>

#include "base/block.h"
#include "base/containers.h"
#include "base/file.h"
#include "base/rstring.h"
#include "synthesis/model/elements.h"
#include "synthesis/model/phonemes.h"

// Chunk tags: three letters and a NUL, read as one little-endian u32.
inline constexpr std::uint32_t LYR_KOS_PRO = 0x004F5250;
inline constexpr std::uint32_t LYR_KOS_NDI = 0x0049444E;
inline constexpr std::uint32_t LYR_KOS_DIF = 0x00464944;
// The voice builder's notes (text: the pairs it built from others); the
// engine skips it like any chunk it does not want.
inline constexpr std::uint32_t LYR_KOS_SRC = 0x00435253;

// Size of the prosody model block.
inline constexpr std::size_t LYR_VELIKOST_MODELA = 3912;

// Format of the sets before the file's first "NDI".
inline constexpr std::uint32_t LYR_PRIVZETA_FREKVENCA = 16000;

// Smallest sizes in the file, which bound the counts read from it.
inline constexpr std::uint64_t LYR_NAJMANJSA_POLOVICA = 1 + 4 + 4 + 4;
inline constexpr std::uint64_t LYR_NAJMANJSI_DIFON = 2 * LYR_NAJMANJSA_POLOVICA;

// Index entry of a pair without a diphone.
inline constexpr std::uint64_t LYR_NI_DIFONA_V_KAZALU = UINT64_MAX;

// A stretch of a set's block (T_NABORDIFONOV::Blok): the marks or the
// samples of one half, read only.
template <class T>
class RPogledTabele {
 public:
  RPogledTabele() = default;
  RPogledTabele(const T* podatki, std::uint64_t stevilo) : m_Podatki(podatki), m_Stevilo(stevilo) {}

  const T* Podatki() const { return m_Podatki; }
  std::uint64_t Stevilo() const { return m_Stevilo; }
  const T& operator[](std::uint64_t i) const { return m_Podatki[i]; }

 private:
  const T* m_Podatki = nullptr;
  std::uint64_t m_Stevilo = 0;
};

// A unit cut from two halves.
template <class T>
struct T_LYRSIGDIFONP {
  std::int32_t Fonem = 128;     // none until read
  float Perioda = 0.0f;         // pitch period, samples
  RDinTabela<std::uint64_t> Tocke;  // pitch marks: ascending, below Vzorci.Stevilo()
  RDinTabela<T> Vzorci;
};

// One half of a diphone as loaded: its marks and samples live in its set's
// block.
struct T_LYRPOLOVICA {
  std::int32_t Fonem = 128;     // none until read
  float Perioda = 0.0f;         // pitch period, samples
  RPogledTabele<std::uint64_t> Tocke;  // pitch marks: ascending, below Vzorci.Stevilo()
  RPogledTabele<T_LYRVZOREC16M> Vzorci;
};

// The memory of all halves of a set, in one block of the private heap:
// a voice has thousands of halves, and a block for each cost more than
// reading them.
class RBlokNabora {
 public:
  RBlokNabora() = default;
  RBlokNabora(const RBlokNabora&) = delete;
  RBlokNabora& operator=(const RBlokNabora&) = delete;
  ~RBlokNabora() { SprostiBlok(m_Podatki); }

  // A block of n bytes (its contents undefined), aligned for 8-byte
  // values, in place of the one held. False when the heap refuses (the
  // old block is then kept).
  bool Ustvari(std::uint64_t n);

  BYTE* Podatki() { return m_Podatki; }
  std::uint64_t Velikost() const { return m_Velikost; }

 private:
  BYTE* m_Podatki = nullptr;
  std::uint64_t m_Velikost = 0;
};

// The diphone of the pair (a, b): the end of a sound a, then the beginning
// of a sound b.
struct T_LYRDIFON {
  T_LYRPOLOVICA Prva;
  T_LYRPOLOVICA Druga;
};

// One diphone set: 16-bit mono diphones at one sample rate.
struct T_NABORDIFONOV {
  std::uint64_t Frekvenca = 0;
  RBlokNabora Blok;  // the halves' marks and samples
  RTabela<T_LYRDIFON> Difoni;  // in file order
  // [first phoneme][second phoneme]: the number of a diphone of Difoni, or
  // LYR_NI_DIFONA_V_KAZALU. Substitutes are folded in when the set loads.
  std::uint64_t Kazalo[LYR_STEVILO_FONEMOV][LYR_STEVILO_FONEMOV];
  // Diphones left out of the index because a code is not below 60 (also
  // those a short chunk left unread).
  std::uint64_t Zavrzenih = 0;
  // The count the chunk gives, and how many of them were read whole.
  std::uint64_t Napovedanih = 0;
  std::uint64_t Prebranih = 0;
  // Halves whose pitch marks were not ascending inside their samples: their
  // marks were dropped, so they are synthesised as unvoiced.
  std::uint64_t NeveljavnihOznak = 0;

  // The diphone of a pair, or null. The codes need not be below 60.
  const T_LYRDIFON* Difon(T_LYRFONEM a, T_LYRFONEM b) const;
};

// The substitute of a phoneme where its own diphones are missing; every
// code without one maps to itself.
T_LYRFONEM NadomestniFonem(T_LYRFONEM f);

// Builds the set's index from its diphones and fills the gaps with the
// substitutes. Always 0.
T_REZULTAT ZgradiKazalo(T_NABORDIFONOV& nabor);

// A set that a load refused: its chunk's diphones were not all read whole
// with codes below 60, as the file's damage leaves them (bytes overwritten
// in a count or a code); its index would lack pairs the voice has.
struct T_ZAVRNJENNABOR {
  std::uint64_t Frekvenca = 0;
  std::uint64_t Napovedanih = 0;  // the chunk's count
  std::uint64_t Neprebranih = 0;  // not read whole
  std::uint64_t Zavrzenih = 0;    // read, with a code not below 60
};

// Opens a voice data file for reading. Only a regular file is one: a pipe
// would hold the load until something writes into it, and a device
// (/dev/urandom) has no end; either is NAP_NI_PODPRTO.
T_REZULTAT OdpriGlasovnoDatoteko(RMedFizDatoteka& datoteka, const char16_t* pot, DWORD zastavice);

// Reads the model block from the first "PRO" chunk of a file positioned at
// its start: at most LYR_VELIKOST_MODELA bytes into `model` (a shorter
// chunk fills its beginning and leaves the rest). 0; LYR_NI_GLASOVNIH_PODATKOV
// when the file has no "PRO" (the block is zeroed); the file's error (the
// block zeroed when it came inside the chunk, else kept).
T_REZULTAT PreberiModelProzodije(RDatoteka& datoteka, BYTE (&model)[LYR_VELIKOST_MODELA]);

// The diphone sets of a voice. The list changes only in Nalozi and Pocisti;
// these and IzberiFrekvenco take the list's lock, so the output-rate
// question may come from another thread than a reload. A set found with
// Najdi is used under the engine lock, which a reload also holds.
class RLyrNaboriDifonov {
 public:
  // Reads every 16-bit mono set of a file positioned at its start and
  // appends it. A set whose diphones were not all read whole with codes
  // below 60 is refused (Zavrnjeni). 0 when the list then holds a set;
  // LYR_NI_GLASOVNIH_PODATKOV when it holds none; the file's error when a
  // read inside a set failed, LYR_NAPAKA_POMNILNIK when its memory could
  // not be had (the set is dropped, the sets read before it stay).
  T_REZULTAT Nalozi(RDatoteka& datoteka);
  // Opens the file by name for shared sequential reading, loads, closes.
  // The open's error when it cannot be opened.
  T_REZULTAT NaloziDatoteko(const char16_t* pot, DWORD zastavice = DAT_BERI_NEDEDNO);
  void Pocisti();

  // The output rate for a wanted one: the wanted rate when a set has it,
  // else the rate of the set whose ratio to it reduces to the smallest
  // terms; 0 without sets.
  std::uint64_t IzberiFrekvenco(std::uint64_t zelena);

  // The first set at a rate, or null.
  const T_NABORDIFONOV* Najdi(std::uint64_t frekvenca) const;

  const std::list<T_NABORDIFONOV>& Nabori() const { return m_Nabori; }
  std::size_t Stevilo() const { return m_Nabori.size(); }
  // The sets the loads since the last Pocisti refused, in file order.
  const std::vector<T_ZAVRNJENNABOR>& Zavrnjeni() const { return m_Zavrnjeni; }

 private:
  std::list<T_NABORDIFONOV> m_Nabori;
  std::vector<T_ZAVRNJENNABOR> m_Zavrnjeni;
  mutable std::mutex m_Zaklep;
};

// Reads the model block from a file by name (shared sequential reading).
T_REZULTAT PreberiModelProzodije(const char16_t* pot, BYTE (&model)[LYR_VELIKOST_MODELA]);

// The default voice data file of the prosody stage and the generator alike:
// the engine's data folder (the language library's base folder while it
// runs) followed by "Lyrovec.lyr"; the bare name when the library is not
// running. One place, so that both stages read the same file.
void PrivzetaPotGlasu(RNizU& pot);
