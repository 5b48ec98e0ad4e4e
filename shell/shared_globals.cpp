/*
 * Defines the handles, the help message number and the string buffers shared across the shell
 * code; all but szName start zeroed.
 */
#include "shell/scrnsave.h"

HINSTANCE hMainInstance;
HWND hMainWindow;
char szAppName[40];
char szName[40] = "Quarle";
WORD MyHelpMessage;

char szIniFile[13];
char szIsPassword[22];
char szScreenSaver[22];
char szPassword[16];
char szDifferentPW[255];
char szChangePW[30];
char szBadOldPW[255];
char szHelpFile[13];
char szNoHelpMemory[255];
