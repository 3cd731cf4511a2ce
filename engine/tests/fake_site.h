// A scripted engine site for the engine's tests: it answers the actions,
// skip, rate, volume and interest it is given, and keeps the audio and
// events it receives.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/com/com_object.h"
#include "platform/speech/speech_api.h"

class FakeSite : public ISpTTSEngineSite, public plat::ComObjectRoot {
 public:
  static constexpr plat::ComInterfaceEntry kInterfaces[] = {
      plat::ComEntry<FakeSite, ISpTTSEngineSite>(IID_ISpTTSEngineSite),
      plat::ComEntry<FakeSite, ISpEventSink>(IID_ISpEventSink)};

  struct Event {
    SPEVENT e;
    std::u16string text;  // a string parameter, copied
  };

  // A new site with one reference held by the caller.
  static FakeSite* Make() {
    plat::ComObject<FakeSite>* site = nullptr;
    // A failed creation gives null (an optimising compiler would otherwise
    // see AddRef called on null).
    if (FAILED(plat::ComObject<FakeSite>::CreateInstance(&site)) || !site) return nullptr;
    site->AddRef();
    return site;
  }

  HRESULT AddEvents(const SPEVENT* e, ULONG count) override {
    for (ULONG i = 0; i < count; ++i) {
      Event copy{e[i], {}};
      if (e[i].elParamType == SPET_LPARAM_IS_STRING && e[i].lParam) {
        copy.text = reinterpret_cast<const WCHAR*>(e[i].lParam);
      }
      events.push_back(copy);
    }
    return S_OK;
  }
  HRESULT GetEventInterest(ULONGLONG* out) override {
    if (failQueries) return *out = ~0ull, E_FAIL;
    *out = interest;
    return S_OK;
  }
  DWORD GetActions() override {
    ++actionCalls;
    if (script) return script(*this);
    if (actions.empty()) return SPVES_CONTINUE;
    DWORD a = actions.front();
    actions.pop_front();
    return a;
  }
  HRESULT Write(const void* data, ULONG bytes, ULONG* written) override {
    if (writesLeft == 0) return E_ABORT;
    if (writesLeft > 0) --writesLeft;
    const auto* s = static_cast<const std::int16_t*>(data);
    if (keepAudio) audio.insert(audio.end(), s, s + bytes / 2);
    if (written) *written = bytes;
    return S_OK;
  }
  HRESULT GetRate(LONG* out) override {
    if (failQueries) return *out = -123456, E_FAIL;
    *out = rate;
    return S_OK;
  }
  HRESULT GetVolume(USHORT* out) override {
    if (failQueries) return *out = 7, E_FAIL;
    *out = volume;
    return S_OK;
  }
  HRESULT GetSkipInfo(SPVSKIPTYPE* type, LONG* count) override {
    if (failQueries) return *count = -99, E_FAIL;
    *type = SPVST_SENTENCE;
    *count = skip;
    return S_OK;
  }
  HRESULT CompleteSkip(LONG skipped) override {
    completedSkips.push_back(skipped);
    return S_OK;
  }

  std::deque<DWORD> actions;  // answered in turn, then SPVES_CONTINUE
  std::function<DWORD(FakeSite&)> script;  // when set, answers GetActions instead
  int actionCalls = 0;
  LONG skip = 0;
  LONG rate = 0;
  USHORT volume = 100;
  ULONGLONG interest = 0;
  bool failQueries = false;  // every query fails, leaving a wild value in its output
  int writesLeft = -1;       // writes before Write fails; -1 never
  bool keepAudio = true;     // false: the samples are taken and dropped
  std::vector<std::int16_t> audio;
  std::vector<Event> events;
  std::vector<LONG> completedSkips;

 protected:
  ~FakeSite() = default;
};
