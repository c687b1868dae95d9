#include "ListageDossier.h"

namespace vorsil {

namespace {

// A folder whose every question is asked of its system when it comes.
class TDossierDemande : public IDossierLu {
 public:
  TDossierDemande(ISystemeListage& systeme, std::string dossier)
      : systeme_(systeme), dossier_(std::move(dossier)) {}
  std::optional<TIdentiteDossier> Identite() override { return systeme_.Identite(dossier_); }
  std::unique_ptr<IListage> Ouvre(const std::string& motif, unsigned masque) override {
    return systeme_.Ouvre(dossier_, motif, masque);
  }

 private:
  ISystemeListage& systeme_;
  std::string dossier_;
};

}  // namespace

std::unique_ptr<IDossierLu> ISystemeListage::LitDossier(const std::string& dossier) {
  return std::make_unique<TDossierDemande>(*this, dossier);
}

}  // namespace vorsil
