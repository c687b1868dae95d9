#include "ControleParId.h"

#include <stdexcept>

#include "DescriptionFenetre.h"

namespace vorsil::win32 {

namespace {

struct TRecherche {
  int id;
  HWND trouve;
};

BOOL CALLBACK Compare(HWND enfant, LPARAM l) {
  auto* r = reinterpret_cast<TRecherche*>(l);
  if (::GetDlgCtrlID(enfant) != r->id) return TRUE;
  r->trouve = enfant;
  return FALSE;
}

}  // namespace

HWND ControleParId(HWND fenetre, int id) {
  TRecherche r{id, nullptr};
  ::EnumChildWindows(fenetre, &Compare, reinterpret_cast<LPARAM>(&r));
  return r.trouve;
}

HWND ControleParNom(HWND fenetre, std::string_view nom) {
  try {
    return ControleParId(fenetre, description::Controle(nom).id);
  } catch (const std::out_of_range&) {
    return nullptr;
  }
}

}  // namespace vorsil::win32
