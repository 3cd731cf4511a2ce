// Logs: a message has a level (smaller is more severe) and a printf-style
// UTF-16 text. RDnevnikDogodkov reports messages to the event log through an
// event source; RDnevnikToka appends time-stamped lines to a stream under a
// lock, so that several threads can share one file.
#pragma once

#include <cstdint>
#include <span>

#include "base/element.h"
#include "base/format.h"
#include "base/result.h"
#include "base/stream.h"
#include "base/threads.h"
#include "platform/types.h"

class RDnevnik : public virtual RElement {
 public:
  // `vir` is the source name each message carries; `modul` and `jezik` give
  // the string table of ZapisiVir.
  explicit RDnevnik(const char16_t* vir = nullptr, HMODULE modul = nullptr, LANGID jezik = 0);
  ~RDnevnik() override;
  RDnevnik(const RDnevnik&) = delete;
  RDnevnik& operator=(const RDnevnik&) = delete;

  // Ends the log's output: 0, or 1 when there was nothing to end.
  virtual T_REZULTAT Zapri() = 0;
  // Writes one message. A format that comes from outside the program (a
  // resource, a file) must be passed in checked mode.
  virtual T_REZULTAT Zapisi(LONG raven, const char16_t* oblika,
                            std::span<const ArgOblike> argumenti,
                            NacinOblike nacin = NacinOblike::Zaupanja) = 0;

  template <class... A>
  T_REZULTAT Zapisi(LONG raven, const char16_t* oblika, const A&... argumenti) {
    const ArgOblike seznam[] = {ArgOblike(argumenti)..., ArgOblike(0)};
    return Zapisi(raven, oblika, std::span<const ArgOblike>(seznam, sizeof...(A)));
  }

  // Takes the format from the module's string table; the string is outside
  // text, so it is formatted in checked mode. NAP_NI_VIRA when the string is
  // missing or empty.
  T_REZULTAT ZapisiVir(LONG raven, UINT identifikator, std::span<const ArgOblike> argumenti);

  // 0, or NAP_POMNILNIK (the old name is then kept).
  T_REZULTAT NastaviVir(const char16_t* vir);
  const char16_t* Vir() const { return m_Vir ? m_Vir : u""; }
  void NastaviModul(HMODULE modul, LANGID jezik) {
    m_Modul = modul;
    m_Jezik = jezik;
  }

 protected:
  char16_t* m_Vir = nullptr;  // private heap
  HMODULE m_Modul;
  LANGID m_Jezik;
};

// Writes to the event log through an event source that Odpri registers under
// the log's source name (or that is handed over with Pripni).
class RDnevnikDogodkov : public RDnevnik {
 public:
  explicit RDnevnikDogodkov(const char16_t* vir = nullptr, WORD kategorija = 0,
                            HMODULE modul = nullptr, LANGID jezik = 0);
  // Deregisters the source still held.
  ~RDnevnikDogodkov() override;

  using RDnevnik::Zapisi;
  // Registers the event source under the source name; a source held before
  // is deregistered first. 0, or the mapped error with default 0x80000007.
  T_REZULTAT Odpri();
  // Takes an event-source handle as its own.
  void Pripni(HANDLE vir) { m_Rocaj = vir; }
  // Deregisters the source: 1 when there is none.
  T_REZULTAT Zapri() override;
  // Formats the message and reports it as the one string of event 0.
  T_REZULTAT Zapisi(LONG raven, const char16_t* oblika, std::span<const ArgOblike> argumenti,
                    NacinOblike nacin = NacinOblike::Zaupanja) override;
  // One record with the strings (a list ending with null) under the type
  // the level maps to; 0, or the mapped error with default 0x80000005.
  T_REZULTAT Porocaj(LONG raven, DWORD identifikator, const char16_t* const* nizi);

  // 3 or less an error, 4 a warning, 5 an information, 6 or more a success.
  static WORD VrstaDogodka(LONG raven);

  void NastaviKategorijo(WORD kategorija) { m_Kategorija = kategorija; }
  bool ImaVir() const { return m_Rocaj != nullptr && m_Rocaj != INVALID_HANDLE_VALUE; }

 private:
  HANDLE m_Rocaj = nullptr;
  WORD m_Kategorija;
};

// Appends one line per message to a stream that it does not own:
// "2009-03-05<TAB>14:07:09<TAB>6<TAB>source: message<LF>" in UTF-16, the
// time in UTC and the level as an unsigned number.
class RDnevnikToka : public RDnevnik {
 public:
  explicit RDnevnikToka(RTokPodatkov* tok = nullptr, const char16_t* vir = nullptr,
                        HMODULE modul = nullptr, LANGID jezik = 0);

  using RDnevnik::Zapisi;
  // Takes another stream (null: none).
  void Pripni(RTokPodatkov* tok);
  // Lets the stream go: 1 when there is none.
  T_REZULTAT Zapri() override;
  // 0 once the whole line is written and the stream flushed (a failed flush
  // is not reported); the stream's error, or NAP_PISANJE for a short write
  // that reported none.
  T_REZULTAT Zapisi(LONG raven, const char16_t* oblika, std::span<const ArgOblike> argumenti,
                    NacinOblike nacin = NacinOblike::Zaupanja) override;

 private:
  RTokPodatkov* m_Tok;
  RNevarenOdsek m_Zaklep;
};
