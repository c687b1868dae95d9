#include "EtiquetteStatut.h"

namespace vorsil {

TEtiquetteStatut::TEtiquetteStatut(IEtiquette& label, THorloge horloge)
    : label_(label), horloge_(std::move(horloge)) {
  if (!horloge_) horloge_ = [] { return std::chrono::steady_clock::now(); };
}

void TEtiquetteStatut::SetText(std::string_view texte) {
  texte_.assign(texte.data(), texte.size());
  envoye_ = false;
}

void TEtiquetteStatut::Repaint() {
  const auto maintenant = horloge_();
  if (jamaisPeinte_ || maintenant - dernierePeinture_ >= kIntervalle) Peint(maintenant);
}

void TEtiquetteStatut::Envoie() {
  if (envoye_) return;
  label_.SetText(texte_);
  envoye_ = true;
  peint_ = false;
}

void TEtiquetteStatut::Acheve() {
  if (!envoye_ || !peint_) Peint(horloge_());
}

void TEtiquetteStatut::Affiche(std::string_view texte) {
  texte_.assign(texte.data(), texte.size());
  label_.SetText(texte_);
  envoye_ = true;
}

void TEtiquetteStatut::Peint(std::chrono::steady_clock::time_point maintenant) {
  if (!envoye_) label_.SetText(texte_);
  envoye_ = true;
  label_.Repaint();
  peint_ = true;
  jamaisPeinte_ = false;
  dernierePeinture_ = maintenant;
}

}  // namespace vorsil
