#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// A watchdog for a step that may block the GUI thread for good, where no
// timer of the event loop can fire: unless it is destroyed within
// `secondes`, it reports `etape` as failed and ends the process with a
// failure status.
class TGarde {
 public:
  TGarde(int secondes, std::string etape);
  ~TGarde();
  TGarde(const TGarde&) = delete;
  TGarde& operator=(const TGarde&) = delete;

 private:
  std::mutex verrou_;
  std::condition_variable fin_;
  bool termine_ = false;
  std::thread fil_;
};
