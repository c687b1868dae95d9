/*
 * Keeps the latest text and two flags, sent and painted, so texts set between paints overwrite
 * each other and reach the wrapped label only through Peint, Envoie or Affiche.
 */
#include "EtiquetteStatut.h"

namespace vorsil {

TEtiquetteStatut::TEtiquetteStatut(IEtiquette& label, THorloge horloge)
    : label_(label), cadence_(kImage, std::move(horloge)) {}

void TEtiquetteStatut::SetText(std::string_view texte) {
  texte_.assign(texte.data(), texte.size());
  envoye_ = false;
}

void TEtiquetteStatut::Repaint() {
  if (cadence_.Permet()) Peint();
}

bool TEtiquetteStatut::Echu() const {
  return !AJour() && cadence_.Echu();
}

void TEtiquetteStatut::Rattrape() {
  if (!AJour() && cadence_.Permet()) Peint();
}

void TEtiquetteStatut::Envoie() {
  if (envoye_) return;
  label_.SetText(texte_);
  envoye_ = true;
  // Sent is not yet painted: clearing this keeps the text pending for Rattrape or Acheve.
  peint_ = false;
}

void TEtiquetteStatut::Acheve() {
  if (AJour()) return;
  // Paints without asking Permet, so a final text never waits for the frame.
  cadence_.Marque();
  Peint();
}

void TEtiquetteStatut::Affiche(std::string_view texte) {
  texte_.assign(texte.data(), texte.size());
  label_.SetText(texte_);
  envoye_ = true;
  peint_ = true;
}

void TEtiquetteStatut::Peint() {
  if (!envoye_) label_.SetText(texte_);
  envoye_ = true;
  label_.Repaint();
  peint_ = true;
}

}  // namespace vorsil
