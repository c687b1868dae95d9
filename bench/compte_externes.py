#!/usr/bin/env python3
"""Counts the routines a Pascal source tree declares `external`, on its own.

Every `.pas`, `.pp` and `.p` file is a unit. Its text, and the text of the
files it includes ({$i NAME}, {$include NAME}), is cut into tokens with the
comments and string constants taken out; a `function` or `procedure` keyword
followed by a name, a parameter list, an optional result type, `;`, then a
run of directives one of which is `external`, is one declaration. Include
files are looked up in the including file's folder, then the unit's folder,
then anywhere in the tree: the file of that name (letters' case ignored)
whose folder shares the longest path with the unit's. Conditional branches
are all read.

Prints the number of units holding a declaration, the distinct routine
names (case folded) and the distinct (unit file, name) pairs. With
`--liste FILE`, compares them with a list file made by a harvest (entries
`Unit <file>; <declaration>`) and prints what each side lacks.

    python3 bench/compte_externes.py /usr/share/fpcsrc/3.2.2 [--liste FILE] [--manques N]
"""
import os
import re
import sys

SOURCES = (".pas", ".pp", ".p")
# The words that may stand between a routine's header and the next one.
DIRECTIVES = {
    "cdecl", "stdcall", "pascal", "register", "safecall", "cppdecl", "oldfpccall",
    "mwpascal", "ms_abi_default", "ms_abi_cdecl", "sysv_abi_default", "sysv_abi_cdecl",
    "vectorcall", "far16", "far", "near", "hardfloat", "softfloat", "interrupt",
    "syscall", "saveregisters", "nostackframe", "assembler", "inline", "noinline",
    "overload", "varargs", "external", "export", "public", "alias", "forward",
    "local", "iocheck", "compilerproc", "platform", "deprecated", "experimental",
    "unimplemented", "library", "winapi", "noreturn", "internproc", "internconst",
    "rtlproc", "static", "extdecl", "weakexternal", "section", "unsafe", "override",
    "virtual", "abstract", "reintroduce", "dynamic", "message", "final", "cblock",
    "mwpascal", "ccall", "stdcall2",
}

JETON = re.compile(
    r"\{\$(?P<dir>[^}]*)\}"          # a directive
    r"|\(\*\$(?P<dir2>.*?)\*\)"       # a directive in (* *)
    r"|\{[^}]*\}"                    # a brace comment
    r"|\(\*.*?\*\)"                  # a parenthesis-star comment
    r"|//[^\n]*"                     # a line comment
    r"|(?P<chaine>(?:'[^'\n]*'|#\$?[0-9A-Fa-f]+)+)"  # a string constant
    r"|(?P<mot>[A-Za-z_&][A-Za-z0-9_]*)"
    r"|(?P<autre>[^\sA-Za-z_])",
    re.S,
)
INCLUSION = re.compile(r"(?i)^(i|include)\s+(.+?)\s*$", re.S)


class Arbre:
    """The tree's files by lower-case name, for the include look-up."""

    def __init__(self, racine):
        self.racine = racine
        self.parnom = {}
        self.unites = []
        for dossier, sous, fichiers in os.walk(racine):
            sous.sort()
            for nom in sorted(fichiers):
                chemin = os.path.join(dossier, nom)
                self.parnom.setdefault(nom.lower(), []).append(chemin)
                if os.path.splitext(nom)[1].lower() in SOURCES:
                    self.unites.append(chemin)

    def dans(self, dossier, nom):
        """`dossier`/`nom` with the name's letters in any case, or None."""
        chemin = os.path.normpath(os.path.join(dossier, nom))
        if os.path.isfile(chemin):
            return chemin
        parent, base = os.path.split(chemin)
        try:
            for vrai in os.listdir(parent):
                if vrai.lower() == base.lower() and os.path.isfile(os.path.join(parent, vrai)):
                    return os.path.join(parent, vrai)
        except OSError:
            pass
        return None

    def trouve(self, nom, ici, unite):
        nom = nom.strip().strip("'\"").replace("\\", "/")
        if not nom or nom.startswith("%"):
            return None
        essais = [nom] if os.path.splitext(nom)[1] else [nom, nom + ".inc", nom + ".pp", nom + ".pas"]
        for essai in essais:
            for dossier in (ici, os.path.dirname(unite)):
                chemin = self.dans(dossier, essai)
                if chemin:
                    return chemin
        for essai in essais:
            base = os.path.basename(essai).lower()
            candidats = self.parnom.get(base, [])
            if candidats:
                dossier = os.path.dirname(unite)
                return max(candidats, key=lambda c: len(os.path.commonpath([c, dossier])))
        return None


def jetons(arbre, chemin, unite, pile, manques):
    """The tokens of `chemin` with its includes read where they stand."""
    try:
        with open(chemin, "rb") as f:
            texte = f.read().decode("latin-1")
    except OSError:
        manques.append(chemin)
        return
    for m in JETON.finditer(texte):
        directive = m.group("dir") if m.group("dir") is not None else m.group("dir2")
        if directive is not None:
            inc = INCLUSION.match(directive)
            if inc and inc.group(2)[:1] not in "+-":
                cible = arbre.trouve(inc.group(2), os.path.dirname(chemin), unite)
                if cible is None:
                    if not inc.group(2).startswith("%"):
                        manques.append(inc.group(2))
                elif cible not in pile:
                    yield from jetons(arbre, cible, unite, pile + [cible], manques)
        elif m.group("chaine") is not None:
            yield ("'", m.group("chaine"))
        elif m.group("mot") is not None:
            yield ("m", m.group("mot").lower())
        elif m.group("autre") is not None:
            yield ("c", m.group("autre"))


def declarations(suite):
    """The names of the routines declared external in a token sequence."""
    i, n = 0, len(suite)
    while i < n:
        genre, valeur = suite[i]
        i += 1
        if genre != "m" or valeur not in ("function", "procedure"):
            continue
        if i >= n or suite[i][0] != "m":
            continue  # a procedural type: no name
        nom = suite[i][1]
        j = i + 1
        while j + 1 < n and suite[j] == ("c", ".") and suite[j + 1][0] == "m":
            nom, j = suite[j + 1][1], j + 2
        profondeur = 0
        while j < n and not (profondeur == 0 and suite[j] == ("c", ";")):
            if suite[j] == ("c", "("):
                profondeur += 1
            elif suite[j] == ("c", ")"):
                profondeur -= 1
            elif profondeur == 0 and suite[j][0] == "m" and suite[j][1] in ("function", "procedure", "begin"):
                break
            j += 1
        externe = False
        # Directives: runs of words up to ';', the first word a directive;
        # `cdecl external 'x'` needs no ';' between them.
        while j < n and suite[j] == ("c", ";"):
            k = j + 1
            if k >= n or suite[k][0] != "m" or suite[k][1] not in DIRECTIVES:
                break
            while k < n and suite[k] != ("c", ";"):
                if suite[k] == ("m", "external"):
                    externe = True
                if suite[k][0] == "m" and suite[k][1] in ("function", "procedure", "begin"):
                    break
                k += 1
            j = k
        if externe:
            yield nom
            i = j
        # Otherwise the scan goes on after the name: a header that runs
        # away (unbalanced parentheses in a branch never compiled) hides
        # nothing.


def compte(racine):
    arbre = Arbre(racine)
    paires, manques = {}, []
    for unite in arbre.unites:
        suite = list(jetons(arbre, unite, unite, [unite], manques))
        noms = set(declarations(suite))
        if noms:
            paires[os.path.basename(unite)] = paires.get(os.path.basename(unite), set()) | noms
    return paires, manques


MOT = re.compile(r"(?i)\b(?:function|procedure)\s+(?:&?[A-Za-z_][A-Za-z0-9_]*\s*\.\s*)*(&?[A-Za-z_][A-Za-z0-9_]*)")
DIRECTIVE = re.compile(r"\{\$[^}]*\}")


def lit_liste(chemin):
    paires = {}
    with open(chemin, "rb") as f:
        for ligne in f.read().decode("latin-1").splitlines():
            if not ligne.startswith("Unit "):
                continue
            unite, _, declaration = ligne[5:].partition("; ")
            m = MOT.search(DIRECTIVE.sub("", declaration))
            if m:
                paires.setdefault(unite, set()).add(m.group(1).lower())
    return paires


def chiffres(paires):
    noms = set().union(*paires.values()) if paires else set()
    couples = {(u, n) for u, ns in paires.items() for n in ns}
    return noms, couples


def main():
    args = sys.argv[1:]
    liste, montre = None, 0
    if "--liste" in args:
        liste = args[args.index("--liste") + 1]
    if "--manques" in args:
        montre = int(args[args.index("--manques") + 1])
    racine = args[0]
    paires, manques = compte(racine)
    noms, couples = chiffres(paires)
    print("units with a declaration: %d" % len(paires))
    print("distinct routine names:   %d" % len(noms))
    print("(unit, routine) pairs:    %d" % len(couples))
    print("includes not found:       %d (%d distinct)" % (len(manques), len(set(manques))))
    if liste is None:
        return
    noms_l, couples_l = chiffres(lit_liste(liste))
    print("list: names %d, pairs %d" % (len(noms_l), len(couples_l)))
    print("names covered: %.2f%% (%d missing)" % (100.0 * len(noms & noms_l) / max(1, len(noms)), len(noms - noms_l)))
    print("pairs covered: %.2f%% (%d missing)" % (100.0 * len(couples & couples_l) / max(1, len(couples)), len(couples - couples_l)))
    print("names in the list only: %d, pairs in the list only: %d" % (len(noms_l - noms), len(couples_l - couples)))
    for titre, ens in (("missing pairs", couples - couples_l), ("pairs in the list only", couples_l - couples)):
        for u, n in sorted(ens)[:montre]:
            print("  %s: %s %s" % (titre, u, n))


if __name__ == "__main__":
    main()
