// The runtime's classes are built into the process: they are registered
// with the class table when the library is loaded, so CoCreateInstance
// finds them before the registry. Their identifiers live here, so that
// naming one makes a program load the library (speech_api.h).
#include "platform/speech/speech_internal.h"

#define LYR_SPEECH_CLASS(name, n)                                                            \
  const CLSID name = {0x7E3A5C00 + (n), 0x41B2, 0x4C6D, {0x9F, 0x18, 0x2B, 0x6E, 0x55, 0xA0, \
                                                         0x13, 0xD7}}
LYR_SPEECH_CLASS(CLSID_SpVoice, 0x81);
LYR_SPEECH_CLASS(CLSID_SpStream, 0x82);
LYR_SPEECH_CLASS(CLSID_SpObjectToken, 0x83);
LYR_SPEECH_CLASS(CLSID_SpObjectTokenCategory, 0x84);
LYR_SPEECH_CLASS(CLSID_SpLexicon, 0x85);
LYR_SPEECH_CLASS(CLSID_SpNullAudioOut, 0x86);
LYR_SPEECH_CLASS(CLSID_SpAlsaAudioOut, 0x87);
#undef LYR_SPEECH_CLASS

namespace plat::speech {

namespace {

using Maker = HRESULT (*)(REFIID, void**);

class Factory final : public IClassFactory {
 public:
  explicit constexpr Factory(Maker maker) : maker_(maker) {}
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *object = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // Lives as long as the library.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    return maker_(iid, object);
  }
  HRESULT LockServer(BOOL) override { return S_OK; }

 private:
  Maker maker_;
};

Factory g_voice(CreateVoice), g_stream(CreateStream), g_token(CreateToken),
    g_category(CreateCategory), g_lexicon(CreateLexicon), g_null(CreateNullAudio),
    g_alsa(CreateAlsaAudio);

__attribute__((constructor)) void RegisterClasses() {
  const struct {
    const CLSID* clsid;
    Factory* factory;
  } classes[] = {{&CLSID_SpVoice, &g_voice},       {&CLSID_SpStream, &g_stream},
                 {&CLSID_SpObjectToken, &g_token}, {&CLSID_SpObjectTokenCategory, &g_category},
                 {&CLSID_SpLexicon, &g_lexicon},   {&CLSID_SpNullAudioOut, &g_null},
                 {&CLSID_SpAlsaAudioOut, &g_alsa}};
  for (const auto& c : classes) {
    DWORD cookie = 0;
    CoRegisterClassObject(*c.clsid, c.factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
  }
}

}  // namespace

}  // namespace plat::speech
