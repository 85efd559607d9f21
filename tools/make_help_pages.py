#!/usr/bin/env python3
"""Keeps the generated parts of the user guides data/Help/VidokaLogo_HUN.html
and data/Help/VidokaLogo_ENG.html up to date.

The guides are written by hand, except for the parts between the markers

    <!-- BEGIN GENERATED name -->  ...  <!-- END GENERATED name -->

which this script fills: the command reference and its index (every spelling
of the engine's primitive table, read from src/engine/LogoVar.cpp, shown by
language as the engine's spelling table src/engine/Spellings.cpp gives them),
the colour table and the error table (from LogoVar.cpp), the buttons of the windows
with their pictures (inlined from src/shell/ui/resources/, made by
make_shell_icons.py) and the welcome picture.

The descriptions live in the tables below, one per primitive code. A code of
the engine that no entry describes, an entry for a code the engine does not
have, or a spelling table that does not list exactly the primitive table's
spellings stops the script with a message: the reference stays complete.

    tools/make_help_pages.py             rewrite the generated parts
    tools/make_help_pages.py --check     exit 1 when a page differs from what would be written
    tools/make_help_pages.py --examples  list the examples of the reference, one per line
"""

import argparse
import html
import pathlib
import re
import sys
import unicodedata

ROOT = pathlib.Path(__file__).resolve().parent.parent
LOGOVAR = ROOT / "src" / "engine" / "LogoVar.cpp"
SPELLINGS = ROOT / "src" / "engine" / "Spellings.cpp"
RESOURCES = ROOT / "src" / "shell" / "ui" / "resources"
PAGES = {"HUN": ROOT / "data" / "Help" / "VidokaLogo_HUN.html",
         "ENG": ROOT / "data" / "Help" / "VidokaLogo_ENG.html"}


# ---- Reading the engine's tables ---------------------------------------------------

def _array_body(text, name):
    m = re.search(r"\b%s\s*(?:\[\s*\w*\s*\])\s*=\s*\{(.*?)\n\};" % re.escape(name), text, re.S)
    if not m:
        raise SystemExit("%s: table %s not found" % (LOGOVAR, name))
    return m.group(1)


def _rows(text, name):
    body = _array_body(text, name)
    return [(int(code), word) for code, word in re.findall(r'\{\s*(-?\d+)\s*,\s*"((?:[^"\\]|\\.)*)"\s*\}', body)]


def read_engine_tables():
    text = LOGOVAR.read_text(encoding="utf-8")
    value_words = _rows(text, "kValueWordRows")
    main = _rows(text, "kMainRows")
    errors = _rows(text, "kErrorRows")
    colours = []
    for value, hun, eng in re.findall(r'\{\s*(0x[0-9A-Fa-f]+)\s*,\s*"([^"]*)"\s*,\s*(?:"([^"]*)"|nullptr)\s*\}',
                                      _array_body(text, "kColourRows")):
        colours.append((int(value, 16), hun, eng or None))
    if not value_words or not main or not errors or len(colours) != 16:
        raise SystemExit("%s: the tables could not be read" % LOGOVAR)
    spellings = {}
    for code, word in value_words + main:
        spellings.setdefault(code, [])
        if word not in spellings[code]:
            spellings[code].append(word)
    return spellings, errors, colours


def read_spelling_table():
    """code -> (Hungarian spellings, English spellings), main ones first."""
    text = SPELLINGS.read_text(encoding="utf-8")
    m = re.search(r"\bkSpellingRows\[\]\s*=\s*\{(.*?)\n\};", text, re.S)
    if not m:
        raise SystemExit("%s: table kSpellingRows not found" % SPELLINGS)
    table = {}
    for code, hun, eng in re.findall(r'\{\s*(\d+)\s*,\s*"([^"]*)"\s*,\s*"([^"]*)"\s*\}', m.group(1)):
        table[int(code)] = ([w for w in hun.split("|") if w], [w for w in eng.split("|") if w])
    if not table:
        raise SystemExit("%s: the table could not be read" % SPELLINGS)
    return table


# ---- The reference: groups and entries ---------------------------------------------
#
# Texts are HTML fragments with two small shorthands: {WORD} is a keyword of
# the language (shown and checked as one), `text` is a piece of Logo.

GROUPS = [
    ("g-move", "A teknős mozgatása", "Moving the turtle"),
    ("g-where", "Hol van a teknős? (értékek)", "Where is the turtle? (values)"),
    ("g-pen", "Toll és szín", "Pen and colour"),
    ("g-page", "A rajzlap", "The page"),
    ("g-turtles", "Több teknős", "Several turtles"),
    ("g-costume", "Álruhák", "Costumes"),
    ("g-control", "Ismétlés, döntés, időzítő", "Repeating, deciding, timers"),
    ("g-proc", "Eljárások és változók", "Procedures and variables"),
    ("g-math", "Kiírás és számolás", "Printing and calculating"),
    ("g-logic", "Összehasonlítás és logika", "Comparing and logic"),
    ("g-objects", "Objektumok a lapon", "Objects on the page"),
    ("g-files", "Projektek és képek", "Projects and pictures"),
]

NONE = ("–", "–")


class P:
    """One primitive: its code, its inputs, what it does, an example. Its
    Hungarian and English spellings come from the engine's spelling table."""

    def __init__(self, group, code, inputs, what, example=None):
        self.group, self.code = group, code
        self.inputs, self.what, self.example = inputs, what, example
        self.hun, self.eng = [], []


REFERENCE = [
    # -- moving
    P("g-move", 3012, ("lépésszám", "steps"),
      ("Előre lép ennyi képpontot abba az irányba, amerre néz. Ha a tolla lent van, vonalat húz.",
       "Moves forward that many pixels in the direction it faces. With its pen down it draws a line."),
      ("ELŐRE 100", "FORWARD 100")),
    P("g-move", 3000, ("lépésszám", "steps"),
      ("Hátrafelé lép; az iránya nem változik.", "Moves backwards; its heading stays the same."),
      ("HÁTRA 50", "BACK 50")),
    P("g-move", 3013, ("fok", "degrees"),
      ("Jobbra fordul (az óramutató járásával egyezően) ennyi fokkal.",
       "Turns right (clockwise) by that many degrees."),
      ("JOBBRA 90", "RIGHT 90")),
    P("g-move", 3014, ("fok", "degrees"),
      ("Balra fordul ennyi fokkal.", "Turns left (anticlockwise) by that many degrees."),
      ("BALRA 45", "LEFT 45")),
    P("g-move", 3031, ("fok", "degrees"),
      ("Beállítja az irányt: 0 felfelé, 90 jobbra, 180 lefelé, 270 balra néz.",
       "Sets the heading: 0 points up, 90 right, 180 down, 270 left."),
      ("IRÁNY 90", "SETHEADING 90")),
    P("g-move", 3017, NONE,
      ("Hazamegy (az otthona induláskor a lap közepe) és felfelé fordul. Ha a tolla lent van, "
       "egyenes vonalat húz hazáig.",
       "Goes back home (at the start its home is the middle of the page) and turns to face up. "
       "With its pen down it draws a straight line home."),
      ("HAZA", "HOME")),
    P("g-move", 3046, ("x", "x"),
      ("Vízszintesen az x helyre ugrik, vonal nélkül.", "Jumps sideways to the position x, without drawing."),
      ("XHELY! 100", "SETX 100")),
    P("g-move", 3047, ("y", "y"),
      ("Függőlegesen az y helyre ugrik, vonal nélkül.", "Jumps up or down to the position y, without drawing."),
      ("YHELY! -50", "SETY -50")),
    P("g-move", 3048, ("x y", "x y"),
      ("Az (x, y) pontra ugrik, vonal nélkül.", "Jumps to the point (x, y), without drawing."),
      ("XYHELY! 100 50", "SETXY 100 50")),
    P("g-move", 3063, ("x y", "x y"),
      ("Új otthont ad a teknősnek: a {HAZA} parancs ide viszi.",
       "Gives the turtle a new home: {HOME} takes it there."),
      ("SETHOME 0 -100", "SETHOME 0 -100")),

    # -- where is it
    P("g-where", 3054, NONE,
      ("A teknős vízszintes helye (x). Több teknős közül az első figyelőé.",
       "The turtle's x position. With several turtles: that of the first listening one."),
      ("KI XHELY", "PRINT XCOR")),
    P("g-where", 3055, NONE,
      ("A teknős függőleges helye (y).", "The turtle's y position."),
      ("KI YHELY", "PRINT YCOR")),
    P("g-where", 3032, NONE,
      ("A teknős iránya fokban, −359 és 359 között (balra fordulás után negatív is lehet).",
       "The turtle's heading in degrees, between −359 and 359 (after turning left it can be negative)."),
      ("KI IRÁNY?", "PRINT IRÁNY?")),
    P("g-where", 3015, NONE,
      ("Ugyanaz, mint az {IRÁNY?}: a teknős iránya fokban.", "The turtle's heading in degrees, like {IRÁNY?}."),
      ("KI HEADING", "PRINT HEADING")),

    # -- pen
    P("g-pen", 3028, NONE,
      ("Leteszi a tollat: ezután a mozgás vonalat húz. Az új teknős tolla fent van!",
       "Puts the pen down: from now on moving draws. A new turtle's pen is up!"),
      ("TOLLATLE ELŐRE 50", "PENDOWN FORWARD 50")),
    P("g-pen", 3029, NONE,
      ("Felemeli a tollat: ezután a mozgás nem rajzol.", "Lifts the pen: moving no longer draws."),
      ("TOLLATFEL ELŐRE 50", "PENUP FORWARD 50")),
    P("g-pen", 3030, NONE,
      ("Rendes rajzolás a toll színével; a radír és a váltó toll után ezzel térsz vissza.",
       "Normal drawing in the pen colour; use it to go back after the eraser or the reversing pen."),
      ("PENPAINT", "PENPAINT")),
    P("g-pen", 3027, NONE,
      ("Radír: ahol a teknős végigmegy, eltűnnek a rajzolt vonalak, és előbukkan a háttér.",
       "Eraser: where the turtle goes, drawn lines disappear and the background shows again."),
      ("TOLLRADÍR", "PENERASE")),
    P("g-pen", 3036, NONE,
      ("Váltó toll: a már megrajzolt vonalak színét az ellentétére fordítja. Ha kétszer mész végig "
       "ugyanott, visszajön az eredeti szín.",
       "Reversing pen: turns the colour of lines already drawn into its opposite. Going over the same "
       "path twice brings the colours back."),
      ("TOLLVÁLTÓ", "PENREVERSE")),
    P("g-pen", 3034, ("szín", "colour"),
      ('A toll színe: egy szám 0-tól 15-ig, egy színnév idézőjellel, vagy [piros zöld kék] lista '
       '(mindhárom 0–255). Lásd a <a href="#colours">színeket</a>.',
       'The pen colour: a number from 0 to 15, a colour name after a quote, or a list [red green blue] '
       '(each 0–255). See the <a href="#colours">colours</a>.'),
      ('TOLLSZÍN "PIROS', "SETPC [255 128 0]")),
    P("g-pen", 3035, ("vastagság", "width"),
      ("A toll vastagsága képpontban.", "The pen width in pixels."),
      ("TOLLVASTAGSÁG 5", "SETPENSIZE 5")),
    P("g-pen", 3033, ("[szélesség magasság]", "[width height]"),
      ("Mint a {TOLLVASTAGSÁG}, de listával; csak az első számot veszi figyelembe.",
       "Like {SETPENSIZE}, but with a list; only the first number counts."),
      ("TOLLMÉRET [4 4]", "TOLLMÉRET [4 4]")),
    P("g-pen", 3071, NONE,
      ("Pöttyöt tesz oda, ahol a teknős áll, a toll színével és vastagságával (a lap hátterére). "
       "Rejtett teknős nem pöttyöz.",
       "Puts a dot where the turtle stands, in the pen colour and width (on the page background). "
       "A hidden turtle makes no dot."),
      ("TOLLVASTAGSÁG 10 PONT", "SETPENSIZE 10 DOT")),
    P("g-pen", 3010, NONE,
      ("Kiönti a festéket a teknős alatt: a lap hátterének azonos színű, összefüggő részét a toll "
       "színére festi. A teknősök vonalai nem állítják meg a festéket; egy megrajzolt alakzat "
       "kifestéséhez a Festés lap festéköntő eszközét használd.",
       "Pours paint under the turtle: the connected part of the page background that has one colour "
       "takes the pen colour. Turtle lines do not stop the paint; to fill a drawn shape use the "
       "paint-pour tool of the Paint page."),
      ("FEST", "FILL")),
    P("g-pen", 3018, ("szöveg", "text"),
      ("Kiírja a szöveget a lapra; a szöveg bal felső sarka a teknősnél van. Az idézőjeles "
       "szavak csupa nagybetűvel jelennek meg.",
       "Writes the text on the page with its top-left corner at the turtle. Quoted words are written "
       "in capitals."),
      ('CÍMKE "SZIA', 'LABEL "HELLO')),
    P("g-pen", 3050, NONE,
      ("Lenyomja a teknős képét (az álruháját) a lapra.", "Prints the turtle's picture (its costume) onto the page."),
      ("PECSÉT", "STAMP")),

    # -- page
    P("g-page", 3004, NONE,
      ("Letöröl mindent, amit rajzoltál: a lap fehér lesz. A teknősök a helyükön maradnak.",
       "Clears everything that was drawn: the page turns white. The turtles stay where they are."),
      ("TÖRÖLRAJZLAP", "CLEARSCREEN")),
    P("g-page", 3002, NONE,
      ("Fehérre törli a lap hátterét (pöttyök, feliratok, festés), és újra kirajzolja a háttérképet. "
       "A teknősök vonalai megmaradnak!",
       "Clears the page background (dots, labels, paint) to white and draws the background picture "
       "again. The turtles' lines stay!"),
      ("TÖRLÉS", "CLEAR")),
    P("g-page", 3001, ("szín", "colour"),
      ("Befesti az egész lap hátterét (a háttérképet is eltakarja); a vonalak felette maradnak.",
       "Paints the whole page background (covering the background picture); lines stay on top."),
      ('RAJZLAPSZÍN "SÁRGA', 'SETBG "YELLOW')),
    P("g-page", 3037, ("[szélesség magasság]", "[width height]"),
      ("A lap mérete képpontban: szélesség 100–1024, magasság 100–768 (induláskor 600 × 350).",
       "The page size in pixels: width 100–1024, height 100–768 (600 × 350 at the start)."),
      ("RAJZLAPMÉRET [800 500]", "SETGRAPHICSIZE [800 500]")),
    P("g-page", 3065, NONE,
      ("Bemutató mód: eltűnnek az eszköztárak, csak a lap látszik (mint az F5).",
       "Presentation mode: the tool bars disappear and only the page shows (like F5)."),
      ("FULLSCREEN", "FULLSCREEN")),
    P("g-page", 3066, NONE,
      ("Bemutató mód után visszahozza az eszköztárakat.", "Brings the tool bars back after presentation mode."),
      ("SPLITSCREEN", "SPLITSCREEN")),
    P("g-page", 3005, NONE,
      ("Kiüríti a parancslistát (az eddig beírt sorokat).", "Empties the command history."),
      ("PARANCSTÖRLÉS", "CLEARCOMMAND")),
    P("g-page", 3039, NONE,
      ("Új munka: letörli a lapot, minden teknőst, objektumot, időzítőt és a programot, aztán új Teki1-et "
       "tesz középre. Nem kérdez rá!",
       "New work: clears the page and removes every turtle, object and timer and the program, then puts "
       "a new Teki1 in the middle. It does not ask first!"),
      ("ÚJMUNKA", "NEWWORK")),

    # -- several turtles
    P("g-turtles", 3038, ("név [x y irány]", "name [x y heading]"),
      ("Új teknőst tesz a lapra. Ha már van ilyen nevű, azt viszi az új helyre (ott lesz az otthona). "
       "Az új teknős figyel, és a tolla fent van.",
       "Puts a new turtle on the page. If there is one with that name already, that one moves there "
       "(and gets its home there). A new turtle listens, and its pen is up."),
      ('ÚJTEKNŐC "ANNA [100 0 90]', 'NEWTURTLE "ANNA [100 0 90]')),
    P("g-turtles", 3072, ("név", "name"),
      ("Letörli az ilyen nevű teknőst.", "Removes the turtle with that name."),
      ('TÖRÖLTEKNŐC "ANNA', 'ERASETURTLE "ANNA')),
    P("g-turtles", 3073, ("név, [nevek] vagy {MINDENKI}", "name, [names] or {ALL}"),
      ("Ezek a teknősök is figyeljenek: a teknős-parancsokat minden figyelő teknős végrehajtja. "
       "A többieken nem változtat.",
       "These turtles listen too: every listening turtle carries out the turtle commands. "
       "The others are not changed."),
      ("FIGYELJ [TEKI1 ANNA]", "TELL [TEKI1 ANNA]")),
    P("g-turtles", 3074, ("név, [nevek] vagy {MINDENKI}", "name, [names] or {ALL}"),
      ("Ezek a teknősök ne figyeljenek.", "These turtles stop listening."),
      ("NEFIGYELJ MINDENKI", "NOTELL ALL")),
    P("g-turtles", 2006, NONE,
      ("Csak a {FIGYELJ} és a {NEFIGYELJ} után: az összes teknős.", "Only after {TELL} and {NOTELL}: every turtle."),
      ("FIGYELJ MINDENKI", "TELL ALL")),
    P("g-turtles", 2011, ("sorszám vagy [sorszámok]", "number or [numbers]"),
      ("Az ilyen sorszámú teknősök is figyeljenek (az első teknős az 1-es).",
       "The turtles with these numbers listen too (the first turtle is number 1)."),
      ("KÉREM [1 2]", "ASK [1 2]")),
    P("g-turtles", 3049, NONE,
      ("Láthatóvá teszi a teknőst.", "Shows the turtle."), ("MUTAT", "SHOWTURTLE")),
    P("g-turtles", 3016, NONE,
      ("Elrejti a teknőst. Rejtve is tud vonalat húzni.", "Hides the turtle. It can still draw lines."),
      ("REJT", "HIDETURTLE")),
    P("g-turtles", 3061, NONE,
      ("Elindítja minden figyelő teknős saját programját (mint a Futtatás gomb).",
       "Starts the own program of every listening turtle (like the Run button)."),
      ("RUN", "RUN")),
    P("g-turtles", 3023, NONE,
      ("Kikapcsolja a lassú módot.", "Switches slow mode off."), ("GYORS", "FASTTURTLE")),
    P("g-turtles", 3024, NONE,
      ("Lassú mód: a programok lassabban futnak, jól követhető a rajzolás.",
       "Slow mode: programs run more slowly, so you can follow the drawing."),
      ("LASSÚ", "SLOWTURTLE")),

    # -- costumes
    P("g-costume", 3040, ("név", "name"),
      ("Felöltözteti a figyelő teknősöket: a Clothes mappa NÉV.bmp képét veszik fel.",
       "Dresses the listening turtles in the picture NAME.bmp of the Clothes folder."),
      ('RUHA "CICA', 'SETSHAPE "CAT')),
    P("g-costume", 3043, NONE,
      ("Az álruhák fázisaihoz fenntartott szó; egyelőre csak sípol.", "Reserved for costume phases; for now it only beeps.")),
    P("g-costume", 3042, NONE,
      ("Fenntartott szó; egyelőre csak sípol.", "Reserved; for now it only beeps.")),
    P("g-costume", 3041, NONE,
      ("Fenntartott szó; egyelőre csak sípol.", "Reserved; for now it only beeps.")),

    # -- control
    P("g-control", 3025, ("szám [parancsok]", "count [commands]"),
      ("A szögletes zárójelbe írt parancsokat ennyiszer hajtja végre.",
       "Carries out the commands in square brackets that many times."),
      ("ISMÉTLÉS 4 [ELŐRE 100 JOBBRA 90]", "REPEAT 4 [FORWARD 100 RIGHT 90]")),
    P("g-control", 3026, NONE,
      ("Érték: a legbelső ismétlés hányadik körénél tartunk (1, 2, 3, …).",
       "A value: which round of the innermost repeat is running (1, 2, 3, …)."),
      ("ISMÉTLÉS 12 [ELŐRE HÁNYADIK * 5 JOBBRA 90]", "REPEAT 12 [FORWARD REPCOUNT * 5 RIGHT 90]")),
    P("g-control", 3008, ("feltétel [ha igaz] [ha hamis]", "condition [if true] [if false]"),
      ("Ha a feltétel igaz, az első blokkot hajtja végre; ha hamis, a másodikat (ha van). "
       "Utána mindenképp a következő paranccsal folytatja.",
       "When the condition is true it runs the first block, otherwise the second one (if there is one). "
       "Then it goes on with the next command in any case."),
      ("HA XHELY > 100 [HAZA] [ELŐRE 10]", "IF XCOR > 100 [HOME] [FORWARD 10]")),
    P("g-control", 3009, ("feltétel [ha hamis] [ha igaz]", "condition [if false] [if true]"),
      ("Figyelem, fordítva működik, mint a {HA}: ha a feltétel hamis, az első blokkot hajtja végre, "
       "ha igaz, a másodikat. Inkább a {HA} parancsot használd két blokkal.",
       "Careful, it works the other way round from {IF}: when the condition is false it runs the first "
       "block, when true the second. Better use {IF} with two blocks."),
      ('IFELSE 1 = 1 [KI "A] [KI "B]', 'IFELSE 1 = 1 [PRINT "A] [PRINT "B]')),
    P("g-control", 3062, NONE,
      ("Mindent leállít: a parancssort, minden teknős programját, az időzítők éppen futó blokkját és "
       "a hangokat (mint az Esc). Eljárásból nem csak kilép, hanem mindent megállít!",
       "Stops everything: the command line, every turtle's program, the timer blocks that are running "
       "and the sounds (like Esc). Inside a procedure it does not just leave it: it stops everything!"),
      ("STOP", "STOP")),
    P("g-control", 3044, ("azonosító idő [parancsok]", "id interval [commands]"),
      ("Időzítő: a blokkot most egyszer, aztán újra és újra lefuttatja. Az idő egysége kb. 0,86 "
       "ezredmásodperc (1157 ≈ 1 másodperc). Az írásmódra figyelj: IDOZÍTŐ, sima O-val.",
       "Timer: runs the block once now and then again and again. The unit of the interval is about "
       "0.86 milliseconds (1157 ≈ 1 second)."),
      ("IDOZÍTŐ 1 1157 [JOBBRA 30]", "SETTIMER 1 1157 [RIGHT 30]")),
    P("g-control", 3045, ("[azonosító]", "[id]"),
      ("Megszünteti az adott azonosítójú időzítőt. A számot szögletes zárójelbe kell tenni!",
       "Ends the timer with that id. The number must be in square brackets!"),
      ("IDOZÍTŐÁLLJ [1]", "CLEARTIMER [1]")),
    P("g-control", 3052, NONE,
      ("Fenntartott szó: számolás közben átugorja, értéket nem ad.",
       "Reserved word: inside a calculation it is skipped; it gives no value.")),

    # -- procedures and variables
    P("g-proc", 3051, ("név :bemenetek", "name :inputs"),
      ("Eljárás eleje a programablakban. Utána jön az eljárás neve, majd a bemenetei, mindegyik "
       "kettősponttal.",
       "Starts a procedure in the program window. The procedure's name follows, then its inputs, each "
       "with a colon."),
      ("TANULD NÉGYZET :OLDAL", "TO SQUARE :SIDE")),
    P("g-proc", 3006, NONE,
      ("Az eljárás vége: a program a hívás után folytatódik.", "Ends a procedure: the program goes on after the call."),
      ("VÉGE", "END")),
    P("g-proc", 3007, NONE,
      ("Mint a {VÉGE}, de utána elölről kezdődik az éppen futó sor vagy blokk: végtelen ismétlés, amíg "
       "meg nem állítod (Esc).",
       "Like {END}, but afterwards the running line or block starts again from its beginning: an "
       "endless loop until you stop it (Esc).")),
    P("g-proc", 3019, ('"név érték', '"name value'),
      ("Változót készít vagy változtat meg: a neve idézőjellel, utána az értéke. Az értékét a "
       "kettőspontos névvel kapod vissza.",
       "Makes or changes a variable: its name with a quote, then its value. You get the value back "
       "with the name after a colon."),
      ('NEVEZ "HOSSZ 50 ELŐRE :HOSSZ', 'MAKE "LENGTH 50 FORWARD :LENGTH')),
    P("g-proc", 3020, ('"név', '"name'),
      ("Üres változót készít az eljárás saját szintjén.", "Makes an empty variable at the procedure's own level."),
      ('LOKÁLIS "I', 'LOCAL "I')),
    P("g-proc", 3022, NONE,
      ("Ismert szó, de nem használható: hibát ad. Az eljárások nem adnak vissza értéket.",
       "A known word that cannot be used: it gives an error. Procedures cannot give back a value.")),
    P("g-proc", 1012, ("név adat", "name data"),
      ("A program szövegében egy adatszót tárol a név alatt; egyelőre egyik parancs sem olvassa.",
       "In the program text it stores one data word under the name; no command reads it yet.")),
    P("g-proc", 1011, ("név adat", "name data"),
      ("Mint a {DDAT}, képadatnak fenntartva.", "Like {DDAT}, reserved for picture data.")),

    # -- printing and calculating
    P("g-math", 3021, ("érték", "value"),
      ("Kiírja az értéket a parancssorba.", "Shows the value in the command line."),
      ("KI 2 * 3 + 4", "PRINT 2 * 3 + 4")),
    P("g-math", 2003, ("két szám", "two numbers"),
      ("A két szám összege.", "The sum of the two numbers."), ("KI ÖSSZEG 3 4", "PRINT SUM 3 4")),
    P("g-math", 2022, ("két szám", "two numbers"),
      ("Az első szám mínusz a második.", "The first number minus the second."), ("KI KÜLÖNBSÉG 10 4", "PRINT DIFFERENCE 10 4")),
    P("g-math", 2004, ("két szám", "two numbers"),
      ("A két szám szorzata.", "The product of the two numbers."), ("KI SZORZAT 6 7", "PRINT PRODUCT 6 7")),
    P("g-math", 2024, ("két szám", "two numbers"),
      ("Pontos osztás, törttel együtt (7 és 2 → 3,5). Nullával osztani hiba.",
       "Exact division, fraction included (7 and 2 → 3.5). Dividing by zero is an error."),
      ("KI HÁNYADOS 7 2", "PRINT QUOTIENT 7 2")),
    P("g-math", 2028, ("két szám", "two numbers"),
      ("Az első szám a másodikkal osztva ennyi maradékot ad (7 és 3 → 1).", "The remainder of the first number divided by the second (7 and 3 → 1)."),
      ("KI MARADÉK 7 3", "PRINT REMAINDER 7 3")),
    P("g-math", 1016, ("szám DIV szám", "number DIV number"),
      ("Egészosztás két szám között, mint a /: 7 DIV 2 → 3.", "Whole-number division between two numbers, like /: 7 DIV 2 → 3."),
      ("KI 7 DIV 2", "PRINT 7 DIV 2")),
    P("g-math", 1017, ("szám MOD szám", "number MOD number"),
      ("Osztási maradék két szám között: 7 MOD 3 → 1 (az előjel az első számé). Más művelettel "
       "együtt tedd zárójelbe.",
       "The remainder between two numbers: 7 MOD 3 → 1 (the sign is that of the first number). "
       "Together with other operations put it in brackets."),
      ("KI 7 MOD 3", "PRINT 7 MOD 3")),
    P("g-math", 2001, ("szám", "number"),
      ("Abszolút érték: a szám előjel nélkül.", "Absolute value: the number without its sign."),
      ("KI ABSZ -4", "PRINT ABS -4")),
    P("g-math", 2020, ("szám", "number"),
      ("Egészrész, a tört elhagyásával (−3,7 → −3).", "Integer part: the fraction is dropped (−3.7 → −3)."),
      ("KI EGÉSZRÉSZ 3,7", "PRINT INT 3.7")),
    P("g-math", 2021, ("szám", "number"),
      ("Törtrész (3,25 → 0,25).", "Fractional part (3.25 → 0.25)."), ("KI TÖRTRÉSZ 3,25", "PRINT FRAC 3.25")),
    P("g-math", 2027, ("szám", "number"),
      ("Kerekítés egészre; pontosan félnél a páros szomszéd felé (2,5 → 2, 3,5 → 4).",
       "Rounds to a whole number; an exact half goes to the even neighbour (2.5 → 2, 3.5 → 4)."),
      ("KI KEREKÍTÉS 3,6", "PRINT ROUND 3.6")),
    P("g-math", 2019, ("szám", "number"),
      ("Négyzetgyök. Negatív számból hiba.", "Square root. A negative number is an error."),
      ("KI NÉGYZETGYÖK 16", "PRINT SQRT 16")),
    P("g-math", 2025, ("szám", "number"),
      ("Az e szám (≈ 2,718) ennyiedik hatványa – nem két tetszőleges szám hatványa! Túl nagy eredmény: hiba.",
       "e (≈ 2.718) to the power of the number. Too big a result is an error."),
      ("KI HATVÁNY 1", "PRINT EXP 1")),
    P("g-math", 2017, ("szám", "number"),
      ("Tízes alapú logaritmus.", "Logarithm to base 10."), ("KI LOG 100", "PRINT LOG 100")),
    P("g-math", 2018, ("szám", "number"),
      ("Természetes (e alapú) logaritmus.", "Natural logarithm (to base e)."), ("KI LN 1", "PRINT LN 1")),
    P("g-math", 2013, ("szög radiánban", "angle in radians"),
      ("Szinusz. A szöget radiánban kell megadni (fok · π / 180).",
       "Sine. The angle is in radians (degrees · π / 180)."),
      ("KI SZIN HÁNYADOS 30 * PI 180", "PRINT SIN QUOTIENT 30 * PI 180")),
    P("g-math", 2012, ("szög radiánban", "angle in radians"),
      ("Koszinusz (radiánban).", "Cosine (in radians)."), ("KI KOSZ 0", "PRINT COS 0")),
    P("g-math", 2023, ("szög radiánban", "angle in radians"),
      ("Tangens (radiánban).", "Tangent (in radians)."), ("KI TAN 1", "PRINT TAN 1")),
    P("g-math", 2009, ("szám", "number"),
      ("Arkusz tangens, az eredmény radiánban.", "Arc tangent; the result is in radians."),
      ("KI ARCTG 1", "PRINT ARCTAN 1")),
    P("g-math", 2014, NONE,
      ("A π értéke: 3,14159265358979.", "The value of π: 3.14159265358979."), ("KI PI", "PRINT PI")),
    P("g-math", 2015, ("n", "n"),
      ("Véletlen egész szám 0 és n − 1 között.", "A random whole number from 0 to n − 1."),
      ("ELŐRE VÉLETLEN 100", "FORWARD RANDOM 100")),
    P("g-math", 2016, ("n", "n"),
      ("Mint a {VÉLETLEN}, de előbb az óra alapján új véletlen sorozatot kezd.",
       "Like {RANDOM}, but first it starts a new random sequence from the clock."),
      ("KI ÚJRAVÉLETLEN 6", "PRINT RERANDOM 6")),
    P("g-math", 3011, ("szám", "number"),
      ("Régi szó: számolásban a következő érték abszolút értéke, de utána azt az értéket még egyszer "
       "olvassa. Használd helyette az {ABSZ} szót.",
       "An old word: inside a calculation it gives the absolute value of the next value, but then that "
       "value is read once more. Use {ABS} instead.")),

    # -- comparing and logic
    P("g-logic", 2029, ("két szám", "two numbers"),
      ("IGAZ, ha a két szám egyenlő, különben HAMIS.", "TRUE when the two numbers are equal, otherwise FALSE."),
      ("KI EGYENLŐ 3 3", "PRINT EQUAL 3 3")),
    P("g-logic", 2026, ("két szám", "two numbers"),
      ("IGAZ, ha az első szám nagyobb a másodiknál.", "TRUE when the first number is greater than the second. Mind the spelling: GREATHER?, with an H."),
      ("KI NAGYOBB? 5 3", "PRINT GREATHER? 5 3")),
    P("g-logic", 2030, ("két szám", "two numbers"),
      ("IGAZ, ha az első szám kisebb a másodiknál.", "TRUE when the first number is less than the second."), ("KI KISEBB? 5 3", "PRINT LESS? 5 3")),
    P("g-logic", 1018, ("(feltétel) AND (feltétel)", "(condition) AND (condition)"),
      ("Igaz, ha mindkét oldala igaz. Mindkét oldalt tedd zárójelbe.",
       "True when both sides are true. Put both sides in brackets."),
      ('HA (XHELY > 0) AND (YHELY > 0) [KI "FENT]', 'IF (XCOR > 0) AND (YCOR > 0) [PRINT "UP]')),
    P("g-logic", 1020, ("(feltétel) VAGY (feltétel)", "(condition) OR (condition)"),
      ("Igaz, ha legalább az egyik oldala igaz.", "True when at least one side is true."),
      ("KI (1 = 2) VAGY (2 = 2)", "PRINT (1 = 2) OR (2 = 2)")),
    P("g-logic", 1021, ("(feltétel) KIZÁRÓVAGY (feltétel)", "(condition) XOR (condition)"),
      ("Igaz, ha pontosan az egyik oldala igaz.", "True when exactly one side is true."),
      ("KI (1 = 1) KIZÁRÓVAGY (2 = 2)", "PRINT (1 = 1) XOR (2 = 2)")),
    P("g-logic", 1019, ("feltétel", "condition"),
      ("Megfordítja: IGAZ-ból HAMIS lesz, HAMIS-ból IGAZ.", "Turns TRUE into FALSE and FALSE into TRUE."),
      ("KI NOT (1 = 2)", "PRINT NOT (1 = 2)")),

    # -- objects on the page
    P("g-objects", 3056, ("név", "name"),
      ("Megszólaltatja az ilyen nevű dallam-, hang- vagy médiaobjektumot.",
       "Plays the melody, sound or media object with that name."),
      ('PLAY "MIDI1', 'PLAY "MIDI1')),
    P("g-objects", 3064, ("név", "name"),
      ("Elhallgattatja az ilyen nevű objektumot.", "Silences the object with that name."),
      ('CSITT "MIDI1', 'WHIST "MIDI1')),

    # -- files
    P("g-files", 3057, ("név", "name"),
      ("Egy pillanat múlva betölti a Logo mappa NÉV.lgx projektjét, aztán elindítja a figyelő "
       "teknősök saját programját.",
       "A moment later it opens the project NAME.lgx of the Logo folder, then starts the own programs "
       "of the listening turtles."),
      ('BETÖLT "MINTA', 'LOAD "SAMPLE')),
    P("g-files", 3068, ("név", "name"),
      ("Elmenti az egész munkát a Logo mappába, NÉV.lgx néven.", "Saves the whole work in the Logo folder as NAME.lgx."),
      ('MENTÉS "RAJZOM', 'SAVE "MYDRAWING')),
    P("g-files", 3069, ("név", "name"),
      ("Háttérképet tölt be a Background mappából: NÉV.bmp vagy NÉV.jpg.",
       "Opens a background picture from the Background folder: NAME.bmp or NAME.jpg."),
      ('HÁTTÉR "TENGER', 'LOADPIC "SEA')),
    P("g-files", 3070, ("név", "name"),
      ("A lapot úgy, ahogy látod (teknősökkel, objektumokkal), NÉV.jpg képként menti a Background mappába.",
       "Saves the page as you see it (turtles and objects included) as the picture NAME.jpg in the "
       "Background folder."),
      ('HÁTTÉRMENTÉS "KÉPEM', 'SAVEPIC "MYPICTURE')),
]

# What each error means; the messages themselves come from the engine.
ERROR_TEXTS = {
    1: ("Általános hiba, zárójelben a hibakóddal. Gyakori oka, hogy egy számolásban idézőjel vagy "
        "kettőspont nélküli szó áll (például `KI 1 + ALMA`).",
        "A general error, with its code in brackets. A common cause is a word without a quote or a colon "
        "inside a calculation (for example `PRINT 1 + APPLE`)."),
    -1: ("Itt egy értéket vártam, de nem tudtam kiszámolni: hiányzik a szám ({ELŐRE} magában), "
         "vagy a számolást zárójelezni kell (`1 + (2 * 3)`).",
         "A value was expected here but could not be worked out: a number is missing ({FORWARD} "
         "alone), or the calculation needs brackets (`1 + (2 * 3)`)."),
    -2: ("Több a bezáró zárójel, mint a nyitó.", "There are more closing brackets than opening ones."),
    -3: ("Több a nyitó zárójel, mint a bezáró.", "There are more opening brackets than closing ones."),
    -4: ("Ismeretlen szó; zárójelben látod, melyik. Elírás, vagy az eljárás még nincs megírva a "
         "programablakban.",
         "An unknown word, shown in brackets. A typing mistake, or the procedure is not written in the "
         "program window yet."),
    -5: ("A futás megszakadt. (A mostani változat nem adja ezt az üzenetet.)",
         "The run was interrupted. (This version does not give this message.)"),
    -6: ("Hibás ismétlés: nem derül ki, hányszor, vagy hiányzik a szögletes zárójeles blokk "
         "(`ISMÉTLÉS 4 [ELŐRE 10]`).",
         "A faulty repeat: the count cannot be read, or the block in square brackets is missing "
         "(`REPEAT 4 [FORWARD 10]`)."),
    -7: ("Végtelen rekurzió: több mint 10 000 eljáráshívás vár a befejezésre. A futás leáll.",
         "Endless recursion: more than 10 000 procedure calls are waiting to finish. The run stops."),
    -8: ("Nem sikerült a betöltés: hiányzik a név, vagy a név mappát is tartalmaz "
         "({BETÖLT}, {HÁTTÉR}, {RUHA}).",
         "Loading failed: the name is missing, or it contains a folder ({LOAD}, "
         "{LOADPIC}, {SETSHAPE})."),
    -9: ("Az ismétlések száma negatív.", "The repeat count is negative."),
    -10: ("Az {ÚJTEKNŐC} után hiányzik a név vagy a [x y irány] lista.",
          "{NEWTURTLE} lacks the name or the [x y heading] list."),
    -11: ("Az {ÚJTEKNŐC} listájából hiányzik egy szám vagy a bezáró ].",
          "The list of {NEWTURTLE} lacks a number or its closing ]."),
    -17: ("Nincs ilyen nevű teknős (a {FIGYELJ} vagy {NEFIGYELJ} listájában).",
          "There is no turtle with that name (in the list of {TELL} or {NOTELL})."),
    -12: ("Nullával osztás ({HÁNYADOS}, {MARADÉK}).",
          "Division by zero ({QUOTIENT}, {REMAINDER})."),
    -13: ("Negatív szám négyzetgyöke.", "The square root of a negative number."),
    -14: ("Túl nagy a {HATVÁNY} eredménye.", "The result of {EXP} is too big."),
    -15: ("Nincs ilyen változó; zárójelben látod a nevét. Előbb készítsd el a {NEVEZ} paranccsal.",
          "There is no such variable; its name is shown in brackets. Make it first with {MAKE}."),
    -16: ("Nem sikerült a mentés: hiányzik a név, a név mappát is tartalmaz, vagy a fájl nem írható "
          "({MENTÉS}, {HÁTTÉRMENTÉS}).",
          "Saving failed: the name is missing, it contains a folder, or the file cannot be written "
          "({SAVE}, {SAVEPIC})."),
}

# The buttons of the windows, as the help shows them: (control, Hungarian
# name, English name, Hungarian text, English text).
TOOLBARS = [
    ("tb-top", "Felső eszköztár", "Top tool bar", [
        ("btnNew", "Új munka", "New work",
         "Mindent töröl (lap, teknősök, objektumok, program), és új Teki1-et tesz középre. Ha a munka "
         "megváltozott, előbb megkérdezi, hogy elmentse-e.",
         "Clears everything (page, turtles, objects, program) and puts a new Teki1 in the middle. If the work has "
         "changed, it first asks whether to save it."),
        ("btnOpen", "Munka megnyitása", "Open a work",
         "Egy elmentett projektet (.lgx) nyit meg.", "Opens a saved project (.lgx)."),
        ("btnSave", "Munka elmentése", "Save the work",
         "Elmenti a projektet; a Ctrl+S a mostani nevén menti.", "Saves the project; Ctrl+S saves it under its current name."),
        ("btnOpenBack", "Háttérkép megnyitása", "Open a background picture",
         "Képet tesz a lap hátterébe (BMP, JPEG, PNG és más képek).", "Puts a picture behind the page (BMP, JPEG, PNG and more)."),
        ("btnSaveBack", "Háttérkép mentése", "Save the background picture",
         "A lap hátterét (a teknősök vonalai nélkül) BMP képként menti.",
         "Saves the page background (without the turtles' lines) as a BMP picture."),
        ("btnPresent", "Teljes képernyős bemutató", "Full-screen presentation",
         "Elrejti az eszköztárakat; F5 vagy Esc hozza vissza őket.", "Hides the tool bars; F5 or Esc brings them back."),
        ("btnRun", "Futtatás", "Run",
         "Elindítja a teknősök saját programját.", "Starts the turtles' own programs."),
        ("btnRunStop", "Futtatás megszakítása", "Stop running",
         "Minden futó programot és hangot leállít (mint az Esc).", "Stops every running program and sound (like Esc)."),
        ("btnDownload", "Kapcsolódás az internetes Vidoka adattárhoz", "Connect to the online Vidoka repository",
         "Csak akkor működik, ha ez a program is telepítve van; új álruhákat hozhat.",
         "Works only when that program is installed too; it can bring new costumes."),
        ("btnExportPage", "Az oldal nyomtatása vagy mentése képként", "Print the page or save it as a picture",
         "Kinyomtatja a lapot, vagy PDF fájlba, illetve PNG képbe menti (lásd: Nyomtatás és mentés képként).",
         "Prints the page, or saves it as a PDF file or a PNG picture (see Printing the page and saving it as a "
         "picture)."),
        ("btnLanguage", "Nyelv", "Language",
         "A felület nyelvét választja ki (ha több nyelv van telepítve).",
         "Chooses the language of the window (when several languages are installed)."),
        ("btnHelp", "Súgó", "Help", "Megnyitja ezt a leírást (F1).", "Opens this guide (F1)."),
        ("btnAbout", "Névjegy", "About", "A program neve és változata.", "The program's name and version."),
    ]),
    ("tb-left", "Bal oldali eszköztár: elemek elhelyezése", "Left tool bar: placing things", [
        ("btnTeki", "Új teknős elhelyezése a lapon", "Place a new turtle on the page",
         "Kattints a lapra: oda kerül az új teknős.", "Click on the page: the new turtle goes there."),
        ("btnText", "Szöveg elhelyezése az oldalon", "Place a text on the page",
         "Kattints a lapra, és írd be a feliratot.", "Click on the page and type the label."),
        ("btnMidi", "Kottaszerkesztő", "Melody editor",
         "Dallam-objektum: kattints a lapra, és a zongorán rakd össze a dallamot.",
         "A melody object: click on the page and put the tune together on the piano."),
        ("btnSound", "Hangfelvétel készítése", "Record a sound",
         "Hang-objektum: mikrofonnal felvett hang.", "A sound object: a sound recorded with the microphone."),
        ("btnMCI", "Zeneszám lejátszása", "Play a piece of music",
         "Média-objektum: egy hang- vagy zenefájlt játszik le.", "A media object: it plays a sound or music file."),
        ("btnButton", "Nyomógomb elhelyezése az oldalon", "Place a push-button on the page",
         "Gomb a lapon: kattintásra Logo parancsot futtat.", "A button on the page: a click runs a Logo command."),
        ("btnShow", "Láthatatlan elemek láthatóvá tétele", "Show the invisible objects",
         "Amíg be van nyomva, a rejtett teknősök és objektumok is látszanak.",
         "While it is down, hidden turtles and objects are shown too."),
    ]),
    ("tb-right", "Jobb oldali eszköztár: szerkesztés", "Right tool bar: editing", [
        ("btnPoint", "Kijelölés", "Pick",
         "Teknősök és objektumok megfogása, húzása, kattintása.", "Picks, drags and clicks turtles and objects."),
        ("btnUndo", "Visszavonás", "Undo",
         "Visszahozza az utoljára törölt teknőst vagy objektumot, vagy az utolsó festést.",
         "Brings back the last removed turtle or object, or undoes the last painting."),
        ("btnCut", "Kivágás", "Cut", "Törli a teknőst vagy objektumot, amelyre kattintasz.",
         "Removes the turtle or object you click."),
        ("btnStamp", "Teknős „lenyomat”", "Turtle “stamp”",
         "A kattintott teknős képét a lapra nyomja.", "Prints the picture of the clicked turtle on the page."),
        ("btnDupla", "Másolat", "Duplicate", "Másolatot készít a kattintott teknősről.", "Makes a copy of the clicked turtle."),
        ("btnMirrorH", "Tükrözés vízszintesen", "Mirror horizontally",
         "A kattintott teknős képét balról jobbra tükrözi.", "Mirrors the clicked turtle's picture left to right."),
        ("btnMirrorV", "Tükrözés függőlegesen", "Mirror vertically",
         "A kattintott teknős képét fejjel lefelé fordítja.", "Turns the clicked turtle's picture upside down."),
        ("btnZoomIn", "Nagyítás", "Enlarge", "Nagyobbra veszi a kattintott teknőst (legfeljebb 4-szeresre).",
         "Makes the clicked turtle bigger (up to 4 times)."),
        ("btnZoomOut", "Kicsinyítés", "Reduce", "Kisebbre veszi a kattintott teknőst (legalább 0,2-szeresre).",
         "Makes the clicked turtle smaller (down to 0.2 times)."),
    ]),
    ("tb-bottom", "Az alsó lapokon", "On the bottom pages", [
        ("btnPrg", "Eljárás írása", "Write a procedure",
         "A Parancs lapon: megnyitja a programablakot (F9).", "On the Command page: opens the program window (F9)."),
        ("btnNewClothes", "Új álruha készítése", "Make a new costume",
         "A Teknősök lapon: új álruhát rajzolhatsz az Animator programmal.",
         "On the Turtles page: draw a new costume with the Animator program."),
    ]),
    ("tb-paint", "Festőeszközök (Festés lap)", "Painting tools (Paint page)", [
        ("btnPen", "Ceruza", "Pencil", "Vékony vonal szabadkézzel.", "A thin free-hand line."),
        ("btnBrush", "Ecset", "Brush", "Vastag, kerek ecsetvonás.", "A thick, round brush stroke."),
        ("btnSpray", "Festékszóró", "Spray can", "Pöttyöket szór a rajzolási színnel.", "Sprays dots in the drawing colour."),
        ("btnFill", "Festéköntés", "Fill with paint",
         "Kifesti a hasonló színű, összefüggő részt (a körvonalakon belül marad).",
         "Fills the connected part of similar colour (it stays inside outlines)."),
        ("btnEllipse", "Üres karika", "Empty circle", "Ellipszis vagy kör körvonala.", "The outline of an ellipse or circle."),
        ("btnEllipseFill", "Teli karika", "Filled circle",
         "Kitöltött ellipszis: körvonala a rajzolási, belseje a kitöltő színnel.",
         "A filled ellipse: outline in the drawing colour, inside in the fill colour."),
        ("btnRectangle", "Üres téglalap", "Empty rectangle", "Téglalap körvonala.", "The outline of a rectangle."),
        ("btnRectangleFill", "Kifestett téglalap", "Filled rectangle", "Kitöltött téglalap.", "A filled rectangle."),
        ("btnLine", "Egyenes vonal", "Straight line", "Egyenes vonal a lenyomás és az elengedés helye között.",
         "A straight line from where you press to where you let go."),
        ("btnErase", "Radír", "Eraser", "Kiradírozza a rajzot; előtűnik a háttér.", "Rubs out the drawing; the background shows again."),
        ("btnSelect", "Kijelölés", "Select",
         "Kijelöl egy téglalapot; a belsejébe kattintva elviheted (Ctrl-lal másolatot viszel).",
         "Marks a rectangle; press inside it to move the piece (with Ctrl you move a copy)."),
    ]),
    ("tb-program", "A programablak gombjai", "Buttons of the program window", [
        ("btnNew", "Programtár törlése", "Clear the program store",
         "Kiüríti a programablakot.", "Empties the program window."),
        ("btnOpen", "Programtár betöltése", "Load a program store",
         "Programot (.LGO) tölt be; a mostani program helyére kerül.",
         "Loads a program (.LGO); it replaces the program in the window."),
        ("btnSave", "Programtár mentése", "Save the program store",
         "Az egész programot .LGO fájlba menti.", "Saves the whole program as an .LGO file."),
        ("btnImport", "Eljárások betöltése", "Load procedures",
         "Eljárásokat (.LGE) illeszt be a kurzor helyére.", "Inserts procedures (.LGE) at the cursor."),
        ("btnExport", "Eljárások mentése", "Save procedures",
         "A kijelölt részt (vagy az egész programot) .LGE fájlba menti.",
         "Saves the selected part (or the whole program) as an .LGE file."),
        ("btnStep", "Egy lépés (léptetés)", "One step (step by step)",
         "Lépésenként futtat: minden gombnyomás egy lépést tesz a futó programokkal.",
         "Runs step by step: every press moves the running programs on by one step."),
        ("btnClose", "Ablak bezárása", "Close the window", "Bezárja a programablakot; a program megmarad.",
         "Closes the program window; the program stays."),
        ("btnTranslate", "Program fordítása", "Translate the program",
         "A program minden parancsszavát magyarra vagy angolra írja át (lásd: Program fordítása).",
         "Rewrites every command word of the program in Hungarian or in English (see Translating a program)."),
    ]),
]

LABELS = {
    "HUN": {
        "command": "Parancs", "inputs": "Bemenet", "what": "Mit csinál?", "example": "Példa",
        "other": "angolul", "index": "Minden parancsszó ábécérendben",
        "number": "Szám", "value": "Színérték", "sample": "Minta", "names": "Nevek",
        "hun": "magyar név", "eng": "angol név", "code": "Kód", "message": "Üzenet", "meaning": "Mit jelent?",
        "button": "Gomb", "name": "Neve", "does": "Mit csinál?", "none": "–",
        "splash": "A VidokaLogo képe: egy teknős színes spirált rajzol",
    },
    "ENG": {
        "command": "Command", "inputs": "Inputs", "what": "What it does", "example": "Example",
        "other": "in Hungarian", "index": "Every command word in alphabetical order",
        "number": "Number", "value": "Colour value", "sample": "Sample", "names": "Names",
        "hun": "Hungarian name", "eng": "English name", "code": "Code", "message": "Message", "meaning": "What it means",
        "button": "Button", "name": "Name", "does": "What it does", "none": "–",
        "splash": "The VidokaLogo picture: a turtle drawing a coloured spiral",
    },
}


# ---- Rendering ------------------------------------------------------------------------

def esc(text):
    return html.escape(text, quote=False)


def kw(word):
    return '<code class="kw">%s</code>' % esc(word)


def inline(fragment):
    """Expands the shorthands of a description: {WORD} and `logo`."""
    fragment = re.sub(r"\{([^{}]+)\}", lambda m: kw(m.group(1)), fragment)
    return re.sub(r"`([^`]+)`", lambda m: "<code>%s</code>" % esc(m.group(1)), fragment)


def check_reference(spellings, by_language):
    """Gives every entry its spellings by language and checks that the
    entries and the spelling table cover the primitive table exactly."""
    problems = []
    documented = {}
    for p in REFERENCE:
        if p.code in documented:
            problems.append("code %d is described twice" % p.code)
        documented[p.code] = p
        if p.code not in by_language:
            problems.append("code %d is not in the spelling table" % p.code)
            continue
        p.hun, p.eng = by_language[p.code]
        named = set(p.hun) | set(p.eng)
        have = set(spellings.get(p.code, []))
        for word in sorted(named - have):
            problems.append("code %d: the engine has no spelling %s" % (p.code, word))
        for word in sorted(have - named):
            problems.append("code %d: spelling %s has no language" % (p.code, word))
        if p.group not in [g[0] for g in GROUPS]:
            problems.append("code %d: unknown group %s" % (p.code, p.group))
    for code in sorted(set(spellings) - set(documented)):
        problems.append("code %d (%s) is not described" % (code, ", ".join(spellings[code])))
    if problems:
        raise SystemExit("The reference does not match %s:\n  %s" % (LOGOVAR, "\n  ".join(problems)))


def render_reference(lang):
    L = LABELS[lang]
    first = 0 if lang == "HUN" else 1
    out = []
    for gid, hun_title, eng_title in GROUPS:
        out.append('<h3 id="%s">%s</h3>' % (gid, esc(hun_title if lang == "HUN" else eng_title)))
        out.append('<table class="ref">')
        out.append("<thead><tr><th>%s</th><th>%s</th><th>%s</th></tr></thead>" % (L["command"], L["inputs"], L["what"]))
        out.append("<tbody>")
        for p in REFERENCE:
            if p.group != gid:
                continue
            own, other = (p.hun, p.eng) if lang == "HUN" else (p.eng, p.hun)
            own_words = list(own)
            other_words = [w for w in other if w not in own_words]
            if not own_words:  # no spelling in this language: the others are the ones to type
                own_words, other_words = other_words, []
            cell = ", ".join(kw(w) for w in own_words)
            if other_words:
                cell += '<br><span class="alt">%s: %s</span>' % (L["other"], ", ".join(kw(w) for w in other_words))
            what = inline(p.what[first])
            if p.example:
                what += '<br><span class="exl">%s:</span> <code class="ex">%s</code>' % (L["example"], esc(p.example[first]))
            out.append('<tr id="p%d"><td class="sp">%s</td><td>%s</td><td>%s</td></tr>' % (
                p.code, cell, inline(p.inputs[first]), what))
        out.append("</tbody></table>")
    # The index: every spelling, each linked to its row.
    words = []
    for p in REFERENCE:
        for w in dict.fromkeys(p.hun + p.eng):
            words.append((sort_key(w), w, p.code))
    words.sort()
    out.append('<h3 id="index">%s</h3>' % L["index"])
    out.append('<p class="index">' + " ".join('<a href="#p%d">%s</a>' % (code, kw(w)) for _, w, code in words) + "</p>")
    return "\n".join(out)


def sort_key(word):
    plain = unicodedata.normalize("NFD", word)
    base = "".join(c for c in plain if not unicodedata.combining(c))
    return (base.upper(), word)


def render_colours(lang, colours):
    L = LABELS[lang]
    out = ['<table class="colours">',
           "<thead><tr><th>%s</th><th>%s</th><th>%s</th><th>%s</th></tr></thead><tbody>" % (
               L["number"], L["sample"], L["hun"] if lang == "HUN" else L["eng"], L["eng"] if lang == "HUN" else L["hun"])]
    for number, (value, hun, eng) in enumerate(colours):
        r, g, b = value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF
        swatch = '<span class="swatch" style="background:#%02x%02x%02x"></span> [%d %d %d]' % (r, g, b, r, g, b)
        hun_cell = '<code class="col">"%s</code>' % esc(hun)
        eng_cell = '<code class="col">"%s</code>' % esc(eng) if eng else L["none"]
        first, second = (hun_cell, eng_cell) if lang == "HUN" else (eng_cell, hun_cell)
        out.append('<tr><td class="num">%d</td><td>%s</td><td>%s</td><td>%s</td></tr>' % (number, swatch, first, second))
    out.append("</tbody></table>")
    return "\n".join(out)


def render_errors(lang, errors):
    L = LABELS[lang]
    first = 0 if lang == "HUN" else 1
    out = ['<table class="errors">',
           "<thead><tr><th>%s</th><th>%s</th><th>%s</th></tr></thead><tbody>" % (L["code"], L["message"], L["meaning"])]
    for code, message in errors:
        if not message:
            continue  # code 0: no error, no message
        if code not in ERROR_TEXTS:
            raise SystemExit("error code %d has no explanation" % code)
        shown = esc(message).replace("%d", "<var>%s</var>" % ("kód" if lang == "HUN" else "code"))
        anchor = "e%d" % code if code >= 0 else "e-minus-%d" % -code
        out.append('<tr id="%s"><td class="num">%d</td><td class="msg">%s</td><td>%s</td></tr>' % (
            anchor, code, shown, inline(ERROR_TEXTS[code][first])))
    out.append("</tbody></table>")
    for code in ERROR_TEXTS:
        if code not in [c for c, _ in errors]:
            raise SystemExit("error code %d is explained but not in the engine's table" % code)
    return "\n".join(out)


def inline_svg(rel, label=None, prefix=None):
    """The text of one picture, ready to stand inside the page."""
    text = (RESOURCES / rel).read_text(encoding="utf-8").strip()
    if prefix:
        ids = re.findall(r'\bid="([^"]+)"', text)
        for i in ids:
            text = text.replace('id="%s"' % i, 'id="%s-%s"' % (prefix, i)).replace("url(#%s)" % i, "url(#%s-%s)" % (prefix, i))
    extra = ' class="icon" aria-hidden="true"' if label is None else ' class="splash" role="img" aria-label="%s"' % esc(label)
    return text.replace("<svg ", "<svg" + extra + " ", 1)


def render_toolbars(lang):
    L = LABELS[lang]
    first = 0 if lang == "HUN" else 1
    out = []
    for tid, hun_title, eng_title, buttons in TOOLBARS:
        out.append('<h3 id="%s">%s</h3>' % (tid, esc(hun_title if lang == "HUN" else eng_title)))
        out.append('<table class="tools"><thead><tr><th>%s</th><th>%s</th><th>%s</th></tr></thead><tbody>' % (
            L["button"], L["name"], L["does"]))
        for control, hun_name, eng_name, hun_text, eng_text in buttons:
            out.append("<tr><td>%s</td><td><b>%s</b></td><td>%s</td></tr>" % (
                inline_svg("icons/%s.svg" % control), esc((hun_name, eng_name)[first]),
                inline((hun_text, eng_text)[first])))
        out.append("</tbody></table>")
    return "\n".join(out)


def render_splash(lang):
    return '<p class="welcome">%s</p>' % inline_svg("splash.svg", LABELS[lang]["splash"], "splash")


def generated_parts(lang, tables):
    spellings, errors, colours = tables
    return {
        "splash": render_splash(lang),
        "toolbars": render_toolbars(lang),
        "colours": render_colours(lang, colours),
        "errors": render_errors(lang, errors),
        "reference": render_reference(lang),
    }


MARKER = re.compile(r"(<!-- BEGIN GENERATED (\w+) -->\n)(.*?)(<!-- END GENERATED \2 -->)", re.S)


def fill(page_text, parts, page_name):
    seen = set()

    def replace(m):
        name = m.group(2)
        if name not in parts:
            raise SystemExit("%s: unknown generated part %s" % (page_name, name))
        seen.add(name)
        return m.group(1) + parts[name] + "\n" + m.group(4)

    text = MARKER.sub(replace, page_text)
    missing = set(parts) - seen
    if missing:
        raise SystemExit("%s: no markers for %s" % (page_name, ", ".join(sorted(missing))))
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare instead of writing")
    parser.add_argument("--examples", action="store_true", help="list the examples, Hungarian then English")
    args = parser.parse_args()
    tables = read_engine_tables()
    check_reference(tables[0], read_spelling_table())
    if args.examples:
        for i in (0, 1):
            for p in REFERENCE:
                if p.example:
                    print(p.example[i])
        return 0
    stale = []
    for lang, page in PAGES.items():
        old = page.read_text(encoding="utf-8")
        new = fill(old, generated_parts(lang, tables), page.name)
        if args.check:
            if new != old:
                stale.append(str(page))
        elif new != old:
            page.write_text(new, encoding="utf-8")
    if stale:
        print("out of date (run tools/make_help_pages.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
