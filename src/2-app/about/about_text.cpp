/*
 * Builds the program's title, window title, version line and About text. ProgramAboutText chains
 * the rest: title and build stamp make the version line, which joins the constants and the Qt and
 * CMake versions in an AboutFacts, and BuildAboutText lays those out as one string. The Build
 * functions work only on what they are passed, while the Program ones supply this build's own
 * values.
 */
#include "about/about_text.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <QtGlobal>

QString BuildAboutText(const AboutFacts& facts)
{
    // Only the fixed phrases go through translate; the facts are inserted as they are given.
    return facts.versionLine + QStringLiteral("\r\n") + QCoreApplication::translate("About", "Freeware") +
        QStringLiteral(" - ") + facts.maker + QStringLiteral(" - ") + facts.website + QStringLiteral(" - ") +
        facts.contact + QStringLiteral("\r\n") + QCoreApplication::translate("About", "Made with") +
        QStringLiteral(" - ") + facts.toolchain + QStringLiteral(": v") + facts.toolchainVersion + QStringLiteral(" ") +
        facts.architecture + QStringLiteral("\n") + QCoreApplication::translate("About", "Credits and Licenses") +
        QStringLiteral("\r\n") + facts.installerCredit + QStringLiteral(" \n") + facts.licencePage;
}

QString BuildVersionLine(const QString& appTitle, const QString& buildStamp)
{
    // The two-argument arg fills both markers in one pass, so a "%2" inside the title would stay
    // as text.
    return QCoreApplication::translate("About", "%1 Build: %2").arg(appTitle, buildStamp);
}

// leftJustified pads on the right and does not cut, so a minor number of three digits keeps them
// all.
QString FormatToolchainVersion(int major, int minor)
{
    // The minor number is the decimal part: 4 is .40, 10 is .10.
    return QString::number(major) + QLatin1Char('.') +
           QString::number(minor).leftJustified(2, QLatin1Char('0'));
}

QString BuildArchitecture()
{
#if defined(__i386__) || defined(_M_IX86)
    return QStringLiteral("x86");
#else
    return QStringLiteral("x64");
#endif
}

AboutFacts ProgramAboutFacts(const QString& versionLine, const QString& architecture)
{
    AboutFacts facts;
    facts.versionLine = versionLine;
    facts.maker = QString::fromLatin1(kMakerName);
    facts.website = QString::fromLatin1(kMakerWebsite);
    facts.contact = QString::fromLatin1(kMakerContact);
    facts.toolchain = QString::fromLatin1(kToolchainName);
    // These macros are fixed at compile time: they name the Qt this was built against, not the
    // library loaded at run time.
    facts.toolchainVersion = FormatToolchainVersion(QT_VERSION_MAJOR, QT_VERSION_MINOR);
    facts.architecture = architecture;
    facts.installerCredit = QStringLiteral("CPack ") + CMakeVersion() + QStringLiteral(" - ") +
                            QString::fromLatin1(kInstallerWebsite);
    facts.licencePage = QString::fromLatin1(kToolchainLicencePage);
    return facts;
}

QString ProgramTitle()
{
    return QString::fromLatin1(kAppTitle);
}

QString MainWindowTitle(const QString& projectPath)
{
    if (projectPath.isEmpty())
        return ProgramTitle();
    // Qt replaces "[*]" in a window title with the modified mark, or with nothing while the window
    // is unmodified. Only the file name is shown, without its folder.
    return QFileInfo(projectPath).fileName() + QStringLiteral("[*] - ") + ProgramTitle();
}

QString ProgramVersionLine()
{
    return BuildVersionLine(ProgramTitle(), BuildStamp());
}

QString ProgramAboutText()
{
    return BuildAboutText(ProgramAboutFacts(ProgramVersionLine(), BuildArchitecture()));
}
