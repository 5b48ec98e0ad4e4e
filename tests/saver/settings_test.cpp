/*
 * Checks how the saver's settings travel between control.ini and its global variables. The fixture
 * loads the section name and the key names first, because the reads and writes depend on them. A
 * test then puts text into a control.ini under its scratch folder, or stores a number through
 * WriteProfileInt, calls GetIniSettings and compares the globals. Since those globals are shared,
 * each test has to call GetIniSettings again after changing the file.
 */
#include <fstream>

#include "saver/settings.h"
#include "saver/settings_schema.h"
#include "shell/scrnsave.h"
#include "tests/support/test_environment.h"

namespace {

class SettingsTest : public testing_support::PlatformTest {
 protected:
  void SetUp() override {
    PlatformTest::SetUp();
    LoadString(hMainInstance, IDS_APPNAME, szAppName, sizeof(szAppName));
    GetIniEntries();
  }
  std::filesystem::path control_ini() const { return scratch() / "windows" / "control.ini"; }
  void write_control_ini(const std::string& text) const {
    // An output stream creates no folders, so the parent must exist first. The temporary stream
    // closes at the end of its statement, so the text is on disk before the caller reads it.
    std::filesystem::create_directories(control_ini().parent_path());
    std::ofstream(control_ini(), std::ios::binary) << text;
  }
};

TEST_F(SettingsTest, GetIniEntriesLoadsTheNamesAndLeavesTheMissingStringsEmpty) {
  EXPECT_STREQ(szIniFile, "control.ini");
  EXPECT_STREQ(szScreenSaver, "ScreenSaver");
  EXPECT_STREQ(szPassword, "Password");
  EXPECT_STREQ(szIsPassword, "PWProtected");
  EXPECT_STREQ(szChangePW, "Kennwort\xE4nderung");
  EXPECT_EQ(std::string(szDifferentPW).substr(0, 9), "Die Eintr");
  EXPECT_STREQ(szHelpFile, "");
  EXPECT_STREQ(szNoHelpMemory, "");
  EXPECT_STREQ(szAppName, "ScreenSaver.Quarle");
}

TEST_F(SettingsTest, WithoutTheSectionEverySettingHasItsDefault) {
  // Speed=1 sits under another section and must not be picked up: wElapse stays 50.
  write_control_ini("[Other]\nSpeed=1\n");
  GetIniSettings();
  EXPECT_EQ(wElapse, 50);
  EXPECT_EQ(xPosInit, -110);
  EXPECT_EQ(yPosInit, 0);
  EXPECT_EQ(xVelocInit, 5);
  EXPECT_EQ(nGravity, 3);
  EXPECT_EQ(bSound, TRUE);
  EXPECT_EQ(bPause, TRUE);
  EXPECT_EQ(bPassword, FALSE);
  EXPECT_STREQ(szFileName, "");
}

// The table that the one-run options and the documents are held to names the keys the
// saver reads, in its order, with the bounds of its globals.
TEST_F(SettingsTest, TheSettingsTableNamesTheKeysTheSaverReads) {
  const char* const keys[] = {szSpeedName, szXPosName,  szYPosName,   szXVelocityName, szGravityName,
                              szSoundName, szPauseName, szIsPassword, szFileSection};
  // The keys array needs one entry for each index below SETTING_COUNT, in the table's order.
  for (int i = 0; i < SETTING_COUNT; ++i) EXPECT_STREQ(aSaverSettings[i].lpszKey, keys[i]) << i;
  EXPECT_EQ(aSaverSettings[SETTING_FILENAME].lHigh, static_cast<LONG>(sizeof(szFileName) - 1));
  EXPECT_EQ(SettingDefaultValue(&aSaverSettings[SETTING_XPOS]), -110);
  EXPECT_EQ(SettingDefaultValue(&aSaverSettings[SETTING_SPEED]), 50);
}

TEST_F(SettingsTest, StoredNumbersReadBackAsSixteenBitValues) {
  write_control_ini(
      "[ScreenSaver.Quarle]\nSpeed=65535\nxPosition=65426\nyPosition=7\nxVelocity=65535\n"
      "Gravity=65533\nSound=2\nPause at bottom=0\nPWProtected=1\nFileName=" +
      std::string(150, 'f') + "\n");
  // Values above 32767 come back negative in the signed globals: 65426 - 65536 = -110 and 65533 -
  // 65536 = -3, while wElapse keeps 65535. The 150-character file name is cut to 119.
  GetIniSettings();
  EXPECT_EQ(wElapse, 65535);
  EXPECT_EQ(xPosInit, -110);
  EXPECT_EQ(yPosInit, 7);
  EXPECT_EQ(xVelocInit, -1);
  EXPECT_EQ(nGravity, -3);
  EXPECT_NE(bSound, FALSE) << "any value but 0 is on";
  EXPECT_EQ(bPause, FALSE);
  EXPECT_NE(bPassword, FALSE);
  EXPECT_EQ(std::string(szFileName), std::string(119, 'f'));
}

TEST_F(SettingsTest, WriteProfileIntStoresTheSixteenBitsUnsigned) {
  const struct {
    int16_t value;
    // A negative value is stored with 65536 added, so -110 becomes 65426.
    const char* text;
  } cases[] = {{-110, "65426"}, {-1, "65535"}, {0, "0"}, {32767, "32767"}};
  for (const auto& c : cases) {
    WriteProfileInt(szAppName, szXPosName, c.value);
    char buffer[16];
    GetPrivateProfileString(szAppName, szXPosName, "", buffer, sizeof(buffer), szIniFile);
    EXPECT_STREQ(buffer, c.text) << c.value;
    GetIniSettings();
    EXPECT_EQ(xPosInit, c.value) << "reads back unchanged";
  }
}

}  // namespace
