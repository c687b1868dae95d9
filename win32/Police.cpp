#include "Police.h"

#include <algorithm>
#include <map>
#include <string>

#include "DescriptionFenetre.h"
#include "Disposition.h"
#include "Texte.h"

namespace vorsil::win32 {

namespace {

// The average width of "MS Sans Serif" at 11 pixels; a face standing in
// for it is narrowed to that width so that the captions fit their
// fixed-size buttons.
constexpr LONG kLargeurMoyenne = 5;

LOGFONTW Description(int ppp) {
  LOGFONTW lf{};
  lf.lfHeight = -disposition::AEchelle(11, ppp);  // 8 points
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
  lstrcpyW(lf.lfFaceName, L"MS Sans Serif");
  return lf;
}

LONG LargeurMoyenne(HFONT police) {
  HDC dc = ::GetDC(nullptr);
  HGDIOBJ ancienne = ::SelectObject(dc, police);
  TEXTMETRICW tm{};
  ::GetTextMetricsW(dc, &tm);
  ::SelectObject(dc, ancienne);
  ::ReleaseDC(nullptr, dc);
  return tm.tmAveCharWidth;
}

// The width of a caption in `police`, its mnemonic's "&" left out.
LONG LargeurLegende(HDC dc, std::string_view legende) {
  std::wstring texte = VersUtf16(legende);
  std::erase(texte, L'&');
  SIZE taille{};
  ::GetTextExtentPoint32W(dc, texte.c_str(), static_cast<int>(texte.size()), &taille);
  return taille.cx;
}

// Whether every button's caption fits within its frame in `police`, at
// `ppp`: the frame and the focus rectangle's gap on either side, and for
// the help button its picture.
bool LegendesTiennent(HFONT police, int ppp) {
  HDC dc = ::GetDC(nullptr);
  HGDIOBJ ancienne = ::SelectObject(dc, police);
  bool tiennent = true;
  for (const description::TControle& c : description::kControles) {
    if (c.genre != description::TGenre::kBouton && c.genre != description::TGenre::kBoutonAide) {
      continue;
    }
    LONG place = disposition::AEchelle(c.place.largeur, ppp) - MargeLegende(ppp);
    if (c.genre == description::TGenre::kBoutonAide) place -= LargeurImageAide(ppp);
    tiennent = tiennent && LargeurLegende(dc, c.texte) <= place;
  }
  ::SelectObject(dc, ancienne);
  ::ReleaseDC(nullptr, dc);
  return tiennent;
}

// The face is narrowed to the average width of "MS Sans Serif" where it is
// wider (rounded down: a caption that fits at 96 fits at any other count),
// and further, a pixel at a time, until every caption fits its button.
HFONT Cree(int ppp) {
  LOGFONTW lf = Description(ppp);
  HFONT police = ::CreateFontIndirectW(&lf);
  LONG largeur = std::min(LargeurMoyenne(police), kLargeurMoyenne * ppp / disposition::kPpp);
  if (LargeurMoyenne(police) > largeur) {
    ::DeleteObject(police);
    lf.lfWidth = largeur;
    police = ::CreateFontIndirectW(&lf);
  }
  while (!LegendesTiennent(police, ppp) && largeur > 1) {
    ::DeleteObject(police);
    lf.lfWidth = --largeur;
    police = ::CreateFontIndirectW(&lf);
  }
  return police;
}

}  // namespace

int MargeLegende(int ppp) {
  return disposition::AEchelle(6, ppp);
}

int CoteImageAide(int ppp) {
  return disposition::AEchelle(16, ppp);
}

int LargeurImageAide(int ppp) {
  return CoteImageAide(ppp) + disposition::AEchelle(3, ppp);
}

HFONT PoliceFenetre(int ppp) {
  static std::map<int, HFONT> polices;
  auto trouvee = polices.find(ppp);
  if (trouvee == polices.end()) trouvee = polices.emplace(ppp, Cree(ppp)).first;
  return trouvee->second;
}

}  // namespace vorsil::win32
