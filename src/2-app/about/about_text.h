#pragma once

#include "pictanza_version.h"  // generated from project() by CMake

#include <QString>

// Who makes the program and what it is made with, as the About window credits them.
inline constexpr char kMakerName[] = "The Pictanza developers";
inline constexpr char kMakerWebsite[] = "https://pictanza.example.org";  // also opened by Open Website
inline constexpr char kMakerContact[] = "contact@pictanza.example.org";
inline constexpr char kToolchainName[] = "Qt";
inline constexpr char kInstallerWebsite[] = "https://cmake.org";
inline constexpr char kToolchainLicencePage[] = "https://www.qt.io/licensing/";
inline constexpr char kAppTitle[] = "Pictanza - v" PICTANZA_VERSION;  // "Pictanza - v0.7"

// The parts the About text is built from, in the order they appear.
struct AboutFacts {
    QString versionLine;       // "Pictanza - v0.7 Build: 2024/03/05 14:07"
    QString maker;
    QString website;
    QString contact;
    QString toolchain;         // "Qt"
    QString toolchainVersion;  // "6.40"
    QString architecture;      // "x64"
    QString installerCredit;   // "CPack 3.25.1 - https://cmake.org"
    QString licencePage;
};

// The About text: version line, freeware and maker line, toolchain line, credits. The line breaks
// are "\r\n" except the single "\n" before "Credits and Licenses" and after the installer credit.
QString BuildAboutText(const AboutFacts& facts);

// appTitle + " Build: " + the build stamp.
QString BuildVersionLine(const QString& appTitle, const QString& buildStamp);

// A major.minor version shown with two decimals: 6.4 gives "6.40", 3.2 gives "3.20", 6.10 "6.10".
QString FormatToolchainVersion(int major, int minor);

// "x86" in a build for 32-bit x86 processors, "x64" otherwise.
QString BuildArchitecture();

// When this build was made, "yyyy/mm/dd hh:mm" in local time; refreshed by every build.
QString BuildStamp();

// The version of CMake that configured this build (its CPack gets the installer credit).
QString CMakeVersion();

// The facts of this build: our maker, Qt's version, CPack's credit.
AboutFacts ProgramAboutFacts(const QString& versionLine, const QString& architecture);

// This program's title ("Pictanza - v0.7"), version line and About text, built from the facts above.
QString ProgramTitle();
QString ProgramVersionLine();
QString ProgramAboutText();
