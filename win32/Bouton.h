#pragma once

#include <functional>

#include "Wnd.h"

namespace vorsil::win32 {

// A push button (also the bitmap buttons without a picture). OnClick runs
// when it is pressed: by the mouse, Space, Enter while it has the focus,
// or its mnemonic.
class TBouton : public TWnd {
 public:
  // Creates the button as a tab stop of `creation.parent`.
  void CreeBouton(TCreation creation);
  void CreeControle(const TCreation& creation) override { CreeBouton(creation); }
  ~TBouton() override;
  // Shows the system's question-mark icon left of the caption: the stock
  // look of a help button; `cote` pixels square (16 at 96 dots per inch),
  // `marge` pixels before the caption.
  void ImageAide(int cote = 16, int marge = 3);
  // The picture ImageAide made, or null.
  HICON Image() const { return icone_; }

  std::function<void()> OnClick;

 protected:
  void Notification(UINT code) override;

 private:
  HICON icone_ = nullptr;
};

}  // namespace vorsil::win32
