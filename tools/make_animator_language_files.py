#!/usr/bin/env python3
"""Writes the Animator's language files data/System/animator_HUN.lng and
data/System/animator_ENG.lng from one table, so that both always carry the
same keys. The Hungarian texts are the Animator's built-in defaults; the
Animator loads the file of the language VidokaLogo has set in the registry.

The files are code page 1250 with CR LF line ends: one "key=text" line per
text, "|" for a line break inside a text (and between the parts of a file
dialog filter), "//" comment lines between the groups.

    tools/make_animator_language_files.py           write the files
    tools/make_animator_language_files.py --check   exit 1 when the files differ from the table
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import make_language_files as lang  # noqa: E402  (the file format and its checks)

# (group comment, [(key, Hungarian, English), ...])
TEXTS = [
    ("Language", [
        ("Language", "Magyar", "English"),
        ("CharSet", "238", "1"),
    ]),
    ("Window and messages", [
        ("2400", "Vidoka Animátor", "Vidoka Animator"),
        ("2401", "Módosult", "Modified"),
        ("2402", "OK", "OK"),
        ("2403", "Mégsem", "Cancel"),
        ("2404", "Elmentsem a módosításokat?", "Shall I save the changes?"),
        ("2405", "Vigyázat!", "Caution!"),
        ("2406", "Sajnálom!", "Sorry!"),
        ("2407", "Megnyitási hiba", "Open error"),
        ("2408", "Mentési hiba", "Save error"),
        ("2409", "átlátszó", "transparent"),
        ("2410", "Munka könyvár megadása", "Choose the work folder"),
        ("2411", "&Igen|&Nem|&Mégsem", "&Yes|&No|&Cancel"),
        ("2412", "Bitkép (*.bmp)|*.bmp|Képsorozat (*.lgf)|*.lgf|Ikon (*.ico)|*.ico|Kurzor (*.cur)|*.cur|Animált kurzor (*.ani)|*.ani",
         "Bitmap (*.bmp)|*.bmp|Film (*.lgf)|*.lgf|Icon (*.ico)|*.ico|Cursor (*.cur)|*.cur|Animated cursor (*.ani)|*.ani"),
        ("2413", "Bitkép (*.bmp)|*.bmp|Képsorozat (*.bmp)|*.bmp|Képsorozat (*.lgf)|*.lgf|Ikon (*.ico)|*.ico|Kurzor (*.cur)|*.cur|Animált kurzor (*.ani)|*.ani|Fázisképek (*.bmp)|*.bmp",
         "Bitmap (*.bmp)|*.bmp|Picture series (*.bmp)|*.bmp|Film (*.lgf)|*.lgf|Icon (*.ico)|*.ico|Cursor (*.cur)|*.cur|Animated cursor (*.ani)|*.ani|Phase pictures (*.bmp)|*.bmp"),
        ("2414", "Színpaletta (*.lgc)|*.lgc", "Colour palette (*.lgc)|*.lgc"),
        ("2415", "Nem törölheti az összes fázisképet, egynek maradnia kell!",
         "You cannot delete every phase picture, one must remain!"),
        ("2416", "Az alap beállítást nem lehet módosítani,|Használjon másik nevet!",
         "The default setting cannot be changed,|please use another name!"),
        ("2417", "Színpaletta betöltése", "Load a colour palette"),
        ("2418", "Színpaletta mentése", "Save the colour palette"),
        ("2419", "A színpaletta fájl sérült, az alapszíneket használom:",
         "The colour palette file is damaged, the default colours are used:"),
    ]),
    ("Tools", [
        ("2420", "Alap helyzet (szóköz)", "Rest position (Space)"),
        ("2421", "Ceruza (C)", "Pencil (C)"),
        ("2422", "Ecset (E)", "Brush (E)"),
        ("2423", "Kijelölés (J)", "Select (J)"),
        ("2424", "Festékszóró (F)", "Spray (F)"),
        ("2425", "Kitöltés (T)", "Fill (T)"),
        ("2426", "Üres ellipszis (L)", "Empty ellipse (L)"),
        ("2427", "Kitöltött ellipszis", "Filled ellipse"),
        ("2428", "Üres téglalap (G)", "Empty rectangle (G)"),
        ("2429", "Kitöltött téglalap", "Filled rectangle"),
        ("2430", "Egyenes vonal (V)", "Straight line (V)"),
        ("2431", "Aktív pont kijelölése", "Set the hot spot"),
        ("2432", "Vonal vastagság", "Line width"),
        ("2433", "Színek felcserélése", "Swap the colours"),
        ("2434", "Alapszínek visszaállítása", "Restore the default colours"),
    ]),
    ("Commands", [
        ("2440", "&Új kép", "&New picture"),
        ("2441", "&Megnyitás", "&Open"),
        ("2442", "A fájl mentése", "Save the file"),
        ("2443", "Visszavonás", "Undo"),
        ("2444", "Szöveg (S)", "Text (S)"),
        ("2445", "Kivágás", "Cut"),
        ("2446", "Képlopás", "Screen grab"),
        ("2447", "Másolás", "Copy"),
        ("2448", "Beillesztés", "Paste"),
        ("2449", "Forgatás balra", "Rotate left"),
        ("2450", "Forgatás jobbra", "Rotate right"),
        ("2451", "Tükrözés függőlegesen", "Flip vertically"),
        ("2452", "Tükrözés vízszintesen", "Flip horizontally"),
        ("2453", "Kicsinyítés", "Zoom out"),
        ("2454", "Nagyítás", "Zoom in"),
        ("2455", "Ablakhoz igazítás", "Fit to the window"),
        ("2456", "Rács", "Grid"),
        ("2457", "Súgó", "Help"),
        ("2458", "Névjegy", "About"),
    ]),
    ("Phases", [
        ("2460", "Új fáziskép hozzáadása", "Add a new phase picture"),
        ("2461", "Kijelölt fázis ismétlése", "Duplicate the selected phase"),
        ("2462", "Kijelölt fázis törlése", "Delete the selected phase"),
        ("2463", "Kijelölt fázis felfelé mogatása", "Move the selected phase up"),
        ("2464", "Kijelölt fázis lefelé mogatása", "Move the selected phase down"),
        ("2465", "Lejátszás", "Play"),
        ("2466", "Megállítás", "Stop"),
        ("2467", "Mindet kijelöli", "Select all"),
        ("2468", "Kijelöli az elsőt", "Select the first"),
        ("2469", "Törli a kijelölteket", "Delete the selected"),
        ("2470", "Fázis idő megadása ...", "Set the phase time ..."),
    ]),
    ("Menus", [
        ("2475", "&Fájl", "&File"),
        ("2476", "&Mentés", "&Save"),
        ("2477", "Mentés m&ásként", "Save &as"),
        ("2478", "E&xportálás", "E&xport"),
        ("2479", "Munka útvonal", "Work folder"),
        ("2480", "&Kilépés", "E&xit"),
        ("2481", "&Szerkesztés", "&Edit"),
        ("2482", "Átméretezés", "Resize"),
        ("2483", "Színkezelés", "Colours"),
        ("2484", "Paletta betöltése", "Load palette"),
        ("2485", "Paletta mentése", "Save palette"),
        ("2486", "Leírás", "Description"),
    ]),
    ("Picture size dialog", [
        ("2490a", " Rajzlap méret ", " Drawing size "),
        ("2490b", " Új rajzlap", " New drawing"),
        ("2490c", " Új méret", " New size"),
        ("2490d", "Eredeti méret: %1×%2", "Original size: %1×%2"),
        ("2490e", " Az átméretezés beállításai ", " Resizing options "),
        ("2490f", "A meglévő tartalom nyújtása / zsugorítása", "Stretch / shrink the present content"),
        ("2490g", "A meglévő tartalom eltolása", "Shift the present content"),
        ("2490h", "1=bal felső sarokba", "1=to the top left corner"),
        ("2490i", "2=fent középre", "2=to the top centre"),
        ("2490j", "3=jobb felső sarokba", "3=to the top right corner"),
        ("2490k", "4=bal szélen középre", "4=to the middle of the left edge"),
        ("2490l", "5=középre", "5=to the centre"),
        ("2490m", "6=jobb szélen középre", "6=to the middle of the right edge"),
        ("2490n", "7=bal alsó sarokba", "7=to the bottom left corner"),
        ("2490o", "8=alul középre", "8=to the bottom centre"),
        ("2490p", "9=jobb alsó sarokba", "9=to the bottom right corner"),
    ]),
    ("New work dialog", [
        ("2491a", "Új munka", "New work"),
        ("2491b", "Képsorozat", "Film"),
        ("2491c", "Bitkép", "Bitmap"),
        ("2491d", "Ikon", "Icon"),
        ("2491e", "Kurzor", "Cursor"),
        ("2491f", " A fázisképek egyenkénti mérete ", " Size of each phase picture "),
        ("2491g", " A kép mérete ", " Size of the picture "),
        ("2491h", " Méret ", " Size "),
        ("2491i", "16 × 16 képpont", "16 × 16 pixels"),
        ("2491j", "32 × 32 képpont", "32 × 32 pixels"),
        ("2491k", " Szín ", " Colour "),
        ("2491l", "Fekete\\Fehér", "Black\\White"),
        ("2491m", "16 szín", "16 colours"),
        ("2491n", "256 szín", "256 colours"),
        ("2491o", "256 szürke", "256 greys"),
        ("2491p", "Valósághű", "True colour"),
    ]),
    ("Phase dialogs", [
        ("2492a", "Fázisszám", "Phase count"),
        ("2492b", "A fájlban tárolt fázisképek száma:", "Number of phase pictures in the file:"),
        ("2492c", "vízszintesen", "horizontally"),
        ("2492d", "függőlegesen", "vertically"),
        ("2492e", "Időzítés", "Timing"),
        ("2492f", "A fáziskép(ek) időzítése:", "Time of the phase picture(s):"),
        ("2492g", "ezred másodperc", "thousandths of a second"),
        ("2492h", "Minden fázisképre", "To every phase picture"),
        ("2492i", "A kijelölt fáziskép(ek)re", "To the selected phase picture(s)"),
        ("2492j", "Kép mentési beállításai", "Picture save settings"),
        ("2492k", "Az összes fáziskép mentése", "Save all phase pictures"),
        ("2492l", " Fázisok elrendezése ", " Arrangement of the phases "),
        ("2492m", "vízszintes", "horizontal"),
        ("2492n", "függőleges", "vertical"),
        ("2492o", "Csak a kijelölt fáziskép mentése", "Save only the selected phase picture"),
    ]),
    ("About, text and colour dialogs", [
        ("2493a", " Névjegy", " About"),
        ("2493b", "Verzió: ", "Version: "),
        ("2493c", "Haladó felhasználóknak", "For advanced users"),
        ("2494a", "Szöveg elem", "Text object"),
        ("2494b", "Betűtípus", "Font"),
        ("2494c", "Betűméret", "Font size"),
        ("2495a", "Színbeállítás", "Colour setting"),
        ("2495b", "Színrendszer:", "Colour system:"),
        ("2495c", "Egyedi", "Custom"),
        ("2495d", "Katalógus", "Catalogue"),
        ("2495e", "Vörös színösszetevő", "Red component"),
        ("2495f", "Zöld színösszetevő", "Green component"),
        ("2495g", "Kék színösszetevő", "Blue component"),
        ("2495h", "Színezetség", "Hue"),
        ("2495i", "Fényesség", "Lightness"),
        ("2495j", "Teltettség", "Saturation"),
        ("2495k", "Színmintavevő pipetta", "Colour picker pipette"),
        ("2496a", " Szín megadása", " Choose a colour"),
    ]),
]

HEADERS = {
    "HUN": "Animator interface texts, Hungarian",
    "ENG": "Animator interface texts, English",
}


def main():
    return lang.run(__doc__, TEXTS, HEADERS, "animator", "tools/make_animator_language_files.py", (2400, 2499))


if __name__ == "__main__":
    sys.exit(main())
