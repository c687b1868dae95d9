#include "RecolteComplete.h"

#include <algorithm>
#include <memory>

#include "AnalyseFichier.h"
#include "Chemins.h"
#include "DeclarationsExternes.h"
#include "EInOutError.h"
#include "LotOuvert.h"
#include "Octets.h"

namespace vorsil {

namespace {

constexpr char kMarque = '\0';

std::string Casse(std::string_view texte, bool majuscules) {
  std::string t(texte);
  for (char& c : t) {
    if (majuscules && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (!majuscules && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  }
  return t;
}

std::string SansSeparateurFinal(std::string_view dossier) {
  std::string d(dossier);
  while (d.size() > 1 && FinDeDossier(d.back())) d.pop_back();
  return d;
}

// The names to try for `nom` as written in a directive: separators made
// the host's; then in lower and upper case; without an extension, each
// with ".inc", ".pp" and ".pas" after it.
std::vector<std::string> Variantes(std::string_view nom) {
  std::string ecrit(nom);
  std::replace(ecrit.begin(), ecrit.end(), '\\', '/');
  std::replace(ecrit.begin(), ecrit.end(), '/', kSeparateur);
  std::vector<std::string> noms;
  const auto ajoute = [&](std::string n) {
    if (std::find(noms.begin(), noms.end(), n) == noms.end()) noms.push_back(std::move(n));
  };
  const bool sansExtension = NomDeFichier(ecrit).find('.') == std::string_view::npos;
  for (const std::string& base : {ecrit, Casse(ecrit, false), Casse(ecrit, true)}) {
    ajoute(base);
    if (sansExtension)
      for (const char* extension : {".inc", ".pp", ".pas"}) ajoute(base + extension);
  }
  return noms;
}

}  // namespace

// The whole of `fichier` in this thread's buffer, a NUL after it; valid
// until the next call on this thread.
std::string_view Contenu(IFichierLu& fichier) {
  thread_local std::string tampon;
  const std::size_t taille = LitEnEntier(fichier, tampon);
  return std::string_view(tampon.data(), taille);
}

// One unit's reading: its entries' start, and the stack of open files.
class TRecolteComplete::TLecture {
 public:
  TLecture(TRecolteComplete& regle, const std::string& unite, IOuvreurFichiers& ouvreur,
           IListeOperations& liste, IEtiquette& compte, IEtiquette& derniere)
      : regle_(regle),
        unite_(unite),
        ouvreur_(ouvreur),
        liste_(liste),
        compte_(compte),
        derniere_(derniere) {
    debut_ = "Unit ";
    debut_ += NomDeFichier(unite);
    MasqueFinsDeLigne(debut_.data(), debut_.data() + debut_.size());
    debut_ += "; ";
  }

  // Reads the unit (kept for the units that include it), or takes what
  // an include of it kept.
  void LitUnite() {
    std::shared_ptr<const TEvenements> evenements = Connus(unite_);
    if (!evenements) {
      const std::unique_ptr<IFichierLu> fichier = ouvreur_.Ouvre(unite_);
      evenements = std::make_shared<const TEvenements>(Evenements(Contenu(*fichier)));
      fichier->Ferme();
      Garde(unite_, evenements);
    }
    // Every include is looked up and read first, the entries appended
    // after: a lack of descriptors or memory then fails before the first
    // entry, and the walk can read the unit again as a whole.
    essai_ = true;
    Lit(unite_, *evenements);
    essai_ = false;
    Lit(unite_, *evenements);
  }

 private:
  void Lit(const std::string& chemin, const TEvenements& evenements) {
    pile_.push_back(chemin);
    for (const TEvenement& e : evenements) {
      if (e.inclusion)
        Inclut(chemin, e.texte);
      else if (!essai_)
        AjouteEntree(debut_, e.texte, liste_, compte_, derniere_);
    }
    pile_.pop_back();
  }

  void Inclut(const std::string& incluant, std::string_view nom) {
    std::string chemin;
    std::shared_ptr<const TEvenements> evenements;
    if (!Trouve(incluant, nom, chemin, evenements)) {
      Avertit(TAvertissement::kIntrouvable, nom);
    } else if (std::find(pile_.begin(), pile_.end(), chemin) != pile_.end() ||
               pile_.size() > kProfondeurInclusions) {
      Avertit(TAvertissement::kBoucle, nom);
    } else {
      Lit(chemin, *evenements);
    }
  }

  void Avertit(TAvertissement genre, std::string_view nom) {
    if (!essai_) liste_.Append(Avertissement(genre, unite_, nom));
  }

  // The folders where an include of `incluant` is looked for, in order.
  std::vector<std::string> Dossiers(const std::string& incluant) {
    std::vector<std::string> dossiers{SansSeparateurFinal(PartieDossier(incluant))};
    for (const std::string& d : regle_.dossiers_) dossiers.push_back(SansSeparateurFinal(d));
    const std::string ici = SansSeparateurFinal(PartieDossier(unite_));
    dossiers.push_back(ici);
    for (std::string& d : regle_.construction_.Dossiers(ici, ouvreur_))
      dossiers.push_back(std::move(d));
    return dossiers;
  }

  // The include `nom` of `incluant`, looked up once for each pair of the
  // including file's folder and the unit's folder.
  bool Trouve(const std::string& incluant, std::string_view nom, std::string& chemin,
              std::shared_ptr<const TEvenements>& evenements) {
    std::string cle(PartieDossier(incluant));
    cle.append(1, '\0').append(PartieDossier(unite_)).append(1, '\0').append(nom);
    {
      const std::shared_lock<std::shared_mutex> garde(regle_.verrouResolutions_);
      const auto connue = regle_.resolutions_.find(cle);
      if (connue != regle_.resolutions_.end()) {
        chemin = connue->second;
        return !chemin.empty() && Charge(chemin, evenements);
      }
    }
    const bool trouve = Cherche(incluant, nom, chemin, evenements);
    const std::unique_lock<std::shared_mutex> garde(regle_.verrouResolutions_);
    regle_.resolutions_.emplace(std::move(cle), trouve ? chemin : std::string());
    return trouve;
  }

  bool Cherche(const std::string& incluant, std::string_view nom, std::string& chemin,
               std::shared_ptr<const TEvenements>& evenements) {
    const std::vector<std::string> noms = Variantes(nom);
    const bool absolu = !noms.empty() && (FinDeDossier(noms[0][0]) || noms[0].find(':') == 1);
    const std::vector<std::string> dossiers =
        absolu ? std::vector<std::string>{std::string()} : Dossiers(incluant);
    for (const std::string& dossier : dossiers) {
      for (const std::string& n : noms) {
        chemin = CheminReduit(absolu ? n : dossier + kSeparateur + n);
        const std::string_view partie = PartieDossier(chemin);
        if (!regle_.noms_.Contient(SansSeparateurFinal(partie), std::string(NomDeFichier(chemin))))
          continue;
        if (Charge(chemin, evenements)) return true;
      }
    }
    return false;
  }

  // What the include file `chemin` holds, read once per rule; false when
  // it cannot be opened or read, but for want of descriptors or memory,
  // which throws.
  bool Charge(const std::string& chemin, std::shared_ptr<const TEvenements>& evenements) {
    evenements = Connus(chemin);
    if (evenements) return true;
    try {
      const std::unique_ptr<IFichierLu> fichier = ouvreur_.Ouvre(chemin);
      evenements = std::make_shared<const TEvenements>(Evenements(Contenu(*fichier)));
      fichier->Ferme();
    } catch (const EInOutError& erreur) {
      if (erreur.ManqueDeRessources()) throw;
      return false;
    }
    Garde(chemin, evenements);
    return true;
  }

  std::shared_ptr<const TEvenements> Connus(const std::string& chemin) {
    const std::lock_guard<std::mutex> garde(regle_.verrou_);
    const auto connu = regle_.inclus_.find(chemin);
    return connu == regle_.inclus_.end() ? nullptr : connu->second;
  }

  void Garde(const std::string& chemin, std::shared_ptr<const TEvenements> evenements) {
    const std::lock_guard<std::mutex> garde(regle_.verrou_);
    regle_.inclus_.emplace(chemin, std::move(evenements));
  }

  TRecolteComplete& regle_;
  const std::string& unite_;
  IOuvreurFichiers& ouvreur_;
  IListeOperations& liste_;
  IEtiquette& compte_;
  IEtiquette& derniere_;
  std::string debut_;
  std::vector<std::string> pile_;
  bool essai_ = false;  // the includes read, nothing appended yet
};

TRecolteComplete::TRecolteComplete(std::vector<std::string> dossiers, const std::string& racine,
                                   ISystemeListage& systeme)
    : dossiers_(std::move(dossiers)),
      construction_(SansSeparateurFinal(racine), systeme),
      noms_(systeme) {}

TRecolteComplete::TEvenements TRecolteComplete::Evenements(std::string_view texte) {
  TEvenements evenements;
  const TDeclarationsExternes declarations(
      [&](std::string_view declaration) {
        evenements.push_back({false, std::string(declaration)});
      },
      [&](std::string_view nom) {
        evenements.push_back({true, std::string(nom)});
      });
  declarations.Lit(texte);
  return evenements;
}

bool TRecolteComplete::EstSourceUnite(std::string_view chemin) {
  const std::string_view nom = NomDeFichier(chemin);
  const std::size_t point = nom.rfind('.');
  if (point == std::string_view::npos) return false;
  const std::string extension = Casse(nom.substr(point), false);
  return extension == ".pas" || extension == ".pp" || extension == ".p";
}

void TRecolteComplete::Analyse(const std::string& chemin, IOuvreurFichiers& ouvreur,
                               IListeOperations& liste, IEtiquette& compte, IEtiquette& derniere) {
  if (!EstSourceUnite(chemin)) return;
  const TLotOuvert lot(liste);
  TLecture(*this, chemin, ouvreur, liste, compte, derniere).LitUnite();
}

std::string TRecolteComplete::Avertissement(TAvertissement genre, std::string_view unite,
                                            std::string_view nom) {
  std::string texte(1, kMarque);
  texte += static_cast<char>(genre);
  texte += unite;
  texte += kMarque;
  texte += nom;
  return texte;
}

bool TRecolteComplete::EstAvertissement(std::string_view entree, TAvertissement& genre,
                                        std::string_view& unite, std::string_view& nom) {
  if (entree.size() < 2 || entree[0] != kMarque) return false;
  const std::size_t separation = entree.find(kMarque, 2);
  if (separation == std::string_view::npos) return false;
  genre = static_cast<TAvertissement>(entree[1]);
  unite = entree.substr(2, separation - 2);
  nom = entree.substr(separation + 1);
  return true;
}

}  // namespace vorsil
