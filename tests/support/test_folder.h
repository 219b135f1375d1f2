#pragma once
// Every test that writes files writes them into a folder of its own under test-output, named
// after the test, so tests running side by side never see each other's files.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <string>

namespace test_folders {

// "Suite.Name" of the running test, every character but letters, digits, '.', '-' and '_' (the
// '/' of a parameterised name) made '_'. Outside a test: a name of the process's own.
inline std::string running_test_name() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name()
                          : "no_test." + std::to_string(::getpid());
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-' && c != '_') c = '_';
  return name;
}

}  // namespace test_folders

// The running test's own folder (test-output/Suite.Name[/sub]), created when missing.
inline std::filesystem::path test_folder(const std::string& sub = "") {
  std::filesystem::path folder =
      std::filesystem::path(KELVORO_TEST_OUTPUT) / test_folders::running_test_name();
  if (!sub.empty()) folder /= sub;
  std::filesystem::create_directories(folder);
  return folder;
}

// The same folder, emptied first.
inline std::filesystem::path fresh_test_folder(const std::string& sub = "") {
  const std::filesystem::path folder = test_folder(sub);
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  return folder;
}

// A path in the running test's own folder.
inline std::string test_path(const std::string& file) { return (test_folder() / file).string(); }
