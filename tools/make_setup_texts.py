#!/usr/bin/env python3
"""Writes the product's installation description under data/Setup/ from the
tables below: install.ini, install.inf, the installer language files
!INSTALL/install_HUN.lng and !INSTALL/install_ENG.lng, and the page texts
!INSTALL/<page>_<code>.txt of both languages, so that the two languages
always carry the same texts.

Every file is code page 1250 with CR LF line ends, as the installer reads
them. The pictures of the pages are drawn by tools/make_setup_pictures.

    tools/make_setup_texts.py           write the files
    tools/make_setup_texts.py --check   exit 1 when the files differ from the tables
"""

import argparse
import pathlib
import sys

LANGUAGES = [("HUN", "Magyar"), ("ENG", "English")]

# The installer's own texts: (ID, Hungarian, English). "|" is a line break.
TEXTS = [
    ("100", "Vidoka LOGO", "Vidoka LOGO"),
    ("101", "Figyelem", "Attention"),
    ("103", "Hiba", "Error"),
    ("1000", "%s telepítése", "%s Setup"),
    ("1001", "Tovább >>", "Next >>"),
    ("1002", "<< Vissza", "<< Back"),
    ("1003", "Mégsem", "Cancel"),
    ("1004", "Súgó", "Help"),
    ("1006", "A megadott mappa nem létezik.|Létre akarja hozni?",
     "Path not exists.|Do you want to create folder?"),
    ("1007", "A megadott útvonal érvénytelen vagy írásvédett.|Adjon meg egy másik mappát!",
     "The given path is invalid or write-protected.|Define a new folder!"),
    ("1009", "Hiányoznak a telepítési információk!", "Install information is missing!"),
    ("1010", "Az eltávolítási információk mentése ...", "Saving uninstall information ..."),
    ("1012", "Vidoka Telepítő", "Vidoka Installer"),
    ("1052", "Mégsem", "Cancel"),
    ("1054", "OK", "OK"),
    ("1055", "Megnyitás", "Open"),
    # The wizard's questions and its report of an installation left incomplete.
    ("1060", "A telepítés egyik lépése nem sikerült:|%s|Visszavonja a telepítést?",
     "A step of the installation failed:|%s|Do you want to undo the installation?"),
    ("1061", "A telepítés nem teljes", "Installation incomplete"),
    ("1062", "A telepítés véget ért, de ezek nem sikerültek:|%s",
     "The installation ended, but these could not be done:|%s"),
    ("1063", "Biztosan megszakítja a telepítést?", "Do you want to cancel the installation?"),
    # The uninstaller's texts.
    ("1043", "Eltávolítás", "Uninstall"),
    ("1044", "Biztosan eltávolítja a következőt: %s?|A saját munkáit tartalmazó mappák megmaradnak.",
     "Do you really want to remove %s?|Folders holding your own work are kept."),
    ("1045", "Eltávolítás:", "Removing:"),
    ("1046", "%s eltávolítása befejeződött.", "%s has been removed."),
    ("1047", "Nem minden részét sikerült eltávolítani:|%s",
     "Not everything could be removed:|%s"),
    ("1048", "Nem található az eltávolítási napló:|%s", "The uninstall log was not found:|%s"),
    ("1049", "Ezek a mappák megmaradtak, mert saját fájlok vannak bennük:|%s",
     "These folders were kept because they hold files of your own:|%s"),
    ("1050", "Igen", "Yes"),
    ("1051", "Nem", "No"),
    # The pages of install.ini.
    ("200", "Üdvözöljük!", "Welcome"),
    ("210", "Felhasználási feltételek", "Licence agreement"),
    ("211", "Elfogadom", "I accept"),
    ("220", "A telepítés helye", "Destination folder"),
    ("230", "A munkák helye", "Where pupils' work is kept"),
    ("231", "A program mappája", "Program folder"),
    ("232", "Saját dokumentumok", "My Documents"),
    ("233", "Közös dokumentumok", "Shared documents"),
    ("240", "Fájltársítások", "File associations"),
    ("241", "(más program használja)", "(used by another program)"),
    ("250", "Telepítés", "Installing"),
    ("251", "Másolás:", "Copying:"),
    ("252", "Mappa létrehozása:", "Making directory:"),
    ("253", "Beállítások mentése ...", "Updating registry ..."),
    ("254", "Adatok kicsomagolása ...", "Unzip data ..."),
    ("260", "A telepítés visszavonása", "Undoing the installation"),
    ("261", "Eltávolítás:", "Uninstall:"),
    ("270", "Kész", "Finished"),
    ("271", "Befejezés", "Finish"),
    ("280", "Újabb változat van telepítve", "A newer version is installed"),
    ("281", "Bezárás", "Close"),
    ("282", "Régebbi változat van telepítve", "An older version is installed"),
    ("283", "A program nincs telepítve", "The program is not installed"),
]

# The text of each page: (file stem, Hungarian, English).
PAGES = [
    ("start",
     "Ez a program telepíti a Vidoka LOGO 2.0 rendszert a számítógépére: a VidokaLogo\n"
     "programozási környezetet, az Animator jelmezszerkesztőt, a jelmezeket, hátereket,\n"
     "mintaprogramokat és mintaprojekteket.\n"
     "\n"
     "A továbblépéshez kattintson a Tovább gombra.",
     "This program installs Vidoka LOGO 2.0 on your computer: the VidokaLogo\n"
     "programming environment, the Animator costume editor, the costumes, backgrounds,\n"
     "sample programs and sample projects.\n"
     "\n"
     "Click Next to go on."),
    ("eula",
     "Vidoka LOGO 2.0 – Felhasználási feltételek\n"
     "\n"
     "1. A programot iskolák, tanárok, diákok és szülők szabadon telepíthetik és\n"
     "használhatják a tanításhoz és a tanuláshoz, akárhány számítógépen.\n"
     "2. A programmal készült munkák (rajzok, programok, projektek, jelmezek) a\n"
     "készítőjükéi.\n"
     "3. A telepítőt változatlan formában szabad továbbadni.\n"
     "4. A programot a készítők gondosan ellenőrizték, de a használatából eredő\n"
     "károkért felelősséget nem vállalnak.\n"
     "\n"
     "A telepítéshez fogadja el a feltételeket.",
     "Vidoka LOGO 2.0 – Licence agreement\n"
     "\n"
     "1. Schools, teachers, pupils and parents may install and use the program\n"
     "freely for teaching and learning, on any number of computers.\n"
     "2. The works made with the program (drawings, programs, projects, costumes)\n"
     "belong to those who made them.\n"
     "3. The installer may be passed on unchanged.\n"
     "4. The program has been tested with care, but its makers accept no liability\n"
     "for damage arising from its use.\n"
     "\n"
     "Accept the terms to install the program."),
    ("place",
     "Válassza ki a mappát, ahová a programot telepíteni szeretné.\n"
     "A mappát a telepítő hozza létre, ha még nincs meg.",
     "Choose the folder to install the program into.\n"
     "The installer creates the folder if it does not exist yet."),
    ("documents",
     "A diákok munkái, a jelmezek, hátterek és mintaprojektek mappái kerülhetnek a\n"
     "program mappájába, a felhasználó saját dokumentumai közé, vagy a gép közös\n"
     "mappájába, hogy minden felhasználó elérje őket.",
     "The folders of the pupils' work, the costumes, the backgrounds and the sample\n"
     "projects can go into the program folder, among the user's own documents, or into\n"
     "the computer's shared folder, where every user finds them."),
    ("assoc",
     "A kijelölt fájltípusok dupla kattintásra a Vidoka LOGO programjaival nyílnak meg.",
     "The file types checked here open with the Vidoka LOGO programs when they are\n"
     "double-clicked."),
    ("process",
     "A program telepítése folyik. Kérjük, várjon.",
     "The program is being installed. Please wait."),
    ("remove",
     "A telepítés megszakadt. A már elkészült lépéseket a telepítő visszavonja.",
     "The installation was cancelled. The installer undoes the steps already done."),
    ("ready",
     "A Vidoka LOGO telepítése befejeződött.\n"
     "\n"
     "A programot a menüből vagy az asztalon lévő ikonnal indíthatja.",
     "Vidoka LOGO has been installed.\n"
     "\n"
     "Start the program from the menu or with the icon on the desktop."),
    ("ver_too_low",
     "Ezen a gépen a program újabb változata (%d) van telepítve, mint ami ebben a\n"
     "csomagban van (%d). A telepítés nem folytatható.",
     "A newer version of the program (%d) is installed on this computer than the one\n"
     "in this package (%d). The installation cannot go on."),
    ("ver_too_high",
     "Ezen a gépen a program %d. változata van telepítve. Ez a csomag (%d. változat)\n"
     "csak a program %d. vagy újabb változatára telepíthető.",
     "Version %d of the program is installed on this computer. This package (version %d)\n"
     "can only be installed over version %d or later."),
    ("not_installed",
     "Ez a csomag a program frissítése, de a program nincs telepítve ezen a gépen.",
     "This package updates the program, but the program is not installed on this\n"
     "computer."),
]

INSTALL_INI = """\
[LANGUAGES]
HUN=Magyar
ENG=English

[GENERAL]
PROJECT_GROUP=Vidoka
PROJECT_ID=VidokaLogo
PROJECT_VER=2.0
PROJECT_NAME=#100
PATH_PREFIX=!INSTALL\\
REGENTRY=MACHINE|Software\\Vidoka\\VidokaLogo\\2.0
CONFIGURE_DOC_FOLDER=1
COLOR=$FFFFFF
COLOR_STRIP1=$FF8080
COLOR_STRIP2=$FFA6A6
COLOR_STRIP3=$FFC1C1
COLOR_STRIP4=$FFDFDF
COLOR_GAUGE_BACK=$FFFFFF
COLOR_GAUGE=$FFC1C1

[START]
CAPTION=#200
IMG=start.jpg
MEMO=start_[LNG].txt

[EULA]
CAPTION=#210
MEMO=eula_[LNG].txt
LICENCE=#211

[PLACE]
CAPTION=#220
IMG=place.jpg
MEMO=place_[LNG].txt

[DOCUMENTS]
CAPTION=#230
IMG=documents.jpg
MEMO=documents_[LNG].txt
RB1=#231
RB2=#232
RB3=#233

[ASSOC]
CAPTION=#240
IMG=assoc.jpg
MEMO=assoc_[LNG].txt
labelVacant=#241

[PROCESS]
CAPTION=#250
IMG=process.jpg
MEMO=process_[LNG].txt
LabelCOPY=#251
MAKEDIR=#252
REGISTRY=#253
LabelUnZIP=#254

[REMOVE]
CAPTION=#260
IMG=process.jpg
MEMO=remove_[LNG].txt
LabelRemove=#261

[READY]
CAPTION=#270
IMG=ready.jpg
MEMO=ready_[LNG].txt
BUTTON=#271

[VER_TOO_LOW]
CAPTION=#280
IMG=ready.jpg
MEMO=ver_too_low_[LNG].txt
BUTTON=#281

[VER_TOO_HIGH]
CAPTION=#282
IMG=ready.jpg
MEMO=ver_too_high_[LNG].txt
BUTTON=#281

[NOT_INSTALLED]
CAPTION=#283
IMG=ready.jpg
MEMO=not_installed_[LNG].txt
BUTTON=#281

[UNINSTALL_INFO]
DisplayName=#100
DisplayVersion=2.0
DisplayIcon=%DSTROOT%/VidokaLogo
"""

# Folders in the documents folder, by the staged folder they are filled from
# ("" for none).
DOCUMENT_FOLDERS = [("Logo", "Logo"), ("Button", "Button"), ("Clothes", "Clothes"),
                    ("Background", "Background"), ("Sound", "Sound"), ("Colors", "")]

# (registry value, folder) of the settings key VidokaLogo reads.
SETTINGS = [
    ("PathSystem", "%DSTROOT%/System"),
    ("PathHelp", "%DSTROOT%/Help"),
    ("PathBackground", "%DOCPATH%/Background"),
    ("PathClothes", "%DOCPATH%/Clothes"),
    ("PathButton", "%DOCPATH%/Button"),
    ("PathSound", "%DOCPATH%/Sound"),
    ("PathProgram", "%DOCPATH%/Logo"),
    ("PathLOGO", "%DOCPATH%/Logo"),
    ("Language", "%LANGUAGE%"),
    ("Update", "%PROJECT_GROUP%.%PROJECT_ID%.%PROJECT_VER%"),
]

# (extension, description, program)
ASSOCIATIONS = [
    ("lgx", "Vidoka LOGO projekt", "VidokaLogo"),
    ("lgo", "Vidoka LOGO program", "VidokaLogo"),
    ("lge", "Vidoka LOGO eljárás", "VidokaLogo"),
    ("lgf", "Vidoka LOGO animáció", "Animator"),
]


def install_inf():
    lines = ["MAKEDIR(%DSTROOT%)", "MAKEDIR(%DSTROOT%/System)", "MAKEDIR(%DSTROOT%/Help)"]
    lines += ["MAKEDIR(%%DOCPATH%%/%s)" % folder for folder, _ in DOCUMENT_FOLDERS]
    lines += [
        "COPY(%SRCROOT%/VidokaLogo|%DSTROOT%/)",
        "COPY(%SRCROOT%/Animator|%DSTROOT%/)",
        "COPY(%SRCROOT%/vidoka-run|%DSTROOT%/)",
        "COPY(%SRCROOT%/uninstall|%DSTROOT%/System/)",
        "COPY(%SRCROOT%/System/*.*|%DSTROOT%/System/)",
        "COPY(%SRCROOT%/!INSTALL/install_*.lng|%DSTROOT%/System/)",
        "COPY(%SRCROOT%/Help/*.*|%DSTROOT%/Help/)",
    ]
    lines += ["COPY(%%SRCROOT%%/%s/*.*|%%DOCPATH%%/%s/)" % (staged, folder)
              for folder, staged in DOCUMENT_FOLDERS if staged]
    lines.append("CREATEKEY(MACHINE|%PROJECTKEY%)")
    lines += ["SETKEY(MACHINE|%%PROJECTKEY%%|%s|STR|%s)" % (name, value) for name, value in SETTINGS]
    lines += [
        "SHORTCUT(%STARTMENU%/Vidoka LOGO|Vidoka LOGO|%DSTROOT%/VidokaLogo)",
        "SHORTCUT(%DESKTOP%|Vidoka LOGO|%DSTROOT%/VidokaLogo)",
    ]
    lines += ["ASSOCIATE(%s|%s|%%DSTROOT%%/%s|%%OPEN%%|%%DSTROOT%%/%s %%1)" % (ext, text, program, program)
              for ext, text, program in ASSOCIATIONS]
    return "\n".join(lines) + "\n"


def language_file(column):
    lines = ["%s=%s" % (entry[0], entry[column]) for entry in TEXTS]
    return "\n".join(lines) + "\n"


def files():
    """(relative path, text) of every file the tables make."""
    out = [("install.ini", INSTALL_INI), ("install.inf", install_inf())]
    for column, (code, _) in enumerate(LANGUAGES, start=1):
        out.append(("!INSTALL/install_%s.lng" % code, language_file(column)))
        for stem, *texts in PAGES:
            out.append(("!INSTALL/%s_%s.txt" % (stem, code), texts[column - 1] + "\n"))
    return out


def check_tables():
    ids = [entry[0] for entry in TEXTS]
    if len(ids) != len(set(ids)):
        sys.exit("make_setup_texts: an ID occurs twice")
    for entry in TEXTS:
        for text in entry[1:]:
            text.encode("cp1250")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    parser.add_argument("--dest", default=str(pathlib.Path(__file__).resolve().parent.parent / "data" / "Setup"))
    args = parser.parse_args()
    check_tables()
    dest = pathlib.Path(args.dest)
    stale = []
    for name, text in files():
        path = dest / name
        data = text.replace("\n", "\r\n").encode("cp1250")
        if args.check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(str(path))
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
    if stale:
        print("make_setup_texts: out of date, run tools/make_setup_texts.py:\n  " + "\n  ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
