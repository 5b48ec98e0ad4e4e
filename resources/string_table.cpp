/*
 * Pairs each string number with its Windows-1252 text, mixing German messages with control.ini
 * names. The numbers jump from 1007 to 1010, so a number less 1000 is not a row index.
 */
#include "resources/string_table.h"

namespace {

// Adjacent literals keep a hex escape from swallowing the letters behind it.
constexpr platform::StringEntry kStrings[] = {
    {1000, "PWProtected"},
    {1001, "control.ini"},
    {1002, "ScreenSaver"},
    {1003, "Password"},
    {1004,
     "Die Eintr\xE4ge f\xFCr Neues Kennwort und Kennwort neu eingeben stimmen nicht "
     "\xFC"
     "berein.\n\nVersuchen Sie es erneut."},
    {1005, "Kennwort\xE4nderung"},
    {1006,
     "Der Eintrag f\xFCr Ihr altes Kennwort ist ung\xFCltig.\n\n"
     "\xDC"
     "berpr\xFC"
     "fen Sie Ihr Kennwort und Versuchen Sie es erneut."},
    {1007, "ScreenSaver.Quarle"},
    {1010,
     "Das Kennwort enth\xE4lt Zeichen, die nicht gespeichert werden k\xF6nnen.\n\n"
     "Verwenden Sie nur Zeichen des westeurop\xE4ischen Zeichensatzes und versuchen Sie es erneut."},
};

}  // namespace

// The span views the static array without copying it, so it stays valid until the program ends,
// and its length follows the rows.
std::span<const platform::StringEntry> QuarleStringTable() { return kStrings; }
