// The seam for memory that runs out: this test program's operator new fails once, at a chosen
// allocation, as it would on a machine whose memory is used up.
#pragma once

class TFailingAllocation {
 public:
  // The allocation that comes Countdown allocations from now (0: the next one) throws
  // std::bad_alloc; later ones succeed again.
  explicit TFailingAllocation(long Countdown);
  TFailingAllocation(const TFailingAllocation&) = delete;
  TFailingAllocation& operator=(const TFailingAllocation&) = delete;
  ~TFailingAllocation();

  // Whether the chosen allocation came.
  bool Failed() const;
};
