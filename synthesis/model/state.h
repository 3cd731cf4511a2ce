// The speaking state at a point of a request (RLyrStanjeElementov) and the
// sentence (RLyrPoved): the state at its start and its elements.
//
// The sentence analyser keeps a running state while it builds sentences
// and gives each sentence a copy; every stage starts from a copy of the
// sentence's start state and records each element it handles, so that it
// knows everything that came before. One thread at a time.
#pragma once

#include "base/element.h"
#include "synthesis/model/elements.h"

class RLyrStanjeElementov : public RElement {
 public:
  RLyrStanjeElementov();
  RLyrStanjeElementov(const RLyrStanjeElementov&) = delete;
  RLyrStanjeElementov& operator=(const RLyrStanjeElementov&) = delete;

  // Every member back to its default.
  void Ponastavi();
  // Takes over every value of `drugo`; of the word all but its form and
  // the form's source.
  void Kopiraj(const RLyrStanjeElementov& drugo);
  // Records one element: Polozaj takes its range, and the member of its
  // kind (derived classes included) takes its range and values as Kopiraj
  // does. Other elements change only Polozaj; null changes nothing.
  void Posodobi(const RLyrElement* element);

  RLyrElement Polozaj;  // range of the last element recorded
  RLyrElCrkovanje Crkovanje{0, 0, 0};
  RLyrElBeriLocila BeriLocila{0, 0, 0};
  RLyrElJezik Jezik{0, 0, 0};
  RLyrElPoudarek Poudarek{0, 0, 0};
  RLyrElHitrost Hitrost{1.0f, 0, 0};
  RLyrElGlasnost Glasnost{1.0f, 0, 0};
  RLyrElTon Ton{1.0f, 1.0f, 0, 0};
  RLyrElIzgovarjava Izgovarjava{nullptr, 0, 0, 0};
  RLyrElBesednaVrsta BesednaVrsta{nullptr, 0, 0};
  RLyrElStavek Stavek{0, 0, 0};
  RLyrElBeseda Beseda{nullptr, 0, 0, 0};
  RLyrElLocilo Locilo{nullptr, 0, LYR_BREZ_RAZREDA, 0, 0};
  RLyrElZlog Zlog;
  RLyrElFonem Fonem{128, 0.0f, 0.0f, 0, 0};
};

// A sentence: the state at its start and its elements in order, owned.
// Members are used directly; the elements go before the state.
class RLyrPoved : public RElement {
 public:
  RLyrPoved() = default;
  RLyrPoved(const RLyrPoved&) = delete;
  RLyrPoved& operator=(const RLyrPoved&) = delete;

  RLyrStanjeElementov Stanje;
  RLyrSeznamElementov Elementi;
};
