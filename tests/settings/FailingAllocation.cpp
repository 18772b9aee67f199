#include "tests/settings/FailingAllocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long> AllocationsBeforeFailure{-1};  // below 0: none fails
std::atomic<bool> AllocationFailed{false};

}  // namespace

// Every other form of operator new (arrays, nothrow) comes here; operator delete frees.
void* operator new(std::size_t Size) {
  if (AllocationsBeforeFailure.load(std::memory_order_relaxed) >= 0 && AllocationsBeforeFailure.fetch_sub(1) == 0) {
    AllocationFailed = true;
    throw std::bad_alloc();
  }
  if (void* Block = std::malloc(Size ? Size : 1)) return Block;
  throw std::bad_alloc();
}

TFailingAllocation::TFailingAllocation(long Countdown) {
  AllocationFailed = false;
  AllocationsBeforeFailure = Countdown;
}

TFailingAllocation::~TFailingAllocation() { AllocationsBeforeFailure = -1; }

bool TFailingAllocation::Failed() const { return AllocationFailed; }
