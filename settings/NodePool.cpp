#include "settings/NodePool.h"

#include <windows.h>

#include <algorithm>

namespace XMLIniFiles {

namespace {

constexpr std::size_t ChunkBytes = std::size_t{64} * 1024;

}  // namespace

// The lists are held for a few instructions; a thread that finds one busy lets the holder run.
class TBlockPool::TGuard {
 public:
  explicit TGuard(std::atomic_flag& Busy) noexcept : FBusy(Busy) {
    while (FBusy.test_and_set(std::memory_order_acquire)) SwitchToThread();
  }
  TGuard(const TGuard&) = delete;
  TGuard& operator=(const TGuard&) = delete;
  ~TGuard() { FBusy.clear(std::memory_order_release); }

 private:
  std::atomic_flag& FBusy;
};

void* TBlockPool::Take() {
  const TGuard Guard(FBusy);
  if (!FFree) AddChunk();
  TFreeBlock* const Block = FFree;
  FFree = Block->Next;
  return Block;
}

void TBlockPool::Give(void* Block) noexcept {
  const TGuard Guard(FBusy);
  auto* const Free = static_cast<TFreeBlock*>(Block);
  Free->Next = FFree;
  FFree = Free;
}

// The chunk's blocks go on the list in address order, so a document's nodes lie side by side.
void TBlockPool::AddChunk() {
  const std::size_t Count = std::max<std::size_t>(ChunkBytes / FBlockSize, 1);
  const std::size_t ChunkSize = Count * FBlockSize;
  auto* const Chunk = static_cast<char*>(::operator new(ChunkSize));
  for (std::size_t I = Count; I-- > 0;) {
    auto* const Free = reinterpret_cast<TFreeBlock*>(Chunk + I * FBlockSize);
    Free->Next = FFree;
    FFree = Free;
  }
}

}  // namespace XMLIniFiles
