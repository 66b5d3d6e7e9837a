#pragma once
// The program's texts and Qt's own in the user's language.

// Installs into the running application (a QCoreApplication or one built on it must exist) the
// program's catalogue and Qt's own (qtbase_*) for the first of the user's languages, as QLocale
// reads them from LANGUAGE, LC_ALL, LC_MESSAGES and LANG, that the program is translated into.
// English, the C locale, or a language with no catalogue before any that has one, leaves the
// source texts. The catalogues are read once; calling it again (for an application made after an
// earlier one ended) installs the same ones.
void InstallTranslations();
