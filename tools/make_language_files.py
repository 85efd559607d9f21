#!/usr/bin/env python3
"""Writes the interface language files data/System/vidokalogo_HUN.lng and
data/System/vidokalogo_ENG.lng from one table, so that both always carry the
same keys. The Hungarian texts are the program's built-in defaults.

The files are code page 1250 with CR LF line ends: one "key=text" line per
text, "|" for a line break inside a text, "//" comment lines between the
groups (comments never hold "=").

    tools/make_language_files.py           write the files
    tools/make_language_files.py --check   exit 1 when the files differ from the table
"""

import argparse
import pathlib
import sys

# (group comment, [(key, Hungarian, English), ...])
TEXTS = [
    ("Language", [
        ("Language", "Magyar", "English"),
        ("CharSet", "238", "1"),
    ]),
    ("Message dialog buttons", [
        ("MB_OK", "&OK", "&OK"),
        ("MB_YESNO", "&Igen|&Nem", "&Yes|&No"),
        ("MB_YESNOCANCEL", "&Igen|&Nem|Mégsem", "&Yes|&No|Cancel"),
    ]),
    ("Common texts", [
        ("11", "&OK", "&OK"),
        ("12", "Mégsem", "Cancel"),
        ("100", "VidokaLOGO", "VidokaLOGO"),
        ("101", "Figyelem", "Attention"),
        ("102", "Vigyázat!", "Caution!"),
        ("103", "Hiba!", "Error!"),
        ("105", "Módosult", "Modified"),
        ("108", "névtelen", "untitled"),
        ("113", "A mentés nem lehetséges, a megadott fájl|írásvédett vagy használatban van:",
         "Saving is not possible, the file is|write-protected or in use:"),
        ("114", "A megnyitás nem sikerült, a megadott fájl|nem olvasható vagy nem Vidoka Logo projekt:",
         "Opening failed, the file cannot be|read or is not a Vidoka Logo project:"),
        ("122", "Do you want to delete selected clothes?", "Do you want to delete the selected costume?"),
    ]),
    ("Folder creation errors", [
        ("301", "Ruha könyvtár létrehozási hiba!", "The Clothes folder could not be created!"),
        ("302", "Hang könyvtár létrehozási hiba!", "The Sound folder could not be created!"),
        ("303", "Gomb könyvtár létrehozási hiba!", "The Button folder could not be created!"),
        ("304", "Rajzlap könyvtár létrehozási hiba!", "The Background folder could not be created!"),
        ("305", "Program könyvtár létrehozási hiba!", "The Program folder could not be created!"),
    ]),
    ("Main window: tool-bar hints", [
        ("401", "Új munka létrehozása", "Start a new work"),
        ("402", "Munka megnyitása", "Open a work"),
        ("403", "Munka elmentése", "Save the work"),
        ("404a", "Háttérkép megnyitása", "Open a background picture"),
        ("404b", "Háttérkép mentése", "Save the background picture"),
        ("405", "Teljes képernyős bemutató", "Full-screen presentation"),
        ("406", "Futtatás", "Run"),
        ("407", "Futtatás megszakítása", "Stop running"),
        ("408", "Kapcsolódás az internetes Vidoka adattárhoz", "Connect to the online Vidoka repository"),
        ("409", "Az oldal kinyomtatása", "Print the page"),
        ("410", "Súgó", "Help"),
        ("411", "Új teknős elhelyezése a lapon", "Place a new turtle on the page"),
        ("412", "Szöveg elhelyezése az oldalon", "Place a text on the page"),
        ("413", "Kottaszerkesztő", "Melody editor"),
        ("414", "Hangfelvétel készítése", "Record a sound"),
        ("415", "Zeneszám lejátszása", "Play a piece of music"),
        ("416", "Nyomógomb elhelyezése az oldalon", "Place a push-button on the page"),
        ("417", "Láthatatlan elemek láthatóvá tétele", "Show the invisible objects"),
        ("420", "Kijelölés", "Pick"),
        ("421", "Visszavonás", "Undo"),
        ("422", "Kivágás", "Cut"),
        ("423", "Teknős „lenyomat”", "Turtle “stamp”"),
        ("424", "Másolat", "Duplicate"),
        ("425", "Tükrözés vízszintesen", "Mirror horizontally"),
        ("426", "Tükrözés függőlegesen", "Mirror vertically"),
        ("427", "Nagyítás", "Enlarge"),
        ("428", "Kicsinyítés", "Reduce"),
        ("431", "Ceruza", "Pencil"),
        ("432", "Ecset", "Brush"),
        ("433", "Festékszóró", "Spray can"),
        ("434", "Festéköntés", "Fill with paint"),
        ("435", "Üres karika", "Empty circle"),
        ("436", "Teli karika", "Filled circle"),
        ("437", "Üres téglalap", "Empty rectangle"),
        ("438", "Kifestett téglalap", "Filled rectangle"),
        ("439", "Egyenes vonal", "Straight line"),
        ("440", "Radír", "Eraser"),
        ("441", "Kijelölés", "Select"),
        ("442", "Vonal vastagság", "Line width"),
        ("443", "Rajzolási szín", "Drawing colour"),
        ("444", "Háttérszín / Kitöltőszín", "Background colour / fill colour"),
        ("445", "Új álruha készítése", "Make a new costume"),
        ("446", "Eljárás írása", "Write a procedure"),
        ("447", "Nyelv", "Language"),
    ]),
    ("Main window: the bottom notebook's page names, as its tab strip shows them", [
        ("449a", "Rajzolás", "Paint"),
        ("449b", "Teknősök", "Turtles"),
        ("449c", "Parancs", "Command"),
    ]),
    ("Main window: file dialogs", [
        ("451", "Project megnyitása", "Open a project"),
        ("452", "Vidoka Logo Projekt (*.lgx)|*.lgx", "Vidoka Logo project (*.lgx)|*.lgx"),
        ("453", "Project elmentése", "Save the project"),
        ("454", "Háttérkép megnyitása", "Open a background picture"),
        ("455",
         "All (*.dib;*.png;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.dib;*.png;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf"
         "|PNG képek (*.png)|*.png|JPEG Image File (*.jpg;*.jpeg)|*.jpg;*.jpeg|Bitképek (*.bmp;*.dib)|*.bmp;*.dib"
         "|Ikonok (*.ico)|*.ico|Metafájlok |*.emf;*.wmf",
         "All pictures (*.dib;*.png;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|*.dib;*.png;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf"
         "|PNG pictures (*.png)|*.png|JPEG pictures (*.jpg;*.jpeg)|*.jpg;*.jpeg|Bitmaps (*.bmp;*.dib)|*.bmp;*.dib"
         "|Icons (*.ico)|*.ico|Metafiles (*.emf;*.wmf)|*.emf;*.wmf"),
        ("456", "Háttérkép mentése", "Save the background picture"),
        ("457", "Háttérképek (*.jpg)|*.jpg", "Background pictures (*.jpg)|*.jpg"),
    ]),
    ("Main window: printing the page and saving it as a picture", [
        ("2510", "Az oldal nyomtatása vagy mentése képként", "Print the page or save it as a picture"),
        ("2511", "Nyomtatás...", "Print..."),
        ("2512", "Mentés PDF fájlba...", "Save as PDF..."),
        ("2513", "Mentés PNG képként...", "Save as PNG picture..."),
        ("2514", "Az oldal mentése képként", "Save the page as a picture"),
        ("2515", "Méret:", "Size:"),
        ("2516", "Teknősökkel", "With turtles"),
        ("2517", "PNG képek (*.png)|*.png", "PNG pictures (*.png)|*.png"),
        ("2518", "PDF dokumentumok (*.pdf)|*.pdf", "PDF documents (*.pdf)|*.pdf"),
        ("2519", "Az oldal mentése PDF fájlba", "Save the page as PDF"),
        ("2520", "A nyomtatás nem sikerült:", "Printing failed:"),
    ]),
    ("Push-button dialog", [
        ("500", "Nyomógomb", "Push-button"),
        ("501", "Név:", "Name:"),
        ("502", "Felirat:", "Caption:"),
        ("503", "Eljárás:", "Procedure:"),
        ("504", "Méret", "Size"),
        ("505", "Szélesség:", "Width:"),
        ("506", "Magasság:", "Height:"),
        ("507", "Látható", "Visible"),
        ("508", "Rögzített", "Locked"),
        ("509", "Rajzolat", "Picture"),
        ("510", "Betöltés", "Load"),
        ("511", "Törlés", "Remove"),
    ]),
    ("Colour dialog", [
        ("520", "Szín megadása", "Choose a colour"),
    ]),
    ("Label dialog", [
        ("540", "Címke", "Label"),
        ("541", "Név:", "Name:"),
        ("542", "Betűtípus:", "Typeface:"),
        ("543", "Méret:", "Size:"),
        ("544a", "Félkövér", "Bold"),
        ("544b", "Aláhúzott", "Underlined"),
        ("544c", "Dőlt", "Italic"),
        ("545a", "Balra", "Align left"),
        ("545b", "Középre", "Centre"),
        ("545c", "Jobbra", "Align right"),
        ("546", "Betűszín", "Text colour"),
        ("547", "A szöveg legyen látható a rajzlapon", "Show the text on the page"),
    ]),
    ("Media player dialog", [
        ("550", "Médialejátszó", "Media player"),
        ("551", "Név:", "Name:"),
        ("552", "Fájlnév:", "File name:"),
        ("553", "Tallózás", "Browse"),
        ("554", "Lejátszás indul", "Play"),
        ("555", "Szünet", "Pause"),
        ("556", "Leállítás", "Stop"),
        ("557", "Pozíció:", "Position:"),
        ("558", "A lejátszó legyen látható a rajzlapon", "Show the player on the page"),
    ]),
    ("Melody editor (554, 556 and 558 are shared with the media player)", [
        ("560", "Kotta", "Melody"),
        ("561", "Név", "Name"),
        ("562a", "Zongora", "Piano"),
        ("562b", "Fuvola", "Flute"),
        ("562c", "Gitár", "Guitar"),
        ("562d", "Orgona", "Organ"),
        ("562e", "Dob", "Drum"),
        ("563", "Hangszerek", "Instruments"),
        ("564a", "Egész hang", "Whole note"),
        ("564b", "Fél hang", "Half note"),
        ("564c", "Pontozott negyed hang", "Dotted quarter note"),
        ("564d", "Negyed hang", "Quarter note"),
        ("564e", "Nyolcad hang", "Eighth note"),
        ("564f", "Szünet", "Rest"),
        ("565", "Kotta törlése", "Clear the melody"),
        ("566", "Utolsó jel visszavonása", "Undo the last note"),
        ("567", "Zene betöltése", "Load a melody"),
        ("568", "A szerzemény elmentése", "Save the melody"),
    ]),
    ("Program window", [
        ("570", " Program", " Program"),
        ("571", "Programtár törlése", "Clear the program store"),
        ("572", "Programtár betöltése", "Load a program store"),
        ("573", "Programtár mentése", "Save the program store"),
        ("574", "Eljárások betöltése", "Load procedures"),
        ("575", "Eljárások mentése", "Save procedures"),
        ("576", "Ablak bezárása", "Close the window"),
        ("577",
         "Az egész programtárat egy eljárásként mentsük el?|Ha nem ez a cél, akkor a mentés előtt ki kell "
         "|jelölni a menteni kívánt program részletet.",
         "Shall the whole program store be saved as one procedure?|If that is not what you want, select the part "
         "|of the program you want to save first."),
    ]),
    ("Program window: translating the program", [
        ("2500", "Program fordítása", "Translate the program"),
        ("2501", "Program fordítása magyarra", "Translate program to Hungarian"),
        ("2502", "Program fordítása angolra", "Translate program to English"),
        ("2503", "Lefordított kulcsszavak: %1, változatlanul hagyva: %2", "Keywords translated: %1, left unchanged: %2"),
    ]),
    ("Program window: the line being run, the failed line and stepping", [
        ("2650", "%1 – %2, %3. sor", "%1 – %2, line %3"),
        ("2651", "Egy lépés (léptetés)", "One step (step by step)"),
        ("2652", "Léptetés: minden gombnyomás egy lépés. Folytatás: Futtatás, vége: Futtatás megszakítása.",
         "Stepping: every press runs one step. Run goes on, Stop running ends it."),
    ]),
    ("Sound recorder", [
        ("580", "Hangfelvevő", "Sound recorder"),
        ("581", "Név:", "Name:"),
        ("582", "Hangfájl:", "Sound file:"),
        ("583", "Tallózás", "Browse"),
        ("584a", "Felvétel", "Record"),
        ("584b", "Lejátszás indul", "Play"),
        ("584c", "Leállítás", "Stop"),
    ]),
    ("Media dialogs: messages and the recorder's visibility box", [
        ("2100", "Nincs hangbemenet, ezért a felvétel nem indítható.",
         "There is no sound input, so recording cannot start."),
        ("2101", "A hangfájl már létezik. Felülírjuk a felvétellel?",
         "The sound file already exists. Shall the recording replace it?"),
        ("2102", "A dallamfájl nem olvasható:", "The melody file cannot be read:"),
        ("2103", "A hangfájl nem olvasható, vagy nem hullámfájl:", "The sound file cannot be read or is not a wave file:"),
        ("2104", "Nincs hangeszköz, ezért a lejátszás nem hallható.", "There is no sound device, so nothing can be heard."),
        ("2105", "A felvétel nem indítható, a fájl nem írható:", "Recording cannot start, the file cannot be written:"),
        ("2106", "A felvevő legyen látható a rajzlapon", "Show the recorder on the page"),
    ]),
    ("Turtle properties dialog", [
        ("600", "Teknős tulajdonságok", "Turtle properties"),
        ("601", "Név", "Name"),
        ("602", "Látható", "Visible"),
        ("603", "Aktív", "Active"),
        ("604", "Sebesség:", "Speed:"),
        ("605", "Otthon", "Home"),
        ("606", "Irány", "Heading"),
        ("607", "Álruha", "Costume"),
        ("608", "Fázis:", "Phase:"),
        ("609", "Elforduló", "Turns with the turtle"),
        ("610", "Toll", "Pen"),
        ("611", "Toll lent", "Pen down"),
        ("612", "Szín:", "Colour:"),
        ("613", "Rajzolási mód:", "Drawing mode:"),
        ("614a", "Normál", "Normal"),
        ("614b", "Fordít", "Reverse"),
        ("614c", "Töröl", "Erase"),
        ("615", "Vastagság:", "Width:"),
        ("616", "Parancs", "Command"),
        ("617", "Ismétlés", "Repeat"),
        ("620", "A megadott név már foglalt!", "This name is already taken!"),
    ]),
    ("Push-button dialog: pictures", [
        ("2200", "A kép nem olvasható:", "The picture cannot be read:"),
        ("2201", "Képek (*.bmp;*.jpg;*.jpeg;*.png)|*.bmp;*.jpg;*.jpeg;*.png",
         "Pictures (*.bmp;*.jpg;*.jpeg;*.png)|*.bmp;*.jpg;*.jpeg;*.png"),
    ]),
    ("Main window: recovery of unsaved work", [
        ("2550", "A legutóbbi munka nem lett elmentve. Visszaállítsuk?",
         "The last work was not saved. Do you want to restore it?"),
        ("2551", "Az automatikus mentés ideje:", "Saved automatically at:"),
    ]),
    ("About window", [
        ("1000", "Névjegy", "About"),
        ("1002", "verzió:", "version:"),
    ]),
    ("Main window: messages and questions of our own", [
        ("2000", "A projekt fájl sérült, csak egy része olvasható.|Ami olvasható volt, azt megnyitottam: %1 teknős, %2 objektum.",
         "The project file is damaged, only part of it can be read.|What could be read has been opened: %1 turtles, %2 objects."),
        ("2001", "A súgót nem sikerült megnyitni:", "The help could not be opened:"),
        ("2002", "A munka megváltozott.|Elmentsük a változásokat?", "The work has changed.|Do you want to save the changes?"),
        ("2003", "A program megváltozott.|Elmentsük a változásokat?", "The program has changed.|Do you want to save the changes?"),
    ]),
    ("Main window: view zoom", [
        ("2600", "Nagyítás: %1%", "Zoom: %1%"),
    ]),
]

HEADERS = {
    "HUN": "VidokaLogo interface texts, Hungarian",
    "ENG": "VidokaLogo interface texts, English",
}


def file_text(texts, header, script, column):
    """One language file: the header, then each group's comment and its
    "key=text" lines in the given column (1 Hungarian, 2 English)."""
    lines = ["// " + header + " (made by " + script + ")"]
    for comment, rows in texts:
        lines.append("")
        lines.append("// " + comment)
        for row in rows:
            lines.append(row[0] + "=" + row[column])
    return "".join(line + "\r\n" for line in lines)


def check_table(texts, numbers=None):
    """Every key once, no comment holding '=', every text fitting code page
    1250; with `numbers` (first, last), every numbered key inside that block."""
    seen = set()
    for comment, rows in texts:
        if "=" in comment:
            raise SystemExit("a comment must not hold '=': " + comment)
        for key, hun, eng in rows:
            if key.lower() in seen:
                raise SystemExit("key given twice: " + key)
            seen.add(key.lower())
            number = key.rstrip("abcdefghijklmnopqrstuvwxyz")
            if numbers and number.isdigit() and not numbers[0] <= int(number) <= numbers[1]:
                raise SystemExit("text ID outside %d-%d: %s" % (numbers[0], numbers[1], key))
            for text in (hun, eng):
                if "\r" in text or "\n" in text:
                    raise SystemExit("line break inside the text of " + key)
                text.encode("cp1250")


def run(doc, texts, headers, prefix, script, numbers=None):
    """The command line of a language-file generator: writes PREFIX_HUN.lng and
    PREFIX_ENG.lng, or with --check reports whether they differ from the table."""
    parser = argparse.ArgumentParser(description=doc.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    parser.add_argument("--dest", default=str(pathlib.Path(__file__).resolve().parent.parent / "data" / "System"))
    args = parser.parse_args()
    check_table(texts, numbers)
    dest = pathlib.Path(args.dest)
    stale = []
    for column, code in enumerate(("HUN", "ENG"), start=1):
        path = dest / (prefix + "_" + code + ".lng")
        data = file_text(texts, headers[code], script, column).encode("cp1250")
        if args.check:
            if not path.exists() or path.read_bytes() != data:
                stale.append(str(path))
        else:
            dest.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
    if stale:
        print("out of date (run " + script + "): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


def main():
    return run(__doc__, TEXTS, HEADERS, "vidokalogo", "tools/make_language_files.py")


if __name__ == "__main__":
    sys.exit(main())
