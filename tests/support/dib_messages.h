// The texts that the tests expect in the image library's warning boxes, in Windows-1252:
// one copy for every test, kept apart from the library's own so that a changed text there
// is caught here. The near-twins differ on purpose, as they do in the library.
#pragma once

#include <string>

namespace testing_support::dib_text {

inline const std::string kCaption = "Lumidor: Warnung";

inline const std::string kNoDIB = "Keine DIB vorhanden!";
inline const std::string kNoDIBToDraw = "Kein DIB vorhanden!";  // "Kein", on purpose
inline const std::string kNoDDB = "Keine DDB vorhanden!";
inline const std::string kNoDDBToDraw = "Kein DDB vorhanden!";  // "Kein", on purpose

inline const std::string kNoDIBMemory = "Zu wenig Speicher f\xFCr DIB vorhanden!";
inline const std::string kNoMemory = "Zu wenig Speicher!";
inline const std::string kNoMemoryLeft = "Zu wenig Speicher vorhanden!";
inline const std::string kNoMemoryDC = "Kein Speicherausgabekontext verf\xFCgbar!";

inline const std::string kUnknownFormat = "Unbekanntes Format!";
inline const std::string kNoOS2 = "Keine Unterst\xFCtzung f\xFCr OS/2-Bitmaps!";
inline const std::string kNoRLESupport = "Keine Unterst\xFCtzung f\xFCr RLE-Bitmaps!";
inline const std::string kNotRLE = "Es liegt keine RLE-Bitmap vor!";

inline const std::string kNoDriver = "DIB-Treiber konnte nicht geladen werden!";
inline const std::string kGetDIBitsRLE = "Fehler in GetDIBits bei RLE-DIBs!";
inline const std::string kGetDIBitsTransfer =
    "Fehler in GetDIBits bei Daten\xFC"
    "bertragung!";

inline const std::string kNoReadFileName = "Kein Dateiname vorhanden!";    // "Kein", on purpose
inline const std::string kNoWriteFileName = "Keine Dateiname vorhanden!";  // "Keine", on purpose
inline const std::string kOpenFile =
    "Fehler beim \xD6"
    "ffnen der Datei!";
inline const std::string kNoFileHandle = "Keine G\xFCltige Dateihandle vorhanden!";
inline const std::string kFileHeader = "Fehler beim Lesen des BMP-Dateikopfs!";
inline const std::string kInfoHeader = "Fehler beim Lesen des DIB-Informationsblocks!";
inline const std::string kNotBMP = "Keine g\xFCltige BMP-Datei!";
inline const std::string kReadBMP = "Fehler beim Lesen der BMP-Datei!";
inline const std::string kCreateFile = "Fehler beim Erzeugen der Datei!";
inline const std::string kWriteFile = "Fehler beim Schreiben in die Datei!";

inline const std::string kWidthQuery = "Fehler 1";
inline const std::string kHeightQuery = "Fehler 2 ";  // the blank is part of it
inline const std::string kBitCountQuery = "Fehler 3";
inline const std::string kNoPaletteDIB = "Fehler 3";
inline const std::string kPaletteHeader = "Fehler 4";

inline const std::string kMedianCutCell = "Programmfehler: 10";

}  // namespace testing_support::dib_text
