#pragma once

// A benchmark's buffer on pages of its own, starting at a chosen offset into its first page.
//
// Two large buffers that malloc hands out one behind the other can lie a multiple of 4096
// bytes plus a few bytes apart. A copy from the one into the other then has every load share
// its low twelve address bits with a store just made, the processor takes the load to depend
// on the store, and glibc's memmove runs many times slower: the figure would measure where
// the allocator happened to put the buffers, not the copy. Each buffer of a benchmark gets
// its own offset here, so that no two of them lie a whole number of pages plus a little
// apart.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

template <typename T>
class PageBuffer {
 public:
  static constexpr std::size_t PAGE_BYTES = 4096;

  PageBuffer(std::size_t count, std::size_t offsetBytes, T value = T{})
      : count_(count),
        memory_(std::aligned_alloc(PAGE_BYTES, RoundedUp(count * sizeof(T) + offsetBytes))) {
    if (memory_ == nullptr) throw std::bad_alloc();
    data_ = reinterpret_cast<T*>(static_cast<unsigned char*>(memory_) + offsetBytes);
    for (std::size_t i = 0; i < count_; ++i) data_[i] = value;
  }
  ~PageBuffer() { std::free(memory_); }
  PageBuffer(const PageBuffer&) = delete;
  PageBuffer& operator=(const PageBuffer&) = delete;

  T* data() { return data_; }
  const T* data() const { return data_; }
  std::size_t size() const { return count_; }
  T& operator[](std::size_t i) { return data_[i]; }

 private:
  static std::size_t RoundedUp(std::size_t bytes) { return (bytes + PAGE_BYTES - 1) / PAGE_BYTES * PAGE_BYTES; }

  std::size_t count_;
  void* memory_;
  T* data_ = nullptr;
};

// Offsets into the page that keep up to four buffers of one benchmark a quarter page apart.
constexpr std::size_t BUFFER_OFFSET[4] = {0, 1024, 2048, 3072};

// The offset of a buffer into its page: an anchor that stands for writing the frame buffer
// writes memory placed the same way, so that both meet the same cache sets.
inline std::size_t PageOffsetOf(const void* buffer) {
  return reinterpret_cast<std::uintptr_t>(buffer) % PageBuffer<unsigned char>::PAGE_BYTES;
}
