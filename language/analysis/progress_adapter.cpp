#include "language/analysis/progress_adapter.h"

RZJTKazalnikNapredka::RZJTKazalnikNapredka() { m_Interval = 500; }

RZJTKazalnikNapredka::~RZJTKazalnikNapredka() = default;

void RZJTKazalnikNapredka::NastaviFunkcijo(ZJTFunkcijaNapredka funkcija, void* podatki) {
  m_pFunkcija = funkcija;
  m_Dogodek.uporabniskiPodatki = podatki;
}

void RZJTKazalnikNapredka::Poklici(DWORD koda) {
  m_Dogodek.koda = koda;
  m_pFunkcija(&m_Dogodek);
}

void RZJTKazalnikNapredka::Obvesti1(ULONGLONG vrednost) {
  if (!m_pFunkcija) return;
  m_Dogodek.vrednost = vrednost;
  Poklici(ZJT_DOGODEK_OBVESTILO1);
}

void RZJTKazalnikNapredka::Obvesti2(ULONGLONG vrednost) {
  if (!m_pFunkcija) return;
  m_Dogodek.vrednost = vrednost;
  Poklici(ZJT_DOGODEK_OBVESTILO2);
}

void RZJTKazalnikNapredka::Obvesti5(BYTE vrednost) {
  if (!m_pFunkcija) return;
  m_Dogodek.vrednost = (m_Dogodek.vrednost & ~ULONGLONG{0xFF}) | vrednost;
  Poklici(ZJT_DOGODEK_OBVESTILO5);
}

bool RZJTKazalnikNapredka::JePrekinjeno() {
  if (!m_pFunkcija) return false;
  m_Dogodek.vrednost &= ~ULONGLONG{0xFF};
  Poklici(ZJT_DOGODEK_USTAVI);
  return (m_Dogodek.vrednost & 0xFF) != 0;
}

void RZJTKazalnikNapredka::NovObseg(LONGLONG min, LONGLONG max) {
  if (!m_pFunkcija) return;
  m_Dogodek.vrednost = static_cast<ULONGLONG>(min);
  m_Dogodek.drugaVrednost = static_cast<ULONGLONG>(max);
  Poklici(ZJT_DOGODEK_OBSEG);
}

void RZJTKazalnikNapredka::Prikazi() {
  if (!m_pFunkcija) return;
  m_Dogodek.vrednost = static_cast<ULONGLONG>(m_ZadnjiPolozaj);
  Poklici(ZJT_DOGODEK_POLOZAJ);
}
