// The Animator's own texts. The Animator's interface is Hungarian and
// fixed; every text the user sees is named here once.
#pragma once

#include <QString>

namespace vidoka::animator::ui::Text {

inline const QString kProgramTitle = QStringLiteral("Vidoka Animátor");
inline const QString kTitleSeparator = QStringLiteral(" – ");
inline const QString kModified = QStringLiteral("Módosult");
inline const QString kOk = QStringLiteral("OK");
inline const QString kCancel = QStringLiteral("Mégsem");
inline const QString kAskSave = QStringLiteral("Elmentsem a módosításokat?");
inline const QString kCaution = QStringLiteral("Vigyázat!");
inline const QString kSorry = QStringLiteral("Sajnálom!");
inline const QString kOpenErrorTitle = QStringLiteral("Megnyitási hiba");
inline const QString kSaveErrorTitle = QStringLiteral("Mentési hiba");
inline const QString kTransparent = QStringLiteral("átlátszó");
inline const QString kWorkFolderTitle = QStringLiteral("Munka könyvár megadása");
inline const QString kYesNoCancel = QStringLiteral("&Igen\r&Nem\r&Mégsem");
// The open and save dialogs' filters (the open dialog's first is the
// picture series, its seventh the phase pictures).
inline const QString kSaveFilter = QStringLiteral(
    "Bitkép (*.bmp)|*.bmp|Képsorozat (*.lgf)|*.lgf|Ikon (*.ico)|*.ico|Kurzor (*.cur)|*.cur|Animált kurzor "
    "(*.ani)|*.ani");
inline const QString kOpenFilter = QStringLiteral(
    "Bitkép (*.bmp)|*.bmp|Képsorozat (*.bmp)|*.bmp|Képsorozat (*.lgf)|*.lgf|Ikon (*.ico)|*.ico|Kurzor "
    "(*.cur)|*.cur|Animált kurzor (*.ani)|*.ani|Fázisképek (*.bmp)|*.bmp");
inline const QString kPaletteFilter = QStringLiteral("Színpaletta (*.lgc)|*.lgc");

}  // namespace vidoka::animator::ui::Text
