// A program that links the speech runtime and uses nothing of it but the
// identifier of one of its classes still finds that class.
#include <gtest/gtest.h>

#include "platform/com/com.h"
#include "platform/speech/speech_api.h"

TEST(RuntimeClasses, ArePresentForAProgramThatOnlyNamesOne) {
  ASSERT_TRUE(SUCCEEDED(plat::CoInitializeEx(nullptr, COINIT_MULTITHREADED)));
  IUnknown* stream = nullptr;
  EXPECT_EQ(plat::CoCreateInstance(CLSID_SpStream, nullptr, CLSCTX_ALL, IID_IUnknown,
                                   reinterpret_cast<void**>(&stream)),
            S_OK);
  if (stream) stream->Release();
  plat::CoUninitialize();
}
