// Progress of long operations and polling for a request to stop.
#pragma once

#include "base/element.h"
#include "platform/types.h"

// What a long operation reports to: a range, a position in it, a few
// numbered notifications, and whether it should stop. Every operation has an
// empty form, so an implementation overrides only what it needs.
class RKazalnikNapredka : public RElement {
 public:
  ~RKazalnikNapredka() override;

  virtual void Obvesti1(ULONGLONG vrednost);
  virtual void Obvesti2(ULONGLONG vrednost);
  virtual void NastaviObseg(LONGLONG min, LONGLONG max);
  virtual void NastaviPolozaj(LONGLONG polozaj);
  virtual void Obvesti5(BYTE vrednost);
  // True when the operation is asked to stop.
  virtual bool JePrekinjeno();
};

// Maps the progress of one sub-task into a slice of an outer indicator.
// The owner sets the slice (and, for its own use, the outer range) directly.
class RGlobalniKazalnikNapredka : public RKazalnikNapredka {
 public:
  explicit RGlobalniKazalnikNapredka(RKazalnikNapredka* zunanji = nullptr)
      : m_pZunanji(zunanji) {}

  void Obvesti1(ULONGLONG vrednost) override;
  void Obvesti2(ULONGLONG vrednost) override;
  void NastaviObseg(LONGLONG min, LONGLONG max) override;
  // Forwards slice start + floor((polozaj - min) * slice width / (max - min)).
  void NastaviPolozaj(LONGLONG polozaj) override;
  void Obvesti5(BYTE vrednost) override;
  bool JePrekinjeno() override;

  RKazalnikNapredka* m_pZunanji;  // may be null
  // Own range; empty until NastaviObseg, so nothing is forwarded before it.
  LONGLONG m_Min = 0;
  LONGLONG m_Max = 0;
  // The outer indicator's whole range, kept for the owner.
  LONGLONG m_ZunanjiMin = 0;
  LONGLONG m_ZunanjiMax = 0;
  // The part of the outer range this sub-task covers.
  LONGLONG m_ZacetekRezine = 0;
  LONGLONG m_KonecRezine = 0;
};

// Redraws at the ends of the range at once and inside it at most once per
// interval, so that per-word calls stay cheap. A derived class shows the
// range in NovObseg and the last position in Prikazi.
class RCasKazalnikNapredka : public RKazalnikNapredka {
 public:
  static constexpr ULONGLONG kPrivzetiInterval = 500;  // ms

  void Obvesti1(ULONGLONG vrednost) override;
  void Obvesti2(ULONGLONG vrednost) override;
  // Stores the range, then calls NovObseg.
  void NastaviObseg(LONGLONG min, LONGLONG max) override;
  void NastaviPolozaj(LONGLONG polozaj) override;
  void Obvesti5(BYTE vrednost) override;
  bool JePrekinjeno() override;

  // Called whenever the range is set.
  virtual void NovObseg(LONGLONG min, LONGLONG max);
  // The redraw.
  virtual void Prikazi();

  ULONGLONG m_Interval = kPrivzetiInterval;  // ms between redraws inside the range
  ULONGLONG m_ZadnjiPrikaz = 0;              // tick count of the last redraw
  LONGLONG m_Min = 0;
  LONGLONG m_Max = 0;
  LONGLONG m_ZadnjiPolozaj = -1;  // position at the last redraw
};
