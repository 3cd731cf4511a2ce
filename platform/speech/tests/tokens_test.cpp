// Tokens, categories and the helpers over a fixture registry.
#include <string>
#include <vector>

#include "platform/speech/tests/speech_fixture.h"

namespace {

class TokensTest : public SpeechTest {
 protected:
  // Calls the base SetUp first so the fixture registry exists before AddVoice writes into it.
  // Three voices go under the local machine and one under the current user, and the expected lists
  // in RequiredAttributesSelectAndOptionalOnesOrder assume that order.
  void SetUp() override {
    SpeechTest::SetUp();
    // Three machine voices and one of the user's.
    AddVoice(HKEY_LOCAL_MACHINE, u"LyrBoran", u"Boran Lyrovec",
             {{u"Name", u"Boran Lyrovec"}, {u"Gender", u"Male"}, {u"Language", u"424;24"},
              {u"Vendor", u"Zarvik;KZV"}});
    // LyrKelvo differs from LyrBoran only by a VendorPreferred value, which is present even though
    // it is empty. Tests use it both as a presence-only requirement and as the preference that
    // decides FindBestToken.
    AddVoice(HKEY_LOCAL_MACHINE, u"LyrKelvo", u"Kelvo Lyrovec",
             {{u"Name", u"Kelvo Lyrovec"}, {u"Gender", u"Male"}, {u"Language", u"424;24"},
              {u"Vendor", u"Zarvik;KZV"}, {u"VendorPreferred", u""}});
    // Other has Language 409 only and no Vendor attribute at all, so "Vendor!=KZV" matches it
    // through absence.
    AddVoice(HKEY_LOCAL_MACHINE, u"Other", u"Other Voice",
             {{u"Name", u"Other Voice"}, {u"Gender", u"Female"}, {u"Language", u"409"}});
    // The one token under HKEY_CURRENT_USER, used to check that a user's voice enumerates
    // alongside machine voices and can become the default.
    AddVoice(HKEY_CURRENT_USER, u"Mine", u"My Voice",
             {{u"Name", u"My Voice"}, {u"Gender", u"Female"}, {u"Language", u"424"}});
  }

  // Writes a token key under Voices\Tokens, then its Attributes subkey with each name/value pair.
  // Every voice also gets a "424" value of name + " (sl)", which is what SpGetDescription finds
  // for language 0x0424.
  void AddVoice(HKEY root, const std::u16string& key, const std::u16string& name,
                std::vector<std::pair<std::u16string, std::u16string>> attributes) {
    std::u16string path = u"SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\" + key;
    HKEY k;
    // ASSERT inside this void helper returns only from AddVoice; SetUp goes on with the next
    // voice.
    ASSERT_EQ(plat::RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr), 0);
    // A nullptr value name writes the key's default value, which GetStringValue(nullptr, ...)
    // reads back as the token's name.
    plat::RegSetString(k, nullptr, name);
    plat::RegSetString(k, u"424", name + u" (sl)");
    plat::RegCloseKey(k);
    // Attributes is a subkey of the token key, so the path is extended rather than rebuilt.
    path += u"\\Attributes";
    ASSERT_EQ(plat::RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, nullptr), 0);
    for (auto& [n, v] : attributes) plat::RegSetString(k, n.c_str(), v);
    plat::RegCloseKey(k);
  }

  // Enumerates the voices category with the given required and optional attribute strings. Returns
  // the last path component of each token id, in enumeration order. If SpEnumTokens fails, the
  // EXPECT records it and an empty list comes back.
  std::vector<std::u16string> Ids(const WCHAR* required, const WCHAR* optional) {
    std::vector<std::u16string> ids;
    IEnumSpObjectTokens* list = nullptr;
    EXPECT_EQ(plat::SpEnumTokens(SPCAT_VOICES, required, optional, &list), S_OK);
    if (!list) return ids;
    ISpObjectToken* token = nullptr;
    // Tokens are fetched one at a time until Next stops returning S_OK; each is released once its
    // id is read.
    while (list->Next(1, &token, nullptr) == S_OK) {
      WCHAR* id = nullptr;
      token->GetId(&id);
      std::u16string full = plat::SpTakeString(id);
      // rfind finds the last backslash, so ".\\Tokens\\LyrBoran" yields "LyrBoran". With no
      // backslash, npos + 1 wraps to 0 and the whole id is kept.
      ids.push_back(full.substr(full.rfind(u'\\') + 1));
      token->Release();
    }
    list->Release();
    return ids;
  }
};

using IdList = std::vector<std::u16string>;

TEST_F(TokensTest, RequiredAttributesSelectAndOptionalOnesOrder) {
  struct Case {
    const WCHAR* required;
    const WCHAR* optional;
    IdList expected;
  } cases[] = {
      {nullptr, nullptr, {u"LyrBoran", u"LyrKelvo", u"Other", u"Mine"}},
      {u"Gender=Male", nullptr, {u"LyrBoran", u"LyrKelvo"}},
      {u"gender=male", nullptr, {u"LyrBoran", u"LyrKelvo"}},  // without case
      {u"Language=424", nullptr, {u"LyrBoran", u"LyrKelvo", u"Mine"}},  // any item of "424;24"
      {u"Language=24", nullptr, {u"LyrBoran", u"LyrKelvo"}},
      {u"VendorPreferred", nullptr, {u"LyrKelvo"}},
      {u"Gender!=Male", nullptr, {u"Other", u"Mine"}},
      {u"Vendor!=KZV", nullptr, {u"Other", u"Mine"}},  // absent counts as not equal
      {u"Gender=Female;Language=424", nullptr, {u"Mine"}},
      {u"Name=Nobody", nullptr, {}},
      {u"Gender! =Male", nullptr, {}},  // the name "Gender!", which no voice has; not "!="
      {nullptr, u"Gender=Female", {u"Other", u"Mine", u"LyrBoran", u"LyrKelvo"}},
      {u"Language=424", u"VendorPreferred", {u"LyrKelvo", u"LyrBoran", u"Mine"}},
  };
  // Streaming the expected size into the failure message helps tell apart which case failed.
  for (const Case& c : cases) {
    EXPECT_EQ(Ids(c.required, c.optional), c.expected) << c.expected.size();
  }
}

// Three voices match Language=424. LyrKelvo wins over LyrBoran, and the only attribute that
// separates them is VendorPreferred.
TEST_F(TokensTest, FindBestTokenPrefersTheVendorsVoice) {
  ISpObjectToken* token = nullptr;
  ASSERT_EQ(plat::SpFindBestToken(SPCAT_VOICES, u"Language=424", nullptr, &token), S_OK);
  WCHAR* id = nullptr;
  token->GetId(&id);
  EXPECT_EQ(plat::SpTakeString(id), u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\LyrKelvo");
  token->Release();
  // With no match the call fails with SPERR_NOT_FOUND and clears the out pointer rather than
  // leaving it stale.
  EXPECT_EQ(plat::SpFindBestToken(SPCAT_VOICES, u"Name=Nobody", nullptr, &token), SPERR_NOT_FOUND);
  EXPECT_EQ(token, nullptr);
}

TEST_F(TokensTest, IdsAreRegistryPathsComparedWithoutCase) {
  ISpObjectToken* token = nullptr;
  // The id is all lower case, while AddVoice created the keys with mixed case.
  ASSERT_EQ(plat::SpGetTokenFromId(u"hkey_local_machine\\software\\microsoft\\speech\\voices\\tokens\\lyrboran", &token), S_OK);
  WCHAR* name = nullptr;
  // A nullptr value name reads the default value AddVoice wrote, the voice's plain name.
  ASSERT_EQ(token->GetStringValue(nullptr, &name), S_OK);
  EXPECT_EQ(plat::SpTakeString(name), u"Boran Lyrovec");
  ISpObjectTokenCategory* category = nullptr;
  ASSERT_EQ(token->GetCategory(&category), S_OK);
  WCHAR* id = nullptr;
  // The category id is the token id without "\\tokens\\lyrboran".
  category->GetId(&id);
  // Ids keep the spelling they were given.
  EXPECT_EQ(plat::SpTakeString(id), u"hkey_local_machine\\software\\microsoft\\speech\\voices");
  category->Release();
  token->Release();
  // A user's token is found too; a missing one is not, nor a bad id.
  ASSERT_EQ(plat::SpGetTokenFromId(u"HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\Mine", &token), S_OK);
  token->Release();
  // A well-formed path to a key that does not exist is SPERR_NOT_FOUND. A string that is not a
  // registry path at all is SPERR_INVALID_TOKEN_ID.
  EXPECT_EQ(plat::SpGetTokenFromId(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\Gone", &token),
            SPERR_NOT_FOUND);
  EXPECT_EQ(plat::SpGetTokenFromId(u"Kelvo Lyrovec", &token), SPERR_INVALID_TOKEN_ID);
}

TEST_F(TokensTest, DescriptionByLanguageInLowerCaseHexElseTheDefault) {
  ISpObjectToken* token = nullptr;
  ASSERT_EQ(plat::SpGetTokenFromId(u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\LyrKelvo", &token), S_OK);
  WCHAR* text = nullptr;
  // 0x0424 is looked up as value "424", which AddVoice set to the name plus " (sl)".
  ASSERT_EQ(plat::SpGetDescription(token, &text, 0x0424), S_OK);
  EXPECT_EQ(plat::SpTakeString(text), u"Kelvo Lyrovec (sl)");
  // No "409" value exists on the token, so the default value is returned.
  ASSERT_EQ(plat::SpGetDescription(token, &text, 0x0409), S_OK);
  EXPECT_EQ(plat::SpTakeString(text), u"Kelvo Lyrovec");
  // "4AB" must be looked up as "4ab".
  HKEY k;
  // Adds a lower-case hex value directly in the registry, next to the values AddVoice wrote.
  plat::RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\LyrKelvo", 0, KEY_ALL_ACCESS, &k);
  plat::RegSetString(k, u"4ab", u"lower");
  plat::RegCloseKey(k);
  // 0x04AB must format as "4ab", with no leading zero and lower-case digits, to reach the value
  // just written.
  ASSERT_EQ(plat::SpGetDescription(token, &text, 0x04AB), S_OK);
  EXPECT_EQ(plat::SpTakeString(text), u"lower");
  token->Release();
}

// Before any choice is stored, the default is the first voice registered, LyrBoran.
TEST_F(TokensTest, DefaultTokenIsTheUsersChoiceElseTheFirst) {
  ISpObjectToken* token = nullptr;
  ASSERT_EQ(plat::SpGetDefaultTokenFromCategoryId(SPCAT_VOICES, &token), S_OK);
  WCHAR* id = nullptr;
  token->GetId(&id);
  EXPECT_EQ(plat::SpTakeString(id), u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\LyrBoran");
  token->Release();
  ISpObjectTokenCategory* category = nullptr;
  ASSERT_EQ(plat::SpGetCategoryFromId(SPCAT_VOICES, &category), S_OK);
  // Stores the user's voice as the category default; the next lookup must return it instead of the
  // first token.
  ASSERT_EQ(category->SetDefaultTokenId(u"HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\Mine"), S_OK);
  category->Release();
  ASSERT_EQ(plat::SpGetDefaultTokenFromCategoryId(SPCAT_VOICES, &token), S_OK);
  token->GetId(&id);
  EXPECT_EQ(plat::SpTakeString(id), u"HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\Mine");
  token->Release();
}

TEST_F(TokensTest, DevicesAreTokensOfTheAudioOutputCategory) {
  IEnumSpObjectTokens* list = nullptr;
  // The audio output category holds exactly one token with Technology=Null.
  ASSERT_EQ(plat::SpEnumTokens(SPCAT_AUDIOOUT, u"Technology=Null", nullptr, &list), S_OK);
  ULONG count = 0;
  list->GetCount(&count);
  EXPECT_EQ(count, 1u);
  ISpObjectToken* token = nullptr;
  // The token is taken from the list before the list is released and is released separately at the
  // end.
  ASSERT_EQ(list->Item(0, &token), S_OK);
  list->Release();
  ISpAudio* audio = nullptr;
  // The device token creates an ISpAudio object that opens without error.
  ASSERT_EQ(token->CreateInstance(nullptr, CLSCTX_ALL, IID_ISpAudio, reinterpret_cast<void**>(&audio)), S_OK);
  EXPECT_EQ(audio->Open(), S_OK);
  audio->Release();
  // Found by its name as the reader finds devices.
  ISpObjectToken* byName = nullptr;
  // Lookup by the Name attribute, the same kind of query used to find output devices.
  ASSERT_EQ(plat::SpFindBestToken(SPCAT_AUDIOOUT, u"Name=Null audio output", nullptr, &byName), S_OK);
  byName->Release();
  token->Release();
}

// Each row maps a stream format number to its expected wave format fields. For PCM rows (tag 1),
// block = channels × bits / 8; for example, row 39 is 2 × 16 / 8 = 4.
TEST(StreamFormats, EveryNumberHasItsWaveFormat) {
  struct Case {
    int n;
    WORD tag, channels, bits, block;
    DWORD rate;
  } cases[] = {
      {4, 1, 1, 8, 1, 8000},       {5, 1, 2, 8, 2, 8000},      {6, 1, 1, 16, 2, 8000},
      {7, 1, 2, 16, 4, 8000},      {18, 1, 1, 16, 2, 16000},   {22, 1, 1, 16, 2, 22050},
      {34, 1, 1, 16, 2, 44100},    {39, 1, 2, 16, 4, 48000},   {41, 6, 1, 8, 1, 8000},
      {48, 6, 2, 8, 2, 44100},     {49, 7, 1, 8, 1, 8000},     {56, 7, 2, 8, 2, 44100},
      {57, 2, 1, 4, 256, 8000},    {65, 0x31, 1, 0, 65, 8000}, {68, 0x31, 1, 0, 65, 44100},
  };
  for (const Case& c : cases) {
    GUID id;
    WAVEFORMATEX* w = nullptr;
    ASSERT_EQ(plat::SpConvertStreamFormatEnum(static_cast<SPSTREAMFORMAT>(c.n), &id, &w), S_OK) << c.n;
    EXPECT_EQ(id, SPDFID_WaveFormatEx);
    EXPECT_EQ(w->wFormatTag, c.tag) << c.n;
    EXPECT_EQ(w->nChannels, c.channels) << c.n;
    EXPECT_EQ(w->wBitsPerSample, c.bits) << c.n;
    EXPECT_EQ(w->nBlockAlign, c.block) << c.n;
    EXPECT_EQ(w->nSamplesPerSec, c.rate) << c.n;
    if (c.tag == 1) {
      // Only PCM rows check the byte rate, rate × block; row 39 gives 48000 × 4 = 192000.
      EXPECT_EQ(w->nAvgBytesPerSec, c.rate * c.block);
    }
    // The reverse mapping from wave format back to number is checked for every row except tags 2
    // and 0x31.
    if (c.tag != 2 && c.tag != 0x31) {
      EXPECT_EQ(plat::SpStreamFormatOfWave(*w), c.n);
    }
    // The caller owns the returned format and frees it with CoTaskMemFree.
    plat::CoTaskMemFree(w);
  }
  GUID id;
  WAVEFORMATEX* w = nullptr;
  // The text format has its own format id and no wave format; the pointer comes back null.
  EXPECT_EQ(plat::SpConvertStreamFormatEnum(SPSF_Text, &id, &w), S_OK);
  EXPECT_EQ(id, SPDFID_Text);
  EXPECT_EQ(w, nullptr);
  // Numbers outside the table, above it or negative, are E_INVALIDARG.
  EXPECT_EQ(plat::SpConvertStreamFormatEnum(static_cast<SPSTREAMFORMAT>(69), &id, &w), E_INVALIDARG);
  EXPECT_EQ(plat::SpConvertStreamFormatEnum(static_cast<SPSTREAMFORMAT>(-2), &id, &w), E_INVALIDARG);
}

}  // namespace
