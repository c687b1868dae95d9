#pragma once

#include <string>
#include <string_view>

namespace vorsil {

// The system clipboard, as plain text in Windows-1252 bytes. Ecrit takes
// list text (line ends as CR LF); the shell turns it into what its
// platform's clipboard expects, in time linear in its size. Lit gives the
// clipboard's text as bytes (a character the table cannot hold as "?"),
// line ends as they come: the editor makes them CR LF. Empty when the
// clipboard holds no text.
class IPressePapiers {
 public:
  virtual ~IPressePapiers() = default;
  virtual void Ecrit(std::string_view texte) = 0;
  virtual std::string Lit() = 0;
};

}  // namespace vorsil
