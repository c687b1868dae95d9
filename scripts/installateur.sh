#!/usr/bin/env bash
# The Windows installers, one per width, made with NSIS (packaging/vorsil.nsi)
# from the Windows builds, and checked under Wine as a user would meet them.
#   scripts/installateur.sh [BUILD_64 [BUILD_32]]   (default: build-win build-win32, both built)
# First each program of both widths must carry the program's icon and a
# version resource with the project's version (wrestool). Then, in a new
# 64-bit Wine prefix, for each width: a silent install (/S); the files in
# Program Files\Vorsil (the 64-bit Program Files for the 64-bit programs),
# the Start-menu entry of that width and the entry of the installed
# programs, in the registry view of the programs' width; the window started
# from there under Xvfb and closed with Alt+F4; the window started from its
# Start-menu entry, where Save and Enter write to the user's documents, not
# over the installed list; while it runs, a silent install over it and a
# silent uninstall under it refuse, with their French message and exit code
# 2, and change nothing; a silent uninstall; and nothing left: no file,
# folder, shortcut or registry key. Then both widths installed side by
# side, each with its own Start-menu entry, which uninstalling the other
# leaves. Last, in a new 32-bit prefix, the 64-bit installer must refuse
# and write nothing. Both prefixes (BUILD_64/wine-installateur*) and the
# home folder Wine was given are removed at the end.
# The installers are left in BUILD_64/paquets.
set -euo pipefail
source "$(dirname "$0")/commun.sh"
racine="$RACINE"
b64="$(realpath "${1:-build-win}")"
b32="$(realpath "${2:-build-win32}")"

# The window needs a display: the whole check runs inside one X server,
# with Wine in the check's first prefix, which has no desktop entries in
# the user's home for the Start-menu entry.
if [ -z "${VORSIL_DANS_XVFB:-}" ]; then
  for outil in makensis wrestool wine Xvfb xdotool xwininfo; do
    command -v "$outil" >/dev/null ||
      { echo "installateur.sh: $outil missing (bash scripts/setup.sh windows wine-window)" >&2; exit 1; }
  done
  wine_pour "$b64/wine-installateur"
  export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
  dans_ecran env VORSIL_DANS_XVFB=1 bash "$0" "$b64" "$b32"
  exit 0
fi

NOM_SCRIPT=installateur.sh
source "$racine/scripts/wine-fenetre.sh"
version=$(sed -n 's/^project(Vorsil .*VERSION \([0-9.]*\)).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || echoue "no project version in CMakeLists.txt"
IFS=. read -r v1 v2 v3 <<<"$version"
version_num="$v1.${v2:-0}.${v3:-0}.0"

# The strings of a program's version resource, one "Name=value" a line.
chaines_version() {
  wrestool -x --raw -t 16 "$1" | iconv -f UTF-16LE -t UTF-8 2>/dev/null | tr '\0' '\n' | awk '
    match($0, /(FileDescription|FileVersion|ProductName|ProductVersion|OriginalFilename)$/) {
      cle = substr($0, RSTART); next }
    cle != "" && $0 != "" { print cle "=" $0; cle = "" }'
}

echo "--- the programs' icon and version resource"
for b in "$b32" "$b64"; do
  for p in VorsilProject vorsil; do
    exe="$b/bin/$p.exe"
    [ -f "$exe" ] || echoue "$exe missing: build both widths first (scripts/windows.sh)"
    wrestool -l -t 14 "$exe" | grep -q 'group_icon' || echoue "${exe#"$racine"/} has no icon"
    chaines=$(chaines_version "$exe")
    for attendu in "ProductName=Vorsil" "FileVersion=$version" "ProductVersion=$version" "OriginalFilename=$p.exe"; do
      grep -qx "$attendu" <<<"$chaines" || echoue "${exe#"$racine"/}: no $attendu in its version resource"
    done
    description=$(sed -n 's/^FileDescription=//p' <<<"$chaines")
    [ -n "$description" ] || echoue "${exe#"$racine"/} has no FileDescription"
    echo "${exe#"$racine"/}: icon; $version, \"$description\""
  done
done

echo "--- the installers (makensis)"
sortie="$b64/paquets"
mkdir -p "$sortie"
declare -A installateurs
for largeur in 32 64; do
  b="$b32"
  [ "$largeur" = 64 ] && b="$b64"
  depot="$b/installateur"
  rm -rf "$depot"
  cmake --install "$b" --prefix "$depot" --strip >"$b/installateur.log" 2>&1 || { cat "$b/installateur.log"; exit 1; }
  for f in VorsilProject.exe vorsil.exe Vorsil.txt LISEZMOI.txt; do
    [ -s "$depot/$f" ] || echoue "${depot#"$racine"/}/$f missing (VORSIL_LISTE_PREPAREE names the list of a cross build)"
  done
  exe="$sortie/vorsil-$version-installation-$largeur-bit.exe"
  makensis -V2 -DVERSION="$version" -DVERSION_NUM="$version_num" -DLARGEUR="$largeur" \
    -DSOURCE="$depot" -DICONE="$racine/win32/VorsilProject.ico" -DSORTIE="$exe" \
    packaging/vorsil.nsi >"$b/makensis.log" 2>&1 || { cat "$b/makensis.log"; exit 1; }
  installateurs[$largeur]="$exe"
  echo "${exe#"$racine"/}: $(du -k "$exe" | cut -f1) KB"
done

echo "--- install, start, uninstall under Wine"
# A home of the check's own: the prefix links the user's documents to it.
export HOME="$b64/wine-installateur-maison"
# The check's prefixes (more than a GB each) go when it ends.
prefixes=("$WINEPREFIX" "$b64/wine-installateur-32" "$HOME")
trap 'wine_arrete; rm -rf "${prefixes[@]}"' EXIT
rm -rf "$WINEPREFIX" "$HOME"
mkdir -p "$HOME"
wine_prepare
drive="$WINEPREFIX/drive_c"
menu='C:\ProgramData\Microsoft\Windows\Start Menu\Programs'
documents="$drive/users/$(id -un)/Documents"
# The Start-menu entry of width $1, as a Linux path.
raccourci() { echo "$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Vorsil ($1 bits).lnk"; }
cle='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vorsil'

# The entry of the installed programs in the registry view $1 (32 or 64):
# "Name=value" lines, or nothing when the key is absent.
entree() {
  wine reg query "$cle" "/reg:$1" </dev/null 2>/dev/null | tr -d '\r' |
    sed -n 's/^    \([^ ]*\)    REG_[A-Z_]*    \(.*\)$/\1=\2/p' || true
}
# Every file and folder of C:, but the users' temporary folders: the NSIS
# uninstaller runs from a copy of itself there, and leaves the empty folder
# of that copy (~nsuN.tmp) behind.
contenu_c() {
  find "$drive" -path "$drive/users/*/Temp" -prune -o -print | sort
}
# The start and close of the installed window $1 (a Windows path).
fenetre() {
  wine "$1" </dev/null >/dev/null 2>&1 &
  local programme=$!
  attend_fenetre Form1 30 || echoue "no window \"Form1\" 30 s after starting $1"
  xdotool search --name '^Form1$' windowfocus --sync 2>/dev/null || true
  ferme_programme "$programme"
}
# Runs the Windows command line $1 (an installer or uninstaller, /S) under
# a running window, from a batch file, which passes the line as it is and
# waits: it must exit 2 with its French message on standard error.
refuse() {
  local code=0
  printf '@%s\r\n@exit /b %%errorlevel%%\r\n' "$1" >"$drive/commande.bat"
  wine cmd /c 'C:\commande.bat' </dev/null >/dev/null 2>"$b64/installateur-erreur.txt" || code=$?
  rm -f "$drive/commande.bat"
  [ "$code" = 2 ] || echoue "$1 under a running window exits $code, not 2"
  grep -q "est ouvert : fermez-le, puis recommencez." "$b64/installateur-erreur.txt" ||
    echoue "$1 under a running window says \"$(tr -d '\r' <"$b64/installateur-erreur.txt")\""
}
# The window of width $1 started from its Start-menu entry: Save and Enter
# write the empty list to the user's documents, and the installed
# Vorsil.txt stays; while it runs, the installer and the uninstaller
# refuse; closed with Alt+F4.
par_le_menu() {
  local largeur="$1" windows="$2" dossier="$3"
  wine start "$menu\\Vorsil ($largeur bits).lnk" </dev/null >/dev/null 2>&1
  attend_fenetre Form1 30 || echoue "no window \"Form1\" 30 s after starting it from the Start menu"
  sleep 0.5
  xdotool search --name '^Form1$' windowfocus --sync 2>/dev/null || true
  xdotool key Tab space
  attend_fenetre 'Save As' 20 || echoue "Tab and Space in the window started from the Start menu show no save dialog"
  sleep 0.5
  xdotool search --name '^Save As$' windowfocus --sync 2>/dev/null || true
  xdotool key Return
  attend_fermeture 'Save As' 20 || echoue "the save dialog does not close with Enter"
  for _ in $(seq 1 50); do [ -f "$documents/Vorsil.txt" ] && break; sleep 0.1; done
  [ -f "$documents/Vorsil.txt" ] && [ ! -s "$documents/Vorsil.txt" ] ||
    echoue "Save and Enter from the Start menu's window wrote no empty Vorsil.txt to the user's documents"
  cmp -s "$dossier/Vorsil.txt" "$depot/Vorsil.txt" || echoue "Save and Enter from the Start menu replaced the installed Vorsil.txt"
  rm -f "$documents/Vorsil.txt"
  refuse "\"$(winepath -w "${installateurs[$largeur]}" 2>/dev/null)\" /S"
  # In place (_?=), so that the exit code is the uninstaller's own.
  refuse "\"$windows\\Desinstaller.exe\" /S _?=$windows"
  for f in VorsilProject.exe vorsil.exe Vorsil.txt LISEZMOI.txt Desinstaller.exe; do
    [ -s "$dossier/$f" ] || echoue "$windows\\$f went while the window ran"
  done
  [ -s "$(raccourci "$largeur")" ] || echoue "the Start-menu entry went while the window ran"
  xdotool search --name '^Form1$' windowfocus --sync 2>/dev/null || true
  xdotool key alt+F4
  attend_fermeture Form1 20 || echoue "the window started from the Start menu is still shown 20 s after Alt+F4"
  wineserver -w
}

for largeur in 32 64; do
  dossier="$drive/Program Files (x86)/Vorsil"
  windows='C:\Program Files (x86)\Vorsil'
  if [ "$largeur" = 64 ]; then
    dossier="$drive/Program Files/Vorsil"
    windows='C:\Program Files\Vorsil'
  fi
  echo "- $largeur-bit"
  contenu_c >"$b64/installateur-avant.txt"
  wine "${installateurs[$largeur]}" /S </dev/null >/dev/null 2>&1 || echoue "the $largeur-bit silent install failed"
  wineserver -w
  for f in VorsilProject.exe vorsil.exe Vorsil.txt LISEZMOI.txt Desinstaller.exe; do
    [ -s "$dossier/$f" ] || echoue "$windows\\$f is not installed"
  done
  depot="$b32/installateur"
  [ "$largeur" = 64 ] && depot="$b64/installateur"
  cmp -s "$dossier/Vorsil.txt" "$depot/Vorsil.txt" || echoue "the installed Vorsil.txt differs from the build's"
  lien="$(raccourci "$largeur")"
  [ -s "$lien" ] || echoue "no Start-menu entry \"Vorsil ($largeur bits).lnk\""
  # The link's target (a string of the system's code page) and working
  # folder (UTF-16).
  grep -qxF "$windows\\VorsilProject.exe" <(strings -a "$lien") ||
    echoue "\"Vorsil ($largeur bits).lnk\" does not start $windows\\VorsilProject.exe"
  grep -qF '%USERPROFILE%\Documents' <(strings -a -el "$lien") ||
    echoue "\"Vorsil ($largeur bits).lnk\" does not start in the user's documents"
  valeurs=$(entree "$largeur")
  for attendu in "DisplayName=Vorsil ($largeur bits)" "DisplayVersion=$version" \
    "DisplayIcon=$windows\\VorsilProject.exe,0" "UninstallString=\"$windows\\Desinstaller.exe\""; do
    grep -qxF "$attendu" <<<"$valeurs" || { echo "$valeurs" >&2; echoue "the $largeur-bit entry lacks $attendu"; }
  done
  autre=32
  [ "$largeur" = 32 ] && autre=64
  [ -z "$(entree "$autre")" ] || echoue "the $largeur-bit install wrote its entry in the $autre-bit registry view"
  echo "installed in $windows: $(ls "$dossier" | tr '\n' ' ')"
  echo "Start menu: Vorsil ($largeur bits).lnk, in %USERPROFILE%\\Documents; installed programs: $(grep -E '^Display(Name|Version)=' <<<"$valeurs" | cut -d= -f2 | tr '\n' ' ')"
  n=$(wine "$windows\\vorsil.exe" search MoveFile "$windows\\Vorsil.txt" </dev/null | wc -l)
  [ "$n" -gt 0 ] || echoue "the installed vorsil.exe finds nothing in the installed Vorsil.txt"
  fenetre "$windows\\VorsilProject.exe"
  echo "installed vorsil.exe search MoveFile: $n entries; VorsilProject.exe started from $windows and closed"
  par_le_menu "$largeur" "$windows" "$dossier"
  echo "from the Start menu: Save and Enter write to the user's documents; installer and uninstaller refuse while it runs"

  # The uninstaller copies itself aside and runs from there: wait for it.
  wine "$windows\\Desinstaller.exe" /S </dev/null >/dev/null 2>&1 || echoue "the $largeur-bit silent uninstall failed"
  wineserver -w
  [ ! -e "$dossier" ] || echoue "$windows is left after the uninstall: $(ls -A "$dossier" | tr '\n' ' ')"
  [ ! -e "$lien" ] || echoue "the Start-menu entry is left after the uninstall"
  [ -z "$(entree "$largeur")" ] || echoue "the entry of the installed programs is left after the uninstall"
  reste=$(contenu_c | comm -13 "$b64/installateur-avant.txt" -)
  [ -z "$reste" ] || echoue "the uninstall leaves: ${reste//$drive/C:}"
  echo "uninstalled: no file, folder, Start-menu entry or registry key left"
done

echo "- both widths side by side"
contenu_c >"$b64/installateur-avant.txt"
for largeur in 64 32; do
  wine "${installateurs[$largeur]}" /S </dev/null >/dev/null 2>&1 || echoue "the $largeur-bit silent install failed"
  wineserver -w
done
grep -qxF 'C:\Program Files\Vorsil\VorsilProject.exe' <(strings -a "$(raccourci 64)") ||
  echoue "with both widths installed, the 64-bit entry does not start the 64-bit program"
grep -qxF 'C:\Program Files (x86)\Vorsil\VorsilProject.exe' <(strings -a "$(raccourci 32)") ||
  echoue "with both widths installed, the 32-bit entry does not start the 32-bit program"
wine 'C:\Program Files (x86)\Vorsil\Desinstaller.exe' /S </dev/null >/dev/null 2>&1 || echoue "the 32-bit silent uninstall failed"
wineserver -w
[ -s "$(raccourci 64)" ] && [ -n "$(entree 64)" ] || echoue "uninstalling the 32-bit programs took the 64-bit entries"
[ ! -e "$(raccourci 32)" ] || echoue "the 32-bit Start-menu entry is left after its uninstall"
wine 'C:\Program Files\Vorsil\Desinstaller.exe' /S </dev/null >/dev/null 2>&1 || echoue "the 64-bit silent uninstall failed"
wineserver -w
reste=$(contenu_c | comm -13 "$b64/installateur-avant.txt" -)
[ -z "$reste" ] || echoue "both uninstalls leave: ${reste//$drive/C:}"
echo "Vorsil (64 bits).lnk and Vorsil (32 bits).lnk each start their own program; uninstalling one leaves the other"

echo "- the 64-bit installer on 32-bit Windows"
wine_arrete --prefixe
export WINEPREFIX="${prefixes[1]}" WINEARCH=win32
rm -rf "$WINEPREFIX"
wine_prepare
drive="$WINEPREFIX/drive_c"
contenu_c >"$b64/installateur-avant.txt"
if wine "${installateurs[64]}" /S </dev/null >/dev/null 2>&1; then
  echoue "the 64-bit installer reports success on 32-bit Windows"
fi
wineserver -w
reste=$(contenu_c | comm -13 "$b64/installateur-avant.txt" -)
[ -z "$reste" ] || echoue "the 64-bit installer leaves on 32-bit Windows: ${reste//$drive/C:}"
[ -z "$(entree 32)" ] || echoue "the 64-bit installer writes its entry on 32-bit Windows"
echo "refused, nothing written"
