#include "Police.h"

namespace vorsil::win32 {

namespace {

// The average width of "MS Sans Serif" at 11 pixels; a face standing in
// for it is narrowed to that width so that the captions fit their
// fixed-size buttons.
constexpr LONG kLargeurMoyenne = 5;

LOGFONTW Description() {
  LOGFONTW lf{};
  lf.lfHeight = -11;  // 8 points at 96 dots per inch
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

}  // namespace

HFONT PoliceFenetre() {
  static const HFONT police = [] {
    LOGFONTW lf = Description();
    HFONT prevue = ::CreateFontIndirectW(&lf);
    if (LargeurMoyenne(prevue) <= kLargeurMoyenne) return prevue;
    ::DeleteObject(prevue);
    lf.lfWidth = kLargeurMoyenne;
    return ::CreateFontIndirectW(&lf);
  }();
  return police;
}

}  // namespace vorsil::win32
