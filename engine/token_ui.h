// The token UI object of both voices: a client asks it whether a voice has
// a settings dialog and to show it.
#pragma once

#include "base/threads.h"
#include "platform/com/com_object.h"
#include "platform/speech/speech_api.h"

class CUporabniskiVmesnik : public ISpTokenUI, public plat::ComObjectRoot {
 public:
  static constexpr plat::ComInterfaceEntry kInterfaces[] = {
      plat::ComEntry<CUporabniskiVmesnik, ISpTokenUI>(IID_ISpTokenUI)};

  // TRUE exactly for "EngineProperties" (with its letter case).
  HRESULT IsUISupported(const WCHAR* typeOfUI, void* extraData, ULONG extraBytes, IUnknown* object,
                        BOOL* supported) override;
  // The engine's settings sheet for "EngineProperties", shown by the
  // companion library beside the engine library: S_OK once it was shown
  // (whether the user pressed OK or Cancel), E_FAIL when it could not be
  // (no companion, no display, a template missing). S_OK without doing
  // anything for another type.
  HRESULT DisplayUI(HWND parent, const WCHAR* title, const WCHAR* typeOfUI, void* extraData,
                    ULONG extraBytes, ISpObjectToken* token, IUnknown* object) override;

  RNevarenOdsek Zaklep;

 protected:
  CUporabniskiVmesnik() = default;
  ~CUporabniskiVmesnik() = default;
};
