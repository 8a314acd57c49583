// Work cut into parts that several threads do at once, its results taken one by one in the
// parts' order on the calling thread: a long text parsed on the machine's cores gives the
// same records, and the same first error, as one pass from its start.
#pragma once
#include <cstddef>
#include <functional>

namespace mavek {

// Parts 0..count-1: `work(part, slot)` fills slot `slot` (0..slots-1) on one of `threads`
// threads, and `take(part, slot)` reads it on the calling thread, part after part; the slot is
// then free for a later part, so that no more than `slots` results are held at once. When take
// returns false, no later part is taken. An exception of work is thrown here at its part's turn;
// before anything is thrown from here the threads have stopped. One thread, one part, or no
// thread that the system will start: all on the calling thread.
void WorkInOrder(size_t count, int threads, size_t slots, const std::function<void(size_t part, size_t slot)>& work,
                 const std::function<bool(size_t part, size_t slot)>& take);

}  // namespace mavek
