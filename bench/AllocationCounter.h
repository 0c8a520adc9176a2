#pragma once
// Counts every heap allocation of a benchmark program. Include it in exactly one source file of
// the program; read AllocationCount() before and after the measured frames.
#include <atomic>
#include <cstdlib>
#include <new>

inline std::atomic<long long> g_benchAllocations{0};

inline long long AllocationCount() {
    return g_benchAllocations.load(std::memory_order_relaxed);
}

// Kept out of line so the compiler does not pair malloc with the sized delete.
[[gnu::noinline]] void* operator new(std::size_t n) {
    g_benchAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
