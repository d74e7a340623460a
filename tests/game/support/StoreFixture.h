#pragma once
// A preference store in a folder of the test's own (named after the suite and the test), which a test
// can close and open again as the next start would.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/SqlitePrefStore.h"

namespace store_test {

class StoreFixture : public testing::Test {
 protected:
  void SetUp() override {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "_" + test->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    folder_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(folder_);
    Restart();
  }
  void TearDown() override {
    store_.reset();
    std::filesystem::remove_all(folder_);
  }
  // Closes the store (saving what it holds) and opens the file again.
  void Restart() {
    store_.reset();
    auto opened = eng::SqlitePrefStore::Open(folder_);
    ASSERT_TRUE(opened) << opened.error();
    store_ = std::move(*opened);
  }
  eng::PrefStore& prefs() { return *store_; }

  std::filesystem::path folder_;
  std::unique_ptr<eng::SqlitePrefStore> store_;
};

}  // namespace store_test
