#!/usr/bin/python3
"""Reads and drives the running program through its AT-SPI tree, as a screen reader does.

    atspi_tree.py [--texts LANG] [--timeout SECONDS] [--pid PID] COMMAND ARGUMENT...

Commands (each waits, up to --timeout, for what it looks for, and no longer once the program PID has
ended; exit 0 on success, 1 with a FAIL line):
    wait-window TITLE              a showing top-level window of the program named TITLE
    wait-gone TITLE                no showing top-level window named TITLE any more
    check-main TITLE [ZONE=NAME...] the main window titled TITLE: its menus and their items, toolbar
                                   buttons, boxes, groups and the 25 zones by name and role; a ZONE=NAME
                                   argument gives what that zone's name says of its picture (after "Zone
                                   1: ") instead of a free zone's name
    check-preview                  the preview window's buttons and box by name and role
    check-about                    the About window (found by its "OK" button): a dialog, and its name
    menu WINDOW MENU ITEM          runs the item of a menu of the window named WINDOW through its
                                   action (the menu stays closed)
    press WINDOW ROLE NAME         runs the first action of the ROLE named NAME in the top-level window
                                   named WINDOW ("" for one without a name, "about" for the About window)
    expect-state WINDOW ROLE NAME STATE   waits until that object is (STATE) or is not (!STATE) in the state,
                                   e.g. checked or !checked
    expect-description WINDOW ROLE NAME TEXT   waits until that object's description holds TEXT

The texts expected are taken from TEXTS[LANG] (the menus as the user reads them, the toolbar, the boxes,
the zones' names). A run in another language adds its table here and a test in tests/ui/CMakeLists.txt
with the ENVIRONMENT "LANGUAGE=fr;ATSPI_TEXTS=fr" (atspi_session.sh passes ATSPI_TEXTS as --texts). The
scripts name windows, menus, items and buttons in English: a table's "words" gives what the user reads
in its language for each of those names (a name it does not list is the same in every language). The
main window's title comes from the build and is given on the command line.

What the program does not expose yet is listed in KNOWN_GAPS: each is reported as "KNOWN GAP" and does
not fail the run; when one no longer shows, the run fails so that the entry is removed and the check
enforced from then on.
"""

import argparse
import sys
import time

try:
    import pyatspi
    from gi.repository import Atspi
except ImportError as error:  # a missing python3-pyatspi is a fault of the set-up, said clearly
    print(f"FAIL: python3-pyatspi cannot be imported ({error}); tools/install-deps.sh --tests installs it",
          file=sys.stderr)
    sys.exit(1)

APP_NAME = "pictanza"

TEXTS = {
    "en": {
        # Each menu by its title, with its items in order (separators left out) and the role of each.
        "menus": [
            ("File", ["New Image", "Preview", "Print...", "Save Image...", "Add Pictures...",
                      "Open Project...", "Recent Projects", "Save Project...", "Stay on Top", "Quit"]),
            ("Edit", ["Undo", "Redo", "Copy Image", "Paste"]),
            ("Image", ["Orientation", "Margins...", "Color Background", "Rounded Corners...", "Shadows",
                       "Caption Color...", "Caption Font...", "Main Header", "Print Frames",
                       "Print Captions", "Same Size", "Align", "Caption Size", "Wrap After...",
                       "Spacing...", "Canvas...", "Tile Size...", "Layout", "Stitch Overlaps"]),
            ("Help", ["Open Website", "About..."]),
        ],
        # The toolbar's buttons, left to right: name, role, description (the tooltip).
        "toolbar": [
            ("Preview Image", "push button", "Preview image (with frame and caption if any)"),
            ("Top", "check box", "This window stay over other windows"),
            ("Print", "push button", "Print image on paper"),
            ("Send", "push button", "Send image to your favorite website"),
            ("New Image", "push button", "New strip image"),
            ("Undo", "push button", "Undo the last change"),
            ("Redo", "push button", "Redo the change undone last"),
            ("Save Image", "push button", "Save image as file (PNG, JPG, BMP)"),
            ("Exit", "push button", "Close application and leave"),
        ],
        # The settings: name and role.
        "boxes": [
            ("Margins (px)", "spin button"),
            ("Change background color", "push button"),
            ("View File after Save", "check box"),
            ("Confirm when Drop", "check box"),
            ("Landscape", "radio button"),
            ("Portrait", "radio button"),
            ("Frames", "check box"),
            ("Captions", "check box"),
            ("FileName as Caption", "check box"),
        ],
        # The frames that group the settings: their members, by name.
        "groups": [
            ("Background Color", ["Change background color", "Background color"]),
            ("Orientation", ["Landscape", "Portrait"]),
            ("Margins (px)", ["Margins (px)"]),
            ("Add", ["Frames", "Captions"]),
            ("Program Options", ["View File after Save", "Confirm when Drop", "FileName as Caption"]),
        ],
        "swatch": "Background color",
        "zone_area": "Zones",
        "zone_free": "Zone {n}: free",
        "zone_named": "Zone {n}: {picture}",
        "zone_role": "image",
        "preview_title": "Pictanza - Preview",
        "preview": [("Save", "push button"), ("Close", "push button"), ("Adjust to window", "check box")],
        "about_ok": "OK",
        "words": {},
    },
    "fr": {
        "menus": [
            ("Fichier", ["Nouvelle image", "Aperçu", "Imprimer...", "Enregistrer l'image...", "Ajouter des images...",
                         "Ouvrir un projet...", "Projets récents", "Enregistrer le projet...", "Toujours au premier plan",
                         "Quitter"]),
            ("Édition", ["Annuler", "Rétablir", "Copier l'image", "Coller"]),
            ("Image", ["Orientation", "Marges...", "Couleur de fond", "Coins arrondis...", "Ombres",
                       "Couleur des légendes...", "Police des légendes...", "Titre principal", "Imprimer les cadres",
                       "Imprimer les légendes", "Même taille", "Aligner", "Taille des légendes",
                       "Retour à la ligne après...", "Espacement...", "Format...", "Taille des cases...", "Disposition",
                       "Raccorder les chevauchements"]),
            ("Aide", ["Ouvrir le site web", "À propos..."]),
        ],
        "toolbar": [
            ("Aperçu", "push button", "Aperçu de l'image (avec cadres et légendes s'il y en a)"),
            ("Au-dessus", "check box", "Garder cette fenêtre au-dessus des autres"),
            ("Imprimer", "push button", "Imprimer l'image sur papier"),
            ("Envoyer", "push button", "Envoyer l'image vers votre site web préféré"),
            ("Nouvelle image", "push button", "Nouvelle image de bande"),
            ("Annuler", "push button", "Annuler la dernière modification"),
            ("Rétablir", "push button", "Rétablir la dernière modification annulée"),
            ("Enregistrer", "push button", "Enregistrer l'image dans un fichier (PNG, JPG, BMP)"),
            ("Quitter", "push button", "Fermer l'application et quitter"),
        ],
        "boxes": [
            ("Marges (px)", "spin button"),
            ("Changer la couleur de fond", "push button"),
            ("Voir le fichier créé", "check box"),
            ("Confirmer au dépôt", "check box"),
            ("Paysage", "radio button"),
            ("Portrait", "radio button"),
            ("Cadres", "check box"),
            ("Légende", "check box"),
            ("Nom en légende", "check box"),
        ],
        "groups": [
            ("Couleur de fond", ["Changer la couleur de fond", "Couleur de fond choisie"]),
            ("Orientation", ["Paysage", "Portrait"]),
            ("Marges (px)", ["Marges (px)"]),
            ("Ajouter", ["Cadres", "Légende"]),
            ("Options du programme", ["Voir le fichier créé", "Confirmer au dépôt", "Nom en légende"]),
        ],
        "swatch": "Couleur de fond choisie",
        "zone_area": "Zones",
        "zone_free": "Zone {n}\u00a0: libre",
        "zone_named": "Zone {n}\u00a0: {picture}",
        "zone_role": "image",
        "preview_title": "Pictanza - Aperçu",
        "preview": [("Enregistrer", "push button"), ("Fermer", "push button"), ("Ajuster", "check box")],
        "about_ok": "OK",
        "words": {"File": "Fichier", "Preview": "Aperçu", "Quit": "Quitter", "Close": "Fermer",
                  "Pictanza - Preview": "Pictanza - Aperçu"},
    },
}

# Gaps of the program's accessibility today, by the id the checks report them under.
KNOWN_GAPS = {
}

# What one reading of the tree found: its problems, the known gaps it met and its notes. A check reads
# the tree again until it finds no problem or its time is up (the program fills the tree as it starts).
seen_gaps = set()
problems = []
notes = []


def note(text):
    notes.append(text)


def gap(gap_id, detail):
    """Reports a gap of the program: known ones are noted, others fail the run at its end."""
    seen_gaps.add(gap_id)
    if gap_id in KNOWN_GAPS:
        note(f"KNOWN GAP ({gap_id}): {detail}")
    else:
        problems.append(f"{gap_id}: {detail}")


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


# --- Reading the tree -----------------------------------------------------------------------------

def name_of(node):
    return node.name or ""


def role_of(node):
    return node.getRoleName()


def children(node):
    result = []
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            result.append(child)
    return result


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def walk(node):
    yield node
    for child in children(node):
        yield from walk(child)


def application():
    """The program's application object on the accessibility bus, uncached, or None."""
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if name_of(app) == APP_NAME:
            app.set_cache_mask(Atspi.Cache.NONE)
            app.clearCache()
            return app
    return None


def top_windows():
    app = application()
    return [] if app is None else [w for w in children(app) if showing(w)]


def is_about_window(window):
    return any(role_of(n) == "push button" and name_of(n) == texts["about_ok"] for n in walk(window))


def find_window(title):
    for window in top_windows():
        if title == "about" and is_about_window(window):
            return window
        if name_of(window) == title:
            return window
    return None


def program_ended():
    """Whether the program given by --pid has ended (gone, or a zombie not yet reaped by its parent)."""
    if not arguments.pid:
        return False
    try:
        with open(f"/proc/{arguments.pid}/stat") as stat:
            return stat.read().rpartition(")")[2].split()[0] in ("Z", "X")
    except OSError:
        return True


def wait_for(what, probe):
    """Calls probe until it returns something true; a bus that does not answer yet (the program
    starting, a loaded machine) counts as not yet. A program that has ended fails at once."""
    deadline = time.monotonic() + arguments.timeout
    last_error = None
    while True:
        if program_ended():
            fail(f"{what}: the program has ended")
        try:
            result = probe()
            if result:
                return result
        except Exception as error:  # GLib.Error: timeouts and objects gone while being read
            last_error = error
        if time.monotonic() >= deadline:
            fail(f"{what} within {arguments.timeout} s" + (f" (last error: {last_error})" if last_error else ""))
        time.sleep(0.1)


def find_named(root, role, name):
    """The first ROLE named NAME under root; a menu item by its text without the shortcut label."""
    for node in walk(root):
        if role_of(node) == role and item_label(node)[0] == name:
            return node
    return None


def do_first_action(node, what):
    try:
        action = node.queryAction()
    except NotImplementedError:
        fail(f"{what} offers no action")
    if action.nActions < 1:
        fail(f"{what} offers no action (disabled?)")
    # The program may be busy with what the action started and answer late: the effect is what the
    # caller then waits for.
    try:
        action.doAction(0)
    except Exception as error:
        print(f"note: {what}: {action.getName(0)} answered {error}", file=sys.stderr)


# --- The menus ------------------------------------------------------------------------------------

def item_label(node):
    """The text of a menu item as the user reads it, and whether its name carries more (the shortcut
    label after a tab)."""
    name = name_of(node)
    label, _, shortcut = name.partition("\t")
    return label, shortcut


def menu_bar(window):
    for node in walk(window):
        if role_of(node) == "menu bar":
            return node
    return None


def menu_items(menu_title_node):
    """The items of the popup menu under a menu title (or a submenu item)."""
    for popup in children(menu_title_node):
        if role_of(popup) in ("popup menu", "menu"):
            return [n for n in children(popup) if role_of(n) != "separator"]
    return []


def find_menu(window, title):
    bar = menu_bar(window)
    if bar is None:
        return None
    for node in children(bar):
        if role_of(node) == "menu item" and name_of(node) == title:
            return node
    return None


def check_menus(window):
    bar = menu_bar(window)
    if bar is None:
        problems.append("the main window has no menu bar")
        return
    titles = [name_of(n) for n in children(bar)]
    expected_titles = [title for title, _ in texts["menus"]]
    if titles != expected_titles:
        problems.append(f"the menu bar reads {titles}, expected {expected_titles}")
    with_shortcut = []
    for title, expected in texts["menus"]:
        menu = find_menu(window, title)
        if menu is None:
            continue
        items = menu_items(menu)
        labels = []
        for item in items:
            label, shortcut = item_label(item)
            labels.append(label)
            if role_of(item) != "menu item":
                problems.append(f"\"{title}\" > \"{label}\" has the role {role_of(item)!r}, not menu item")
            if shortcut:
                with_shortcut.append(f"{label} ({shortcut})")
        if labels != expected:
            problems.append(f"the menu \"{title}\" reads {labels}, expected {expected}")
    if with_shortcut:
        gap("item-name-has-shortcut", f"{len(with_shortcut)} items, e.g. {with_shortcut[0]}")
    note(f"ok: the menus {expected_titles} and their items by name and role")


def run_menu_item(window_title, menu_title, item_text):
    def item():
        window = find_window(window_title)
        menu = window and find_menu(window, menu_title)
        if not menu:
            return None
        for node in menu_items(menu):
            if item_label(node)[0] == item_text:
                return node
        return None
    node = wait_for(f"no menu item \"{menu_title}\" > \"{item_text}\" in \"{window_title}\"", item)
    do_first_action(node, f"\"{menu_title}\" > \"{item_text}\"")
    print(f"ok: ran \"{menu_title}\" > \"{item_text}\" through its action")


# --- The main window ------------------------------------------------------------------------------

def description_of(node):
    return node.description or ""


def check_toolbar(window):
    bars = [n for n in walk(window) if role_of(n) == "tool bar"]
    if not bars:
        problems.append("the main window has no toolbar")
        return
    # The hidden extension button and the separators (unnamed fillers) are not buttons to read.
    buttons = [n for n in children(bars[0]) if showing(n) and role_of(n) != "filler"]
    found = [(name_of(n), role_of(n), description_of(n)) for n in buttons]
    if found != texts["toolbar"]:
        problems.append("the toolbar reads\n    " + "\n    ".join(map(str, found)) +
                        "\n  expected\n    " + "\n    ".join(map(str, texts["toolbar"])))
    else:
        note(f"ok: the {len(found)} toolbar buttons by name, role and description")


def check_boxes(window):
    nodes = list(walk(window))
    for name, role in texts["boxes"]:
        if not any(role_of(n) == role and name_of(n) == name for n in nodes):
            same_name = [role_of(n) for n in nodes if name_of(n) == name]
            problems.append(f"no {role} named \"{name}\"" + (f" (the roles of that name: {same_name})" if same_name else ""))
    for title, members in texts["groups"]:
        group = next((n for n in nodes if role_of(n) == "panel" and name_of(n) == title), None)
        if group is None:
            problems.append(f"no group (panel) named \"{title}\"")
            continue
        inside = {name_of(n) for n in walk(group) if n != group}
        related = set()
        for relation in group.getRelationSet():
            for i in range(relation.getNTargets()):
                related.add(name_of(relation.getTarget(i)))
        missing = [m for m in members if m not in inside and m not in related]
        if missing:
            gap("group-has-no-members", f"\"{title}\" does not hold {missing}")
    swatch = [n for n in nodes if name_of(n) == texts["swatch"] and role_of(n) != "push button"]
    if not swatch:
        problems.append(f"no colour swatch named \"{texts['swatch']}\"")
    elif role_of(swatch[0]) != "image":
        gap("swatch-role-frame", f"\"{texts['swatch']}\" is a {role_of(swatch[0])}, not an image")
    note("ok: the settings' boxes and groups by name and role")


def check_zones(window, named):
    nodes = list(walk(window))
    area = next((n for n in nodes if name_of(n) == texts["zone_area"]), None)
    if area is None:
        problems.append(f"no zone area named \"{texts['zone_area']}\"")
        return
    zones = [n for n in walk(area) if role_of(n) == texts["zone_role"]]
    names = [name_of(n) for n in zones]
    expected = [named.get(n, texts["zone_free"].format(n=n)) for n in range(1, 26)]
    if names != expected:
        wrong = [(e, f) for e, f in zip(expected, names + [None] * 25) if e != f]
        problems.append(f"the zone area holds {len(zones)} zones ({texts['zone_role']}); first differences "
                        f"(expected, found): {wrong[:3]}")
    else:
        note(f"ok: the 25 zones by name, in order ({expected[0]!r} ... {expected[-1]!r})")
    if any(not description_of(z) for z in zones):
        problems.append("a zone has no description")


def check_main(title, zone_arguments):
    named = {}
    for argument in zone_arguments:
        number, _, picture = argument.partition("=")
        named[int(number)] = texts["zone_named"].format(n=int(number), picture=picture)
    window = find_window(title)
    if window is None:
        problems.append(f"no window named \"{title}\"")
        return
    if role_of(window) != "frame":
        problems.append(f"the main window has the role {role_of(window)!r}, not frame")
    check_menus(window)
    check_toolbar(window)
    check_boxes(window)
    check_zones(window, named)


def check_preview():
    window = find_window(texts["preview_title"])
    if window is None:
        problems.append(f"no window named \"{texts['preview_title']}\"")
        return
    nodes = list(walk(window))
    for name, role in texts["preview"]:
        if not any(role_of(n) == role and name_of(n) == name for n in nodes):
            problems.append(f"the preview has no {role} named \"{name}\"")
    note("ok: the preview's buttons and box by name and role")


def check_about_name():
    window = find_window("about")
    if window is None:
        problems.append(f"no About window (a window with a push button \"{texts['about_ok']}\")")
        return
    if not name_of(window):
        gap("about-window-unnamed", f"a {role_of(window)} without a name")
    elif role_of(window) != "dialog":
        problems.append(f"the About window \"{name_of(window)}\" has the role {role_of(window)!r}, not dialog")
    else:
        note(f"ok: the About window is a dialog named \"{name_of(window)}\"")


# --- Entry ----------------------------------------------------------------------------------------

def settle(what, check, checked_gaps):
    """Runs check (which reads the tree and fills problems, seen_gaps and notes) until a reading finds
    no problem and meets every known gap in checked_gaps, or the time is up; then prints that last
    reading and fails on what it found. A known gap that the checks looked for and no longer met fails
    too: its entry is to be removed so that the check holds from then on."""
    deadline = time.monotonic() + arguments.timeout
    while True:
        problems.clear()
        seen_gaps.clear()
        notes.clear()
        try:
            check()
        except Exception as error:  # the bus timed out, or an object went while being read
            problems.append(f"the tree could not be read: {error}")
        for gap_id in checked_gaps:
            if gap_id not in seen_gaps:
                problems.append(f"the known gap {gap_id} is gone: remove it from KNOWN_GAPS so that the "
                                "check holds from now on")
        if not problems or time.monotonic() >= deadline:
            break
        if program_ended():
            problems.insert(0, "the program has ended")
            break
        time.sleep(0.2)
    for text in notes:
        print(text)
    if problems:
        print(f"FAIL: {what}, after {arguments.timeout} s:", file=sys.stderr)
        for problem in problems:
            print(f"FAIL: {problem}", file=sys.stderr)
        sys.exit(1)


def main():
    global arguments, texts
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--texts", default="en", choices=sorted(TEXTS))
    parser.add_argument("--timeout", type=float, default=30)
    parser.add_argument("--pid", type=int, help="the program's process: a wait ends when it has ended")
    parser.add_argument("command")
    parser.add_argument("rest", nargs="*")
    arguments = parser.parse_args()
    texts = TEXTS[arguments.texts]
    # Generous per-call limits: the program answers late on a loaded machine.
    Atspi.set_timeout(10000, 30000)
    command = arguments.command
    # The names the scripts give, as the user reads them in this language.
    rest = [texts["words"].get(argument, argument) for argument in arguments.rest]

    if command == "wait-window" and len(rest) == 1:
        wait_for(f"no window named \"{rest[0]}\"", lambda: find_window(rest[0]))
        print(f"ok: the window \"{rest[0]}\" is in the tree")
    elif command == "wait-gone" and len(rest) == 1:
        wait_for(f"the window \"{rest[0]}\" is still in the tree", lambda: find_window(rest[0]) is None)
        print(f"ok: the window \"{rest[0]}\" has left the tree")
    elif command == "check-main" and rest:
        settle("the main window's tree", lambda: check_main(rest[0], rest[1:]),
               [])
    elif command == "check-preview" and not rest:
        settle("the preview's tree", check_preview, [])
    elif command == "check-about" and not rest:
        settle("the About window's tree", check_about_name, [])
    elif command == "menu" and len(rest) == 3:
        run_menu_item(rest[0], rest[1], rest[2])
    elif command == "press" and len(rest) == 3:
        window_title, role, name = rest
        node = wait_for(f"no {role} named \"{name}\" in the window \"{window_title}\"",
                        lambda: (w := find_window(window_title)) and find_named(w, role, name))
        do_first_action(node, f"the {role} \"{name}\"")
        print(f"ok: pressed the {role} \"{name}\" through its action")
    elif command == "expect-state" and len(rest) == 4:
        window_title, role, name, state = rest
        wanted = not state.startswith("!")
        state_value = getattr(pyatspi, "STATE_" + state.lstrip("!").upper())

        def probe():
            window = find_window(window_title)
            node = window and find_named(window, role, name)
            return node and node.getState().contains(state_value) == wanted
        wait_for(f"the {role} \"{name}\" is not {state}", probe)
        print(f"ok: the {role} \"{name}\" is {state}")
    elif command == "expect-description" and len(rest) == 4:
        window_title, role, name, part = rest

        def described():
            window = find_window(window_title)
            node = window and find_named(window, role, name)
            return node and part in description_of(node)
        wait_for(f"the description of the {role} \"{name}\" does not say \"{part}\"", described)
        print(f"ok: the description of the {role} \"{name}\" says \"{part}\"")
    else:
        parser.print_usage(sys.stderr)
        sys.exit(2)


if __name__ == "__main__":
    main()
