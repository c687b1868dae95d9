#pragma once

// The control ids of the main window: the dialog manager finds controls by
// them, and so do tools that read the window (in tab order).
namespace vorsil::win32::id {

inline constexpr int ButtonErtablissementDeLaListe = 101;
inline constexpr int BitBtnAuverLaListe = 102;
inline constexpr int Panel1 = 103;
inline constexpr int BitBtnChercheUnit = 104;
inline constexpr int Edit1 = 105;
inline constexpr int Panel2 = 106;
inline constexpr int RichEdit1 = 107;
inline constexpr int Splitter1 = 108;
inline constexpr int RichEdit2 = 109;
inline constexpr int BitBtnChargerUneListe = 110;
inline constexpr int Panel3 = 111;
inline constexpr int Label2 = 112;
inline constexpr int Label1 = 113;
inline constexpr int ButtonEffacerLaListe = 114;
inline constexpr int BitBtn1 = 115;

}  // namespace vorsil::win32::id
