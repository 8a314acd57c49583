#include "core/text/in_order.h"

#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace mavek {

void WorkInOrder(size_t count, int threads, size_t slots, const std::function<void(size_t part, size_t slot)>& work,
                 const std::function<bool(size_t part, size_t slot)>& take) {
  if (threads <= 1 || count <= 1 || slots <= 1) {
    for (size_t part = 0; part < count; ++part) {
      work(part, 0);
      if (!take(part, 0)) return;
    }
    return;
  }
  // Each wake-up is a round trip to the system, and under Wine one to its server: a thread is
  // woken only when it has something to do, the calling thread for a part done, one worker for
  // a slot freed.
  std::mutex m;
  std::condition_variable ready, room;
  size_t next = 0;   // the first part no thread has begun
  size_t taken = 0;  // the parts taken: part p may begin once p < taken + slots
  bool stop = false;
  std::vector<char> done(slots, 0);
  std::vector<std::exception_ptr> failed(slots);
  const auto worker = [&] {
    std::unique_lock lock(m);
    while (true) {
      room.wait(lock, [&] { return stop || next >= count || next < taken + slots; });
      if (stop || next >= count) return;
      const size_t part = next++, slot = part % slots;
      lock.unlock();
      std::exception_ptr error;
      try {
        work(part, slot);
      } catch (...) {
        error = std::current_exception();
      }
      lock.lock();
      done[slot] = 1;
      failed[slot] = error;
      ready.notify_one();
    }
  };
  // Stopped and joined however this returns.
  struct Pool {
    std::mutex& m;
    std::condition_variable& room;
    bool& stop;
    std::vector<std::thread> threads;
    ~Pool() {
      {
        const std::lock_guard lock(m);
        stop = true;
      }
      room.notify_all();
      for (std::thread& t : threads) t.join();
    }
  } pool{m, room, stop, {}};
  // A thread that cannot be started leaves the work to those that could, or to this one.
  for (int i = 0; i < threads; ++i) {
    try {
      pool.threads.emplace_back(worker);
    } catch (const std::system_error&) {
      break;
    }
  }
  if (pool.threads.empty()) return WorkInOrder(count, 1, slots, work, take);
  for (size_t part = 0; part < count; ++part) {
    const size_t slot = part % slots;
    std::exception_ptr error;
    {
      std::unique_lock lock(m);
      ready.wait(lock, [&] { return done[slot] != 0; });
      done[slot] = 0;
      error = failed[slot];
    }
    if (error) std::rethrow_exception(error);
    const bool more = take(part, slot);
    {
      const std::lock_guard lock(m);
      taken = part + 1;
    }
    room.notify_one();
    if (!more) return;
  }
}

}  // namespace mavek
