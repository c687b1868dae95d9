#pragma once

#include <windows.h>

#include <stdexcept>
#include <string>

namespace vorsil::test {

// Another program's handle on a file, held while the object lives.
class TDetenteur {
 public:
  TDetenteur(const std::string& chemin, DWORD acces, DWORD partage)
      : h_(::CreateFileA(chemin.c_str(), acces, partage, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr)) {
    if (h_ == INVALID_HANDLE_VALUE) throw std::runtime_error("open " + chemin);
  }
  ~TDetenteur() { ::CloseHandle(h_); }
  TDetenteur(const TDetenteur&) = delete;
  TDetenteur& operator=(const TDetenteur&) = delete;

 private:
  HANDLE h_;
};

}  // namespace vorsil::test
