// lyrservis: a module with one sample service, to try the service register
// by hand.
//   lyrservis reg | unreg   installs or removes "LyrDemo" in the simulated
//                           service manager (see docs/platform.md)
//   lyrservis fg            runs it in the service console
//   lyrservis               runs it under the dispatcher stand-in
// The service counts the seconds it works and reports its states and its
// total to the event log (LYR_EVENT_LOG names a file, else syslog).
#include <atomic>

#include "base/log.h"
#include "base/services.h"
#include "platform/utf8.h"

namespace {

// Counts seconds while the service's run event is set, until the stop event.
class Stevec : public RNit {
 public:
  Stevec(RDogodek& tece, RDogodek& ustavi) : tece_(tece), ustavi_(ustavi) {}
  DWORD Izvajaj(void*) override {
    while (ustavi_.Cakaj(1000) == NAP_CAS_POTEKEL) {
      if (tece_.Cakaj(0) == REZ_V_REDU) ++sekund;
    }
    return 0;
  }
  std::atomic<int> sekund{0};

 private:
  RDogodek& tece_;
  RDogodek& ustavi_;
};

class DemoServis : public RServisImpl {
 public:
  DemoServis() : RServisImpl(u"LyrDemo"), dnevnik_(u"LyrDemo"), stevec_(m_Tece, m_Ustavi) {
    dnevnik_.Odpri();
  }
  void DajNastavitve(T_NASTAVITVESERVISA* n) override {
    RServisImpl::DajNastavitve(n);
    n->Prikaz = u"Lyrovec, poskusni servis";
    n->Opis = u"Šteje sekunde, ko teče, in jih ob koncu zapiše v dnevnik.";
  }
  T_REZULTAT Zazeni() override {
    const T_REZULTAT r = RServisImpl::Zazeni();
    return r < 0 ? r : stevec_.Zacni();
  }
  T_REZULTAT Izhod() override {
    stevec_.Cakaj(CAKAJ_NESKONCNO);
    dnevnik_.Zapisi(5, u"Servis %s je delal %d s.", DajIme(), static_cast<int>(stevec_.sekund));
    return REZ_V_REDU;
  }
  void SporociStanje() override { dnevnik_.Zapisi(6, u"Stanje servisa: %u", DajStanjeServisa()); }

 private:
  RDnevnikDogodkov dnevnik_;
  Stevec stevec_;
};

}  // namespace

int main(int argc, char** argv) {
  DemoServis servis;
  RRegisterServisov reg;
  reg.Dodaj(&servis);
  const std::u16string argument = argc > 1 ? plat::Utf16FromUtf8(argv[1]) : std::u16string();
  return reg.Vstop(nullptr, argument.c_str());
}
