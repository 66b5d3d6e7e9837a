#pragma once
// The tool's texts for the user go through StripText::tr (context "PictanzaStrip" in the
// catalogues), so lupdate finds each of them where it stands.
#include <QCoreApplication>

struct StripText {
    Q_DECLARE_TR_FUNCTIONS(PictanzaStrip)
};
