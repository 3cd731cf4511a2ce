// The speech interface of the system: the records an engine and a client
// exchange (text fragments with their speaking state, events, the voice's
// status, wave formats, lexicon pronunciations), the interfaces of the
// engine, its site, voice tokens and categories, the voice, streams and the
// lexicon, and the runtime's helpers. Records keep the widths and layout of
// the original platform's 64-bit build, checked below.
//
// The runtime is one shared library (liblyrspeech) over liblyrcom: a client
// program and an engine library loaded into it share one copy.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "platform/com/com.h"
#include "platform/messages.h"
#include "platform/types.h"

#define LYRSPEECH_API __attribute__((visibility("default")))

using USHORT = std::uint16_t;
using SPPHONEID = WCHAR;

// ---- Wave formats ------------------------------------------------------------

#pragma pack(push, 1)
struct WAVEFORMATEX {
  WORD wFormatTag;
  WORD nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD nBlockAlign;
  WORD wBitsPerSample;
  WORD cbSize;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);

inline constexpr WORD WAVE_FORMAT_PCM = 1;
inline constexpr WORD WAVE_FORMAT_ADPCM = 2;
inline constexpr WORD WAVE_FORMAT_ALAW = 6;
inline constexpr WORD WAVE_FORMAT_MULAW = 7;
inline constexpr WORD WAVE_FORMAT_DSPGROUP_TRUESPEECH = 0x22;
inline constexpr WORD WAVE_FORMAT_GSM610 = 0x31;

// Data format identifiers of a stream.
inline constexpr GUID SPDFID_WaveFormatEx = {0xC31ADBAE, 0x527F, 0x4FF5,
                                             {0xA2, 0x30, 0xF6, 0x2B, 0xB6, 0x1F, 0xF7, 0x0C}};
inline constexpr GUID SPDFID_Text = {0x7CEEF9F9, 0x3D13, 0x11D2,
                                     {0x9E, 0xE7, 0x00, 0xC0, 0x4F, 0x79, 0x73, 0x96}};

// The stream formats a client names by number: PCM 4 to 39 (rates 8000,
// 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000, each as 8-bit mono,
// 8-bit stereo, 16-bit mono, 16-bit stereo), then the codecs.
enum SPSTREAMFORMAT : int {
  SPSF_Default = -1,
  SPSF_NoAssignedFormat = 0,
  SPSF_Text = 1,
  SPSF_NonStandardFormat = 2,
  SPSF_ExtendedAudioFormat = 3,
  SPSF_8kHz8BitMono = 4,
  SPSF_8kHz16BitMono = 6,
  SPSF_11kHz16BitMono = 10,
  SPSF_16kHz16BitMono = 18,
  SPSF_22kHz16BitMono = 22,
  SPSF_44kHz16BitMono = 34,
  SPSF_48kHz16BitStereo = 39,
  SPSF_TrueSpeech_8kHz1BitMono = 40,
  SPSF_CCITT_ALaw_8kHzMono = 41,
  SPSF_CCITT_ALaw_44kHzStereo = 48,
  SPSF_CCITT_uLaw_8kHzMono = 49,
  SPSF_CCITT_uLaw_44kHzStereo = 56,
  SPSF_ADPCM_8kHzMono = 57,
  SPSF_ADPCM_44kHzStereo = 64,
  SPSF_GSM610_8kHzMono = 65,
  SPSF_GSM610_44kHzMono = 68,
  SPSF_NUM_FORMATS = 69,
};

// ---- Speaking state and text fragments -----------------------------------------

enum SPVACTIONS : int {
  SPVA_Speak = 0,
  SPVA_Silence = 1,
  SPVA_Pronounce = 2,
  SPVA_Bookmark = 3,
  SPVA_SpellOut = 4,
  SPVA_Section = 5,
  SPVA_ParseUnknownTag = 6,
};

enum SPPARTOFSPEECH : int {
  SPPS_NotOverriden = -1,
  SPPS_Unknown = 0,
  SPPS_Noun = 0x1000,
  SPPS_Verb = 0x2000,
  SPPS_Modifier = 0x3000,
  SPPS_Function = 0x4000,
  SPPS_Interjection = 0x5000,
};

struct SPVPITCH {
  LONG MiddleAdj;
  LONG RangeAdj;
};

struct SPVCONTEXT {
  const WCHAR* pCategory;
  const WCHAR* pBefore;
  const WCHAR* pAfter;
};

struct SPVSTATE {
  SPVACTIONS eAction;
  LANGID LangID;
  WORD wReserved;
  LONG EmphAdj;
  LONG RateAdj;
  ULONG Volume;
  SPVPITCH PitchAdj;
  ULONG SilenceMSecs;
  SPPHONEID* pPhoneIds;
  SPPARTOFSPEECH ePartOfSpeech;
  SPVCONTEXT Context;
};
static_assert(sizeof(SPVSTATE) == 72);
static_assert(offsetof(SPVSTATE, pPhoneIds) == 32);
static_assert(offsetof(SPVSTATE, Context) == 48);

struct SPVTEXTFRAG {
  SPVTEXTFRAG* pNext;
  SPVSTATE State;
  const WCHAR* pTextStart;
  ULONG ulTextLen;
  ULONG ulTextSrcOffset;
};
static_assert(sizeof(SPVTEXTFRAG) == 96);
static_assert(offsetof(SPVTEXTFRAG, pTextStart) == 80);

// Ranges of the state's adjustments.
inline constexpr LONG SPMIN_RATE = -10;
inline constexpr LONG SPMAX_RATE = 10;
inline constexpr ULONG SPMAX_VOLUME = 100;
inline constexpr LONG SPMIN_PITCH = -10;
inline constexpr LONG SPMAX_PITCH = 10;
// The longest silence one fragment asks for.
inline constexpr ULONG SPMAX_SILENCE_MSECS = 65535;

// ---- Events ---------------------------------------------------------------------

enum SPEVENTENUM : int {
  SPEI_UNDEFINED = 0,
  SPEI_START_INPUT_STREAM = 1,
  SPEI_END_INPUT_STREAM = 2,
  SPEI_VOICE_CHANGE = 3,
  SPEI_TTS_BOOKMARK = 4,
  SPEI_WORD_BOUNDARY = 5,
  SPEI_PHONEME = 6,
  SPEI_SENTENCE_BOUNDARY = 7,
  SPEI_VISEME = 8,
  SPEI_TTS_AUDIO_LEVEL = 9,
  SPEI_MIN_TTS = 1,
  SPEI_MAX_TTS = 15,
};

enum SPEVENTLPARAMTYPE : int {
  SPET_LPARAM_IS_UNDEFINED = 0,
  SPET_LPARAM_IS_TOKEN = 1,
  SPET_LPARAM_IS_OBJECT = 2,
  SPET_LPARAM_IS_POINTER = 3,
  SPET_LPARAM_IS_STRING = 4,
};

struct SPEVENT {
  WORD eEventId;
  WORD elParamType;
  ULONG ulStreamNum;
  ULONGLONG ullAudioStreamOffset;
  WPARAM wParam;
  LPARAM lParam;
};
static_assert(sizeof(SPEVENT) == 32);

constexpr ULONGLONG SPFEI(int id) { return 1ull << id; }
// Two bits every interest mask carries, so that a mask made of other bits
// is caught.
inline constexpr ULONGLONG SPFEI_FLAGCHECK = (1ull << 30) | (1ull << 33);
inline constexpr ULONGLONG SPFEI_ALL_TTS_EVENTS = 0x000000000000FFFEull | SPFEI_FLAGCHECK;
inline constexpr ULONGLONG SPFEI_ALL_EVENTS = 0xEFFFFFFFFFFFFFFFull;

enum SPVFEATURE : int { SPVFEATURE_STRESSED = 1, SPVFEATURE_EMPHASIS = 2 };

// ---- Speaking flags, actions, status -------------------------------------------------

enum SPEAKFLAGS : DWORD {
  SPF_DEFAULT = 0,
  SPF_ASYNC = 1,
  SPF_PURGEBEFORESPEAK = 2,
  SPF_IS_FILENAME = 4,
  SPF_IS_XML = 8,
  SPF_IS_NOT_XML = 16,
  SPF_PERSIST_XML = 32,
  SPF_NLP_SPEAK_PUNC = 64,
};

// What the engine's site asks of it (GetActions).
enum SPVESACTIONS : DWORD {
  SPVES_CONTINUE = 0,
  SPVES_ABORT = 1,
  SPVES_SKIP = 2,
  SPVES_RATE = 4,
  SPVES_VOLUME = 8,
};

enum SPVSKIPTYPE : int { SPVST_SENTENCE = 1 };

enum SPRUNSTATE : DWORD { SPRS_DONE = 1, SPRS_IS_SPEAKING = 2 };

struct SPVOICESTATUS {
  ULONG ulCurrentStream;
  ULONG ulLastStreamQueued;
  HRESULT hrLastResult;
  DWORD dwRunningState;
  ULONG ulInputWordPos;
  ULONG ulInputWordLen;
  ULONG ulInputSentPos;
  ULONG ulInputSentLen;
  LONG lBookmarkId;
  SPPHONEID PhonemeId;
  DWORD VisemeId;
  DWORD dwReserved1;
  DWORD dwReserved2;
};
static_assert(sizeof(SPVOICESTATUS) == 52);

inline constexpr ULONG SPDUI_INFINITE = 0xFFFFFFFF;

// ---- Lexicon ------------------------------------------------------------------------

enum SPLEXICONTYPE : int {
  eLEXTYPE_USER = 1,
  eLEXTYPE_APP = 2,
};

struct SPWORDPRONUNCIATION {
  SPWORDPRONUNCIATION* pNextWordPronunciation;
  SPLEXICONTYPE eLexiconType;
  LANGID LangID;
  WORD wPronunciationFlags;
  SPPARTOFSPEECH ePartOfSpeech;
  SPPHONEID szPronunciation[1];
};
static_assert(sizeof(SPWORDPRONUNCIATION) == 24);
static_assert(offsetof(SPWORDPRONUNCIATION, szPronunciation) == 20);

struct SPWORDPRONUNCIATIONLIST {
  ULONG ulSize;
  BYTE* pvBuffer;
  SPWORDPRONUNCIATION* pFirstWordPronunciation;
};
static_assert(sizeof(SPWORDPRONUNCIATIONLIST) == 24);

// ---- Results ----------------------------------------------------------------------------

inline constexpr HRESULT SPERR_UNINITIALIZED = MakeHresult(0x80045001);
inline constexpr HRESULT SPERR_ALREADY_INITIALIZED = MakeHresult(0x80045002);
inline constexpr HRESULT SPERR_UNSUPPORTED_FORMAT = MakeHresult(0x80045003);
inline constexpr HRESULT SPERR_INVALID_FLAGS = MakeHresult(0x80045004);
inline constexpr HRESULT SPERR_DEVICE_BUSY = MakeHresult(0x80045006);
inline constexpr HRESULT SPERR_DEVICE_NOT_SUPPORTED = MakeHresult(0x80045007);
inline constexpr HRESULT SPERR_DEVICE_NOT_ENABLED = MakeHresult(0x80045008);
inline constexpr HRESULT SPERR_NO_DRIVER = MakeHresult(0x80045009);
inline constexpr HRESULT SPERR_STREAM_CLOSED = MakeHresult(0x80045024);
inline constexpr HRESULT SPERR_NO_MORE_ITEMS = MakeHresult(0x80045025);
inline constexpr HRESULT SPERR_NOT_FOUND = MakeHresult(0x8004503A);
inline constexpr HRESULT SPERR_INVALID_TOKEN_ID = MakeHresult(0x8004503B);
inline constexpr HRESULT SPERR_UNSUPPORTED_LANG = MakeHresult(0x80045046);
inline constexpr HRESULT SPERR_NOT_IN_LEX = MakeHresult(0x80045048);
// No sound device is there to speak to.
inline constexpr HRESULT SPERR_NO_AUDIO_DEVICE = MakeHresult(0x80045059);
inline constexpr HRESULT SP_WORD_EXISTS_WITHOUT_PRONUNCIATION = MakeHresult(0x00045037);

// ---- Categories ----------------------------------------------------------------------------

inline constexpr const WCHAR* SPCAT_VOICES = u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices";
inline constexpr const WCHAR* SPCAT_AUDIOOUT =
    u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\AudioOutput";
inline constexpr const WCHAR* SPTOKENVALUE_CLSID = u"CLSID";
inline constexpr const WCHAR* SPTOKENKEY_ATTRIBUTES = u"Attributes";
inline constexpr const WCHAR* SPTOKENKEY_UI = u"UI";
inline constexpr const WCHAR* SPDUI_EngineProperties = u"EngineProperties";

// ---- Interface identifiers and classes ------------------------------------------------

#define LYR_SPEECH_GUID(name, n) \
  inline constexpr GUID name = {0x7E3A5C00 + (n), 0x41B2, 0x4C6D, {0x9F, 0x18, 0x2B, 0x6E, 0x55, 0xA0, 0x13, 0xD7}}
LYR_SPEECH_GUID(IID_ISpNotifySource, 0x01);
LYR_SPEECH_GUID(IID_ISpEventSource, 0x02);
LYR_SPEECH_GUID(IID_ISpEventSink, 0x03);
LYR_SPEECH_GUID(IID_ISpTTSEngineSite, 0x04);
LYR_SPEECH_GUID(IID_ISpTTSEngine, 0x05);
LYR_SPEECH_GUID(IID_ISpObjectWithToken, 0x06);
LYR_SPEECH_GUID(IID_ISpDataKey, 0x07);
LYR_SPEECH_GUID(IID_ISpObjectToken, 0x08);
LYR_SPEECH_GUID(IID_ISpObjectTokenCategory, 0x09);
LYR_SPEECH_GUID(IID_IEnumSpObjectTokens, 0x0A);
LYR_SPEECH_GUID(IID_ISpStreamFormat, 0x0B);
LYR_SPEECH_GUID(IID_ISpStream, 0x0C);
LYR_SPEECH_GUID(IID_ISpAudio, 0x0D);
LYR_SPEECH_GUID(IID_ISpVoice, 0x0E);
LYR_SPEECH_GUID(IID_ISpLexicon, 0x0F);
LYR_SPEECH_GUID(IID_ISpTokenUI, 0x10);
#undef LYR_SPEECH_GUID

// The runtime's own classes. Their identifiers are objects of the runtime
// library, not constants of this header: a program that names one needs
// the library, so the linker keeps it (also with --as-needed) and loading
// it registers the classes. A header constant alone left a program that
// used nothing else of the runtime without its classes.
extern LYRSPEECH_API const CLSID CLSID_SpVoice;
extern LYRSPEECH_API const CLSID CLSID_SpStream;
extern LYRSPEECH_API const CLSID CLSID_SpObjectToken;
extern LYRSPEECH_API const CLSID CLSID_SpObjectTokenCategory;
extern LYRSPEECH_API const CLSID CLSID_SpLexicon;
extern LYRSPEECH_API const CLSID CLSID_SpNullAudioOut;
extern LYRSPEECH_API const CLSID CLSID_SpAlsaAudioOut;

// ---- Interfaces ---------------------------------------------------------------------------

class ISpObjectToken;
class ISpObjectTokenCategory;

class ISpNotifySource : public IUnknown {
 public:
  // Posts `message` to `window` whenever events or a change of the status
  // wait; posts are coalesced until the client reads the status or events.
  virtual HRESULT SetNotifyWindowMessage(HWND window, UINT message, WPARAM wParam,
                                         LPARAM lParam) = 0;

 protected:
  ~ISpNotifySource() = default;
};

class ISpEventSource : public ISpNotifySource {
 public:
  // `interest`: events that notify; `queued`: events kept for GetEvents
  // (a subset of `interest`). Both carry SPFEI_FLAGCHECK.
  virtual HRESULT SetInterest(ULONGLONG interest, ULONGLONG queued) = 0;
  // Takes up to `count` queued events; S_FALSE when fewer were there. The
  // caller frees string parameters with CoTaskMemFree.
  virtual HRESULT GetEvents(ULONG count, SPEVENT* events, ULONG* fetched) = 0;

 protected:
  ~ISpEventSource() = default;
};

class ISpEventSink : public IUnknown {
 public:
  virtual HRESULT AddEvents(const SPEVENT* events, ULONG count) = 0;
  virtual HRESULT GetEventInterest(ULONGLONG* interest) = 0;

 protected:
  ~ISpEventSink() = default;
};

class ISpTTSEngineSite : public ISpEventSink {
 public:
  virtual DWORD GetActions() = 0;
  virtual HRESULT Write(const void* data, ULONG bytes, ULONG* written) = 0;
  virtual HRESULT GetRate(LONG* rate) = 0;
  virtual HRESULT GetVolume(USHORT* volume) = 0;
  virtual HRESULT GetSkipInfo(SPVSKIPTYPE* type, LONG* count) = 0;
  virtual HRESULT CompleteSkip(LONG skipped) = 0;

 protected:
  ~ISpTTSEngineSite() = default;
};

class ISpTTSEngine : public IUnknown {
 public:
  virtual HRESULT Speak(DWORD flags, REFGUID formatId, const WAVEFORMATEX* format,
                        const SPVTEXTFRAG* fragments, ISpTTSEngineSite* site) = 0;
  // The format the engine writes for a target; the runtime frees *format
  // with CoTaskMemFree.
  virtual HRESULT GetOutputFormat(const GUID* targetFormatId, const WAVEFORMATEX* target,
                                  GUID* formatId, WAVEFORMATEX** format) = 0;

 protected:
  ~ISpTTSEngine() = default;
};

class ISpObjectWithToken : public IUnknown {
 public:
  virtual HRESULT SetObjectToken(ISpObjectToken* token) = 0;
  virtual HRESULT GetObjectToken(ISpObjectToken** token) = 0;

 protected:
  ~ISpObjectWithToken() = default;
};

// A registry key seen through a token or category. Texts come back in task
// memory (CoTaskMemFree); a missing value or key is SPERR_NOT_FOUND.
class ISpDataKey : public IUnknown {
 public:
  virtual HRESULT GetStringValue(const WCHAR* name, WCHAR** value) = 0;
  virtual HRESULT SetStringValue(const WCHAR* name, const WCHAR* value) = 0;
  virtual HRESULT GetDWORD(const WCHAR* name, DWORD* value) = 0;
  virtual HRESULT SetDWORD(const WCHAR* name, DWORD value) = 0;
  virtual HRESULT OpenKey(const WCHAR* name, ISpDataKey** key) = 0;
  virtual HRESULT CreateKey(const WCHAR* name, ISpDataKey** key) = 0;
  virtual HRESULT DeleteValue(const WCHAR* name) = 0;
  virtual HRESULT DeleteKey(const WCHAR* name) = 0;
  // SPERR_NO_MORE_ITEMS past the last one.
  virtual HRESULT EnumKeys(ULONG index, WCHAR** name) = 0;
  virtual HRESULT EnumValues(ULONG index, WCHAR** name) = 0;

 protected:
  ~ISpDataKey() = default;
};

class ISpObjectToken : public ISpDataKey {
 public:
  // The token's id is the full registry path of its key
  // ("HKEY_LOCAL_MACHINE\SOFTWARE\...\Tokens\Name"); a category id may be
  // given with a token id relative to it. SPERR_NOT_FOUND when the key does
  // not exist and may not be made.
  virtual HRESULT SetId(const WCHAR* categoryId, const WCHAR* tokenId, BOOL createIfMissing) = 0;
  virtual HRESULT GetId(WCHAR** id) = 0;
  virtual HRESULT GetCategory(ISpObjectTokenCategory** category) = 0;
  // Creates the object of the token's CLSID value and hands it the token
  // (ISpObjectWithToken) when it takes one.
  virtual HRESULT CreateInstance(IUnknown* outer, DWORD context, REFIID iid, void** object) = 0;
  virtual HRESULT IsUISupported(const WCHAR* typeOfUI, void* extraData, ULONG extraBytes,
                                IUnknown* object, BOOL* supported) = 0;
  virtual HRESULT DisplayUI(HWND parent, const WCHAR* title, const WCHAR* typeOfUI,
                            void* extraData, ULONG extraBytes, IUnknown* object) = 0;
  // Whether the token's attributes meet a required-attribute text.
  virtual HRESULT MatchesAttributes(const WCHAR* attributes, BOOL* matches) = 0;

 protected:
  ~ISpObjectToken() = default;
};

class IEnumSpObjectTokens : public IUnknown {
 public:
  virtual HRESULT Next(ULONG count, ISpObjectToken** tokens, ULONG* fetched) = 0;
  virtual HRESULT Skip(ULONG count) = 0;
  virtual HRESULT Reset() = 0;
  virtual HRESULT Clone(IEnumSpObjectTokens** copy) = 0;
  virtual HRESULT Item(ULONG index, ISpObjectToken** token) = 0;
  virtual HRESULT GetCount(ULONG* count) = 0;

 protected:
  ~IEnumSpObjectTokens() = default;
};

class ISpObjectTokenCategory : public ISpDataKey {
 public:
  virtual HRESULT SetId(const WCHAR* id, BOOL createIfMissing) = 0;
  virtual HRESULT GetId(WCHAR** id) = 0;
  // Tokens of the machine's and the user's Tokens keys that meet the
  // required attributes, those meeting more optional attributes first.
  virtual HRESULT EnumTokens(const WCHAR* required, const WCHAR* optional,
                             IEnumSpObjectTokens** tokens) = 0;
  virtual HRESULT SetDefaultTokenId(const WCHAR* tokenId) = 0;
  virtual HRESULT GetDefaultTokenId(WCHAR** tokenId) = 0;

 protected:
  ~ISpObjectTokenCategory() = default;
};

class ISpTokenUI : public IUnknown {
 public:
  virtual HRESULT IsUISupported(const WCHAR* typeOfUI, void* extraData, ULONG extraBytes,
                                IUnknown* object, BOOL* supported) = 0;
  virtual HRESULT DisplayUI(HWND parent, const WCHAR* title, const WCHAR* typeOfUI,
                            void* extraData, ULONG extraBytes, ISpObjectToken* token,
                            IUnknown* object) = 0;

 protected:
  ~ISpTokenUI() = default;
};

// Where a voice's audio goes: a stream with a wave format.
class ISpStreamFormat : public IUnknown {
 public:
  // *format in task memory.
  virtual HRESULT GetFormat(GUID* formatId, WAVEFORMATEX** format) = 0;
  // Takes all of `data` (in the stream's format) or fails.
  virtual HRESULT Write(const void* data, ULONG bytes, ULONG* written) = 0;

 protected:
  ~ISpStreamFormat() = default;
};

enum SPFILEMODE : int {
  SPFM_OPEN_READONLY = 0,
  SPFM_OPEN_READWRITE = 1,
  SPFM_CREATE = 2,
  SPFM_CREATE_ALWAYS = 3,
};

class ISpStream : public ISpStreamFormat {
 public:
  // Binds to a WAV file. SPDFID_WaveFormatEx with PCM 8 or 16 bits, A-law
  // or mu-law; other codecs give SPERR_UNSUPPORTED_FORMAT. Writes are
  // buffered; the header's sizes stand at 0xFFFFFFFF (unknown) until a
  // commit.
  virtual HRESULT BindToFile(const WCHAR* fileName, SPFILEMODE mode, const GUID* formatId,
                             const WAVEFORMATEX* format, ULONGLONG eventInterest) = 0;
  // Writes what is buffered and the exact sizes: the file is then a whole
  // WAV file. The voice commits at the end of every request.
  virtual HRESULT Commit() = 0;
  // Commits, syncs and closes the file (as does the stream's release,
  // without the sync).
  virtual HRESULT Close() = 0;

 protected:
  ~ISpStream() = default;
};

// A sound output device.
class ISpAudio : public ISpStreamFormat {
 public:
  // The format the device is to play; SPERR_UNSUPPORTED_FORMAT when it
  // cannot.
  virtual HRESULT SetFormat(REFGUID formatId, const WAVEFORMATEX* format) = 0;
  // Opens the device (SPERR_NO_AUDIO_DEVICE when there is none).
  virtual HRESULT Open() = 0;
  // Drops what is buffered and not played yet.
  virtual HRESULT Purge() = 0;
  // Waits until what was written has been played, then closes the device.
  virtual HRESULT Drain() = 0;

 protected:
  ~ISpAudio() = default;
};

class ISpLexicon : public IUnknown {
 public:
  // Pronunciations of a word in the user's lexicon (the application
  // lexicon is the same store here); `types` is a mask of SPLEXICONTYPE.
  // The list's buffer is grown with CoTaskMemRealloc. SPERR_NOT_IN_LEX when
  // there is none.
  virtual HRESULT GetPronunciations(const WCHAR* word, LANGID language, DWORD types,
                                    SPWORDPRONUNCIATIONLIST* list) = 0;
  virtual HRESULT AddPronunciation(const WCHAR* word, LANGID language,
                                   SPPARTOFSPEECH partOfSpeech, const SPPHONEID* phonemes) = 0;
  // A null pronunciation removes every pronunciation of the word in that
  // language and part of speech.
  virtual HRESULT RemovePronunciation(const WCHAR* word, LANGID language,
                                      SPPARTOFSPEECH partOfSpeech, const SPPHONEID* phonemes) = 0;
  virtual HRESULT GetGeneration(DWORD* generation) = 0;

 protected:
  ~ISpLexicon() = default;
};

class ISpVoice : public ISpEventSource {
 public:
  // A stream (ISpStreamFormat), an audio-output token, or null for the
  // default device.
  virtual HRESULT SetOutput(IUnknown* output, BOOL allowFormatChanges) = 0;
  virtual HRESULT GetOutputObjectToken(ISpObjectToken** token) = 0;
  virtual HRESULT GetOutputStream(ISpStreamFormat** stream) = 0;
  virtual HRESULT Pause() = 0;
  virtual HRESULT Resume() = 0;
  virtual HRESULT SetVoice(ISpObjectToken* token) = 0;
  virtual HRESULT GetVoice(ISpObjectToken** token) = 0;
  virtual HRESULT Speak(const WCHAR* text, DWORD flags, ULONG* streamNumber) = 0;
  // *bookmark (when asked for) in task memory.
  virtual HRESULT GetStatus(SPVOICESTATUS* status, WCHAR** bookmark) = 0;
  virtual HRESULT Skip(const WCHAR* type, LONG count, ULONG* skipped) = 0;
  virtual HRESULT SetRate(LONG rate) = 0;
  virtual HRESULT GetRate(LONG* rate) = 0;
  virtual HRESULT SetVolume(USHORT volume) = 0;
  virtual HRESULT GetVolume(USHORT* volume) = 0;
  // S_FALSE when the time ran out first.
  virtual HRESULT WaitUntilDone(ULONG milliseconds) = 0;
  virtual HRESULT IsUISupported(const WCHAR* typeOfUI, void* extraData, ULONG extraBytes,
                                BOOL* supported) = 0;
  virtual HRESULT DisplayUI(HWND parent, const WCHAR* title, const WCHAR* typeOfUI,
                            void* extraData, ULONG extraBytes) = 0;

 protected:
  ~ISpVoice() = default;
};

// ---- Helpers ------------------------------------------------------------------------------

namespace plat {

// A token whose id is `tokenId` (a full registry path); SPERR_NOT_FOUND
// when its key does not exist and it is not one of the devices' tokens.
LYRSPEECH_API HRESULT SpGetTokenFromId(const WCHAR* tokenId, ISpObjectToken** token,
                                       BOOL createIfMissing = FALSE);
LYRSPEECH_API HRESULT SpGetCategoryFromId(const WCHAR* categoryId,
                                          ISpObjectTokenCategory** category,
                                          BOOL createIfMissing = FALSE);
LYRSPEECH_API HRESULT SpEnumTokens(const WCHAR* categoryId, const WCHAR* required,
                                   const WCHAR* optional, IEnumSpObjectTokens** tokens);
// The first token of the enumeration with "VendorPreferred" added to the
// optional attributes; SPERR_NOT_FOUND when none meets the required ones.
LYRSPEECH_API HRESULT SpFindBestToken(const WCHAR* categoryId, const WCHAR* required,
                                      const WCHAR* optional, ISpObjectToken** token);
// The category's default token: its DefaultTokenId (the user's first),
// else the best token.
LYRSPEECH_API HRESULT SpGetDefaultTokenFromCategoryId(const WCHAR* categoryId,
                                                      ISpObjectToken** token);
// The audio output the environment chooses for this run
// (LYR_AUDIO_OUTPUT=null, or =alsa when a sound card is there), its token
// id in task memory; S_FALSE and null when it chooses none. It holds for
// the one run: a program never stores it as the user's choice.
LYRSPEECH_API HRESULT SpGetAudioOutputOfEnvironment(WCHAR** tokenId);
// The value named by the language id in lower-case hex ("424"), else the
// default value; in task memory.
LYRSPEECH_API HRESULT SpGetDescription(ISpObjectToken* token, WCHAR** description,
                                       LANGID language = 0x0424);
// The format id and wave format (task memory, or null for text and none)
// of a stream format number; E_INVALIDARG outside -1..68.
LYRSPEECH_API HRESULT SpConvertStreamFormatEnum(SPSTREAMFORMAT format, GUID* formatId,
                                                WAVEFORMATEX** waveFormat);
// The number of a wave format, SPSF_NonStandardFormat when none matches.
LYRSPEECH_API SPSTREAMFORMAT SpStreamFormatOfWave(const WAVEFORMATEX& format);
// Frees a list's buffer and zeroes it.
LYRSPEECH_API void SpClearPronunciationList(SPWORDPRONUNCIATIONLIST* list);

// A text of task memory as a string (empty for null), and frees it.
LYRSPEECH_API std::u16string SpTakeString(WCHAR* text);

// ISpVoice::Speak of a text the caller shares rather than lends: this
// runtime's voice keeps `text` for the request instead of copying it, so
// a long text is held once, not once by the caller and once by the
// request. Another voice gets the text through its Speak.
LYRSPEECH_API HRESULT SpSpeakShared(ISpVoice* voice, std::shared_ptr<const std::u16string> text, DWORD flags,
                                    ULONG* streamNumber);

}  // namespace plat
