/*
 * Turns the words after `search` into settings in one pass: a reader object walks the arguments
 * with an index, sends option-like words to one method and stores the others by position. The
 * index is a member because an option that takes a separate value moves it past that value. The
 * settings are filled in place but handed out only when the whole walk succeeds, so a usage error
 * never yields a half-filled result.
 */
#include "ReglagesRecherche.h"

namespace vorsil::outil {

namespace {

constexpr std::string_view kCouleur = "--color";

std::optional<TCouleur> LitCouleur(std::string_view quand) {
  if (quand == "auto") return TCouleur::kAuto;
  if (quand == "always") return TCouleur::kToujours;
  if (quand == "never") return TCouleur::kJamais;
  return std::nullopt;
}

// Reads the settings while no option is seen twice.
class TLecture {
 public:
  explicit TLecture(const std::vector<std::string>& args) : args_(args) {}

  std::optional<TReglagesRecherche> Lit() {
    bool options = true;
    for (i_ = 0; i_ < args_.size(); ++i_) {
      const std::string& arg = args_[i_];
      if (options && arg == "--") {
        options = false;
      } else if (options && arg.size() > 1 && arg[0] == '-') {
        // A lone "-" is too short for this branch and is taken as a word below.
        if (!Option(arg)) return std::nullopt;
      } else if (mots_ == 0) {
        reglages_.texte = arg;
        ++mots_;
      } else if (mots_ == 1) {
        reglages_.fichier = arg;
        ++mots_;
      } else {
        return std::nullopt;
      }
    }
    if (mots_ == 0) return std::nullopt;
    return reglages_;
  }

 private:
  // One option at args_[i_]; false when it is a usage error.
  bool Option(const std::string& arg) {
    if (arg == "-w" || arg == "--word") {
      reglages_.mot = true;
      return Une(mot_);
    }
    if (arg == "--units") return Forme(TFormeRecherche::kUnites);
    if (arg == "--json") return Forme(TFormeRecherche::kJson);
    std::optional<TCouleur> couleur;
    if (arg == kCouleur) {
      // Checked before the index moves, since `--color` may be the last word.
      if (i_ + 1 >= args_.size()) return false;
      couleur = LitCouleur(args_[++i_]);
    } else if (arg.starts_with(std::string(kCouleur) + "=")) {
      // The value starts at 8, after the 7 characters and the "=": "--color=never" gives "never",
      // and "--color=" an empty text, which is refused.
      couleur = LitCouleur(std::string_view(arg).substr(kCouleur.size() + 1));
    } else {
      return false;
    }
    if (!couleur || !Une(couleurVue_)) return false;
    reglages_.couleur = *couleur;
    return true;
  }

  bool Forme(TFormeRecherche forme) {
    // kEntrees also stands for "no form chosen yet", so a second form fails here whether it is the
    // same or the other.
    if (reglages_.forme != TFormeRecherche::kEntrees) return false;
    reglages_.forme = forme;
    return true;
  }

  // Marks an option seen; false when it already was.
  static bool Une(bool& vue) {
    if (vue) return false;
    vue = true;
    return true;
  }

  const std::vector<std::string>& args_;
  std::size_t i_ = 0;
  int mots_ = 0;
  bool mot_ = false;
  bool couleurVue_ = false;
  TReglagesRecherche reglages_;
};

}  // namespace

std::optional<TReglagesRecherche> LitReglagesRecherche(const std::vector<std::string>& args) {
  return TLecture(args).Lit();
}

}  // namespace vorsil::outil
