// The Animator's interface texts. Each has a text ID (2400..2499) and its
// built-in Hungarian text at the place of use; the Animator's own language
// file of the language VidokaLogo has set (System folder + "animator_" +
// code + ".lng", written by tools/make_animator_language_files.py) may
// replace it. Without a file every text is the Hungarian one.
#pragma once

#include <QString>

class QDialog;
class QDialogButtonBox;

namespace vidoka::appkit {
class LanguageTable;
}

namespace vidoka::animator::ui {

// "animator_" + code + ".lng".
QString AnimatorLanguageFileName(const QString& code);
// The process-wide table of the Animator's texts (built-in at first).
appkit::LanguageTable& AnimatorLanguage();
// Loads the file for the code from the System folder; the built-in texts
// when it is missing or unreadable. True when a file was read.
bool LoadAnimatorLanguage(const QString& systemFolder, const QString& code);
// The language VidokaLogo has set in the registry (its configuration under
// the program folder): loads that language's file.
bool LoadAnimatorLanguageOfVidokaLogo(const QString& programFolder);

namespace Text {

// The text of the key, or the Hungarian default; "|" stands for a line
// break (and separates the parts of a file dialog filter).
QString Tr(const char* key, const char* hungarian);

inline QString ProgramTitle() { return Tr("2400", "Vidoka Animátor"); }
inline QString TitleSeparator() { return QStringLiteral(" – "); }
inline QString Modified() { return Tr("2401", "Módosult"); }
inline QString Ok() { return Tr("2402", "OK"); }
inline QString Cancel() { return Tr("2403", "Mégsem"); }
inline QString AskSave() { return Tr("2404", "Elmentsem a módosításokat?"); }
inline QString Caution() { return Tr("2405", "Vigyázat!"); }
inline QString Sorry() { return Tr("2406", "Sajnálom!"); }
inline QString OpenErrorTitle() { return Tr("2407", "Megnyitási hiba"); }
inline QString SaveErrorTitle() { return Tr("2408", "Mentési hiba"); }
inline QString Transparent() { return Tr("2409", "átlátszó"); }
inline QString WorkFolderTitle() { return Tr("2410", "Munka könyvár megadása"); }
inline QString YesNoCancel() { return Tr("2411", "&Igen|&Nem|&Mégsem"); }
// The open and save dialogs' filters (the open dialog's second is the
// picture series, its seventh the phase pictures).
inline QString SaveFilter() {
  return Tr("2412",
            "Bitkép (*.bmp)|*.bmp|Képsorozat (*.lgf)|*.lgf|Ikon (*.ico)|*.ico|Kurzor (*.cur)|*.cur|Animált kurzor "
            "(*.ani)|*.ani");
}
inline QString OpenFilter() {
  return Tr("2413",
            "Bitkép (*.bmp)|*.bmp|Képsorozat (*.bmp)|*.bmp|Képsorozat (*.lgf)|*.lgf|Ikon (*.ico)|*.ico|Kurzor "
            "(*.cur)|*.cur|Animált kurzor (*.ani)|*.ani|Fázisképek (*.bmp)|*.bmp");
}
inline QString PaletteFilter() { return Tr("2414", "Színpaletta (*.lgc)|*.lgc"); }
inline QString DeleteAll() { return Tr("2415", "Nem törölheti az összes fázisképet, egynek maradnia kell!"); }
inline QString ProtectedPalette() {
  return Tr("2416", "Az alap beállítást nem lehet módosítani,|Használjon másik nevet!");
}
inline QString DamagedPalette() { return Tr("2419", "A színpaletta fájl sérült, az alapszíneket használom:"); }
inline QString PaletteLoadTitle() { return Tr("2417", "Színpaletta betöltése"); }
inline QString PaletteSaveTitle() { return Tr("2418", "Színpaletta mentése"); }

}  // namespace Text

// OK and Cancel in the Animator's language, named "btnOK" and "btnCancel",
// accepting and rejecting `dialog`.
QDialogButtonBox* OkCancelButtons(QDialog* dialog);
}  // namespace vidoka::animator::ui
