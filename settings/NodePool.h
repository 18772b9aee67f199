// Memory for the nodes of settings documents. A large document has tens of thousands of nodes,
// each with its shared count in one block of the same size, and as many lists of one child or
// one attribute (a value's text and its type). The system heap takes far longer for each of
// them than a free list does, and hands back pages that the next document has to fault in
// again. Blocks come from chunks that are kept for the life of the process and reused by every
// later document.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

namespace XMLIniFiles {

class TBlockPool {
 public:
  // Constant: a pool is ready before any code runs, so its first use needs no guard.
  constexpr TBlockPool(std::size_t BlockSize, std::size_t BlockAlign) noexcept
      : FBlockSize(((BlockSize > sizeof(TFreeBlock) ? BlockSize : sizeof(TFreeBlock)) + BlockAlign - 1) / BlockAlign *
                   BlockAlign) {}
  TBlockPool(const TBlockPool&) = delete;
  TBlockPool& operator=(const TBlockPool&) = delete;

  void* Take();
  void Give(void* Block) noexcept;

 private:
  struct TFreeBlock {
    TFreeBlock* Next;
  };
  class TGuard;

  void AddChunk();

  std::size_t FBlockSize;
  TFreeBlock* FFree = nullptr;
  std::atomic_flag FBusy = ATOMIC_FLAG_INIT;
};

// Single blocks (what std::allocate_shared asks for) come from one pool per block type; anything
// else from the global heap.
template <typename T>
struct TNodeAllocator {
  using value_type = T;

  TNodeAllocator() noexcept = default;
  template <typename U>
  TNodeAllocator(const TNodeAllocator<U>&) noexcept {}

  T* allocate(std::size_t Count) {
    if (Count == 1) return static_cast<T*>(Pool().Take());
    return std::allocator<T>().allocate(Count);
  }
  void deallocate(T* Block, std::size_t Count) noexcept {
    if (Count == 1)
      Pool().Give(Block);
    else
      std::allocator<T>().deallocate(Block, Count);
  }

  template <typename U>
  bool operator==(const TNodeAllocator<U>&) const noexcept {
    return true;
  }

 private:
  // Never destroyed (it has nothing to destroy): nodes handed to callers may outlive every
  // static object.
  static TBlockPool& Pool() noexcept {
    static constinit TBlockPool Blocks(sizeof(T), alignof(T));
    return Blocks;
  }
};

}  // namespace XMLIniFiles
