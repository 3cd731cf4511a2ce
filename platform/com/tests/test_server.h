// The interface and class of the tests' server library.
#pragma once

#include "platform/com/com.h"

inline constexpr CLSID CLSID_TestCounter = {0x5B0E1A43, 0x2C7D, 0x4E91,
                                            {0x9A, 0x61, 0x0D, 0x3F, 0x7B, 0x25, 0xC4, 0x18}};
inline constexpr IID IID_ICounter = {0x5B0E1A44, 0x2C7D, 0x4E91,
                                     {0x9A, 0x61, 0x0D, 0x3F, 0x7B, 0x25, 0xC4, 0x18}};

class ICounter : public IUnknown {
 public:
  virtual LONG Next() = 0;

 protected:
  ~ICounter() = default;
};
