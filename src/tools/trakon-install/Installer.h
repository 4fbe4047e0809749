#pragma once
// Makes an installation that the navigator and the settings program accept:
//
//   <prefix>/drive_<x>/WINDOWS/QUIMBLE.DLL      the settings record (kept when it exists)
//   <prefix>/drive_<x>/TRAKON/Orbelin.exe       link to the navigator program
//   <prefix>/drive_<x>/TRAKON/Kelvaro.EXE       link to the settings program
//   <prefix>/drive_<x>/TRAKON/USERNav5.HTM      the user guide
//   <prefix>/drive_<x>/TRAKON/GELUID/*.WAV      the Dutch prompt set
//   <prefix>/drive_<x>/TRAKON/SOUND/*.WAV       the English prompt set
//   <prefix>/drive_<x>/KAARTEN/                 the demo maps (on request)
//   <prefix>/drive_<x>/KAARTEN/OSM/             street and region sheets, and a drive (with the demo maps)
//   <prefix>/dosdevices/                        COM port links (com1 -> /dev/ttyUSB0)

#include "FirstSettings.h"

#include <QString>

namespace install {

struct InstallOptions {
    QString prefix;     // host folder of the installation
    QChar drive = u'C'; // install drive, C or D
    Language language = Language::Dutch;
    bool demo = false;     // add the demo maps
    QString streetExtract; // with demo: the OpenStreetMap extract of the street sheets (empty: none)
    bool resetSettings = false;
    QString programFolder; // where orbelin and kelvaro are built
    QString cacheFolder;   // GMT output kept between runs
    int hoursAfterGmt = 0; // for the first settings record
};

// Runs every step, reporting progress on standard output and problems on
// standard error. Returns the process exit code: 0 done, 1 failed.
int runInstallation(const InstallOptions& options);

} // namespace install
