// Every text that the library shows in its warning box, in Windows-1252, each written once.
// Several come in near-twins that differ in one letter or one blank: each operation has
// always said it its own way, and users and scripts know them so; they differ on purpose.
#pragma once

// The caption of the warning box.
inline constexpr char kDIBWarningCaption[] = "Lumidor: Warnung";

// No block, or one that cannot be locked. The drawing calls say "Kein DIB"; everything
// else says "Keine DIB": the two differ on purpose.
inline constexpr char kNoDIBText[] = "Keine DIB vorhanden!";
inline constexpr char kNoDIBToDrawText[] = "Kein DIB vorhanden!";
// No DDB: DrawBitmap says "Kein", StretchBitmap and DDB conversion say "Keine", on purpose.
inline constexpr char kNoDDBToDrawText[] = "Kein DDB vorhanden!";
inline constexpr char kNoDDBText[] = "Keine DDB vorhanden!";

// Memory.
inline constexpr char kNoDIBMemoryText[] = "Zu wenig Speicher f\xFCr DIB vorhanden!";
inline constexpr char kNoMemoryText[] = "Zu wenig Speicher!";
inline constexpr char kNoMemoryLeftText[] = "Zu wenig Speicher vorhanden!";
inline constexpr char kNoMemoryDCText[] = "Kein Speicherausgabekontext verf\xFCgbar!";

// Formats that an operation does not take.
inline constexpr char kUnknownFormatText[] = "Unbekanntes Format!";
inline constexpr char kNoOS2Text[] = "Keine Unterst\xFCtzung f\xFCr OS/2-Bitmaps!";
inline constexpr char kNoRLESupportText[] = "Keine Unterst\xFCtzung f\xFCr RLE-Bitmaps!";
inline constexpr char kNotRLEText[] = "Es liegt keine RLE-Bitmap vor!";

// The display driver that draws into a packed DIB, and GetDIBits.
inline constexpr char kNoDriverText[] = "DIB-Treiber konnte nicht geladen werden!";
inline constexpr char kGetDIBitsRLEText[] = "Fehler in GetDIBits bei RLE-DIBs!";
inline constexpr char kGetDIBitsTransferText[] =
    "Fehler in GetDIBits bei Daten\xFC"
    "bertragung!";

// Reading a BMP file. The reader says "Kein Dateiname", the writer "Keine Dateiname"; the
// handle check writes "G\xFCltige" with a capital: all on purpose.
inline constexpr char kNoReadFileNameText[] = "Kein Dateiname vorhanden!";
inline constexpr char kOpenFileText[] =
    "Fehler beim \xD6"
    "ffnen der Datei!";
inline constexpr char kNoFileHandleText[] = "Keine G\xFCltige Dateihandle vorhanden!";
inline constexpr char kFileHeaderText[] = "Fehler beim Lesen des BMP-Dateikopfs!";
inline constexpr char kInfoHeaderText[] = "Fehler beim Lesen des DIB-Informationsblocks!";
inline constexpr char kNotBMPText[] = "Keine g\xFCltige BMP-Datei!";
inline constexpr char kReadBMPText[] = "Fehler beim Lesen der BMP-Datei!";

// Writing a BMP file.
inline constexpr char kNoWriteFileNameText[] = "Keine Dateiname vorhanden!";
inline constexpr char kCreateFileText[] = "Fehler beim Erzeugen der Datei!";
inline constexpr char kWriteFileText[] = "Fehler beim Schreiben in die Datei!";

// The header queries and the palette, by number. The height's text ends in a blank, on
// purpose: it always has.
inline constexpr char kWidthQueryText[] = "Fehler 1";
inline constexpr char kHeightQueryText[] = "Fehler 2 ";
inline constexpr char kBitCountQueryText[] = "Fehler 3";
inline constexpr char kNoPaletteDIBText[] = "Fehler 3";
inline constexpr char kPaletteHeaderText[] = "Fehler 4";

// Median cut: a one-cell box whose count the histogram contradicts.
inline constexpr char kMedianCutCellText[] = "Programmfehler: 10";
