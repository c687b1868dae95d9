#include "Police.h"

#include <map>

#include "Disposition.h"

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

// The average width allowed is rounded down: a caption that fits at 96
// fits at any other count.
HFONT Cree(int ppp) {
  LOGFONTW lf = Description(ppp);
  HFONT prevue = ::CreateFontIndirectW(&lf);
  const LONG largeur = kLargeurMoyenne * ppp / disposition::kPpp;
  if (LargeurMoyenne(prevue) <= largeur) return prevue;
  ::DeleteObject(prevue);
  lf.lfWidth = largeur;
  return ::CreateFontIndirectW(&lf);
}

}  // namespace

HFONT PoliceFenetre(int ppp) {
  static std::map<int, HFONT> polices;
  auto trouvee = polices.find(ppp);
  if (trouvee == polices.end()) trouvee = polices.emplace(ppp, Cree(ppp)).first;
  return trouvee->second;
}

}  // namespace vorsil::win32
