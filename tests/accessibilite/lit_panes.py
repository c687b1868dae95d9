"""What a screen reader reads of the window's two panes, through AT-SPI.

Run inside an X server with a session bus (scripts/accessibilite.sh):
    lit_panes.py PROGRAMME LISTE VORSIL
starts the window PROGRAMME with Qt's accessibility on, reads each pane's
role, name and states, loads the list file LISTE through the load button
and its dialog, then reads the list pane's text, the caret's line, the
caret after Down and End, the selection after Shift+Down, and the results
pane after a search, each compared with what the file and the command-line
tool VORSIL say; last, loads a list of 1,000,000 entries made from LISTE
and prints how long one question on it takes. Exits 1 at the first fault.
"""

import os
import subprocess
import sys
import tempfile
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

# The line-start boundary is deprecated in the library, not in the toolkit.
warnings.filterwarnings("ignore", category=DeprecationWarning)

NOM_LISTE = "Liste des API"
NOM_CHAMP = "Fonction API \u00e0 chercher"
BOUTON_AIDE = "Aide"
BOUTON_EFFACER = "Efface la liste des API"
NOM_RESULTATS = "R\u00e9sultats de la recherche"
BOUTON_CHARGER = "Charger une liste des API \u00e0 partir d'un fichier"
BOUTON_CHERCHER = "Trouver l'unit de la fonction API : "
BOUTONS_OUVRIR = ("Open", "&Open", "Ouvrir", "&Ouvrir")


# Each event's source, asked once: its name and its process. A question is
# a D-Bus round trip that waits behind every event queued before its
# answer, and a load of 1,000,000 entries queues 130 events of 1 Mi
# characters: asked per event, as screen readers do not, it took minutes.
SOURCES = {}


def source_de(evenement):
    """The (name, process id) of the object that sent `evenement`."""
    source = evenement.source
    connue = SOURCES.get(source)
    if connue is None:
        connue = SOURCES[source] = (source.get_name(), source.get_process_id())
    return connue


def echoue(message):
    print("accessibilite: FAIL: " + message)
    sys.exit(1)


def verifie(condition, message):
    if not condition:
        echoue(message)


def attend(test, secondes, message):
    """Waits, pumping the events, until test() is true; fails after `secondes`
    with `message` (a text, or a function that gives it then)."""
    fin = time.monotonic() + secondes
    while time.monotonic() < fin:
        pompe()
        valeur = test()
        if valeur:
            return valeur
        time.sleep(0.05)
    echoue(message() if callable(message) else message)


def pompe():
    contexte = GLib.MainContext.default()
    while contexte.iteration(False):
        pass


def touche(touches, apres, message):
    """Types the keys `touches` (a list), then waits, for up to 5 s, until
    apres() is true, as the window's answer to them; fails with `message`."""
    subprocess.run(["xdotool", "key", "--delay", "50", *touches], check=True)
    return attend(apres, 5, message)


def descendants(objet):
    for i in range(objet.get_child_count()):
        enfant = objet.get_child_at_index(i)
        if enfant is None:
            continue
        yield enfant
        yield from descendants(enfant)


def trouve(racine, role, nom=None, etat=None, sans=None):
    """The first descendant of `racine` with that role, one of those names,
    that state and not the state `sans`."""
    for objet in descendants(racine):
        if objet.get_role() != role:
            continue
        if nom is not None and objet.get_name() not in ((nom,) if isinstance(nom, str) else nom):
            continue
        etats = objet.get_state_set()
        if etat is not None and not etats.contains(etat):
            continue
        if sans is not None and etats.contains(sans):
            continue
        return objet
    return None


def champ_de_saisie(racine):
    """An edit field: an editable text of one line."""
    return trouve(racine, Atspi.Role.TEXT, etat=Atspi.StateType.EDITABLE,
                  sans=Atspi.StateType.MULTI_LINE)


def applications():
    bureau = Atspi.get_desktop(0)
    for i in range(bureau.get_child_count()):
        app = bureau.get_child_at_index(i)
        if app is not None and app.get_name() == "VorsilProject" and app.get_child_count() > 0:
            yield app


def application(sauf=None):
    for app in applications():
        if sauf is None or app.get_process_id() != sauf.get_process_id():
            return app
    return None


def verifie_structure(app):
    """The main window's roles, names and order: a frame; Panel1 and Panel3
    panels, not frames; the search field named; inside the split, the list
    pane before the results pane and the splitter's handles separators;
    no object of an unknown role."""
    fenetre = app.get_child_at_index(0)
    verifie(fenetre.get_role() == Atspi.Role.FRAME,
            "the main window is a %s, not a frame" % fenetre.get_role_name())
    enfants = [fenetre.get_child_at_index(i) for i in range(fenetre.get_child_count())]
    verifie(all(e.get_role() != Atspi.Role.FRAME for e in enfants), "a panel reads as a frame")
    panneaux = [e for e in enfants if e.get_role() == Atspi.Role.PANEL]
    verifie(len(panneaux) == 2, "%d panels, not Panel1 and Panel3" % len(panneaux))
    verifie(trouve(panneaux[0], Atspi.Role.PUSH_BUTTON, BOUTON_CHERCHER) is not None,
            "the search button is not in the first panel")
    verifie(trouve(panneaux[1], Atspi.Role.LABEL) is not None, "the labels are not in a panel")
    champ = champ_de_saisie(app)
    verifie(champ is not None and champ.get_name() == NOM_CHAMP,
            "the search field is named \"%s\"" % (champ.get_name() if champ else None))
    split = trouve(fenetre, Atspi.Role.SPLIT_PANE)
    verifie(split is not None, "no split pane")
    roles = [(split.get_child_at_index(i).get_role(), split.get_child_at_index(i).get_name())
             for i in range(split.get_child_count())]
    textes = [n for r, n in roles if r == Atspi.Role.TEXT]
    verifie(textes == [NOM_LISTE, NOM_RESULTATS], "inside the split: %s" % textes)
    separateurs = [r for r, n in roles if r != Atspi.Role.TEXT]
    verifie(separateurs and all(r == Atspi.Role.SEPARATOR for r in separateurs),
            "the splitter's handles read as %s" % [r.value_nick for r in separateurs])
    inconnus = [o.get_name() for o in descendants(fenetre) if o.get_role() == Atspi.Role.UNKNOWN]
    verifie(not inconnus, "objects of an unknown role: %s" % inconnus)
    print("main window: frame; panels %d; search field \"%s\"; inside the split: %s" %
          (len(panneaux), champ.get_name(), [r.value_nick for r, n in roles]))


def centre(objet):
    r = objet.get_extents(Atspi.CoordType.SCREEN)
    return r.x + r.width // 2, r.y + r.height // 2


def selection_primaire(programme, env, app, pane, attendu):
    """A selection made with the keys in the list pane becomes the X11
    primary selection: a middle click in another program's results pane
    (a second window, started for it) pastes it there."""
    focalise(pane)
    premiere = attendu.split("\n")[0]
    touche(["shift+End"], lambda: pane.get_n_selections() == 1,
           "Shift+End selects nothing in the list pane")
    verifie(pane.get_text(0, len(premiere)) == premiere, "the list pane's first line differs")
    autre = subprocess.Popen([programme], env=env)
    try:
        app2 = attend(lambda: application(sauf=app), 30, "the second window does not come up")
        resultats = attend(lambda: trouve(app2, Atspi.Role.TEXT, NOM_RESULTATS), 10,
                           "the second window has no results pane")
        x, y = centre(resultats)
        subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "2"], check=True)
        attend(lambda: resultats.get_character_count() == len(premiere), 10,
               "a middle click in another window pastes %d characters, not the %d selected" %
               (resultats.get_character_count(), len(premiere)))
        verifie(resultats.get_text(0, -1) == premiere,
                "the middle click pastes \"%s\"" % resultats.get_text(0, -1))
        print("primary selection: \"%s\" selected with Shift+End, pasted by a middle click in "
              "another window" % premiere)
    finally:
        autre.terminate()
        autre.wait(10)
    attend(lambda: application(sauf=None) is not None and
           sum(1 for _ in applications()) == 1, 20, "the second window does not end")


def glissement(pane, attendu):
    """A drag from the list pane's first line held below its bottom edge
    keeps scrolling while the button is down: the selection reaches well
    past the lines in view."""
    focalise(pane)
    r = pane.get_extents(Atspi.CoordType.SCREEN)
    dans_vue = r.height // 13
    subprocess.run(["xdotool", "mousemove", str(r.x + 40), str(r.y + 8), "mousedown", "1",
                    "mousemove", str(r.x + 40), str(r.y + r.height // 2),
                    "mousemove", str(r.x + 40), str(r.y + r.height + 30)], check=True)
    try:
        attend(lambda: ligne_du_curseur(pane, attendu) > 3 * dans_vue, 20,
               "a drag held below the pane stops at line %d (about %d lines in view)" %
               (ligne_du_curseur(pane, attendu), dans_vue))
    finally:
        subprocess.run(["xdotool", "mouseup", "1"], check=True)
    print("a drag held below the list pane scrolled to line %d (about %d lines in view)" %
          (ligne_du_curseur(pane, attendu), dans_vue))


def ligne_du_curseur(pane, attendu):
    """The line of the caret (the drag's end)."""
    return attendu.count("\n", 0, pane.get_caret_offset())


def changements(app, liste, miroirs, panes, trouves):
    """What the text-changed events tell of a search with no match, a load
    that replaces a list and a clear, each checked against the pane."""
    pane, resultats = panes[NOM_LISTE], panes[NOM_RESULTATS]
    vus = len(miroirs.vus)
    champ_de_saisie(app).set_text_contents("PasDeTelleFonction")
    trouve(app, Atspi.Role.PUSH_BUTTON, BOUTON_CHERCHER).do_action(0)
    attend(lambda: resultats.get_character_count() == 0, 20, "no match leaves the results")
    miroirs.verifie(NOM_RESULTATS, resultats, "a search with no match")
    verifie(miroirs.seul(NOM_RESULTATS, vus, "delete", 0, trouves),
            "a search with no match announces %s" % miroirs.depuis(NOM_RESULTATS, vus))
    with tempfile.TemporaryDirectory() as dossier:
        autre = os.path.join(dossier, "autre.txt")
        with open(liste, "rb") as f:
            premiere = f.read().split(b"\r\n")[0]
        with open(autre, "wb") as f:
            f.write(premiere + b"\r\nUnit autre.pas; function Autre: BOOL; external 'k';\r\n")
        vus = len(miroirs.vus)
        charge(app, autre)
        attend(lambda: pane.get_character_count() < 200, 20, "the second list does not load")
        miroirs.verifie(NOM_LISTE, pane, "a load over a list")
        print("a load over the list announces %s" % miroirs.depuis(NOM_LISTE, vus)[:4])
    vus = len(miroirs.vus)
    avant = pane.get_character_count()
    trouve(app, Atspi.Role.PUSH_BUTTON, BOUTON_EFFACER).do_action(0)
    attend(lambda: pane.get_character_count() == 0, 20, "the clear leaves the list")
    miroirs.verifie(NOM_LISTE, pane, "the clear")
    verifie(miroirs.seul(NOM_LISTE, vus, "delete", 0, avant),
            "the clear announces %s" % miroirs.depuis(NOM_LISTE, vus))
    print("text changes: a search with no match, a load over a list and a clear each read "
          "as the panes hold them")


def verifie_aide(app):
    """The help window, once shown, is a frame of its own."""
    avant = app.get_child_count()
    trouve(app, Atspi.Role.PUSH_BUTTON, BOUTON_AIDE).do_action(0)
    attend(lambda: app.get_child_count() > avant, 20, "the help button shows no window")
    aide = app.get_child_at_index(app.get_child_count() - 1)
    verifie(aide.get_role() == Atspi.Role.FRAME,
            "the help window is a %s, not a frame" % aide.get_role_name())
    print("help window: %s \"%s\"" % (aide.get_role_name(), aide.get_name()))


def texte_attendu(chemin):
    with open(chemin, "rb") as f:
        return f.read().decode("cp1252").replace("\r\n", "\n")


class Evenements:
    """The caret moves and selection changes the panes announce."""

    def __init__(self):
        self.vus = []
        self.ecouteur = Atspi.EventListener.new(self.recoit)
        for genre in ("object:text-caret-moved", "object:text-selection-changed",
                      "object:text-changed:insert"):
            self.ecouteur.register(genre)

    def recoit(self, evenement):
        self.vus.append((evenement.type, source_de(evenement)[0], evenement.detail1))

    def vide(self):
        pompe()
        self.vus.clear()

    def a_vu(self, genre, nom, detail=None):
        return any(t.startswith(genre) and n == nom and (detail is None or d == detail)
                   for t, n, d in self.vus)


class Miroirs:
    """Each pane's text as a braille display or a review mode keeps it:
    every text-changed event applied to what the pane held before."""

    def __init__(self, noms, processus):
        self.processus = processus  # the events of that program's panes alone
        self.textes = {nom: "" for nom in noms}
        self.vus = []
        self.ecouteur = Atspi.EventListener.new(self.recoit)
        for genre in ("object:text-changed:insert", "object:text-changed:delete"):
            self.ecouteur.register(genre)

    def recoit(self, evenement):
        nom, processus = source_de(evenement)
        if nom not in self.textes or processus != self.processus:
            return
        texte, position = self.textes[nom], evenement.detail1
        if evenement.type.endswith(":insert"):
            ajout = evenement.any_data or ""
            self.textes[nom] = texte[:position] + ajout + texte[position:]
        else:
            self.textes[nom] = texte[:position] + texte[position + evenement.detail2:]
        self.vus.append((evenement.type.rsplit(":", 1)[-1], nom, position, evenement.detail2))

    def depuis(self, nom, indice):
        return [v[0] + " %d+%d" % (v[2], v[3]) for v in self.vus[indice:] if v[1] == nom]

    def seul(self, nom, indice, genre, position, longueur):
        """Whether the events of `nom` since `indice` are all of `genre` and
        tell `longueur` units from `position` on (a large change comes in
        pieces, each after the one before)."""
        vus = [v for v in self.vus[indice:] if v[1] == nom]
        attendue = position
        for g, _, p, n in vus:
            if g != genre or p != (attendue if genre == "insert" else position):
                return False
            attendue += n
        return bool(vus) and attendue - position == longueur

    def verifie(self, nom, pane, quoi):
        """Waits until what the events made of `nom` reads as the pane does."""
        attend(lambda: len(self.textes[nom]) == pane.get_character_count(), 30,
               "%s: the events leave %d characters of %s, which holds %d" %
               (quoi, len(self.textes[nom]), nom, pane.get_character_count()))
        verifie(self.textes[nom] == pane.get_text(0, -1),
                "%s: the events leave another text in %s than it holds" % (quoi, nom))


def ligne_de(pane, position):
    """The line at `position`, asked as screen readers ask the toolkit
    (the line-start boundary; it does not answer the newer granularities)."""
    return pane.get_text_at_offset(position, Atspi.TextBoundaryType.LINE_START).content


def ligne_au_curseur(pane):
    return ligne_de(pane, pane.get_caret_offset())


def duree_question(pane, fois=200):
    """The mean time of one question, the caret's line, in seconds."""
    t0 = time.perf_counter()
    for _ in range(fois):
        ligne_au_curseur(pane)
    return (time.perf_counter() - t0) / fois


def charge(app, chemin):
    """Loads `chemin` through the load button and the file dialog it opens."""
    bouton = trouve(app, Atspi.Role.PUSH_BUTTON, BOUTON_CHARGER)
    verifie(bouton is not None, "no button \"%s\"" % BOUTON_CHARGER)
    avant = app.get_child_count()
    bouton.do_action(0)
    attend(lambda: app.get_child_count() > avant, 20, "the load button opens no dialog")
    dialogue = app.get_child_at_index(app.get_child_count() - 1)
    champ = attend(lambda: champ_de_saisie(dialogue), 10, "the load dialog has no file name field")
    champ.set_text_contents(chemin)
    ouvrir = attend(lambda: trouve(dialogue, Atspi.Role.PUSH_BUTTON, BOUTONS_OUVRIR,
                                   etat=Atspi.StateType.ENABLED), 10,
                    "the load dialog has no enabled Open button")
    ouvrir.do_action(0)
    # The dialog goes once the window has read the file and told its text:
    # for 1,000,000 entries on a loaded machine, well over 20 s.
    attend(lambda: app.get_child_count() == avant, 180, "the load dialog stays open")


def focalise(pane):
    """Clicks into the pane, then puts the caret at the start with Ctrl+Home."""
    r = pane.get_extents(Atspi.CoordType.SCREEN)
    subprocess.run(["xdotool", "mousemove", str(r.x + r.width // 2), str(r.y + r.height // 2),
                    "click", "1"], check=True)
    attend(lambda: pane.get_state_set().contains(Atspi.StateType.FOCUSED), 10,
           "a click does not give the pane the focus")
    touche(["ctrl+Home"], lambda: pane.get_caret_offset() == 0, "Ctrl+Home does not move the caret to 0")


def main():
    programme, liste, vorsil = sys.argv[1:4]
    liste = os.path.abspath(liste)
    Atspi.init()
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1")
    env.pop("QT_QPA_PLATFORM", None)
    processus = subprocess.Popen([programme], env=env)
    try:
        lit(processus, liste, vorsil, lambda app, pane, texte: selection_primaire(
            programme, env, app, pane, texte))
    finally:
        processus.terminate()
        processus.wait(10)


def lit(processus, liste, vorsil, primaire):
    app = attend(application, 30, "no accessible application VorsilProject after 30 s")
    evenements = Evenements()
    miroirs = Miroirs((NOM_LISTE, NOM_RESULTATS), app.get_process_id())
    verifie_structure(app)

    # --- role, name and states of each pane
    panes = {}
    for nom in (NOM_LISTE, NOM_RESULTATS):
        pane = attend(lambda: trouve(app, Atspi.Role.TEXT, nom), 10, "no text pane named " + nom)
        etats = pane.get_state_set()
        for etat in (Atspi.StateType.EDITABLE, Atspi.StateType.FOCUSABLE,
                     Atspi.StateType.MULTI_LINE):
            verifie(etats.contains(etat), "%s is not %s" % (nom, etat.value_nick))
        panes[nom] = pane
        print("pane: role %s, name \"%s\", %d characters" %
              (pane.get_role_name(), pane.get_name(), pane.get_character_count()))
    pane = panes[NOM_LISTE]
    verifie(pane.get_character_count() == 0, "the list pane is not empty at the start")

    # --- the prepared list loaded: its text, the caret's line
    attendu = texte_attendu(liste)
    lignes = attendu.split("\n")
    evenements.vide()
    vus = len(miroirs.vus)
    charge(app, liste)
    attend(lambda: pane.get_character_count() == len(attendu), 60,
           "the list pane does not hold the %d characters of the list" % len(attendu))
    verifie(pane.get_text(0, 300) == attendu[:300], "the list pane's first 300 characters differ")
    milieu = len(attendu) // 2
    verifie(pane.get_text(milieu, milieu + 500) == attendu[milieu:milieu + 500],
            "500 characters from the middle differ")
    verifie(pane.get_caret_offset() == 0, "after a load the caret is not at 0")
    verifie(ligne_au_curseur(pane) == lignes[0] + "\n",
            "the caret's line after the load reads \"%s\"" % ligne_au_curseur(pane))
    miroirs.verifie(NOM_LISTE, pane, "the load")
    verifie(miroirs.seul(NOM_LISTE, vus, "insert", 0, len(attendu)),
            "the load announces %s" % miroirs.depuis(NOM_LISTE, vus)[:5])
    print("list pane after the load: %d characters; the caret's line reads \"%s\"" %
          (pane.get_character_count(), ligne_au_curseur(pane).rstrip("\n")))

    # --- keys: Down, End, Shift+Down
    focalise(pane)
    evenements.vide()
    ligne1 = len(lignes[0]) + 1
    touche(["Down"], lambda: pane.get_caret_offset() == ligne1,
           lambda: "after Down the caret is at %d, not %d" % (pane.get_caret_offset(), ligne1))
    attend(lambda: evenements.a_vu("object:text-caret-moved", NOM_LISTE, ligne1), 5,
           lambda: "Down announces no caret move to %d: %s" % (ligne1, evenements.vus))
    verifie(ligne_au_curseur(pane) == lignes[1] + "\n", "the caret's line after Down differs")
    print("after Down: caret %d, its line reads \"%s\"" %
          (pane.get_caret_offset(), ligne_au_curseur(pane).rstrip("\n")))
    touche(["End"], lambda: pane.get_caret_offset() == ligne1 + len(lignes[1]),
           lambda: "after End the caret is at %d" % pane.get_caret_offset())
    touche(["Home"], lambda: pane.get_caret_offset() == ligne1,
           lambda: "after Home the caret is at %d" % pane.get_caret_offset())
    evenements.vide()
    ligne2 = ligne1 + len(lignes[1]) + 1

    def selectionne():
        if pane.get_n_selections() != 1:
            return False
        s = pane.get_selection(0)
        return (s.start_offset, s.end_offset) == (ligne1, ligne2)
    touche(["shift+Down"], selectionne,
           lambda: "Shift+Down does not select %d..%d: %d selection(s)" %
           (ligne1, ligne2, pane.get_n_selections()))
    selection = pane.get_selection(0)
    attend(lambda: evenements.a_vu("object:text-selection-changed", NOM_LISTE), 5,
           "Shift+Down announces no selection change")
    print("after Shift+Down: selection %d..%d, \"%s\"" %
          (selection.start_offset, selection.end_offset,
           pane.get_text(selection.start_offset, selection.end_offset).rstrip("\n")))
    petite = duree_question(pane)
    primaire(app, pane, attendu)
    glissement(pane, attendu)
    # The caret set from outside, as a screen reader's review may.
    pane.set_caret_offset(ligne2 + 3)
    attend(lambda: pane.get_caret_offset() == ligne2 + 3, 5, "set_caret_offset does not move it")
    verifie(pane.get_n_selections() == 0, "set_caret_offset leaves a selection")

    # --- a search: the results pane
    resultats = panes[NOM_RESULTATS]
    champ = champ_de_saisie(app)
    verifie(champ is not None, "no edit field")
    champ.set_text_contents("MoveFile")
    trouve(app, Atspi.Role.PUSH_BUTTON, BOUTON_CHERCHER).do_action(0)
    sortie = subprocess.run([vorsil, "search", "MoveFile", liste], capture_output=True,
                            check=True).stdout.decode("cp1252")
    attend(lambda: resultats.get_character_count() == len(sortie), 20,
           "the results pane does not hold the %d characters vorsil search prints" % len(sortie))
    verifie(resultats.get_text(0, -1) == sortie, "the results pane differs from vorsil search")
    print("results pane after a search for MoveFile: %d lines, the first reads \"%s\"" %
          (sortie.count("\n"), ligne_de(resultats, 0).rstrip("\n")))
    miroirs.verifie(NOM_RESULTATS, resultats, "the search")
    changements(app, liste, miroirs, panes, len(sortie))

    # --- one question on 1,000,000 entries
    with tempfile.TemporaryDirectory() as dossier:
        grand = os.path.join(dossier, "million.txt")
        with open(liste, "rb") as f:
            entrees = f.read().split(b"\r\n")[:-1]
        with open(grand, "wb") as f:
            for i in range(1000000):
                f.write(entrees[i % len(entrees)] + b"\r\n")
        taille = sum(len(entrees[i % len(entrees)]) + 1 for i in range(1000000))
        charge(app, grand)
        attend(lambda: pane.get_character_count() == taille, 180,
               "the 1,000,000-entry list does not load")
    focalise(pane)
    derniere = entrees[(1000000 - 1) % len(entrees)].decode("cp1252") + "\n"
    touche(["ctrl+End", "Up"], lambda: ligne_au_curseur(pane) == derniere,
           lambda: "on 1,000,000 entries, after Ctrl+End and Up, the caret's line reads \"%s\"" %
           ligne_au_curseur(pane))
    fois = 200
    duree = duree_question(pane, fois)
    t0 = time.perf_counter()
    for _ in range(fois):
        pane.get_character_count()
    compte = (time.perf_counter() - t0) / fois
    print("1,000,000 entries (%d characters): the caret's line (the last entry) in %.2f ms, "
          "the character count in %.2f ms (a D-Bus round trip each, mean of %d)" %
          (pane.get_character_count(), duree * 1000, compte * 1000, fois))
    print("the same question on the prepared list (%d entries): %.2f ms; ratio %.2f" %
          (len(lignes) - 1, petite * 1000, duree / petite))
    verifie_aide(app)
    verifie(processus.poll() is None, "VorsilProject ended")
    print("accessibilite: both panes read as a screen reader reads them")


if __name__ == "__main__":
    main()
