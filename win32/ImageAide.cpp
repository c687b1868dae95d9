#include "ImageAide.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vorsil::win32 {

namespace {

// One pixel with its colour premultiplied by its opacity, as floats.
using TPixel = std::array<float, 4>;  // blue, green, red, alpha

// The source icon's pixels, `cote` square, premultiplied; its mask gives
// the opacity of an icon without an alpha channel.
std::vector<TPixel> Pixels(HICON icone, int cote) {
  ICONINFO infos{};
  if (!::GetIconInfo(icone, &infos)) return {};
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), cote, -cote, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<std::uint32_t> couleur(static_cast<std::size_t>(cote * cote));
  std::vector<std::uint32_t> masque(couleur.size());
  HDC dc = ::GetDC(nullptr);
  ::GetDIBits(dc, infos.hbmColor, 0, cote, couleur.data(), &bi, DIB_RGB_COLORS);
  ::GetDIBits(dc, infos.hbmMask, 0, cote, masque.data(), &bi, DIB_RGB_COLORS);
  ::ReleaseDC(nullptr, dc);
  ::DeleteObject(infos.hbmColor);
  ::DeleteObject(infos.hbmMask);
  const bool alpha = std::any_of(couleur.begin(), couleur.end(), [](auto p) { return p >> 24; });
  std::vector<TPixel> pixels(couleur.size());
  for (std::size_t i = 0; i < couleur.size(); ++i) {
    const float a = alpha ? static_cast<float>(couleur[i] >> 24) / 255.f
                          : ((masque[i] & 0xFFFFFF) != 0 ? 0.f : 1.f);
    for (int c = 0; c < 3; ++c) {
      pixels[i][c] = static_cast<float>((couleur[i] >> (8 * c)) & 0xFF) * a;
    }
    pixels[i][3] = a;
  }
  return pixels;
}

// `source` (`de` square) scaled to `vers` square: each pixel the average
// of the source pixels it covers, each weighted by how much it covers.
std::vector<TPixel> Reduit(const std::vector<TPixel>& source, int de, int vers) {
  std::vector<TPixel> sortie(static_cast<std::size_t>(vers * vers));
  const float k = static_cast<float>(de) / static_cast<float>(vers);
  for (int y = 0; y < vers; ++y) {
    for (int x = 0; x < vers; ++x) {
      TPixel somme{};
      float poids = 0;
      for (int sy = static_cast<int>(y * k);
           sy < std::min(de, static_cast<int>(std::ceil((y + 1) * k))); ++sy) {
        const float hy = std::min<float>(sy + 1, (y + 1) * k) - std::max<float>(sy, y * k);
        for (int sx = static_cast<int>(x * k);
             sx < std::min(de, static_cast<int>(std::ceil((x + 1) * k))); ++sx) {
          const float p = hy * (std::min<float>(sx + 1, (x + 1) * k) - std::max<float>(sx, x * k));
          for (int c = 0; c < 4; ++c)
            somme[c] += p * source[static_cast<std::size_t>(sy * de + sx)][c];
          poids += p;
        }
      }
      for (int c = 0; c < 4; ++c)
        sortie[static_cast<std::size_t>(y * vers + x)][c] = somme[c] / poids;
    }
  }
  return sortie;
}

// The icon of `pixels` (`cote` square) with `marge` transparent columns after it.
HICON Icone(const std::vector<TPixel>& pixels, int cote, int marge) {
  const int largeur = cote + marge;
  BITMAPINFO bi{};
  bi.bmiHeader = {sizeof(BITMAPINFOHEADER), largeur, -cote, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP couleur = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (couleur == nullptr) return nullptr;
  auto* sortie = static_cast<std::uint32_t*>(bits);
  const int rangee = (largeur + 15) / 16 * 2;  // bytes a row of the mask, word-aligned
  std::vector<std::uint8_t> masque(static_cast<std::size_t>(rangee * cote), 0xFF);
  for (int y = 0; y < cote; ++y) {
    for (int x = 0; x < largeur; ++x) {
      std::uint32_t valeur = 0;
      if (x < cote) {
        const TPixel& p = pixels[static_cast<std::size_t>(y * cote + x)];
        const float a = p[3];
        const auto octet = [a](float v) {
          return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.f, 255.f)));
        };
        if (a > 0) {
          valeur = octet(p[0] / a) | octet(p[1] / a) << 8 | octet(p[2] / a) << 16 |
                   octet(a * 255.f) << 24;
          masque[static_cast<std::size_t>(y * rangee + x / 8)] &=
              static_cast<std::uint8_t>(~(0x80 >> (x % 8)));
        }
      }
      sortie[y * largeur + x] = valeur;
    }
  }
  HBITMAP masqueBitmap = ::CreateBitmap(largeur, cote, 1, 1, masque.data());
  ICONINFO infos{TRUE, 0, 0, masqueBitmap, couleur};
  HICON icone = ::CreateIconIndirect(&infos);
  ::DeleteObject(masqueBitmap);
  ::DeleteObject(couleur);
  return icone;
}

}  // namespace

HICON CreeImageAide(int cote, int marge) {
  const int source = cote <= 16 ? 16 : (cote <= 32 ? 32 : 48);
  auto* systeme = static_cast<HICON>(::LoadImageW(nullptr, MAKEINTRESOURCEW(32514), IMAGE_ICON,
                                                  source, source, LR_SHARED));  // OIC_QUES
  if (systeme == nullptr) return nullptr;
  const std::vector<TPixel> pixels = Pixels(systeme, source);
  if (pixels.empty()) return nullptr;
  return Icone(source == cote ? pixels : Reduit(pixels, source, cote), cote, marge);
}

}  // namespace vorsil::win32
