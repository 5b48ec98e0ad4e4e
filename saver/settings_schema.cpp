/*
 * Describes each saver setting as one table row: its key name, how its value is read, default,
 * lowest and highest value, command-line switch and help text. Signed defaults stand in the table
 * as unsigned 16-bit patterns, although their limits are written as signed numbers, so a default
 * has to go through SettingDefaultValue before it is compared with them. The password row has 0
 * for its switch and so names none.
 */
#include "saver/settings_schema.h"

#include "saver/settings.h"

// clang-format off
const SAVERSETTING aSaverSettings[SETTING_COUNT] = {
    {szSpeedName, SETTING_UNSIGNED, 50, 0, 65535, "--speed", "MS",
     "milliseconds between two steps of the motion; larger is slower"},
    {szXPosName, SETTING_SIGNED, 65426, -32768, 32767, "--x", "N",
     "where the image's left edge starts, in pixels from the screen's left edge"},
    {szYPosName, SETTING_SIGNED, 0, -32768, 32767, "--y", "N",
     "where the image's top edge starts, in pixels from the screen's top edge"},
    {szXVelocityName, SETTING_SIGNED, 5, -32768, 32767, "--velocity", "N",
     "pixels the image moves sideways at each step, to the right (negative: to the left)"},
    {szGravityName, SETTING_SIGNED, 3, -32768, 32767, "--gravity", "N",
     "what each step adds to the image's falling speed, in pixels per step"},
    {szSoundName, SETTING_FLAG, 1, 0, 1, "--sound", 0, "the bounce sound at each bounce"},
    {szPauseName, SETTING_FLAG, 1, 0, 1, "--pause", 0, "the pause of ten steps at the bottom after each bounce"},
    // The key's name comes from the string table as well (string 1000), which the saver reads.
    {"PWProtected", SETTING_FLAG, 0, 0, 1, 0, 0, "ask for the screen saver password before the saver ends"},
    {szFileSection, SETTING_TEXT, 0, 0, 119, "--image", "FILE", "the BMP image to show"},
};
// clang-format on

LONG SettingDefaultValue(const SAVERSETTING* lpSetting) {
  // Narrowing to 16 bits and then reading the top bit as the sign turns 65426 into 65426 - 65536 =
  // -110, a start left of the screen's edge. Other kinds skip this, so an unsigned default above
  // 32767 would stay positive.
  if (lpSetting->nKind == SETTING_SIGNED) return static_cast<int16_t>(static_cast<WORD>(lpSetting->wDefault));
  return lpSetting->wDefault;
}
