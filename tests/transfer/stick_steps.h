#pragma once

// Support for the USB stick tests: a fresh folder as the stick for each test, the screens
// of a transfer run with a list of keys, and the files the stick holds.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/stick_folder.h"
#include "menus/data_transfer.h"
#include "params/setup_store.h"
#include "tests/params/key_steps.h"
#include "tests/store/result_store_steps.h"
#include "transfer/stick_transfer.h"

class StickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    HeadlessReset();
    PrepareInstrument();
    // The store list and the reports put the operator's parameters aside in the backup
    // slot, as after a start.
    InitSetupStore();
    DeleteAllSetups(0);
    char folder[] = "/tmp/velkaro-stick-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    stick_ = folder;
    SetStickFolder(stick_);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::permissions(stick_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(stick_, ignored);
  }

  std::string Path(const std::string& folder) const { return stick_ + "/" + folder; }

  // Runs body with the keys fed one after the other; the screen after the last key is in
  // last.
  static void RunWithKeys(const std::function<void()>& body, std::initializer_list<std::uint32_t> keys,
                          std::vector<ScreenText>* last = nullptr) {
    KeyFeed feed;
    std::vector<ScreenText> seen;
    for (std::uint32_t key : keys) {
      feed.Look(seen);
      feed.Keys({key});
    }
    feed.Look(seen);
    HeadlessRunWith(body, feed);
    if (last != nullptr) *last = seen;
  }

  // The texts of every screen seen while the keys were fed, in order.
  static std::vector<std::vector<ScreenText>> ScreensWithKeys(const std::function<void()>& body,
                                                               const std::vector<std::uint32_t>& keys) {
    KeyFeed feed;
    std::vector<std::vector<ScreenText>> screens(keys.size() + 1);
    for (std::size_t k = 0; k < keys.size(); ++k) {
      feed.Look(screens[k]);
      feed.Keys({keys[k]});
    }
    feed.Look(screens[keys.size()]);
    HeadlessRunWith(body, feed);
    return screens;
  }

  // Whether a screen showed the text, as the user reads it: the text dump's escaped
  // backslashes as one, without the padding of the stick states.
  static bool AnyShows(const std::vector<std::vector<ScreenText>>& screens, const std::string& text) {
    for (const auto& screen : screens) {
      for (const ScreenText& run : screen) {
        std::string shown;
        for (std::size_t i = 0; i < run.text.size(); ++i) {
          if (run.text[i] == '\\' && i + 1 < run.text.size() && run.text[i + 1] == '\\') ++i;
          shown += run.text[i];
        }
        while (!shown.empty() && shown.back() == ' ') shown.pop_back();
        if (shown == text) return true;
      }
    }
    return false;
  }

  static void SwitchFormats(std::uint16_t res, std::uint16_t pdf, std::uint16_t html, std::uint16_t csv) {
    ExportFormats[EXPORT_RES] = res;
    ExportFormats[EXPORT_PDF] = pdf;
    ExportFormats[EXPORT_HTML] = html;
    ExportFormats[EXPORT_CSV] = csv;
    SaveExportFormats();
  }

  // Every file under the stick, by its path from the stick's root.
  std::vector<std::string> FilesOnStick() const {
    std::vector<std::string> files;
    if (!std::filesystem::exists(stick_)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(stick_)) {
      if (entry.is_regular_file()) files.push_back(std::filesystem::relative(entry.path(), stick_).string());
    }
    std::sort(files.begin(), files.end());
    return files;
  }

  static std::vector<std::uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  }

  static void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  std::string stick_;
};
