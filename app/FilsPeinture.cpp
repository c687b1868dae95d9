/*
 * Caps Qt's global thread pool at one thread for the whole process.
 */
#include "FilsPeinture.h"

#include <QThreadPool>

namespace vorsil::qt {

void LimiteFilsPeinture() {
  QThreadPool::globalInstance()->setMaxThreadCount(1);
}

}  // namespace vorsil::qt
