// What the command-line client's --events lines tell, for the tests that
// run it: the values of its phoneme events, in order.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

inline std::vector<std::string> FonemiDogodkov(const std::string& izhod) {
  std::vector<std::string> fonemi;
  for (std::size_t p = 0; p < izhod.size();) {
    const std::size_t konec = std::min(izhod.find('\n', p), izhod.size());
    const std::string vrstica = izhod.substr(p, konec - p);
    if (vrstica.rfind("phoneme ", 0) == 0) fonemi.push_back(vrstica.substr(vrstica.find("value=")));
    p = konec + 1;
  }
  return fonemi;
}
