/*
 * Drives the WLAN connection flow with scripted key presses and checks its return value, the texts
 * it leaves on the screen and what it stores in the NV words. The device is reset before each test
 * but not between two runs inside one test, so a second run finds what the first one remembered.
 * The simulated scan offers three networks in a fixed order: network1 and network2 lead to a
 * password entry, network3 is open. The tests reach a network by counting DOWN presses, so they
 * depend on that order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "menus/menu.h"
#include "menus/menu_tables.h"
#include "menus/wlan.h"
#include "tests/menus/screen_steps.h"

namespace {

class Wlan : public ::testing::Test {
 protected:
  void SetUp() override { HeadlessReset(); }

  // Runs the flow; the scan takes a second, so steps start with Idle(12).
  static int Run(ScreenSteps& steps) {
    // Stays -1 if the steps run out before the flow returns, so an unfinished run differs from
    // both 0 (cancelled) and 1 (connected).
    int result = -1;
    HeadlessRunWith([&] { result = RunWlanConnect(); }, steps);
    return result;
  }

  static WlanSettings Remembered() {
    WlanSettings settings;
    ReadWlanSettings(settings);
    return settings;
  }

  // Searches the first 64 words as 128 raw bytes. The string is built from a range, so zero bytes
  // between the stored fields do not end the search early.
  static bool MemoryHoldsText(const char* text) {
    const auto* bytes = reinterpret_cast<const char*>(NvWords());
    const std::string memory(bytes, bytes + 2 * 64);
    return memory.find(text) != std::string::npos;
  }
};

TEST_F(Wlan, OpenNetworkConnectsWithoutPasswordAndRemembersNothing) {
  std::vector<ScreenText> list;
  ScreenSteps steps;
  steps.Idle(12).Press({panel::DOWN, panel::DOWN}).Look(list).Press(panel::ENTER).Idle(12);
  EXPECT_EQ(Run(steps), 1);
  const std::vector<ScreenText> address = TextsOnScreen();
  EXPECT_TRUE(ShowsAt(list, "OPEN", 10, 160));
  EXPECT_TRUE(ShowsAt(address, "Use this URL in your browser:", 10, 40));
  EXPECT_TRUE(ShowsAt(address, WlanBrowserAddress(), 10, 60));
  EXPECT_EQ(std::string(WlanBrowserAddress()).rfind("http://", 0), 0u);
  // Covers the whole stored block from the name to the password check, so a name kept without a
  // password would fail too.
  for (int word = NV_WLAN_NAME; word <= NV_WLAN_PASSWORD_CHECK; ++word) {
    EXPECT_EQ(NvWords()[word], 0) << word;
  }
}

TEST_F(Wlan, EmptyPasswordConfirmedConnectsAndRemembersTheNetwork) {
  ScreenSteps steps;
  // The first ENTER picks network2 and opens the password entry, the second confirms it with
  // nothing typed.
  steps.Idle(12).Press({panel::DOWN, panel::ENTER, panel::ENTER}).Idle(12);
  EXPECT_EQ(Run(steps), 1);
  const WlanSettings settings = Remembered();
  EXPECT_STREQ(settings.name, "network2");
  EXPECT_STREQ(settings.password, "");
}

TEST_F(Wlan, EscapeInThePasswordCancelsWithoutRemembering) {
  ScreenSteps steps;
  steps.Idle(12).Press({panel::ENTER, panel::DIGIT_2, panel::ESC});
  EXPECT_EQ(Run(steps), 0);
  EXPECT_STREQ(Remembered().name, "");
}

TEST_F(Wlan, EscapeInTheListLeaves) {
  ScreenSteps steps;
  steps.Idle(12).Press(panel::ESC);
  EXPECT_EQ(Run(steps), 0);
}

TEST_F(Wlan, ArrowsStopAtBothEndsOfTheList) {
  std::vector<ScreenText> top, bottom;
  ScreenSteps steps;
  // UP on the first row must stay on network1. Four DOWN presses are more than three rows need: a
  // list that wrapped round would end on network2 instead of network3.
  steps.Idle(12).Press(panel::UP).Look(top)
      .Press({panel::DOWN, panel::DOWN, panel::DOWN, panel::DOWN}).Look(bottom)
      .Press(panel::ESC);
  Run(steps);
  EXPECT_TRUE(ShowsHighlighted(top, "network1"));
  EXPECT_TRUE(ShowsAt(top, "PASSWORD", 10, 160));
  EXPECT_TRUE(ShowsHighlighted(bottom, "network3"));
  EXPECT_TRUE(ShowsAt(bottom, "OPEN", 10, 160));
}

TEST_F(Wlan, PasswordIsKeptProtectedAndOnlyEverShownMasked) {
  // Types "AD" for network1, then opens the flow again: the remembered password is offered
  // masked, and the memory never holds it readable.
  std::vector<ScreenText> typing, offered;
  ScreenSteps steps;
  steps.Idle(12).Press({panel::ENTER, panel::DIGIT_2}).Idle(8).Press(panel::DIGIT_3).Look(typing)
      .Press(panel::ENTER).Idle(12);
  ASSERT_EQ(Run(steps), 1);
  const WlanSettings first = Remembered();
  EXPECT_STREQ(first.name, "network1");
  EXPECT_STREQ(first.password, "AD");
  EXPECT_FALSE(MemoryHoldsText("AD"));
  // The name is stored readable, which shows that the search does find text and gives the check on
  // the password its meaning.
  EXPECT_TRUE(MemoryHoldsText("network1"));

  // Runs without a reset in between, so the password offered here comes from the memory; its two
  // letters appear as two asterisks.
  ScreenSteps again;
  again.Idle(12).Look(offered).Press(panel::ESC);
  HeadlessRunWith([] { RunWlanConnect(); }, again);
  EXPECT_TRUE(ShowsAt(offered, "**", 10, 180));
  for (const auto* screen : {&typing, &offered}) {
    for (const ScreenText& text : *screen) EXPECT_EQ(text.text.find("AD"), std::string::npos);
  }
}

TEST_F(Wlan, BrowserAddressStaysUntilEscapeThenPcControlComesBack) {
  std::vector<ScreenText> afterUsb, address, menu;
  ScreenSteps steps;
  steps.Press(panel::ENTER).Look(afterUsb)  // USB: nothing but the menu again
      .Press({panel::DOWN, panel::ENTER}).Idle(12)
      .Press({panel::DOWN, panel::DOWN, panel::ENTER}).Idle(12)  // network3, open
      .Press({panel::ENTER, panel::F1, panel::DIGIT_1}).Look(address)
      .Press(panel::ESC).Look(menu)
      .Press(panel::POWER);
  HeadlessRunWith(
      [] {
        PrepareInstrument();
        RunMenu(PcControlMenu, 0);
      },
      steps);
  EXPECT_TRUE(ShowsHighlighted(afterUsb, "USB"));
  EXPECT_TRUE(ShowsAt(address, WlanBrowserAddress(), 10, 60));
  EXPECT_TRUE(Shows(menu, "PC CONTROL"));
  EXPECT_TRUE(ShowsHighlighted(menu, "WLAN"));
}

TEST_F(Wlan, DamagedProtectedPasswordReadsAsEmpty) {
  WlanSettings settings{};
  std::strcpy(settings.name, "network2");
  std::strcpy(settings.password, "secret");
  WriteWlanSettings(settings);
  // Flips one bit in the first word of the stored password and leaves the name alone, so the name
  // must still read back while the password comes out empty.
  const std::uint16_t damaged = static_cast<std::uint16_t>(NvWords()[NV_WLAN_PASSWORD] ^ 1);
  NvWrite(NV_WLAN_PASSWORD, &damaged, 1);
  const WlanSettings read = Remembered();
  EXPECT_STREQ(read.name, "network2");
  EXPECT_STREQ(read.password, "");
}

}  // namespace
