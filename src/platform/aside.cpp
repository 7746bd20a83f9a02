#include "platform/aside.h"

#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace klv {
namespace {

class ClosingThread {
 public:
  ~ClosingThread() {
    {
      std::lock_guard<std::mutex> hold(mutex_);
      ending_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
    for (int fd : fds_) ::close(fd);
  }

  bool take(int fd) {
    std::lock_guard<std::mutex> hold(mutex_);
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    fds_.push_back(fd);
    wake_.notify_one();
    return true;
  }

 private:
  void run() {
    std::unique_lock<std::mutex> hold(mutex_);
    for (;;) {
      wake_.wait(hold, [this] { return ending_ || !fds_.empty(); });
      if (fds_.empty()) return;
      std::vector<int> now;
      now.swap(fds_);
      hold.unlock();
      for (int fd : now) ::close(fd);
      hold.lock();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<int> fds_;
  bool ending_ = false;
  std::thread thread_;
};

}  // namespace

void closeAside(int fd) {
  // A small file's space goes at once for less than a thread costs.
  constexpr off_t kAsideBytes = off_t{1} << 20;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || st.st_size < kAsideBytes) {
    ::close(fd);
    return;
  }
  static ClosingThread closing;
  try {
    closing.take(fd);
  } catch (...) {
    ::close(fd);  // no thread to be had
  }
}

}  // namespace klv
