// A registry of its own in a temporary folder for each test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

class TemporaryRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/lyr-registry-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    setenv("LYR_REGISTRY_DIR", folder_.c_str(), 1);
    unsetenv("LYR_REGISTRY_HKLM");
    unsetenv("LYR_REGISTRY_HKCU");
  }
  void TearDown() override {
    unsetenv("LYR_REGISTRY_DIR");
    std::filesystem::remove_all(folder_);
  }
  std::string MachineFile() const { return folder_ + "/machine.reg"; }
  std::string UserFile() const { return folder_ + "/user.reg"; }

  std::string folder_;
};
