#pragma once

#include <mutex>

namespace vorsil::outil {

// The host's lock under TVerrouAdaptatif: a plain std::mutex.
using TVerrouHote = std::mutex;

}  // namespace vorsil::outil
